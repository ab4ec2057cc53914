#pragma once
// The game booted headless for a benchmark: the test harness over the
// build's generated assets, with a console that keeps only its last lines.
#include <cstdint>

#include "engine/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_context.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/stand_in_robot.hpp"

namespace bench {

class BootedGame : public testsupport::GameHarness {
 public:
  explicit BootedGame(std::uint64_t seed = 1) : GameHarness(options(seed)) { engine().console().setLimit(1000); }

  // The soldier (1 unless told) goes into battle and the level builds; then no
  // robot comes and no gun is offered, so a benchmark measures only what it adds.
  game::LevelContext& enterQuietLevel(int soldier = 1) {
    auto& eng = engine();
    eng.scenes().setVariable("varSoldierID", static_cast<double>(soldier));
    eng.scenes().gotoScene("scene.playGUI");
    for (int i = 0; i < 120; ++i) eng.frame();
    auto& lvl = game().gameManager().level();
    for (auto& id : lvl.spawnSlots)
      if (id) eng.timers().cancel(id);
    for (auto id : lvl.setupTimers) eng.timers().cancel(id);
    lvl.setupTimers.clear();
    if (lvl.pieces.spawningGuns) lvl.pieces.spawningGuns->controller("stop");
    return lvl;
  }

  // Thirty robots of kinds first, first + 1, .. (kinds of them, round), that
  // can't die, in three rows below the fence, pacing to and fro as their
  // steps would.
  void addPacingRobots(int first, int kinds) {
    auto& eng = engine();
    auto& lvl = game().gameManager().level();
    const auto& pos = game().position();
    for (int i = 0; i < 30; ++i) {
      const double x = 40 + (i % 10) * (pos.CW - 80) / 9, y = pos.CY + 80 + (i / 10) * 70;
      auto r = testsupport::standInRobot(eng, *lvl.back, first + i % kinds, 1e9, x, y);
      if (!eng.physics().hasBody(*r->sprite)) continue;
      lvl.robots.push_back(r);
      engine::TweenParams p = lvl.tween();
      p.x = x + 30;
      p.time = 900;
      p.iterations = 0;
      p.easing = engine::Easing::continuousLoop;
      eng.transitions().to(r->sprite, p);
    }
  }

 private:
  static Options options(std::uint64_t seed) {
    Options o;
    o.seed = seed;
    o.resourceDir = DRELVIK_BENCH_ASSET_DIR;
    return o;
  }
};

}  // namespace bench
