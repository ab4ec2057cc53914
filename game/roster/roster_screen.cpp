#include "game/roster/roster_screen.hpp"

#include "game/game.hpp"
#include "game/roster/roster_shared.hpp"

namespace game {

RosterScreen::RosterScreen(Game& game, std::shared_ptr<RosterShared> shared) : game(game), shared(std::move(shared)) {}

RosterScreen::~RosterScreen() = default;

void RosterScreen::beginBuild() {
  life = std::make_shared<int>(0);
  leaving = false;
  leaveTimeMs = 0;
  channelStops.clear();
  stopsTaken = false;
}

void RosterScreen::endBuild() {
  life.reset();
  game.engine().timers().cancelTag(tag());
  game.engine().transitions().cancelTag(tag());
}

void RosterScreen::leaveTo(const std::string& to, double crossFadeMs) {
  if (leaving) return;
  auto& scenes = game.engine().scenes();
  if (!game.isSceneRegistered(to)) {
    scenes.gotoScene(to);  // prints that there is no such scene; we stay
    return;
  }
  leaving = true;
  leaveTimeMs = crossFadeMs;
  engine::SceneOptions o;
  o.effect = engine::SceneEffect::crossFade;
  o.time = crossFadeMs;
  scenes.gotoScene(to, o);
  scenes.removeScene(sceneName());
}

void RosterScreen::stopChannelsWhenGone(int from, int to, double delayMs) {
  channelStops.push_back({from, to, delayMs});
}

void RosterScreen::takeChannelStops(double extraMs) {
  if (stopsTaken) return;
  stopsTaken = true;
  auto& audio = game.engine().audio();
  for (const auto& s : channelStops)
    for (int ch = s.from; ch <= s.to; ++ch) audio.stopAfter(ch, s.delayMs + extraMs);
}

void RosterScreen::hide(engine::SceneEvent& ev) {
  // The view still shows for the change's time before it is destroyed.
  if (ev.phase == engine::ScenePhase::will) takeChannelStops(leaveTimeMs);
}

void RosterScreen::destroy(engine::SceneEvent&) {
  takeChannelStops(0);
  endBuild();
}

EffectScope RosterScreen::scope() const {
  EffectScope s;
  s.game = &game;
  s.view = view().get();
  s.tag = tag();
  if (life) s.owner = std::weak_ptr<const void>(life);
  return s;
}

std::shared_ptr<engine::TextObject> RosterScreen::text(engine::Group* parent, const std::string& s, double x, double y,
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
  return t;
}

engine::ButtonOptions RosterScreen::buttonLook(const std::string& id, const std::string& label, double fontSize,
                                               double w, double h, const std::string& over) const {
  engine::ButtonOptions o;
  o.id = id;
  o.width = w;
  o.height = h;
  o.defaultFile = "scene/game/img/gui/button.png";
  o.overFile = over;
  o.label = label;
  o.font = game.globals().FONT;
  o.fontSize = fontSize;
  o.labelColorDefault = engine::Color::rgb(1, 1, 1);
  o.labelColorOver = engine::Color::rgb(0, 0, 0);
  return o;
}

int RosterScreen::play(const engine::SoundHandle& s, int channel, int loops) {
  engine::PlayOptions o;
  o.channel = channel;
  o.loops = loops;
  return game.engine().audio().play(s, o);
}

}  // namespace game
