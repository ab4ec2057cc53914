#pragma once
#include <memory>

#include "engine/fx/emitter.hpp"
#include "game/roster/rank_up_popup.hpp"
#include "game/roster/roster_screen.hpp"

namespace game {

class FreeKeysCooldown;
class RewardedAdWait;

// "scene.box.box": 10 keys open the chest for 220 to 300 coins, 11 to 16 gems
// and 80 to 120 alien tokens (more with avatar 4 or 7), granted with the keys
// taken in one save 3 s after Open; leaving before then spends and grants
// nothing. Every two hours the chest's own rewarded advert, watched to the
// end after this screen asked for it, gives 2 free keys.
class AlienChestScreen : public RosterScreen {
 public:
  static constexpr const char* kName = "scene.box.box";
  static constexpr int kKeysPerChest = 10;
  static constexpr int kFreeKeys = 2;

  AlienChestScreen(Game& game, std::shared_ptr<RosterShared> shared, std::shared_ptr<FreeKeysCooldown> cooldown);
  ~AlienChestScreen() override;

  void create(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

  // What the build shows, for tests and tools.
  int chestPicture() const { return picture; }
  bool isOpening() const { return opening; }
  const RankUpPopup* popup() const { return openPopup.get(); }

  // The chest's token bonus: +10 % with avatar 4 equipped, else +20 % with avatar 7 (halves up).
  static int tokensWithBonus(int tokens, bool avatar4, bool avatar7);

 private:
  void buildOpenButton();
  void showOpenByKeys();
  void openChest();
  void rewardStep();
  void buildFreeKeys();
  void startTimer();
  void stopTimer();
  bool touchFreeKeys(engine::Event& ev);
  void grantFreeKeys();
  void reload();
  void showKeys();

  std::shared_ptr<FreeKeysCooldown> cooldown;
  std::unique_ptr<RewardedAdWait> adWait;
  int picture = 1;
  bool opening = false;
  bool freeKeysUsed = false;
  long long advertsBeforeAsking = 0;
  std::shared_ptr<engine::TextObject> keyText, hint, countdown;
  std::shared_ptr<engine::Button> openButton;
  std::shared_ptr<engine::ImageObject> freeKeysButton, adIcon;
  engine::TimerId countdownTicker = 0;
  std::shared_ptr<engine::CircleObject> bgEffect;
  engine::EmitterPtr unlockEffect, backgroundParticles;
  std::shared_ptr<RankUpPopup> openPopup;
};

}  // namespace game
