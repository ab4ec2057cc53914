/*
 * Loads the table of rank-score milestones, tells which rows can be collected and pays them out.
 * parse and read both end in fromJson, which gathers every fault it meets and hands over the rows
 * only when there are none. The other functions keep no state: rowState works from the save store
 * alone, and both anyCollectable and collectMilestone go through it, so the badge and the payment
 * follow the same rule.
 */
#include "game/roster/milestones.hpp"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/io/json_file.hpp"
#include "game/screens/store_read.hpp"
#include "game/startup/save_store.hpp"

namespace game {

namespace {

constexpr int kFirstAvatar = 2, kLastAvatar = 16;

struct Kind {
  const char* name;
  const char* balance;
  const char* image;
};
// Ties the currency word used in the JSON to the balance it raises in the store and to its
// picture. An avatar is not listed, which is why balanceKey gives "" for it.
constexpr Kind kKinds[] = {
    {"coins", "c_s_2", "scene/game/img/coin.png"},
    {"gems", "g_s_3", "scene/game/img/gem.png"},
    {"tokens", "a_t_4", "scene/game/img/alienTokenValuta.png"},
    {"keys", "k_c_1", "scene/game/img/key.png"},
};

const Kind* kindOf(const std::string& name) {
  for (const Kind& k : kKinds)
    if (name == k.name) return &k;
  return nullptr;
}

// A whole number held by the JSON value, within [lo, hi].
bool wholeNumber(const nlohmann::json& v, long long lo, long long hi, long long& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // Goes through a double, so 5.0 passes as 5 while 5.5 is refused. On failure `out` keeps its old
  // value.
  if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
    return false;
  out = static_cast<long long>(d);
  return true;
}

// "a_t_v_N" with N in 2..16, giving N.
int avatarOf(const std::string& flag) {
  const std::string prefix = "a_t_v_";
  if (flag.rfind(prefix, 0) != 0) return 0;
  const std::string n = flag.substr(prefix.size());
  // One or two digits with no leading zero, so stoi below can't throw and each avatar has one
  // spelling: "a_t_v_7" gives 7, while "a_t_v_07" and "a_t_v_17" give 0.
  if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos || n[0] == '0') return 0;
  const int v = std::stoi(n);
  return v >= kFirstAvatar && v <= kLastAvatar ? v : 0;
}

}  // namespace

std::string RewardRow::balanceKey() const {
  const Kind* k = kindOf(currency);
  return k ? k->balance : "";
}

MilestoneTable MilestoneTable::parse(const std::string& jsonText) {
  // The false turns exceptions off: bad JSON comes back as a discarded value, which fromJson
  // reports as a fault.
  return fromJson(nlohmann::json::parse(jsonText, nullptr, false));
}

MilestoneTable MilestoneTable::fromJson(const nlohmann::json& j) {
  MilestoneTable t;
  if (j.is_discarded() || !j.is_object()) {
    t.errors.push_back("milestones: not a JSON object");
    return t;
  }
  if (!j.contains("rows") || !j["rows"].is_array()) {
    t.errors.push_back("milestones: no list of rows");
    return t;
  }
  const auto& list = j["rows"];
  if (list.size() != kRows)
    t.errors.push_back("milestones: " + std::to_string(list.size()) + " rows, not " + std::to_string(kRows));

  std::vector<RewardRow> rows;
  std::set<int> avatars;
  long long lastThreshold = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& r = list[i];
    const std::string where = "milestones: row " + std::to_string(i + 1) + ": ";
    // Records a fault without leaving the row, so one load can list several.
    auto fault = [&](const std::string& what) { t.errors.push_back(where + what); };
    if (!r.is_object()) {
      fault("not an object");
      continue;
    }
    RewardRow row;
    long long id = 0;
    if (!r.contains("id") || !wholeNumber(r["id"], 1, kRows, id) || id != static_cast<long long>(i + 1))
      fault("id must be " + std::to_string(i + 1));
    // Taken from the position even when the file's id is wrong, so the remaining checks can go on.
    row.id = static_cast<int>(i + 1);
    row.collected = "c_r_" + std::to_string(row.id);
    if (!r.contains("rankScore") || !wholeNumber(r["rankScore"], 1, 1'000'000'000, row.rankScore))
      fault("rankScore must be a whole number above 0");
    else if (row.rankScore <= lastThreshold)
      fault("rankScore must rise from the row before");
    // The highest threshold so far, not the last one: after 100 and 50, a third row of 70 is also
    // a fault.
    lastThreshold = std::max(lastThreshold, row.rankScore);

    row.currency = r.contains("currency") && r["currency"].is_string() ? r["currency"].get<std::string>() : "";
    // A missing reward becomes a JSON null, which fails the check of either kind below.
    const nlohmann::json reward = r.contains("reward") ? r["reward"] : nlohmann::json();
    if (row.currency == "avatar") {
      row.reward = reward.is_string() ? reward.get<std::string>() : "";
      row.avatar = avatarOf(row.reward);
      if (!row.avatar)
        fault("an avatar reward names a_t_v_2 to a_t_v_16");
      else if (!avatars.insert(row.avatar).second)
        fault("avatar " + std::to_string(row.avatar) + " is won by two rows");
      row.currencyImage = "scene/avatars/img/rankingAvatars/avatar_" + std::to_string(row.avatar) + ".jpg";
      // An avatar picture is larger than the currency icons and sits at the box's centre, so the
      // defaults of 32 and 30 are replaced.
      row.width = row.height = 100;
      row.yPos = 0;
    } else if (const Kind* k = kindOf(row.currency)) {
      if (!wholeNumber(reward, 1, 1'000'000, row.amount)) fault("reward must be a whole amount above 0");
      row.currencyImage = k->image;
    } else {
      fault("unknown currency \"" + row.currency + "\"");
    }
    rows.push_back(std::move(row));
  }
  // Duplicates were caught row by row; this finds the avatars that no row gives.
  for (int a = kFirstAvatar; a <= kLastAvatar; ++a)
    if (!avatars.count(a)) t.errors.push_back("milestones: no row wins avatar " + std::to_string(a));
  // The rows stay out of the table after any fault, so callers that walk an unfit table find it
  // empty.
  if (t.errors.empty()) t.rows = std::move(rows);
  return t;
}

MilestoneTable MilestoneTable::read(const std::string& path) {
  engine::Json j;
  if (engine::readJsonFile(path, j) != engine::ReadStatus::ok) {
    MilestoneTable t;
    t.errors.push_back("milestones: cannot read " + path);
    return t;
  }
  return fromJson(j);
}

RowState rowState(const SaveStore& store, const RewardRow& row) {
  if (storeIsOne(store, row.collected)) return RowState::collected;
  // Reaching the threshold exactly is enough. A flag that is neither 0 nor 1 falls through to
  // locked.
  if (storeIsZero(store, row.collected) && storeNumber(store, "s_r_1") >= static_cast<double>(row.rankScore))
    return RowState::collectable;
  return RowState::locked;
}

bool anyCollectable(const SaveStore& store, const MilestoneTable& table) {
  for (const RewardRow& r : table.rows)
    if (rowState(store, r) == RowState::collectable) return true;
  return false;
}

bool collectMilestone(SaveStore& store, const RewardRow& row) {
  // This check is what stops a second payment: once the flag below is 1, the row no longer counts
  // as collectable.
  if (rowState(store, row) != RowState::collectable) return false;
  if (row.isAvatar()) {
    store.update(row.reward, true);
  } else {
    const std::string key = row.balanceKey();
    store.update(key, storeNumber(store, key) + static_cast<double>(row.amount));
  }
  // Set before the save, so the payment and the flag are written together.
  store.update(row.collected, 1);
  store.save();
  return true;
}

}  // namespace game
