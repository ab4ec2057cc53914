// The busiest level robot kinds 1 to 4 allow: Story level 103 brings 35
// robots (30 of kind 1, 5 of kind 2). Here all of them are alive at once,
// chasing a soldier who cannot be hurt, so the level never ends. Each
// iteration is one headless frame: listeners, timers, the robots' steps and
// transitions, sprites, physics and the collision router (nothing is drawn).
#include <benchmark/benchmark.h>

#include "bench/booted_game.hpp"
#include "engine/display/display.hpp"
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

  BusyLevel(const char* modeKey, int storyLevel) {
    booted.start();

    auto& store = game->store();
    for (const char* k : {"n_g_l", "d_g_l", "r_g_l", "s_g_l", "l_g_l", "c_g_l"}) store.update(k, 0.0);
    store.update(modeKey, 1.0);
    store.update("m_p_l", static_cast<double>(storyLevel));
    eng->scenes().setVariable("varSoldierID", 1.0);
    view = eng->display().newGroup();
    auto& runtime = game->gameManager();
    runtime.create(view);
  }

  game::LevelContext& level() { return game->gameManager().level(); }

  // Every robot of the row at once, and no more from the schedule.
  void allAtOnce(int kindOne, int kindTwo, int kindFour, double warmMs) {
    auto& ctx = level();
    for (auto& id : ctx.spawnSlots)
      if (id) eng->timers().cancel(id);
    // Untouchable, so the chase never ends.
    ctx.character->setID("");
    for (int i = 0; i < kindOne; ++i) ctx.steps->spawnRobotFromPillar(1);
    for (int i = 0; i < kindTwo; ++i) ctx.steps->spawnRobotFromPillar(2);
    for (int i = 0; i < kindFour; ++i) ctx.steps->spawnRobotFromPillar(4);
    for (double t = 0; t < warmMs; t += 1000.0 / 60.0) eng->frame();
  }

  ~BusyLevel() {
    game->gameManager().destroy(true);
    view->removeSelf();
  }
};

void BM_Story103AllRobotsAlive(benchmark::State& state) {
  BusyLevel b("n_g_l", 103);
  b.allAtOnce(30, 5, 0, 4000);
  for (auto _ : state) b.eng->frame();
  state.counters["robots"] = static_cast<double>(b.level().robots.size());
  state.counters["bodies"] = static_cast<double>(b.eng->physics().bodyCount());
  state.counters["transitions"] = static_cast<double>(b.eng->transitions().count());
}
BENCHMARK(BM_Story103AllRobotsAlive)->Unit(benchmark::kMicrosecond);

// Run mode's thirteen robots of kinds 1 and 4, each kind-1 robot with its mine.
void BM_RunAllRobotsAlive(benchmark::State& state) {
  BusyLevel b("r_g_l", 1);
  b.allAtOnce(7, 0, 6, 6000);  // the mines have gone off
  for (auto _ : state) b.eng->frame();
  state.counters["robots"] = static_cast<double>(b.level().robots.size());
  state.counters["bodies"] = static_cast<double>(b.eng->physics().bodyCount());
}
BENCHMARK(BM_RunAllRobotsAlive)->Unit(benchmark::kMicrosecond);

}  // namespace
