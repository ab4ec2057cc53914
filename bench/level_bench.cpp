// Building a level around the soldier and tearing it down again, as each
// Battle and its way home do (without the scene change around them).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/display/display.hpp"
#include "engine/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/game.hpp"
#include "game/level/game_manager.hpp"

namespace {

struct Booted {
  std::string docs;
  std::unique_ptr<engine::Engine> eng;
  std::unique_ptr<game::Game> game;

  Booted() {
    docs = (std::filesystem::temp_directory_path() / ("drelvik-level-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(docs);
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.documentsDir = docs;
    cfg.resourceDir = DRELVIK_BENCH_ASSET_DIR;
    cfg.seed = 1;
    cfg.seedGiven = true;
    eng = std::make_unique<engine::Engine>(cfg);
    eng->console().setEcho(false);
    eng->console().setLimit(1000);
    game = std::make_unique<game::Game>(*eng);
    game->start();
    eng->frame();
  }
  ~Booted() {
    game.reset();
    eng.reset();
    std::error_code ec;
    std::filesystem::remove_all(docs, ec);
  }
};

void BM_BuildAndTearDownLevel(benchmark::State& state) {
  Booted b;
  auto& runtime = b.game->gameManager();
  b.eng->scenes().setVariable("varSoldierID", static_cast<double>(state.range(0)));
  b.game->store().update("m_p_l", 3.0);
  b.game->store().update("i_s_r_n", 1.0);
  for (auto _ : state) {
    auto view = b.eng->display().newGroup();
    runtime.create(view);
    runtime.destroy(true);
    view->removeSelf();
    b.eng->frame();
  }
}
BENCHMARK(BM_BuildAndTearDownLevel)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
