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

struct Globals;

// The game's usual image button: button.png, `over` while pressed, a white
// label in FONT that turns black while pressed. Screens and the pieces they
// build (tutorial, carousel, roster controls) share it.
engine::ButtonOptions gameButtonLook(const Globals& globals, const std::string& id, const std::string& label,
                                     double fontSize, double w, double h,
                                     const std::string& over = "scene/game/img/gui/buttonOver.png");

// The scroll bar of the hub's lists: the three 20 x 20 pieces (top, middle,
// bottom) stacked in "bg_slider.jpg".
engine::SheetPtr sliderBarSheet();

class Game;

// The common ground of every screen outside a level: the Game, the per-build
// life token that ends the build's timers and sound callbacks, the tag that
// its timers and transitions carry, the sound channels stopped after it, and
// leaving. Each area adds its own shared-state object on top.
class ScreenBase : public engine::Scene {
 public:
  // The tag is `tagPrefix` followed by the scene name ("screen:scene.home").
  ScreenBase(Game& game, std::string tagPrefix);
  ~ScreenBase() override;

  // Hide (will) takes the channel stops; destroy takes them and ends the build.
  void hide(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

 protected:
  // How the screen's own scene goes once the change away from it has started.
  enum class Removal {
    none,        // stays loaded with its view (the change recycles the view)
    drop,        // removed entirely: the next visit makes a new screen object
    keepModule,  // the view goes, the screen object stays loaded
  };

  // A scene change to `to` taking `timeMs` followed by the removal of this
  // screen. A target that is not registered only prints the scene manager's
  // line: the screen stays as it is. A second call while one is under way does
  // nothing. Returns whether the change was started.
  bool leaveTo(const std::string& to, double timeMs, engine::SceneEffect effect = engine::SceneEffect::crossFade,
               Removal removal = Removal::drop);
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

  // Timers and tweens that belong to this build.
  engine::TimerOptions timerOptions(int iterations = 1) const;
  engine::TweenParams tween() const;
  std::string tag() const { return tagPrefix + sceneName(); }
  std::weak_ptr<const void> lifeToken() const { return life; }

  // Helpers over the engine.
  engine::Group* root() const { return view().get(); }
  // A text in FONT, centred on (x, y) unless a wrap box is given; a text
  // that outgrows a box with a height shrinks to fit it (engine::fitText).
  std::shared_ptr<engine::TextObject> text(engine::Group* parent, const std::string& s, double x, double y,
                                           double fontSize, const std::string& name = {}, double wrapWidth = 0,
                                           double wrapHeight = 0);
  // The game's usual image button: button.png, `over` while pressed, a white
  // label in FONT that turns black while pressed.
  engine::ButtonOptions buttonLook(const std::string& id, const std::string& label, double fontSize, double w,
                                   double h, const std::string& over = "scene/game/img/gui/buttonOver.png") const;
  // On the first free sound-effect channel unless one is given.
  int play(const engine::SoundHandle& s, int channel = 0, int loops = 0);

  Game& game;

 private:
  std::string tagPrefix;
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
