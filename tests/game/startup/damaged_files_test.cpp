// Thousands of damaged save, leaderboard and table files through the game's
// readers, under the sanitizers: none may crash, and a file that reads as a
// store must be written back within the caps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "game/startup/checksummed_file.hpp"
#include "tests/support/reader_fuzz.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// DRELVIK_FUZZ_INPUTS=N runs more than CI's short round.
int inputCount() {
  if (const char* n = std::getenv("DRELVIK_FUZZ_INPUTS"); n && std::atoi(n) > 0) return std::atoi(n);
  return 4000;
}

// Every damaged file also goes in as the payload of a correctly signed table file.
TEST(DamagedFiles, NoneCrashesTheSaveRankingOrTableReader) {
  for (const auto& bytes : testsupport::damagedFiles(inputCount())) testsupport::readAsGameFiles(bytes);
}

// A signed payload beyond the caps is refused as a changed file is: the
// backup serves and restores the main file, and with both refused load is false.
TEST(DamagedFiles, SignedPayloadsBeyondTheCapsAreRefusedByTheTableFile) {
  engine::Console console;
  console.setEcho(false);
  engine::Random random(3);
  testsupport::TempDir dir("drelvik-table-caps");
  game::ChecksummedFile table(console, random, dir.path());
  const int cap = engine::JsonLimits{}.maxDepth;
  auto nested = [](int depth, const std::string& inner) {
    return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
  };
  struct Case {
    const char* what;
    std::string payload;
  } cases[] = {
      {"arrays 100000 deep", nested(100000, "")},
      {"objects 100000 deep", [] {
         std::string s;
         for (int i = 0; i < 100000; ++i) s += "{\"a\":";
         return s + "1" + std::string(100000, '}');
       }()},
      {"unclosed 100000 deep", std::string(100000, '[')},
      {"one past the depth cap", nested(cap + 1, "1")},
      {"a save just past the size cap", testsupport::oversizedSave()},
      {"a text just past the size cap", std::string(engine::JsonLimits{}.maxBytes + 1, 'x')},
  };
  auto contentOf = [&](const char* name) {
    std::string bytes;
    EXPECT_EQ(engine::readFileCapped(dir.file(name), bytes, game::ChecksummedFile::kMaxFileBytes), engine::ReadStatus::ok);
    return bytes;
  };
  const engine::Json good = {{"coins", 250}};
  ASSERT_TRUE(table.save(good, "t.dat", "k"));
  const std::string intact = contentOf("t.dat");
  for (const auto& c : cases) {
    ASSERT_TRUE(dir.write("t.dat", table.sign(c.payload, "k", 'b'))) << c.what;
    EXPECT_EQ(table.load("t.dat", "k"), good) << c.what;
    EXPECT_EQ(contentOf("t.dat"), intact) << c.what;

    ASSERT_TRUE(dir.write("t.dat", table.sign(c.payload, "k", 'b')));
    ASSERT_TRUE(dir.write("backup_t.dat", table.sign(c.payload, "k", 'c')));
    EXPECT_EQ(table.load("t.dat", "k"), engine::Json(false)) << c.what;
    ASSERT_TRUE(dir.write("backup_t.dat", intact));
  }
  // At the caps themselves a payload still reads.
  ASSERT_TRUE(dir.write("t.dat", table.sign(nested(cap, "1"), "k", 'b')));
  EXPECT_EQ(engine::jsonDepth(table.load("t.dat", "k")), cap);
  EXPECT_TRUE(console.lines().empty());
}

// The same damage through the files themselves: start-up's load of
// storage.json (moved aside or read) and the leaderboard file's reader.
TEST(DamagedFiles, StartUpLoadsOfDamagedFilesAlwaysLeaveAReadableSave) {
  testsupport::Mutator mutator(testsupport::seedFiles(), 7);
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
