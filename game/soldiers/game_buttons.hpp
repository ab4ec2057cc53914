#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"
#include "game/soldiers/cooldown_button.hpp"

namespace game {

struct LevelContext;
struct Character;

// The on-screen controls of a battle (`gameButtons`): the movement pad, the
// fire button, per-frame walking, keyboard movement in the desktop simulator
// and, after a rebirth, the shield button. create rebinds it to the newest soldier.
class GameButtons {
 public:
  explicit GameButtons(LevelContext& level);
  ~GameButtons();
  GameButtons(const GameButtons&) = delete;
  GameButtons& operator=(const GameButtons&) = delete;

  engine::Group& create(engine::Group& group, Character& soldier, std::function<void()> idle);
  // Lets go of the listeners outside the level's tag (the key listener) and
  // the per-frame step: teardown.
  void release();

  // -1, 0 or 1 each; an absent value keeps the stored one. (0, 0) stops him.
  void setMovement(std::optional<int> dx, std::optional<int> dy);
  // "left", "right", "up" or "down": the last facing applied.
  std::string moveDirectionState = "right";
  // The fire action.
  void charMoveAndShoot();

  // Rebirth shield.
  void setupRebornAbility();
  void tapRebornAbility();
  void abilityRebornCooldown(CooldownButton& button);
  void abilityRebornIsCool(CooldownButton& button);
  void doRebornAbilityAction(const std::string& tag);
  void characterRebornDamageImmune();
  void characterRebornDamageNotImmune();

  double speed() const { return step; }
  int dx() const { return inX; }
  int dy() const { return inY; }
  bool moving() const { return isMoving; }
  CooldownButton* rebornButton() { return reborn.get(); }
  const std::shared_ptr<engine::TextObject>& rebornCountdown() const { return countdown; }
  const std::shared_ptr<engine::SpriteObject>& rebornShield() const { return shield; }

  static constexpr int kFootstepsChannel = 15;

 private:
  bool onControlTouch(engine::Event& ev, const std::string& which);
  void moveStep();
  bool onKey(const std::string& key, bool down);
  void endShield();

  LevelContext& ctx;
  engine::Group* parent = nullptr;
  Character* soldier = nullptr;
  std::function<void()> idleAction;
  double step = 3;
  int inX = 0, inY = 0;
  bool isMoving = false;
  engine::ListenerId frameListener = 0;
  engine::ListenerId keyListener = 0;
  std::shared_ptr<CooldownButton> reborn;
  std::vector<engine::SpriteSequence> sequenceRebornData;
  engine::SheetPtr shieldSheet;
  std::shared_ptr<engine::TextObject> countdown;
  std::shared_ptr<engine::SpriteObject> shield;
  engine::ListenerId shieldFollower = 0;
  engine::TimerId shieldTimer = 0;
  int shieldCount = 0;
};

}  // namespace game
