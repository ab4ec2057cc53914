#pragma once
// What a damaged or hostile file meets in the game's two readers of outside
// JSON: the save store's and the leaderboard file's. Shared by the corpus test
// (run in CI under the sanitizers) and the libFuzzer target (make fuzz).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/io/json_file.hpp"
#include "game/screens/ranking_file.hpp"
#include "game/startup/save_store.hpp"

namespace testsupport {

// Decodes the bytes as both files; a store that decodes is encoded again, as
// the next save would. Must never crash, hang or grow without bound.
inline void readAsGameFiles(const std::string& bytes) {
  engine::Json j;
  if (engine::parseJson(bytes, j) != engine::ReadStatus::ok) return;
  if (auto store = game::SaveStore::fromJson(j)) {
    const std::string out = game::SaveStore::toJson(*store).dump(2, ' ', false, engine::Json::error_handler_t::replace);
    // What the store writes must read back within the caps.
    engine::Json back;
    if (out.size() < engine::JsonLimits{}.maxBytes / 2 && engine::parseJson(out, back) != engine::ReadStatus::ok)
      __builtin_trap();
  }
  for (const auto& e : game::RankingFile::fromJson(j)) (void)e.name.size();
}

// Damaged copies of a seed: flipped, dropped, doubled and inserted bytes,
// runs of brackets, cuts and splices with the other seeds.
class Mutator {
 public:
  Mutator(std::vector<std::string> seeds, std::uint32_t seed) : seeds(std::move(seeds)), rng(seed) {}

  std::string next() {
    std::string s = seeds[pick(seeds.size())];
    const int edits = 1 + static_cast<int>(pick(6));
    for (int i = 0; i < edits; ++i) mutate(s);
    return s;
  }

 private:
  std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

  void mutate(std::string& s) {
    static const char* const tokens[] = {"[", "{", "]", "}", "\"", ",", ":", "null", "true", "-1e999", "1e308",
                                         "\"\\ud800\"", "\xff", "\\", "0.0000000001", "{\"options\":", "\"entry\":"};
    const std::size_t at = pick(s.size() + 1);
    switch (pick(7)) {
      case 0:
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
        break;
      case 1:
        s.erase(at, pick(64));
        break;
      case 2:
        s.insert(at, tokens[pick(sizeof tokens / sizeof *tokens)]);
        break;
      case 3:
        s.insert(at, std::string(1 + pick(200), "[{"[pick(2)]));
        break;
      case 4: {
        const std::size_t from = pick(s.size() + 1);
        s.insert(at, s.substr(from, pick(256)));
        break;
      }
      case 5:
        s.resize(at);
        break;
      default: {
        const std::string& other = seeds[pick(seeds.size())];
        s = s.substr(0, at) + other.substr(pick(other.size() + 1));
        break;
      }
    }
  }

  std::vector<std::string> seeds;
  std::mt19937 rng;
};

}  // namespace testsupport
