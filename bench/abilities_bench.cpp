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

namespace {

struct AbilityBattle {
  bench::BootedGame booted{5};
  engine::Engine* eng = &booted.engine();
  game::Game* game = &booted.game();

  explicit AbilityBattle(int soldier) {
    booted.start();
    booted.enterQuietLevel(soldier);
    booted.addPacingRobots(7, 7);  // kinds webs let pass: the field stays as busy
  }
  game::LevelContext& level() { return game->gameManager().level(); }
  void press() { level().soldier->doAbilityAction("ability"); }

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
