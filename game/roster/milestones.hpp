#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

class SaveStore;

// One rank-score milestone of the Reward screen: reached at `rankScore` on
// `s_r_1`, collected once (its flag `c_r_N`), paying an amount of one currency
// or one avatar.
struct RewardRow {
  int id = 0;                 // 1..65, its place in the table
  long long rankScore = 0;    // the threshold on s_r_1
  std::string collected;      // "c_r_<id>"
  std::string currency;       // "coins", "gems", "tokens", "keys" or "avatar"
  long long amount = 0;       // currency rows
  std::string reward;         // avatar rows: the owned flag "a_t_v_N"
  int avatar = 0;             // avatar rows: N (2..16)
  std::string currencyImage;  // the picture shown for the reward
  double width = 32, height = 32;
  double yPos = 30;           // the picture's offset from the reward box's centre

  bool isAvatar() const { return currency == "avatar"; }
  // The balance a currency row raises ("c_s_2", "g_s_3", "a_t_4", "k_c_1"); "" for an avatar.
  std::string balanceKey() const;
};

enum class RowState { locked, collectable, collected };

struct MilestoneTable {
  static constexpr int kRows = 65;
  static constexpr const char* kFile = "data/milestones.json";

  std::vector<RewardRow> rows;      // all 65 in order, or none when the file is faulty
  std::vector<std::string> errors;  // one line per fault
  bool ok() const { return errors.empty() && static_cast<int>(rows.size()) == kRows; }

  // Checks the whole table: 65 rows numbered in order, thresholds rising,
  // known kinds, whole positive amounts, and each of avatars 2 to 16 won by
  // exactly one row. One fault rejects the table: rows are keyed by number
  // in the save, so a partial table would pay the wrong rewards.
  static MilestoneTable parse(const std::string& jsonText);
  static MilestoneTable fromJson(const nlohmann::json& j);
  // A missing or unreadable file is one error and no rows.
  static MilestoneTable read(const std::string& path);
};

// Worked out from the store each time: collected when the flag is 1,
// collectable when it is 0 and the rank score has reached the threshold,
// locked otherwise (a missing flag included).
RowState rowState(const SaveStore& store, const RewardRow& row);
// Whether some row is collectable now (the season bar's badge).
bool anyCollectable(const SaveStore& store, const MilestoneTable& table);
// Pays a collectable row and sets its flag, in one save; false (and nothing
// changed) for a locked or collected row.
bool collectMilestone(SaveStore& store, const RewardRow& row);

}  // namespace game
