// Frames of a busy battle with the abilities that make the most objects: 300
// of soldier 8's webs (600 wobble transitions) and soldier 10's air strike
// (20 falling strike areas, pressed again as soon as its objects are gone),
// each beside 30 pacing robots, as in the combat benchmark.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/booted_game.hpp"
#include "engine/physics/physics.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/soldier.hpp"
#include "tests/support/robot_body.hpp"

namespace {

struct AbilityBattle {
  bench::BootedGame booted{5};
  engine::Engine* eng = &booted.engine();
  game::Game* game = &booted.game();

  explicit AbilityBattle(int soldier) {
    booted.start();
    booted.enterQuietLevel(soldier);
    addRobots();
  }
  game::LevelContext& level() { return game->gameManager().level(); }
  void press() { level().soldier->doAbilityAction("ability"); }

  // Kinds 7 to 13: webs let them pass, so the field stays as busy all along.
  void addRobots() {
    auto& lvl = level();
    auto& d = eng->display();
    const auto& pos = game->position();
    for (int i = 0; i < 30; ++i) {
      auto r = std::make_shared<game::Robot>();
      r->kind = 7 + i % 7;
      r->health = 1e9;
      r->sprite = d.newSprite(lvl.back.get(), nullptr, {});
      r->sprite->width = 40;
      r->sprite->height = 60;
      r->sprite->x = 40 + (i % 10) * (pos.CW - 80) / 9;
      r->sprite->y = pos.CY + 80 + (i / 10) * 70;
      r->sprite->set("myName", "Robot_" + std::to_string(r->kind));
      if (!eng->physics().addBody(r->sprite, testsupport::robotBody())) continue;
      r->healthBar = d.newRect(lvl.back.get(), r->sprite->x - 10, r->sprite->y - 50, 30, 3);
      r->healthBar->anchorX = 0;
      r->healthBar->set("health", r->health);
      lvl.robots.push_back(r);
      engine::TweenParams p = lvl.tween();
      p.x = r->sprite->x + 30;
      p.time = 900;
      p.iterations = 0;
      p.easing = engine::Easing::continuousLoop;
      eng->transitions().to(r->sprite, p);
    }
  }

  void report(benchmark::State& state) {
    state.counters["bodies"] = static_cast<double>(eng->physics().bodyCount());
    state.counters["transitions"] = static_cast<double>(eng->transitions().count());
  }
};

void BM_SpiderWebsFrame(benchmark::State& state) {
  AbilityBattle battle(8);
  for (int i = 0; i < 100; ++i) battle.press();
  for (int i = 0; i < 60; ++i) battle.eng->frame();  // the webs have landed
  for (auto _ : state) battle.eng->frame();
  battle.report(state);
}
BENCHMARK(BM_SpiderWebsFrame)->Unit(benchmark::kMicrosecond);

void BM_AirStrikeFrame(benchmark::State& state) {
  AbilityBattle battle(10);
  int frames = 0;
  double bodies = 0;
  for (auto _ : state) {
    if (frames % 150 == 0) {
      state.PauseTiming();
      battle.press();  // the last strike's objects went at 2500 ms
      state.ResumeTiming();
    }
    battle.eng->frame();
    if (++frames % 150 == 75) bodies += static_cast<double>(battle.eng->physics().bodyCount());
  }
  battle.report(state);
  if (frames >= 150) state.counters["bodies"] = bodies / (frames / 150);
}
BENCHMARK(BM_AirStrikeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
