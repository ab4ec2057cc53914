// Building a level around the soldier and tearing it down again, as each
// Battle and its way home do (without the scene change around them).
#include <benchmark/benchmark.h>

#include "bench/booted_game.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/level/game_manager.hpp"

namespace {

void BM_BuildAndTearDownLevel(benchmark::State& state) {
  bench::BootedGame b;
  b.start();
  auto& runtime = b.game().gameManager();
  b.engine().scenes().setVariable("varSoldierID", static_cast<double>(state.range(0)));
  b.game().store().update("m_p_l", 3.0);
  b.game().store().update("i_s_r_n", 1.0);
  for (auto _ : state) {
    auto view = b.engine().display().newGroup();
    runtime.create(view);
    runtime.destroy(true);
    view->removeSelf();
    b.engine().frame();
  }
}
BENCHMARK(BM_BuildAndTearDownLevel)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
