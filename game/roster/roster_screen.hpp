#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/roster/effect_scope.hpp"

namespace game {

class Game;
class RosterShared;

// The common ground of the roster screens: the Game, the shared sheets and
// popups, the per-build life token and tag that end the build's timers and
// tweens, the sound channels stopped after the screen, and leaving.
class RosterScreen : public engine::Scene {
 public:
  RosterScreen(Game& game, std::shared_ptr<RosterShared> shared);
  ~RosterScreen() override;

  void hide(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

 protected:
  // Call first in create: a fresh life token.
  void beginBuild();
  // Ends the build's timers and tweens.
  void endBuild();

  // A scene change to `to` with a cross-fade, then this screen is removed
  // (the next visit makes a new one). A second call while leaving does nothing.
  void leaveTo(const std::string& to, double crossFadeMs);
  bool isLeaving() const { return leaving; }

  // Channels from..to are stopped `delayMs` after the screen goes. Only what
  // this screen left playing there is stopped: the stops are taken when the
  // change away starts, the change's time added.
  void stopChannelsWhenGone(int from, int to, double delayMs);

  EffectScope scope() const;
  engine::TimerOptions timerOptions(int iterations = 1) const { return scope().timer(iterations); }
  engine::TweenParams tween() const { return scope().tween(); }
  std::string tag() const { return "roster:" + sceneName(); }

  engine::Group* root() const { return view().get(); }
  // A text in FONT, centred on (x, y) unless a wrap box is given.
  std::shared_ptr<engine::TextObject> text(engine::Group* parent, const std::string& s, double x, double y,
                                           double fontSize, const std::string& name = {}, double wrapWidth = 0,
                                           double wrapHeight = 0);
  // The game's image button: button.png, `over` while pressed, a white label
  // in FONT that turns black while pressed.
  engine::ButtonOptions buttonLook(const std::string& id, const std::string& label, double fontSize, double w, double h,
                                   const std::string& over = "scene/game/img/gui/buttonOver.png") const;
  // On the first free sound-effect channel unless one is given.
  int play(const engine::SoundHandle& s, int channel = 0, int loops = 0);

  Game& game;
  std::shared_ptr<RosterShared> shared;

 private:
  void takeChannelStops(double extraMs);

  std::shared_ptr<int> life;
  bool leaving = false;
  double leaveTimeMs = 0;
  struct ChannelStop {
    int from, to;
    double delayMs;
  };
  std::vector<ChannelStop> channelStops;
  bool stopsTaken = false;
};

}  // namespace game
