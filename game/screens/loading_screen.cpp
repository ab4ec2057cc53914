/*
 * Shows a timed splash whose bar follows a clock and not any real work. create() starts two
 * independent timers, one that leaves the scene and one that advances the bar, and then adds the
 * streams and logo. leave() picks the next scene from the save store, hide() removes the view once
 * it is off screen, and destroy() stops what create() started.
 */
#include "game/screens/loading_screen.hpp"

#include <algorithm>

#include "engine/fx/emitters.hpp"
#include "game/game.hpp"

namespace game {

void LoadingScreen::create(engine::SceneEvent&) {
  beginBuild();
  auto& eng = game.engine();
  const Position& pos = game.position();
  fill = 0;
  emitters.clear();

  eng.timers().performWithDelay(kLeaveMs, [this](const engine::TimerEvent&) { leave(); }, timerOptions(1));

  engine::ProgressViewOptions po;
  po.id = "loadingBar";
  po.width = pos.CW - 200;
  po.height = 10;
  // x is the bar's centre, hence the half width: with CW = 480 the bar is 280 wide, starts at L +
  // 100 and is centred at L + 240.
  po.x = pos.L + 100 + po.width / 2;
  po.y = pos.B - 50 + po.height / 2;
  po.isAnimated = true;
  bar = eng.widgets().newProgressView(root(), po);
  bar->setProgress(0);

  fillTimer = eng.timers().performWithDelay(
      kFillStepMs,
      [this](const engine::TimerEvent&) {
        fill += kFillPerStep;
        // Twenty steps of 0.05 fill the bar after about two seconds; fill keeps growing after
        // that, so it is capped at 1.
        if (bar) bar->setProgress(std::min(1.0, fill));
      },
      timerOptions(kFillSteps));

  placeStreams();

  auto logo = eng.display().newImageRect(root(), "scene/game/img/gui/quenmoorLogo.png", 140, 140);
  logo->name = "loadingLogo";
  logo->x = pos.CX;
  logo->y = pos.CY + 160;
}

// Eleven streams spell "TANK" in block capitals across the middle of the
// screen: each stream is one stroke, lying (0), upright (90) or slanting.
void LoadingScreen::placeStreams() {
  struct Stroke {
    double dx, dy, rotation, length;
  };
  // Letter cells 110 wide, strokes relative to the word's centre.
  static constexpr Stroke kStrokes[] = {
      // T
      {-195, -40, 0, 1.0}, {-195, 5, 90, 1.0},
      // A
      {-95, 0, -70, 1.0}, {-55, 0, 70, 1.0}, {-75, 15, 0, 0.5},
      // N
      {15, 0, 90, 1.0}, {55, 0, 63, 1.1}, {95, 0, 90, 1.0},
      // K
      {155, 0, 90, 1.0}, {185, -22, -45, 0.6}, {185, 22, 45, 0.6},
  };
  auto& eng = game.engine();
  const Position& pos = game.position();
  for (const Stroke& s : kStrokes) {
    auto e = eng.emitters().newEmitter(root(), "scene/intro/intro.json");
    e->name = "loadingStream";
    e->x = pos.CX + s.dx;
    e->y = pos.CY - 40 + s.dy;
    e->rotation = s.rotation;
    e->alpha = 0.3;
    // Length scales the stream along its own axis, before rotation.
    e->xScale = s.length;
    e->yScale = 0.3;
    emitters.push_back(std::move(e));
  }
}

void LoadingScreen::leave() {
  const engine::Value seen = game.store().get("f_t_g_l");
  // A missing or non-numeric value counts as not seen; testing the type first keeps std::get from
  // throwing.
  const bool storySeen = std::holds_alternative<double>(seen) && std::get<double>(seen) == 1;
  leaveTo(storySeen ? "scene.home" : "scene.intro.introFirstTime", 500, engine::SceneEffect::fade,
          Removal::keepModule);
}

void LoadingScreen::hide(engine::SceneEvent& ev) {
  if (ev.phase == engine::ScenePhase::did && view()) view()->removeSelf();
}

void LoadingScreen::destroy(engine::SceneEvent&) {
  // Only the streams and the fill: the screen stops no sound and no transition.
  for (auto& e : emitters) e->stop();
  emitters.clear();
  // The timer's 50 steps would last five seconds, longer than the screen stays, so it is cancelled
  // before its callback can outlive this screen.
  if (fillTimer) game.engine().timers().cancel(fillTimer);
  fillTimer = 0;
  bar.reset();
  endBuild();
}

}  // namespace game
