// Frames of the trap-heaviest battles: a Luck field full of rolling stones
// (each moved and turned every frame, swept every 2 s), the Story or
// Dungeon row that calls for the most traps, 30 s in, with its sweeps,
// slides, crossings and loops running, and a long battle whose stones all
// wedge against barrels.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/booted_game.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/transition/transitions.hpp"
#include "game/content/obstacle_spawner.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_context.hpp"
#include "game/level/level_tables.hpp"

namespace {

struct TrapBattle {
  bench::BootedGame booted{5};
  engine::Engine* eng = &booted.engine();
  game::Game* game = &booted.game();

  // mode: the save key of the game mode ("l_g_l", "n_g_l", "d_g_l").
  TrapBattle(const std::string& mode, double storyLevel, double dungeonLevel) {
    // After the first-start defaults, which set the mode and levels of a new player.
    booted.start();
    auto& store = game->store();
    for (const char* k : {"n_g_l", "d_g_l", "r_g_l", "s_g_l", "l_g_l", "c_g_l"}) store.update(k, 0);
    store.update(mode, 1);
    store.update("m_p_l", storyLevel);
    store.update("d_m_p_l", dungeonLevel);
    store.update("s_1_h", 1e9);  // he lives through every trap
    store.save();
    // Traps only: no robots come, no pickups.
    auto& lvl = booted.enterQuietLevel();
    for (game::SpawnController* s : {static_cast<game::SpawnController*>(lvl.pieces.spawningCoins.get()),
                                     static_cast<game::SpawnController*>(lvl.pieces.spawningAlienKey.get())})
      if (s) s->controller("stop");
  }
  game::LevelContext& level() { return game->gameManager().level(); }
  game::ObstacleSpawnerModule& stones() {
    return static_cast<game::ObstacleSpawnerModule&>(*level().pieces.generateStones);
  }
  void run(double ms) {
    const double end = eng->clock().nowMs() + ms;
    while (eng->clock().nowMs() < end) eng->frame();
  }
};

// Tops the field up to `count` stones spread over the band, as if they had
// rolled in one after another.
void fillStones(TrapBattle& b, std::size_t count) {
  auto& s = b.stones();
  const auto& pos = b.game->position();
  std::size_t i = s.listed().size();
  while (s.listed().size() < count) {
    auto stone = s.placeOne();
    if (!stone) return;
    stone->x = 60 + static_cast<double>(i * 37 % static_cast<std::size_t>(pos.R - 60));
    ++i;
  }
}

void BM_LuckStonesFrame(benchmark::State& state) {
  TrapBattle b("l_g_l", 6, 1);
  const auto count = static_cast<std::size_t>(state.range(0));
  // The stone spawner of a Luck level, at its interval, now with a full field.
  b.stones().create(*b.level().back, 3000, 0, 0, 0);
  fillStones(b, count);
  int frames = 0;
  double alive = 0;
  for (auto _ : state) {
    b.eng->frame();
    if (++frames % 60 == 0) {
      state.PauseTiming();
      alive += static_cast<double>(b.stones().listed().size());
      fillStones(b, count);
      state.ResumeTiming();
    }
  }
  if (frames >= 60) state.counters["stones"] = alive / (frames / 60);
  state.counters["bodies"] = static_cast<double>(b.eng->physics().bodyCount());
}
BENCHMARK(BM_LuckStonesFrame)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

// Story 109 (a stone every 3 s, 300 of them) with a column of toxic barrels
// from the fence down across the whole band: every stone wedges against it.
// Timed 60 s and 600 s in; the frame should cost the same, the field holding
// only the stones of the last few sweeps.
void BM_WedgedStonesFrame(benchmark::State& state) {
  TrapBattle b("n_g_l", 109, 1);
  const auto& pos = b.game->position();
  auto& barrels = static_cast<game::ObstacleSpawnerModule&>(*b.level().pieces.spawningObjects[0]);
  for (double y = pos.CY + 100; y < pos.B + 30; y += 60) {
    auto barrel = barrels.placeOne();
    if (!barrel) break;
    barrel->x = pos.CX;
    barrel->y = y;
  }
  b.run(static_cast<double>(state.range(0)) * 1000);
  double stones = 0;
  for (auto _ : state) {
    b.eng->frame();
    stones += static_cast<double>(b.stones().listed().size());
  }
  state.counters["stones"] = stones / static_cast<double>(state.iterations());
  state.counters["bodies"] = static_cast<double>(b.eng->physics().bodyCount());
}
BENCHMARK(BM_WedgedStonesFrame)->Arg(60)->Arg(600)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The row with the most trap and obstacle objects called for (stones aside,
// which the benchmark above covers).
struct Busiest {
  bool dungeon = false;
  int level = 1;
  int objects = -1;
};
Busiest busiestTrapRow(const game::LevelTables& t) {
  Busiest best;
  auto scan = [&](const game::LevelTable& table, bool dungeon) {
    for (const auto& [n, row] : table.all()) {
      int objects = 0;
      for (const auto& call : row.traps)
        if (call.spawner != game::TrapSpawner::stones) objects += call.atOnce + call.timedCount;
      if (objects > best.objects) best = {dungeon, n, objects};
    }
  };
  scan(t.story, false);
  scan(t.dungeon, true);
  return best;
}

void BM_BusiestTrapRowFrame(benchmark::State& state) {
  Busiest row;
  {
    TrapBattle probe("n_g_l", 1, 1);
    if (probe.level().levelTables) row = busiestTrapRow(*probe.level().levelTables);
  }
  TrapBattle b(row.dungeon ? "d_g_l" : "n_g_l", row.dungeon ? 1 : row.level, row.dungeon ? row.level : 1);
  b.run(30000);
  for (auto _ : state) b.eng->frame();
  state.counters["level"] = row.level;
  state.counters["dungeon"] = row.dungeon ? 1 : 0;
  state.counters["bodies"] = static_cast<double>(b.eng->physics().bodyCount());
  state.counters["transitions"] = static_cast<double>(b.eng->transitions().count());
}
BENCHMARK(BM_BusiestTrapRowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
