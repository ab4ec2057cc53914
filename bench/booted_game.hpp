#pragma once
// The game booted headless for a benchmark: the test harness over the
// build's generated assets, with a console that keeps only its last lines.
#include <cstdint>

#include "engine/engine.hpp"
#include "tests/support/game_harness.hpp"

namespace bench {

class BootedGame : public testsupport::GameHarness {
 public:
  explicit BootedGame(std::uint64_t seed = 1) : GameHarness(options(seed)) { engine().console().setLimit(1000); }

 private:
  static Options options(std::uint64_t seed) {
    Options o;
    o.seed = seed;
    o.resourceDir = DRELVIK_BENCH_ASSET_DIR;
    return o;
  }
};

}  // namespace bench
