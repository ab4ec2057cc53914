/*
 * Turns the level design's JSON text into two tables of checked rows and a list of fault messages.
 * After one parse, the story and dungeon lists each go through readTable, which has readRow check
 * one element at a time with the helpers readInt and readArray. They share one errors vector, and
 * its growth tells a row that something in it failed. A faulty row does not stop the reading; only
 * an unreadable file, unparsable text or a root that is not an object ends it early.
 */
#include "game/level/level_tables.hpp"

#include <array>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/io/json_file.hpp"

namespace game {
namespace {

using nlohmann::json;

// Codes that share a spawner differ by variant: TB, TP and BT go to objects1 as 1, 2 and 3. The
// array length must match the entries, since a spare element would hold a null code for trapCode
// to compare.
constexpr std::array<TrapCode, 10> kTrapCodes{{
    {"BR", TrapSpawner::crates, 0},
    {"ST", TrapSpawner::stones, 0},
    {"TB", TrapSpawner::objects1, 1},
    {"TP", TrapSpawner::objects1, 2},
    {"BT", TrapSpawner::objects1, 3},
    {"SW", TrapSpawner::objects2, 1},
    {"FI", TrapSpawner::objects2, 2},
    {"MT", TrapSpawner::objects3, 0},
    {"TH", TrapSpawner::objects4, 1},
    {"JP", TrapSpawner::objects4, 2},
}};

constexpr int kMaxDelayMs = 600000;  // ten minutes: far beyond any level
constexpr int kMaxCount = 1000;

// Reads a whole number within [lo, hi]; records a fault otherwise.
bool readInt(const json& obj, const char* key, int lo, int hi, int& out, const std::string& where,
             std::vector<std::string>& errors) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    errors.push_back(where + ": missing " + key);
    return false;
  }
  if (!it->is_number_integer()) {
    errors.push_back(where + ": " + key + " is not a whole number");
    return false;
  }
  // Read wide and compared before narrowing, so 5000000000 is reported instead of wrapping in the
  // int. A failed read leaves out at the caller's default.
  const auto v = it->get<long long>();
  if (v < lo || v > hi) {
    errors.push_back(where + ": " + key + " " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " +
                     std::to_string(hi));
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

// Null means there is nothing to walk through: an optional key is absent, which is no fault, or a
// fault was just recorded. The pointer leads into obj.
const json* readArray(const json& obj, const char* key, bool required, const std::string& where,
                      std::vector<std::string>& errors) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) errors.push_back(where + ": missing " + key);
    return nullptr;
  }
  if (!it->is_array()) {
    errors.push_back(where + ": " + key + " is not a list");
    return nullptr;
  }
  return &*it;
}

std::optional<LevelRow> readRow(const json& j, bool story, int maxLevel, const std::string& table,
                                std::size_t index, std::vector<std::string>& errors) {
  std::string where = table + " row " + std::to_string(index + 1);
  if (!j.is_object()) {
    errors.push_back(where + ": not an object");
    return std::nullopt;
  }
  // Faults of earlier rows may already be in errors, so this row is judged by growth past this
  // mark, not by an empty list.
  const std::size_t before = errors.size();
  LevelRow row;
  // Until the level number is known, messages name the row by its position, counted from 1.
  if (readInt(j, "level", 1, maxLevel, row.level, where, errors)) where = table + " level " + std::to_string(row.level);
  readInt(j, "robots", 1, kMaxCount, row.robots, where, errors);

  if (auto it = j.find("boss"); it != j.end()) {
    if (!it->is_boolean())
      errors.push_back(where + ": boss is not true or false");
    else
      row.boss = it->get<bool>();
  }
  if (row.boss && !story) errors.push_back(where + ": a Dungeon row has no boss");

  if (const json* sched = readArray(j, "schedule", true, where, errors)) {
    if (sched->empty() || sched->size() > 4)
      errors.push_back(where + ": schedule has " + std::to_string(sched->size()) + " entries, not 1 to 4");
    int total = 0;
    for (std::size_t i = 0; i < sched->size(); ++i) {
      const json& e = (*sched)[i];
      const std::string at = where + " schedule entry " + std::to_string(i + 1);
      if (!e.is_object()) {
        errors.push_back(at + ": not an object");
        continue;
      }
      ScheduleEntry s;
      readInt(e, "kind", 1, 13, s.kind, at, errors);
      readInt(e, "count", 1, kMaxCount, s.count, at, errors);
      readInt(e, "delay", 1, kMaxDelayMs, s.delayMs, at, errors);
      total += s.count;
      row.schedule.push_back(s);
    }
    // Compared only while the row has no fault, since a failed count adds 0 and would cause a
    // second, misleading message. With robots 12 and entries of 5 and 6 the total is 11, and the
    // row is refused.
    if (errors.size() == before && total != row.robots)
      errors.push_back(where + ": robots " + std::to_string(row.robots) + " but the schedule brings " +
                       std::to_string(total));
  }

  if (const json* ins = readArray(j, "insects", false, where, errors)) {
    if (!story && !ins->empty()) errors.push_back(where + ": a Dungeon row has no insects");
    if (ins->size() > 3) errors.push_back(where + ": more than 3 insect bursts");
    for (const json& d : *ins) {
      // The type test comes first because get on a string or list would throw. A delay of 0 is
      // allowed here, unlike in the schedule.
      if (!d.is_number_integer() || d.get<long long>() < 0 || d.get<long long>() > kMaxDelayMs) {
        errors.push_back(where + ": insect delay is not a whole number of ms");
        continue;
      }
      row.insects.push_back(d.get<int>());
    }
  }

  if (const json* traps = readArray(j, "traps", false, where, errors)) {
    if (traps->size() > 5) errors.push_back(where + ": more than 5 trap calls");
    for (std::size_t i = 0; i < traps->size(); ++i) {
      const json& t = (*traps)[i];
      const std::string at = where + " trap call " + std::to_string(i + 1);
      if (!t.is_object()) {
        errors.push_back(at + ": not an object");
        continue;
      }
      TrapCall c;
      auto code = t.find("code");
      std::optional<TrapCode> known;
      if (code != t.end() && code->is_string()) known = trapCode(code->get<std::string>());
      if (!known) {
        errors.push_back(at + ": unknown trap code");
        continue;
      }
      c.code = known->code;
      c.spawner = known->spawner;
      c.variant = known->variant;
      readInt(t, "atOnce", 0, kMaxCount, c.atOnce, at, errors);
      readInt(t, "count", 0, kMaxCount, c.timedCount, at, errors);
      // The timed count decides whether an interval belongs: count 3 needs one of at least 1 ms,
      // while count 0 must have none and intervalMs stays 0.
      if (c.timedCount > 0)
        readInt(t, "interval", 1, kMaxDelayMs, c.intervalMs, at, errors);
      else if (t.contains("interval"))
        errors.push_back(at + ": an interval without a timed count");
      if (c.timedCount == 0 && c.atOnce == 0) errors.push_back(at + ": places nothing");
      row.traps.push_back(c);
    }
  }

  // Fields that failed still hold their defaults in row, so a single fault discards the whole row.
  if (errors.size() != before) return std::nullopt;
  return row;
}

void readTable(const json& root, const char* key, bool story, int levels, LevelTable& out,
               std::vector<std::string>& errors) {
  const std::string table = story ? "Story" : "Dungeon";
  const json* rows = readArray(root, key, true, "levels", errors);
  if (!rows) return;
  std::set<int> seen;
  std::set<int> faulty;
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const json& j = (*rows)[i];
    auto row = readRow(j, story, levels, table, i, errors);
    int level = 0;
    // A refused row's level is still dug out so that it counts as seen; otherwise the level would
    // also be reported as having no row.
    if (row)
      level = row->level;
    else if (j.is_object() && j.contains("level") && j["level"].is_number_integer())
      level = j["level"].get<int>();
    if (level > 0 && !seen.insert(level).second) {
      errors.push_back(table + " level " + std::to_string(level) + ": written twice");
      faulty.insert(level);
      continue;
    }
    if (row) out.add(std::move(*row));
  }
  // A level written twice is trusted in neither form.
  LevelTable kept;
  // The first copy was added before its twin turned up. If level 7 appears twice, the second is
  // reported and skipped above and this pass drops the first; 7 stays in seen, so it is not also
  // reported as missing.
  for (const auto& [level, row] : out.all())
    if (!faulty.count(level)) kept.add(row);
  out = std::move(kept);
  for (int level = 1; level <= levels; ++level)
    if (!seen.count(level)) errors.push_back(table + " level " + std::to_string(level) + ": no row");
}

}  // namespace

std::optional<TrapCode> trapCode(const std::string& code) {
  for (const auto& c : kTrapCodes)
    if (code == c.code) return c;
  return std::nullopt;
}

// The pointer leads into the map: adding other levels leaves it valid, but destroying the table
// does not.
const LevelRow* LevelTable::row(int level) const {
  auto it = rows.find(level);
  return it == rows.end() ? nullptr : &it->second;
}

LevelTablesRead parseLevelTables(const std::string& jsonText) {
  LevelTablesRead out;
  json root;
  if (const auto st = engine::parseJson(jsonText, root); st != engine::ReadStatus::ok) {
    out.errors.push_back(std::string("levels: ") + engine::describe(st));
    return out;
  }
  if (!root.is_object()) {
    out.errors.push_back("levels: not a JSON object");
    return out;
  }
  // A wrong format is recorded, yet the tables are still read. The contains test comes first
  // because indexing a non-const object with an absent key would insert it.
  if (!root.contains("format") || root["format"] != 1) out.errors.push_back("levels: unknown format");
  readTable(root, "story", true, kStoryLevels, out.tables.story, out.errors);
  readTable(root, "dungeon", false, kDungeonLevels, out.tables.dungeon, out.errors);
  return out;
}

LevelTablesRead readLevelTablesFile(const std::string& path) {
  std::string text;
  if (engine::readFileCapped(path, text, engine::JsonLimits{}.maxBytes) != engine::ReadStatus::ok) {
    LevelTablesRead out;
    out.errors.push_back("levels: cannot read " + path);
    return out;
  }
  return parseLevelTables(text);
}

}  // namespace game
