// libFuzzer target for the save store's, the leaderboard file's and the
// checksummed table file's readers (make fuzz). The corpus test in
// tests/game/startup runs the same function in CI, on the files fuzz_seeds writes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/reader_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testsupport::readAsGameFiles(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
