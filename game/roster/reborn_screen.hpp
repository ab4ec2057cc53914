#pragma once
#include <memory>

#include "engine/audio/audio.hpp"
#include "engine/core/timers.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/roster/roster_screen.hpp"

namespace game {

// "scene.reborn.reborn": the end of the Story or the Dungeon. In the rebirth
// offer, "Reborn" restarts the Story at level 5 with a gift, saved in one go
// 4000 ms later; leaving before then abandons it and nothing is saved. The two
// other states only say that all levels are complete.
class RebornScreen : public RosterScreen {
 public:
  static constexpr const char* kName = "scene.reborn.reborn";
  static constexpr double kCoverAfterMs = 10;
  static constexpr double kRebirthAfterMs = 4000;
  static constexpr double kGiftCoins = 10000, kGiftGems = 1000, kGiftTokens = 2000;

  enum class State { offer, storyDone, dungeonDone, none };

  using RosterScreen::RosterScreen;
  void create(engine::SceneEvent& ev) override;
  void hide(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

  State state() const { return shown; }

 private:
  State readState() const;
  void makeSphere();
  void makeOffer();
  void makePanel(const std::string& name, const std::string& message, double w, double h, double textW,
                 double textH, double y, double fontSize);
  void startRebirth();
  void cover();
  void rebirth();
  void cancelRebirth();

  State shown = State::none;
  engine::SoundHandle music;
  std::shared_ptr<engine::SpriteObject> sphere;
  std::shared_ptr<engine::Button> rebornButton, backButton;
  engine::EmitterPtr bgParticleEffect, burst;
  std::shared_ptr<engine::CircleObject> circle;
  engine::TimerId coverTimer = 0, rebirthTimer = 0;
};

}  // namespace game
