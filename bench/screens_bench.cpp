// Hub screens built from files the network gives us: the Rankings list of a
// board of N entries, built and drawn once.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/booted_game.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {

// Scores fall by one per entry, so the list is already in descending order. The text cycles
// through 0 to 120, with "(R)" on every fifth entry: entry 5 has "5(R)", entry 121 has "0".
void writeBoard(const std::string& docs, int entries) {
  engine::Json list = engine::Json::array();
  for (int i = 0; i < entries; ++i)
    list.push_back({{"name", "Player" + std::to_string(i)}, {"score", std::to_string(900000 - i)},
                    {"seconds", "777"}, {"text", std::to_string(i % 121) + (i % 5 == 0 ? "(R)" : "")}});
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // screen opens.
  std::ofstream(docs + "/ranking.json") << engine::Json{{"dreamlo", {{"leaderboard", {{"entry", list}}}}}}.dump();
}

void BM_RankingsBuildAndDraw(benchmark::State& state) {
  bench::BootedGame g;
  g.start();
  writeBoard(g.documents(), static_cast<int>(state.range(0)));
  auto& scenes = g.engine().scenes();
  for (auto _ : state) {
    scenes.gotoScene("scene.rank.rank");
    g.frame();
    g.engine().draw();
    state.PauseTiming();
    // Removed untimed, so that the next pass has to build the screen again.
    scenes.removeScene("scene.rank.rank");
    scenes.gotoScene("scene.menu");
    g.frame();
    g.frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RankingsBuildAndDraw)->Arg(100)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
