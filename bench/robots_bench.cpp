// The busiest levels with every robot of the row alive at once, chasing a
// soldier who cannot be hurt, so the level never ends and their attacks keep
// coming: Story 103 (35 robots of kinds 1 and 2), Story 109 (32 of kinds 1, 4
// and 6), Dungeon 13 and 17 (20 each, with kinds 5 to 9), Survive at its peak
// (the two kinds that fill the screen with bullets) and one robot of each of
// kinds 5 to 13. Each iteration is one headless frame: listeners, timers, the
// robots' steps and transitions, sprites, physics and the collision router
// (nothing is drawn).
#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "bench/booted_game.hpp"
#include "engine/display/display.hpp"
#include "game/content/robots/robot_12.hpp"
#include "game/content/robots/robot_13.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_context.hpp"
#include "game/level/robot_steps.hpp"
#include "game/soldiers/character.hpp"

namespace {

struct BusyLevel {
  bench::BootedGame booted;
  engine::Engine* eng = &booted.engine();
  game::Game* game = &booted.game();
  engine::GroupPtr view;

  BusyLevel(const char* modeKey, int row) {
    booted.start();

    auto& store = game->store();
    for (const char* k : {"n_g_l", "d_g_l", "r_g_l", "s_g_l", "l_g_l", "c_g_l"}) store.update(k, 0.0);
    store.update(modeKey, 1.0);
    store.update("m_p_l", static_cast<double>(row));
    store.update("d_m_p_l", static_cast<double>(row));
    eng->scenes().setVariable("varSoldierID", 1.0);
    view = eng->display().newGroup();
    auto& runtime = game->gameManager();
    runtime.create(view);
  }

  game::LevelContext& level() { return game->gameManager().level(); }

  // Every robot of the row at once (kind, count), and no more from the schedule.
  void allAtOnce(std::initializer_list<std::pair<int, int>> robots, double warmMs) {
    auto& ctx = level();
    for (auto& id : ctx.spawnSlots)
      if (id) eng->timers().cancel(id);
    // Untouchable, so the chase never ends.
    ctx.character->setID("");
    for (const auto& [kind, count] : robots)
      for (int i = 0; i < count; ++i) ctx.steps->spawnRobotFromPillar(kind);
    for (double t = 0; t < warmMs; t += 1000.0 / 60.0) eng->frame();
  }

  ~BusyLevel() {
    game->gameManager().destroy(true);
    view->removeSelf();
  }
};

void BM_Story103AllRobotsAlive(benchmark::State& state) {
  BusyLevel b("n_g_l", 103);
  b.allAtOnce({{1, 30}, {2, 5}}, 4000);
  for (auto _ : state) b.eng->frame();
  state.counters["robots"] = static_cast<double>(b.level().robots.size());
  state.counters["bodies"] = static_cast<double>(b.eng->physics().bodyCount());
  state.counters["transitions"] = static_cast<double>(b.eng->transitions().count());
}
BENCHMARK(BM_Story103AllRobotsAlive)->Unit(benchmark::kMicrosecond);

// Run mode's thirteen robots of kinds 1 and 4, each kind-1 robot with its mine.
void BM_RunAllRobotsAlive(benchmark::State& state) {
  BusyLevel b("r_g_l", 1);
  b.allAtOnce({{1, 7}, {4, 6}}, 6000);  // the mines have gone off
  for (auto _ : state) b.eng->frame();
  state.counters["robots"] = static_cast<double>(b.level().robots.size());
  state.counters["bodies"] = static_cast<double>(b.eng->physics().bodyCount());
}
BENCHMARK(BM_RunAllRobotsAlive)->Unit(benchmark::kMicrosecond);

// A row's robots all alive, their attacks in flight after warmMs. A volley,
// when given, is fired every 5 s of game time, so that the screen-wide
// attacks are always in the air.
void busyRow(benchmark::State& state, const char* modeKey, int row, std::initializer_list<std::pair<int, int>> robots,
             const std::function<void(game::LevelContext&)>& volley = {}, double warmMs = 8000) {
  BusyLevel b(modeKey, row);
  // No clock ends the level (Survive) and no insects fly in.
  for (auto id : b.level().setupTimers) b.eng->timers().cancel(id);
  b.allAtOnce(robots, warmMs);
  int frame = 0;
  for (auto _ : state) {
    if (volley && frame++ % 300 == 0) volley(b.level());
    b.eng->frame();
  }
  state.counters["robots"] = static_cast<double>(b.level().robots.size());
  state.counters["bodies"] = static_cast<double>(b.eng->physics().bodyCount());
  state.counters["transitions"] = static_cast<double>(b.eng->transitions().count());
}

void BM_Story109AllRobotsAlive(benchmark::State& state) { busyRow(state, "n_g_l", 109, {{1, 15}, {4, 15}, {6, 2}}); }
BENCHMARK(BM_Story109AllRobotsAlive)->Unit(benchmark::kMicrosecond);

void BM_Dungeon13AllRobotsAlive(benchmark::State& state) { busyRow(state, "d_g_l", 13, {{6, 6}, {1, 12}, {7, 2}}); }
BENCHMARK(BM_Dungeon13AllRobotsAlive)->Unit(benchmark::kMicrosecond);

void BM_Dungeon17AllRobotsAlive(benchmark::State& state) { busyRow(state, "d_g_l", 17, {{5, 2}, {4, 16}, {9, 2}}); }
BENCHMARK(BM_Dungeon17AllRobotsAlive)->Unit(benchmark::kMicrosecond);

// Survive brings two robots of kinds 7 to 13; at its peak they are the sweep
// and the rain, with 52 bullets crossing the screen.
void BM_SurvivePeak(benchmark::State& state) {
  busyRow(state, "s_g_l", 1, {{12, 1}, {13, 1}}, [](game::LevelContext& level) {
    dynamic_cast<game::Robot12&>(*level.pieces.robotKind(12)).robotJump(0, 0);
    dynamic_cast<game::Robot13&>(*level.pieces.robotKind(13)).robotSitAndShoot(0, 0);
  });
}
BENCHMARK(BM_SurvivePeak)->Unit(benchmark::kMicrosecond);

void BM_EveryLaterKindAlive(benchmark::State& state) {
  busyRow(state, "n_g_l", 120, {{5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}});
}
BENCHMARK(BM_EveryLaterKindAlive)->Unit(benchmark::kMicrosecond);

}  // namespace
