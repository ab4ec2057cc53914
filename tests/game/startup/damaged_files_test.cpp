// Thousands of damaged save and leaderboard files through the game's readers,
// under the sanitizers: none may crash, and a file that reads as a store must
// be written back within the caps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "tests/support/reader_fuzz.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

const std::vector<std::string> kSeeds = {
    R"({"options":{"c_s_2":1250,"g_s_3":40,"s_1_l":3,"s_l_2":false,"playerName":"Ann","f_s_t_s_t":true,)"
    R"("d_c_a_d_s":1700000000,"m_p_l":"12"},"saves":[],"levels":{}})",
    R"j({"dreamlo":{"leaderboard":{"entry":[{"name":"Ann","score":"1500","seconds":"777","text":"12(R)",)j"
    R"j("date":"1/2/2024 3:04:05 PM"},{"name":"Bo","score":20,"text":"3"}]}}})j",
    R"({"dreamlo":{"leaderboard":{"entry":{"name":"Solo","score":"9","text":"1"}}}})",
    R"({"dreamlo":{"leaderboard":null}})",
};

// DRELVIK_FUZZ_INPUTS=N runs more than CI's short round.
int inputCount() {
  if (const char* n = std::getenv("DRELVIK_FUZZ_INPUTS"); n && std::atoi(n) > 0) return std::atoi(n);
  return 4000;
}

TEST(DamagedFiles, NoneCrashesTheSaveOrRankingReader) {
  testsupport::Mutator mutator(kSeeds, 20261227);
  for (const auto& s : kSeeds) testsupport::readAsGameFiles(s);
  const int n = inputCount();
  for (int i = 0; i < n; ++i) testsupport::readAsGameFiles(mutator.next());
}

// The same damage through the files themselves: start-up's load of
// storage.json (moved aside or read) and the leaderboard file's reader.
TEST(DamagedFiles, StartUpLoadsOfDamagedFilesAlwaysLeaveAReadableSave) {
  testsupport::Mutator mutator(kSeeds, 7);
  engine::Console console;
  console.setEcho(false);
  engine::ManualClock clock{1'700'000'000};
  for (int i = 0; i < 150; ++i) {
    testsupport::TempDir dir("drelvik-damaged");
    const std::string bytes = mutator.next();
    ASSERT_TRUE(dir.write("storage.json", bytes));
    ASSERT_TRUE(dir.write("ranking.json", bytes));
    (void)game::RankingFile::read(dir.file("ranking.json"));
    game::SaveStore store(console, clock, dir.path(), dir.file("storage.json"));
    store.init();
    store.load();
    engine::Json j;
    ASSERT_EQ(engine::readJsonFile(dir.file("storage.json"), j), engine::ReadStatus::ok) << bytes;
    EXPECT_TRUE(game::SaveStore::fromJson(j)) << bytes;
    console.clear();
  }
}

}  // namespace
