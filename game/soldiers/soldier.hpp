#pragma once
#include <memory>
#include <string>

#include "engine/display/display_object.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/soldiers/character.hpp"
#include "game/soldiers/cooldown_button.hpp"
#include "game/soldiers/game_buttons.hpp"
#include "game/soldiers/soldier_data.hpp"

namespace game {

struct LevelContext;
class Soldier;

// How one grenade differs from the button's throw (soldier 1's ability).
struct GrenadeStyle {
  int rollingRepeats = 0;  // extra plays of the rolling sound after the throw
  bool hitFlash = true;    // the self-damage shares flash the soldier
};

// A soldier's special ability behind the ability button. Each soldier plugs
// his own in; without one the button still cools but does nothing.
class SoldierAbility {
 public:
  virtual ~SoldierAbility() = default;
  // At create, after the ability button is built (load sheets, build state).
  virtual void setup(Soldier& soldier) {}
  // The button was pressed ("ability").
  virtual void run(Soldier& soldier) = 0;
  // The death steps reached the soldier's own step (soldier 2 ends his run).
  virtual void onDeath(Soldier& soldier) {}
};

// A soldier module (`char_1` .. `char_10`): one implementation, the ten differ
// by their SoldierData and ability. Made once per app run; create builds the
// soldier of a level and rebinds every operation to him.
class Soldier {
 public:
  Soldier(LevelContext& level, const SoldierData& data);
  ~Soldier();
  Soldier(const Soldier&) = delete;
  Soldier& operator=(const Soldier&) = delete;

  const SoldierData& data() const { return info; }
  LevelContext& level() { return ctx; }

  // Builds the soldier at (x, y) into group with his controls, grenade button,
  // health bar and ability button; starts the physics world.
  Character& create(engine::Group& group, double x, double y);

  // Damage intake; no effect after his death or once the level has ended.
  void updateHealth(double amount);
  // Hit flash: alpha 0.5, back to 1 after 200 ms.
  void showCharacterHit();
  void characterHit();
  // The module flag: true from the death until the runtime's purge.
  bool chracterIsDead = false;

  // The soldier of the newest create (null before the first).
  Character* character() { return soldierObj.get(); }
  GameButtons& controls() { return *buttons; }
  // The idle action: "soldier_1_sideIdle", playing.
  void idle();

  // Grenade and ability buttons.
  void setupBomb();
  void tapBomb();
  void doAction(const std::string& tag);
  void createCooldown(CooldownButton& button, double seconds = 0);
  void bombIsCool(CooldownButton& button);
  void setupAbility();
  void tapAbility();
  void doAbilityAction(const std::string& tag);
  void abilityCooldown(CooldownButton& button, double seconds = 0);
  void abilityIsCool(CooldownButton& button);

  // One grenade from (x, y) in the facing direction (the button's throw; soldier
  // 1's ability throws two).
  void throwGrenade(double x, double y, GrenadeStyle style = {});

  void setAbility(std::unique_ptr<SoldierAbility> a) { ability = std::move(a); }
  SoldierAbility* currentAbility() { return ability.get(); }

  // What this soldier's create built (null when not built).
  CooldownButton* bombButton() { return bomb.get(); }
  CooldownButton* abilityButton() { return abilityBtn.get(); }
  const std::shared_ptr<engine::RectObject>& healthBar() const { return bar; }
  const std::shared_ptr<engine::TextObject>& healthText() const { return barText; }
  // The sequences of the body sheet, the objects sheet (grenade, explosion)
  // and the ability's own sheet (soldiers 4 to 7, 9, 10).
  const std::vector<engine::SpriteSequence>& sequences() const { return sequenceData; }
  const engine::SheetPtr& objectsSheet() const { return objects; }
  const std::vector<engine::SpriteSequence>& objectSequences() const { return objectSequenceData; }
  const engine::SheetPtr& abilitySpriteSheet() const { return abilitySheet; }
  const std::vector<engine::SpriteSequence>& abilitySequences() const { return abilitySequenceData; }
  engine::Group* group() const { return soldierGroup; }
  double maxHealth() const { return maximum; }

 private:
  void loadSheets();
  void buildHealthBar();
  void die();
  void explode(const std::shared_ptr<engine::SpriteObject>& grenade, GrenadeStyle style);

  LevelContext& ctx;
  const SoldierData& info;
  std::unique_ptr<Character> soldierObj;
  std::unique_ptr<GameButtons> buttons;
  std::unique_ptr<SoldierAbility> ability;
  std::shared_ptr<CooldownButton> bomb, abilityBtn;
  std::shared_ptr<engine::RectObject> bar;
  std::shared_ptr<engine::ImageObject> barBG;
  std::shared_ptr<engine::TextObject> barText;
  std::vector<engine::SpriteSequence> sequenceData, objectSequenceData, abilitySequenceData;
  engine::SheetPtr body, objects, abilitySheet;
  engine::Group* soldierGroup = nullptr;
  double maximum = 0;
  bool deathRan = false;  // isDead also turns true when a robot finds the level over
};

}  // namespace game
