// The Story and Dungeon tables as shipped, and what the loader refuses.
#include <gtest/gtest.h>

#include <string>

#include "game/level/level_tables.hpp"

namespace {

using game::LevelRow;
using game::TrapSpawner;

// The file is parsed on the first call and the static result is shared by the tests that follow.
// The reference stays valid to the end of the run, so row pointers taken through it can be held.
const game::LevelTablesRead& shipped() {
  static const auto read = game::readLevelTablesFile(std::string(DRELVIK_SOURCE_DIR) + "/assets/data/levels.json");
  return read;
}

// Matches part of a message, so a case can name just the words that tell its fault and ignore the
// other messages in the list. With no errors at all the answer is false, even for an empty part.
bool hasError(const game::LevelTablesRead& r, const std::string& part) {
  for (const auto& e : r.errors)
    if (e.find(part) != std::string::npos) return true;
  return false;
}

// The rows go in as raw text, so a caller passing several must write the commas between them.
// Without the second argument the result ends in "dungeon": [], which leaves the Dungeon table
// empty.
std::string wrap(const std::string& storyRows, const std::string& dungeonRows = "") {
  return R"({"format": 1, "story": [)" + storyRows + R"(], "dungeon": [)" + dungeonRows + "]}";
}

TEST(LevelTables, ShippedFileLoadsWholeAndEveryCountMatchesItsSchedule) {
  const auto& r = shipped();
  // ADD_FAILURE does not stop the test, so each loader message is printed before the size checks
  // below can end it.
  for (const auto& e : r.errors) ADD_FAILURE() << e;
  ASSERT_EQ(r.tables.story.size(), 120u);
  ASSERT_EQ(r.tables.dungeon.size(), 20u);
  int most = 0;
  for (const auto* table : {&r.tables.story, &r.tables.dungeon})
    for (const auto& [level, row] : table->all()) {
      int total = 0;
      for (const auto& e : row.schedule) total += e.count;
      EXPECT_EQ(total, row.robots) << "level " << level;
      most = std::max(most, row.robots);
    }
  // The maximum runs over both tables. Dungeon rows hold 20 robots each, as the next test checks,
  // so 35 has to come from a Story row.
  EXPECT_EQ(most, 35);
  EXPECT_EQ(r.tables.story.row(103)->robots, 35);
  // One past the last level gives null; the lookup neither clamps to level 120 nor makes an empty
  // row.
  EXPECT_EQ(r.tables.story.row(121), nullptr);
  EXPECT_EQ(r.tables.dungeon.row(21), nullptr);
}

TEST(LevelTables, BossRowsInsectsAndDungeonRows) {
  const auto& t = shipped().tables;
  std::vector<int> boss;
  for (const auto& [level, row] : t.story.all()) {
    if (row.boss) boss.push_back(level);
    // This says that levels 1 to 40 have no insects. It does not claim that each later level has
    // some.
    if (level < 41) {
      EXPECT_TRUE(row.insects.empty()) << level;
    }
  }
  // The levels are compared in the order they were collected, so this also needs all() to go
  // through the rows by rising level number.
  EXPECT_EQ(boss, (std::vector<int>{20, 40, 60, 70, 80, 90, 100, 110, 120}));
  for (const auto& [level, row] : t.dungeon.all()) {
    EXPECT_EQ(row.robots, 20) << level;
    EXPECT_FALSE(row.boss);
    // Kinds above 9 are kept out of the Dungeon schedules, although the loader accepts them: Story
    // level 120 brings kind 13.
    for (const auto& e : row.schedule) EXPECT_LE(e.kind, 9);
  }
}

TEST(LevelTables, RowsReadAsWritten) {
  const auto& t = shipped().tables;
  const LevelRow* one = t.story.row(1);
  // ASSERT rather than EXPECT, because the lines below read through the pointer and must not run
  // when it is null.
  ASSERT_NE(one, nullptr);
  ASSERT_EQ(one->schedule.size(), 1u);
  EXPECT_EQ(one->schedule[0].kind, 1);
  EXPECT_EQ(one->schedule[0].count, 1);
  EXPECT_EQ(one->schedule[0].delayMs, 11000);
  EXPECT_TRUE(one->traps.empty());
  EXPECT_TRUE(one->insects.empty());

  const LevelRow* l45 = t.story.row(45);
  ASSERT_EQ(l45->schedule.size(), 3u);
  EXPECT_EQ(l45->schedule[0].kind, 7);
  EXPECT_EQ(l45->schedule[1].delayMs, 3000);
  EXPECT_EQ(l45->schedule[2].kind, 3);
  EXPECT_EQ(l45->insects, (std::vector<int>{3000, 9000}));
  ASSERT_EQ(l45->traps.size(), 1u);
  EXPECT_EQ(l45->traps[0].spawner, TrapSpawner::crates);
  EXPECT_EQ(l45->traps[0].atOnce, 5);
  EXPECT_EQ(l45->traps[0].timedCount, 5);
  EXPECT_EQ(l45->traps[0].intervalMs, 3000);

  const LevelRow* l120 = t.story.row(120);
  EXPECT_TRUE(l120->boss);
  ASSERT_EQ(l120->schedule.size(), 2u);
  EXPECT_EQ(l120->schedule[1].kind, 13);
  EXPECT_EQ(l120->schedule[1].delayMs, 40000);
  ASSERT_EQ(l120->traps.size(), 1u);
  // A trap is read into a spawner and a separate variant: objects4 with variant 2 here, objects1
  // with variant 3 for level 69.
  EXPECT_EQ(l120->traps[0].spawner, TrapSpawner::objects4);
  EXPECT_EQ(l120->traps[0].variant, 2);
  EXPECT_EQ(l120->traps[0].timedCount, 4);

  // "BT 2": placed at once, no timer.
  const LevelRow* l69 = t.story.row(69);
  EXPECT_EQ(l69->traps[0].spawner, TrapSpawner::objects1);
  EXPECT_EQ(l69->traps[0].variant, 3);
  EXPECT_EQ(l69->traps[0].atOnce, 2);
  EXPECT_EQ(l69->traps[0].timedCount, 0);
  // An interval of 0 is accepted beside a timed count of 0. A faulty case below has a count of 3
  // and no interval, and that row is refused.
  EXPECT_EQ(l69->traps[0].intervalMs, 0);

  const LevelRow* d1 = t.dungeon.row(1);
  ASSERT_EQ(d1->schedule.size(), 2u);
  EXPECT_EQ(d1->schedule[0].delayMs, 1000);
  // The first entry must then bring 1, since a Dungeon row has 20 robots and its schedule has to
  // add up to them.
  EXPECT_EQ(d1->schedule[1].count, 19);
  ASSERT_EQ(d1->traps.size(), 1u);
  EXPECT_EQ(d1->traps[0].code, "TP");
  EXPECT_EQ(d1->traps[0].atOnce, 1);
}

TEST(LevelTables, FaultyRowsAreLeftOutAndNamed) {
  struct Case {
    const char* row;
    const char* fault;
  };
  // One field out of range is enough to lose the whole row. The limits are tried just outside: 0
  // and 5 schedule entries against 1 to 4, kind 14 when 13 loads, and level 121 against 120.
  const Case cases[] = {
      {R"({"level": 1, "robots": 2, "schedule": [{"kind": 1, "count": 1, "delay": 11000}]})",
       "robots 2 but the schedule brings 1"},
      {R"({"level": 1, "robots": 1, "schedule": []})", "not 1 to 4"},
      {R"({"level": 1, "robots": 5, "schedule": [{"kind": 1, "count": 1, "delay": 1}, {"kind": 1, "count": 1, "delay": 1},
          {"kind": 1, "count": 1, "delay": 1}, {"kind": 1, "count": 1, "delay": 1}, {"kind": 1, "count": 1, "delay": 1}]})",
       "not 1 to 4"},
      {R"({"level": 1, "robots": 1, "schedule": [{"kind": 14, "count": 1, "delay": 1000}]})", "kind 14"},
      {R"({"level": 1, "robots": 1, "schedule": [{"kind": 1, "count": 1, "delay": 0}]})", "delay 0"},
      {R"({"level": 1, "robots": 1, "schedule": [{"kind": 1, "count": 1.5, "delay": 10}]})", "not a whole number"},
      {R"({"level": 1, "robots": 1, "schedule": [{"kind": 1, "count": 1, "delay": 10}], "traps": [{"code": "XX", "atOnce": 1, "count": 0}]})",
       "unknown trap code"},
      {R"({"level": 1, "robots": 1, "schedule": [{"kind": 1, "count": 1, "delay": 10}], "traps": [{"code": "BR", "atOnce": 0, "count": 3}]})",
       "missing interval"},
      {R"({"level": 1, "robots": 1, "schedule": [{"kind": 1, "count": 1, "delay": 10}], "insects": [-5]})",
       "insect delay"},
      {R"({"level": 121, "robots": 1, "schedule": [{"kind": 1, "count": 1, "delay": 10}]})", "outside 1 to 120"},
      {R"({"level": 1, "boss": 1, "robots": 1, "schedule": [{"kind": 1, "count": 1, "delay": 10}]})", "boss is not"},
  };
  for (const auto& c : cases) {
    // The document holds this one row, so messages about absent levels may come as well. That is
    // why the fault is searched for and not compared with the full list.
    const auto r = game::parseLevelTables(wrap(c.row));
    EXPECT_TRUE(hasError(r, c.fault)) << c.row;
    EXPECT_EQ(r.tables.story.row(1), nullptr) << c.row;
  }
}

TEST(LevelTables, SoundRowsStillLoadBesideFaultyOnesAndGapsAreReported) {
  // Level 1 is sound. Level 2 says 3 robots but brings 2. Both level 3 rows are sound alone and
  // clash by number. Level 4 is absent, and the Dungeon row fails by its boss flag alone.
  const auto r = game::parseLevelTables(
      wrap(R"({"level": 1, "robots": 1, "schedule": [{"kind": 1, "count": 1, "delay": 11000}]},
             {"level": 2, "robots": 3, "schedule": [{"kind": 1, "count": 2, "delay": 11000}]},
             {"level": 3, "robots": 1, "schedule": [{"kind": 1, "count": 1, "delay": 1}]},
             {"level": 3, "robots": 1, "schedule": [{"kind": 2, "count": 1, "delay": 1}]})",
           R"({"level": 1, "boss": true, "robots": 1, "schedule": [{"kind": 1, "count": 1, "delay": 1}]})"));
  EXPECT_NE(r.tables.story.row(1), nullptr);
  EXPECT_EQ(r.tables.story.row(2), nullptr);
  EXPECT_EQ(r.tables.story.row(3), nullptr);  // written twice: neither is trusted
  EXPECT_TRUE(hasError(r, "Story level 3: written twice"));
  EXPECT_TRUE(hasError(r, "Story level 4: no row"));
  EXPECT_TRUE(hasError(r, "a Dungeon row has no boss"));
  EXPECT_EQ(r.tables.dungeon.size(), 0u);
}

// Failure is reported through the result and not by an exception. The three inputs fail at
// different stages: text that is not JSON, valid JSON whose top value is an array instead of an
// object, and a file that cannot be opened.
TEST(LevelTables, UnreadableInputGivesEmptyTables) {
  EXPECT_FALSE(game::parseLevelTables("not json").ok());
  EXPECT_FALSE(game::parseLevelTables("[]").ok());
  const auto missing = game::readLevelTablesFile("/nonexistent/levels.json");
  EXPECT_TRUE(hasError(missing, "cannot read"));
  EXPECT_EQ(missing.tables.story.size(), 0u);
}

}  // namespace
