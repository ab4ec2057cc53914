// Start-up to the title screen, and one save of the full store.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/game.hpp"
#include "game/startup/first_start.hpp"
#include "tests/support/temp_dir.hpp"

namespace {


// One launch up to "scene.menu" on screen. The engine and game are built by
// hand here, not by the test harness: their construction is what these
// benchmarks measure.
void startToTitle(const std::string& docs) {
  engine::EngineConfig cfg;
  cfg.headless = true;
  cfg.documentsDir = docs;
  cfg.clockStart = 1'700'000'000;
  cfg.resourceDir = DRELVIK_BENCH_ASSET_DIR;
  engine::Engine eng(cfg);
  eng.console().setEcho(false);
  game::Game g(eng);
  g.start();
  eng.frame();
  benchmark::DoNotOptimize(eng.scenes().getSceneName("current"));
}

// From an empty documents folder.
void BM_FirstStartToTitle(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    testsupport::TempDir docs("drelvik-bench");
    state.ResumeTiming();
    startToTitle(docs.path());
  }
}
BENCHMARK(BM_FirstStartToTitle)->Unit(benchmark::kMillisecond);

// A later start: the save file is there and only gains the developer note.
void BM_LaterStartToTitle(benchmark::State& state) {
  testsupport::TempDir docs("drelvik-bench");
  startToTitle(docs.path());
  for (auto _ : state) startToTitle(docs.path());
}
BENCHMARK(BM_LaterStartToTitle)->Unit(benchmark::kMillisecond);

// One save of the whole store (the 327 first-start keys and the note).
void BM_SaveFullStore(benchmark::State& state) {
  testsupport::TempDir docs("drelvik-bench");
  engine::Console console;
  console.setEcho(false);
  console.setLimit(16);
  engine::ManualClock clock(1'700'000'000);
  game::SaveStore store(console, clock, docs.path(), docs.path() + "/storage.json");
  store.init();
  store.load();
  game::applyFirstStart(store, clock);
  store.update("DEV_NOTE", game::kDevNote);
  int coins = 0;
  for (auto _ : state) {
    store.update("c_s_2", ++coins);
    benchmark::DoNotOptimize(store.save());
  }
  state.counters["keys"] = static_cast<double>(store.options().size());
}
BENCHMARK(BM_SaveFullStore)->Unit(benchmark::kMicrosecond);

}  // namespace
