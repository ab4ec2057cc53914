#pragma once
// What a damaged or hostile file meets in the game's readers of outside JSON:
// the save store's, the leaderboard file's and the checksummed table file's.
// Shared by the corpus test (run in CI under the sanitizers) and the libFuzzer
// target (make fuzz), which starts from the same files.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/io/json_file.hpp"
#include "game/screens/ranking_file.hpp"
#include "game/startup/checksummed_file.hpp"
#include "game/startup/save_store.hpp"

namespace testsupport {

// The table file's reader, with no directory: only its decoding is exercised.
inline game::ChecksummedFile& fuzzedTable() {
  static engine::Console console;
  static engine::Random random{1};
  static game::ChecksummedFile table = [] {
    console.setEcho(false);
    console.setLimit(0);
    return game::ChecksummedFile(console, random, "/nonexistent");
  }();
  return table;
}

// Decodes the bytes as all three files; a store that decodes is encoded again,
// as the next save would. Must never crash, hang or grow without bound.
inline void readAsGameFiles(const std::string& bytes) {
  // As the payload of a correctly signed table file, and as a whole one.
  const game::ChecksummedFile& table = fuzzedTable();
  for (const std::string& content : {table.sign(bytes, "fuzz", 'q'), bytes})
    if (auto value = table.accept(content, "fuzz")) {
      // What the table accepts is as tame as what the other readers take.
      if (engine::jsonDepth(*value) > engine::JsonLimits{}.maxDepth) __builtin_trap();
      const engine::Json copy = *value;
      (void)copy.dump(-1, ' ', false, engine::Json::error_handler_t::replace).size();
    }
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

// A save, three leaderboard files, and a list nested past the depth cap.
inline const std::vector<std::string>& seedFiles() {
  static const std::vector<std::string> seeds = {
      R"({"options":{"c_s_2":1250,"g_s_3":40,"s_1_l":3,"s_l_2":false,"playerName":"Ann","f_s_t_s_t":true,)"
      R"("d_c_a_d_s":1700000000,"m_p_l":"12"},"saves":[],"levels":{}})",
      R"j({"dreamlo":{"leaderboard":{"entry":[{"name":"Ann","score":"1500","seconds":"777","text":"12(R)",)j"
      R"j("date":"1/2/2024 3:04:05 PM"},{"name":"Bo","score":20,"text":"3"}]}}})j",
      R"({"dreamlo":{"leaderboard":{"entry":{"name":"Solo","score":"9","text":"1"}}}})",
      R"({"dreamlo":{"leaderboard":null}})",
      std::string(500, '[') + std::string(500, ']'),
  };
  return seeds;
}

// A save just past the size cap.
inline std::string oversizedSave() {
  const std::string head = R"({"options":{"playerName":")", tail = R"("},"saves":[],"levels":{}})";
  return head + std::string(engine::JsonLimits{}.maxBytes + 1 - head.size() - tail.size(), 'A') + tail;
}

// What CI feeds the readers and make fuzz starts from: the seeds, a list
// nested 100,000 deep (a recursive decoder's end), the oversized save, and
// `count` damaged copies of the seeds (the big two are too slow to copy often).
inline std::vector<std::string> damagedFiles(int count, std::uint32_t seed = 20261227) {
  std::vector<std::string> files = seedFiles();
  files.push_back(std::string(100000, '[') + std::string(100000, ']'));
  files.push_back(oversizedSave());
  Mutator mutator(seedFiles(), seed);
  for (int i = 0; i < count; ++i) files.push_back(mutator.next());
  return files;
}
}  // namespace testsupport
