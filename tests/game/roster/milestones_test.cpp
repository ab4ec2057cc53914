// The milestone table as shipped and as the loader checks it: thresholds by
// their rule, every avatar won exactly once, and a faulty file rejected whole.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/roster/milestones.hpp"

namespace {

// Reads the table from the source tree. A file that cannot be opened gives an empty string, which
// fails both tests that use it: nlohmann's own parse throws on empty text.
std::string shippedText() {
  std::ifstream in(std::string(DRELVIK_SOURCE_DIR) + "/assets/data/milestones.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Works out the thresholds apart from the data file, so a mistyped row shows. Takes n from 1 to
// 65. The steps widen from 1500 to 2000 to 3000: row 35 is 11500 + 1500 * 19 = 40000, row 36 is
// 42000, row 60 is 90000, row 61 is 93000 and row 65 is 105000.
long long expectedThreshold(int n) {
  static const long long first[15] = {250, 500, 750, 1000, 1500, 2000, 2500, 3000,
                                      4000, 5000, 6000, 7000, 8000, 9000, 10000};
  if (n <= 15) return first[n - 1];
  if (n <= 35) return 11500 + 1500LL * (n - 16);
  if (n <= 60) return 42000 + 2000LL * (n - 36);
  return 93000 + 3000LL * (n - 61);
}

TEST(Milestones, ShippedTableFollowsTheThresholdRuleAndGivesEachAvatarOnce) {
  const auto t = game::MilestoneTable::parse(shippedText());
  ASSERT_TRUE(t.ok()) << (t.errors.empty() ? "" : t.errors.front());
  // Must stop the test when it fails, because the spot checks below index rows up to 64.
  ASSERT_EQ(t.rows.size(), 65u);
  std::map<int, int> avatarRows;
  std::map<std::string, long long> sums;
  for (const auto& r : t.rows) {
    SCOPED_TRACE("row " + std::to_string(r.id));
    EXPECT_EQ(r.rankScore, expectedThreshold(r.id));
    EXPECT_EQ(r.collected, "c_r_" + std::to_string(r.id));
    // The two kinds of row are laid out differently: an avatar's picture is 100 wide at 0, a
    // currency's icon 32 wide at 30. Currency amounts are summed by kind for the totals below.
    if (r.isAvatar()) {
      ++avatarRows[r.avatar];
      EXPECT_EQ(r.reward, "a_t_v_" + std::to_string(r.avatar));
      EXPECT_EQ(r.currencyImage, "scene/avatars/img/rankingAvatars/avatar_" + std::to_string(r.avatar) + ".jpg");
      EXPECT_EQ(r.width, 100);
      EXPECT_EQ(r.yPos, 0);
    } else {
      sums[r.currency] += r.amount;
      EXPECT_EQ(r.width, 32);
      EXPECT_EQ(r.yPos, 30);
    }
  }
  for (int a = 2; a <= 16; ++a) EXPECT_EQ(avatarRows[a], 1) << "avatar " << a;
  // The loop above has already made an entry for each of 2 to 16, even one never won. A size other
  // than 15 therefore means a row gives an avatar outside that range.
  EXPECT_EQ(avatarRows.size(), 15u);
  // The totals tie down the amounts the spot checks do not name, so changing a reward in the data
  // means changing its total here.
  EXPECT_EQ(sums["coins"], 5000);
  EXPECT_EQ(sums["gems"], 739);
  EXPECT_EQ(sums["tokens"], 1800);
  EXPECT_EQ(sums["keys"], 46);

  // A few rows as they were decided, the first fifteen's kinds among them.
  struct Row {
    int id;
    const char* kind;
    long long amount;
    int avatar;
  } spot[] = {{1, "coins", 100, 0},  {3, "avatar", 0, 2},   {9, "avatar", 0, 4},  {14, "gems", 50, 0},
              {18, "avatar", 0, 6},  {20, "keys", 3, 0},    {35, "avatar", 0, 8}, {40, "tokens", 170, 0},
              {62, "coins", 725, 0}, {65, "avatar", 0, 16}};
  for (const Row& s : spot) {
    const auto& r = t.rows[static_cast<std::size_t>(s.id - 1)];
    EXPECT_EQ(r.currency, s.kind) << s.id;
    EXPECT_EQ(r.amount, s.amount) << s.id;
    EXPECT_EQ(r.avatar, s.avatar) << s.id;
  }
}

TEST(Milestones, AnyFaultRejectsTheWholeTable) {
  using Edit = void (*)(nlohmann::json&);
  // Each edit breaks the shipped table in one way. The lambdas capture nothing, which lets them
  // convert to the plain function pointer.
  struct Case {
    const char* what;
    Edit edit;
    const char* error;  // a part of the error line
  } cases[] = {
      {"a row missing", [](nlohmann::json& j) { j["rows"].erase(j["rows"].begin() + 30); }, "64 rows"},
      {"rows out of order", [](nlohmann::json& j) { std::swap(j["rows"][4], j["rows"][5]); }, "id must be 5"},
      {"a threshold that falls", [](nlohmann::json& j) { j["rows"][10]["rankScore"] = 100; }, "must rise"},
      {"an unknown kind", [](nlohmann::json& j) { j["rows"][0]["currency"] = "stars"; }, "unknown currency"},
      {"a part amount", [](nlohmann::json& j) { j["rows"][0]["reward"] = 2.5; }, "whole amount"},
      {"a negative amount", [](nlohmann::json& j) { j["rows"][1]["reward"] = -25; }, "whole amount"},
      {"avatar 1 as a reward", [](nlohmann::json& j) { j["rows"][2]["reward"] = "a_t_v_1"; }, "a_t_v_2 to a_t_v_16"},
      {"one avatar twice", [](nlohmann::json& j) { j["rows"][5]["reward"] = "a_t_v_2"; }, "won by two rows"},
      {"an avatar never won", [](nlohmann::json& j) { j["rows"][64] = {{"id", 65}, {"rankScore", 105000},
                                                                       {"currency", "coins"}, {"reward", 5}}; },
       "no row wins avatar 16"},
  };
  const auto shipped = nlohmann::json::parse(shippedText());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case, so that no fault carries over into the next.
    nlohmann::json j = shipped;
    c.edit(j);
    const auto t = game::MilestoneTable::fromJson(j);
    EXPECT_FALSE(t.ok());
    EXPECT_TRUE(t.rows.empty());
    // Any of the error lines may carry the expected words, as one edit can upset several rules:
    // with row 31 erased there are 64 rows, and id 32 also stands in the 31st place.
    bool named = false;
    for (const auto& e : t.errors) named = named || e.find(c.error) != std::string::npos;
    EXPECT_TRUE(named) << (t.errors.empty() ? "no error" : t.errors.front());
  }
  // Text that is not JSON must come back as a table that is not ok; an exception leaving parse
  // would fail the test.
  EXPECT_FALSE(game::MilestoneTable::parse("{not json").ok());
  const auto missing = game::MilestoneTable::read("/nonexistent/milestones.json");
  EXPECT_TRUE(missing.rows.empty());
  ASSERT_EQ(missing.errors.size(), 1u);
}

}  // namespace
