#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The level design of Story (120 rows) and Dungeon (20 rows), read from
// "data/levels.json". Rows are written out one by one; nothing computes them.

// The spawner of one trap or obstacle call.
enum class TrapSpawner { crates, stones, objects1, objects2, objects3, objects4 };

// A two-letter trap code of the table: its spawner and variant (0: none).
struct TrapCode {
  const char* code;
  TrapSpawner spawner;
  int variant;
};
// BR, ST, TB, TP, BT, SW, FI, MT, TH, JP; nothing for an unknown code.
std::optional<TrapCode> trapCode(const std::string& code);

// One schedule entry: `count` robots of `kind`, a pillar every `delayMs`, the
// first `delayMs` after the set-up.
struct ScheduleEntry {
  int kind = 0;
  int delayMs = 0;
  int count = 0;
};

// One spawner call: `atOnce` objects right away, then `timedCount`, one every
// `intervalMs` (0 when no timer runs).
struct TrapCall {
  std::string code;
  TrapSpawner spawner = TrapSpawner::crates;
  int variant = 0;
  int intervalMs = 0;
  int timedCount = 0;
  int atOnce = 0;
};

struct LevelRow {
  int level = 0;
  bool boss = false;
  int robots = 0;                      // robots-left count; the schedule's total
  std::vector<ScheduleEntry> schedule; // 1 to 4, in start order (entry i uses slot i)
  std::vector<int> insects;            // insect burst delays in ms
  std::vector<TrapCall> traps;         // in start order
};

class LevelTable {
 public:
  // The row of a level, or null (a level without a row applies nothing).
  const LevelRow* row(int level) const;
  std::size_t size() const { return rows.size(); }
  void add(LevelRow r) { rows[r.level] = std::move(r); }
  const std::map<int, LevelRow>& all() const { return rows; }

 private:
  std::map<int, LevelRow> rows;
};

struct LevelTables {
  LevelTable story, dungeon;
};

struct LevelTablesRead {
  LevelTables tables;               // every row that passed its checks
  std::vector<std::string> errors;  // one line per fault, naming the row
  bool ok() const { return errors.empty(); }
};

constexpr int kStoryLevels = 120;
constexpr int kDungeonLevels = 20;

// Checks every row (robots equal to the schedule's total, counts and delays in
// range, known trap codes, no duplicates, every level present). A faulty row is
// left out and its faults listed; the others load.
LevelTablesRead parseLevelTables(const std::string& jsonText);
// Reads the file; a missing or unreadable file is one error and empty tables.
LevelTablesRead readLevelTablesFile(const std::string& path);

}  // namespace game
