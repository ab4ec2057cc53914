// Costs of the engine services the game leans on every frame or every save.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/fx/emitters.hpp"
#include "engine/io/json_file.hpp"

using namespace engine;

namespace {

// A store of the size the game keeps: some 330 keys of numbers, flags and texts.
Json fullStore() {
  Json options = Json::object();
  for (int i = 0; i < 330; ++i) {
    const std::string key = "k_" + std::to_string(i);
    if (i % 3 == 0)
      options[key] = i * 17;
    else if (i % 3 == 1)
      options[key] = (i % 2) == 0;
    else
      options[key] = "text value " + std::to_string(i);
  }
  return {{"options", options}, {"saves", Json::array()}, {"levels", Json::array()}};
}

std::string scratchDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "drelvik-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return "/tmp";
  return tmpl;
}

}  // namespace

// Serialising the whole store: what every save pays before touching the disk.
static void BM_EncodeFullStore(benchmark::State& state) {
  const Json store = fullStore();
  for (auto _ : state) {
    std::string text = store.dump(2, ' ', false, Json::error_handler_t::replace);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_EncodeFullStore);

// The whole save: encode, temp file, fsync, rename, directory fsync. The two
// fsyncs are the disk's cost, not ours; compare with the encode above.
static void BM_SaveFullStoreAtomically(benchmark::State& state) {
  const Json store = fullStore();
  const std::string dir = scratchDir();
  const std::string path = dir + "/storage.json";
  for (auto _ : state) {
    WriteResult r = writeJsonFileAtomic(path, store);
    if (!r.ok) state.SkipWithError(r.error.c_str());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveFullStoreAtomically)->Unit(benchmark::kMicrosecond);

// A screen's worth of particles: eleven emitters of 60 particles each, one frame.
static void BM_EmittersFrame(benchmark::State& state) {
  const std::string dir = scratchDir();
  {
    Json cfg = {{"maxParticles", 60}, {"lifespan", 1500}, {"speed", 60}, {"angleVariance", 180}};
    (void)writeJsonFileAtomic(dir + "/glow.json", cfg);
  }
  ManualClock clock;
  Console console;
  console.setEcho(false);
  Display display(clock, console);
  Emitters emitters(display, clock, console, dir);
  for (int i = 0; i < 11; ++i) emitters.newEmitter(nullptr, "glow.json");
  for (int i = 0; i < 180; ++i) {  // reach the steady state first
    clock.advance(1000.0 / 60);
    emitters.update(clock.nowMs());
  }
  for (auto _ : state) {
    clock.advance(1000.0 / 60);
    emitters.update(clock.nowMs());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EmittersFrame)->Unit(benchmark::kMicrosecond);
