#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/timers.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/transition/transitions.hpp"
#include "engine/widgets/widgets.hpp"

namespace game {

class Game;
class ScreenShared;

// The common ground of the hub's screens: the Game, the per-build life token
// that ends the build's timers and sound callbacks, the tag that its
// transitions carry, and leaving.
class Screen : public engine::Scene {
 public:
  Screen(Game& game, std::shared_ptr<ScreenShared> shared);
  ~Screen() override;

 protected:
  // How the screen's own scene goes once the change away from it has started.
  enum class Removal {
    none,        // stays loaded with its view (the change recycles the view)
    drop,        // removed entirely: the next visit makes a new screen object
    keepModule,  // the view goes, the screen object stays loaded
  };

  // A scene change to `to` followed by the removal of this screen. A target
  // that is not registered only prints the scene manager's line: the screen
  // stays as it is. A second call while one is under way does nothing.
  // Returns whether the change was started.
  bool leaveTo(const std::string& to, engine::SceneEffect effect, double timeMs, Removal removal);
  bool isLeaving() const { return leaving; }

  // Starts a new build: a fresh life token, nothing leaving. Call first in create.
  void beginBuild();
  // Ends the build's timers (those made with timerOptions()), transitions
  // (tweens made with tween()) and pending sound callbacks.
  void endBuild();

  // Channels `from`..`to` are stopped `delayMs` after the screen goes. Only the
  // sounds this screen left on them are stopped: the stops are taken when the
  // change away starts (before the next screen builds), with the change's time
  // added, or on destroy when no change led away.
  void stopChannelsWhenGone(int from, int to, double delayMs);
  // Call from hide (will) and destroy (the base hide and destroy do it).
  void takeChannelStops(bool onHide);

  void hide(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

  // Timers and tweens that belong to this build.
  engine::TimerOptions timerOptions(int iterations = 1) const;
  engine::TweenParams tween() const;
  std::string tag() const { return "screen:" + sceneName(); }
  std::weak_ptr<const void> lifeToken() const { return life; }

  // Helpers over the engine.
  engine::Group* root() const { return view().get(); }
  std::shared_ptr<engine::TextObject> text(engine::Group* parent, const std::string& s, double x, double y,
                                           double fontSize, const std::string& name = {});
  // The game's usual image button: button.png, `over` while pressed, a white
  // label in FONT that turns black while pressed.
  engine::ButtonOptions buttonLook(const std::string& id, const std::string& label, double fontSize, double w,
                                   double h, const std::string& over = "scene/game/img/gui/buttonOver.png") const;
  int play(const engine::SoundHandle& s, int channel = 0, int loops = 0);

  Game& game;
  std::shared_ptr<ScreenShared> shared;

 private:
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
