/*
 * Carries a screen through its build, its leaving and its end, and supplies the texts, buttons and
 * sounds that screens are made of. beginBuild() creates the life token that timerOptions() hands
 * to timers, and endBuild() drops it and cancels by tag. leaveTo() records the length of the
 * change, which takeChannelStops() later adds to the sound delays.
 */
#include "game/screens/screen_base.hpp"

#include "engine/display/text_fit.hpp"
#include "game/game.hpp"

namespace game {

ScreenBase::ScreenBase(Game& game, std::string tagPrefix) : game(game), tagPrefix(std::move(tagPrefix)) {}

ScreenBase::~ScreenBase() = default;

// An object kept by keepModule is built again, so the old state must go: with leaving still true,
// leaveTo() would refuse to go anywhere. Channel stops are cleared too, so register them after
// this call.
void ScreenBase::beginBuild() {
  life = std::make_shared<int>(0);
  leaving = false;
  leaveTimeMs = 0;
  channelStops.clear();
  stopsTaken = false;
}

// Dropping the token expires the weak owners held by timers; the tag then catches tweens, which
// carry no owner.
void ScreenBase::endBuild() {
  life.reset();
  game.engine().timers().cancelTag(tag());
  game.engine().transitions().cancelTag(tag());
}

bool ScreenBase::leaveTo(const std::string& to, double timeMs, engine::SceneEffect effect, Removal removal) {
  if (leaving) return false;
  auto& scenes = game.engine().scenes();
  // Tested before leaving is set, so the screen stays usable after a failed attempt.
  if (!game.isSceneRegistered(to)) {
    scenes.gotoScene(to);  // prints that the scene is not there; nothing changes
    return false;
  }
  // Both values are set before gotoScene(), so a hide raised by the change finds the right time.
  // Without an effect the view has no fade to wait for, hence 0.
  leaving = true;
  leaveTimeMs = effect == engine::SceneEffect::none ? 0 : timeMs;
  engine::SceneOptions o;
  o.effect = effect;
  o.time = timeMs;
  scenes.gotoScene(to, o);
  if (removal != Removal::none) scenes.removeScene(sceneName(), removal == Removal::keepModule);
  return true;
}

void ScreenBase::stopChannelsWhenGone(int from, int to, double delayMs) { channelStops.push_back({from, to, delayMs}); }

void ScreenBase::takeChannelStops(bool onHide) {
  // hide normally comes first and destroy follows; the flag keeps destroy from scheduling the same
  // stops again without the extra time.
  if (stopsTaken) return;
  stopsTaken = true;
  auto& audio = game.engine().audio();
  // On hide the view still shows for the change's time before it goes.
  const double extra = onHide ? leaveTimeMs : 0;
  // Both ends of the range count: channels 2 to 4 with a delay of 300, left by a 500 ms change,
  // stop after 800 ms.
  for (const auto& s : channelStops)
    for (int ch = s.from; ch <= s.to; ++ch) audio.stopAfter(ch, s.delayMs + extra);
}

void ScreenBase::hide(engine::SceneEvent& ev) {
  if (ev.phase == engine::ScenePhase::will) takeChannelStops(true);
}

void ScreenBase::destroy(engine::SceneEvent&) {
  takeChannelStops(false);
  endBuild();
}

engine::TimerOptions ScreenBase::timerOptions(int iterations) const {
  engine::TimerOptions o;
  o.iterations = iterations;
  o.tag = tag();
  // Before the first beginBuild() there is no token, and the timer is bound by its tag alone.
  if (life) o.owner = std::weak_ptr<const void>(life);
  return o;
}

engine::TweenParams ScreenBase::tween() const {
  engine::TweenParams p;
  p.tag = tag();
  return p;
}

std::shared_ptr<engine::TextObject> ScreenBase::text(engine::Group* parent, const std::string& s, double x, double y,
                                                     double fontSize, const std::string& name, double wrapWidth,
                                                     double wrapHeight) {
  engine::TextOptions o;
  o.text = s;
  o.x = x;
  o.y = y;
  o.width = wrapWidth;
  o.height = wrapHeight;
  o.font = game.globals().FONT;
  o.fontSize = fontSize;
  o.align = wrapWidth > 0 ? "left" : "center";
  auto t = game.engine().display().newText(parent, o);
  t->name = name;
  // A boxed text that outgrows its box shrinks rather than lose its last lines.
  if (wrapHeight > 0) engine::fitText(*t);
  return t;
}

engine::SheetPtr sliderBarSheet() {
  auto slider = std::make_shared<engine::ImageSheet>();
  slider->path = "scene/game/img/gui/bg_slider.jpg";
  // The frames start at y 0, 20 and 40, which fills the 20 x 60 sheet.
  for (int i = 0; i < 3; ++i) slider->frames.push_back(engine::SheetFrame{0, 20 * i, 20, 20});
  slider->sheetContentWidth = 20;
  slider->sheetContentHeight = 60;
  return slider;
}

// Position and onRelease are left for the caller to set before the button is made.
engine::ButtonOptions gameButtonLook(const Globals& globals, const std::string& id, const std::string& label,
                                     double fontSize, double w, double h, const std::string& over) {
  engine::ButtonOptions o;
  o.id = id;
  o.width = w;
  o.height = h;
  o.defaultFile = "scene/game/img/gui/button.png";
  o.overFile = over;
  o.label = label;
  o.font = globals.FONT;
  o.fontSize = fontSize;
  o.labelColorDefault = engine::Color::rgb(1, 1, 1);
  o.labelColorOver = engine::Color::rgb(0, 0, 0);
  return o;
}

engine::ButtonOptions ScreenBase::buttonLook(const std::string& id, const std::string& label, double fontSize,
                                             double w, double h, const std::string& over) const {
  return gameButtonLook(game.globals(), id, label, fontSize, w, h, over);
}

int ScreenBase::play(const engine::SoundHandle& s, int channel, int loops) {
  engine::PlayOptions o;
  o.channel = channel;
  o.loops = loops;
  return game.engine().audio().play(s, o);
}

}  // namespace game
