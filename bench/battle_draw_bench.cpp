// A battle frame drawn through the real renderer in software at 960 x 640:
// the game booted headless, soldier 1 in Story level 1 with its first robots
// in. Arg 1 draws with the shortcuts (what an opaque full-screen image covers
// is skipped, opaque images unblended), arg 0 without, for the comparison.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/booted_game.hpp"
#include "engine/render/renderer.hpp"

namespace {

void BM_BattleFrameDraw(benchmark::State& state) {
  bench::BootedGame g;
  g.start();
  auto& eng = g.engine();
  eng.scenes().setVariable("varSoldierID", 1.0);
  eng.scenes().gotoScene("scene.playGUI");
  g.advance(16000);
  if (eng.scenes().getSceneName("current") != "scene.playGUI") {
    state.SkipWithError("the battle did not start");
    return;
  }
  auto& r = eng.renderer();
  r.setDrawShortcuts(state.range(0) != 0);
  for (auto _ : state) r.draw();
  state.counters["draw_calls"] = r.drawCalls();
}
BENCHMARK(BM_BattleFrameDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Screenshot(benchmark::State& state) {
  bench::BootedGame g;
  g.start();
  g.engine().scenes().setVariable("varSoldierID", 1.0);
  g.engine().scenes().gotoScene("scene.playGUI");
  g.advance(16000);
  std::string png;
  for (auto _ : state) benchmark::DoNotOptimize(g.engine().renderer().encodePng(png));
  state.counters["png_kib"] = static_cast<double>(png.size()) / 1024.0;
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

}  // namespace
