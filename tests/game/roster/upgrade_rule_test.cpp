// The upgrade rule shared by soldiers, guns and pets, on a bare save store.
#include "game/roster/upgrade_rule.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "game/rounding.hpp"
#include "game/startup/first_start.hpp"
#include "game/startup/save_store.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using game::UpgradeFamily;
using game::UpgradeRule;
using game::UpgradeStatus;

struct Store {
  testsupport::TempDir dir{"drelvik-rule"};
  engine::Console console;
  engine::ManualClock clock{1'700'000'000};
  game::SaveStore store{console, clock, dir.path(), dir.file("storage.json")};
  Store() {
    console.setEcho(false);
    game::applyFirstStart(store, clock);
  }
  double num(const std::string& key) const { return store.getNumber(key, -1); }
};

UpgradeRule rule(UpgradeFamily f) { return UpgradeRule::of(f, game::Globals{}); }

TEST(UpgradeRule, RaisesToTheNearestWholeNumberHalvesUp) {
  struct Case {
    long long old, percent, raised;
  } cases[] = {
      {80, 25, 100}, {82, 25, 103},                                                    // 102.5 rounds up
      {90, 25, 113},                                                                   // 112.5
      {30, 12, 34},  {84, 12, 94},  {5, 12, 6}, {15, 12, 17}, {0, 25, 0}, {1, 50, 2},  // 1.5
      {-3, 50, -4},                                                                    // -4.5 rounds up to -4
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::raisedValue(c.old, c.percent), c.raised) << c.old << " +" << c.percent << "%";
}

// Ten upgrades from the first-start values through the store, as the screens
// make them: every gun lands exactly on its stored maximum, so Battle's check
// never trips; the ten soldiers and a pet likewise end where the rule says.
TEST(UpgradeRule, TenUpgradesOfEveryItemFromTheFirstStart) {
  struct Family {
    UpgradeFamily family;
    int items;
    const char* maxKey;  // "%d" for the item; null: no stored maximum
  } families[] = {
      {UpgradeFamily::gun, 15, "g_%d_d_m"}, {UpgradeFamily::soldier, 10, "s_%d_h_m"}, {UpgradeFamily::pet, 4, nullptr}};
  for (const auto& fam : families) {
    const UpgradeRule r = rule(fam.family);
    for (int n = 1; n <= fam.items; ++n) {
      Store s;
      const std::string currency = game::currencyKey(r.currency);
      s.store.update(currency, 55.0 * r.unitCost);  // exactly the ten upgrades
      std::vector<long long> costs;
      for (int i = 0; i < 10; ++i) {
        auto out = game::applyUpgrade(s.store, r, n);
        ASSERT_EQ(out.status, UpgradeStatus::upgraded) << r.levelKey(n) << " upgrade " << i + 1;
        costs.push_back(out.cost);
      }
      for (int i = 0; i < 10; ++i) EXPECT_EQ(costs[i], (i + 1) * r.unitCost);
      EXPECT_EQ(s.num(currency), 0);
      EXPECT_EQ(s.num(r.levelKey(n)), 11);
      EXPECT_EQ(game::applyUpgrade(s.store, r, n).status, UpgradeStatus::maxed);

      if (!fam.maxKey) {
        EXPECT_EQ(s.num(r.valueKey(n)), 17) << "pet " << n;
        continue;
      }
      char key[16];
      std::snprintf(key, sizeof key, fam.maxKey, n);
      const double stored = s.num(key);
      const double reached = s.num(r.valueKey(n));
      if (fam.family == UpgradeFamily::soldier && n == 2) {
        // 82 -> 103 -> 129 ... -> 768 by the rule; the first-start file keeps
        // 764 under s_2_h_m, a key nothing reads.
        EXPECT_EQ(reached, 768);
        EXPECT_EQ(stored, 764);
      } else {
        EXPECT_EQ(reached, stored) << r.valueKey(n);
      }
    }
  }
}

TEST(UpgradeRule, SoldierOneRunsTheKnownHealths) {
  Store s;
  const UpgradeRule r = rule(UpgradeFamily::soldier);
  std::vector<double> health{s.num("s_1_h")};
  for (int i = 0; i < 10; ++i) {
    s.store.update("c_s_2", 1e6);
    game::applyUpgrade(s.store, r, 1);
    health.push_back(s.num("s_1_h"));
  }
  EXPECT_EQ(health, (std::vector<double>{80, 100, 125, 156, 195, 244, 305, 381, 476, 595, 744}));
}

TEST(UpgradeRule, PaysOnlyWhatTheBalanceHolds) {
  const UpgradeRule r = rule(UpgradeFamily::pet);
  {
    Store s;  // exactly the price: paid, nothing left
    s.store.update("a_t_4", 250.0);
    auto out = game::applyUpgrade(s.store, r, 3);
    EXPECT_EQ(out.status, UpgradeStatus::upgraded);
    EXPECT_EQ(out.balance, 0);
    EXPECT_EQ(s.num("a_t_4"), 0);
    EXPECT_EQ(s.num("p_3_l"), 2);
    EXPECT_EQ(s.num("p_3_d"), 6);
  }
  {
    Store s;  // one short: nothing changes
    s.store.update("a_t_4", 249.0);
    auto out = game::applyUpgrade(s.store, r, 3);
    EXPECT_EQ(out.status, UpgradeStatus::shortfall);
    EXPECT_EQ(s.num("a_t_4"), 249);
    EXPECT_EQ(s.num("p_3_l"), 1);
    EXPECT_EQ(s.num("p_3_d"), 5);
  }
  {
    Store s;  // from stored level 10 the last upgrade is allowed; then none
    s.store.update("c_s_2", 2500.0);
    s.store.update("s_1_l", 10.0);
    EXPECT_EQ(game::applyUpgrade(s.store, rule(UpgradeFamily::soldier), 1).status, UpgradeStatus::upgraded);
    s.store.update("c_s_2", 1e9);
    EXPECT_EQ(game::applyUpgrade(s.store, rule(UpgradeFamily::soldier), 1).status, UpgradeStatus::maxed);
    EXPECT_EQ(s.num("c_s_2"), 1e9);
  }
}

TEST(UpgradeRule, BrokenSavesNeitherOverflowNorPay) {
  Store s;
  const UpgradeRule r = rule(UpgradeFamily::gun);
  s.store.update("g_1_l", -4.0);  // a negative cost would pay the player
  s.store.update("c_s_2", 0.0);
  EXPECT_EQ(game::applyUpgrade(s.store, r, 1).status, UpgradeStatus::shortfall);
  EXPECT_EQ(s.num("c_s_2"), 0);

  s.store.update("g_2_d", 1e300);  // clamped, not undefined
  s.store.update("c_s_2", 1e9);
  auto out = game::applyUpgrade(s.store, r, 2);
  EXPECT_EQ(out.status, UpgradeStatus::upgraded);
  EXPECT_EQ(out.after.value, game::raisedValue(1'000'000'000'000'000, 12));

  // A missing level reads as its first-start value (with the store's line).
  s.store.update("g_3_l", engine::Value{});
  EXPECT_EQ(game::readUpgrade(s.store, r, 3).level, 1);
  EXPECT_TRUE(s.console.contains("no field g_3_l"));
}

TEST(UpgradeRule, WholeNumbersForShownBalances) {
  EXPECT_EQ(game::nearestWhole(38.5), 39);
  EXPECT_EQ(game::nearestWhole(-0.5), 0);
  EXPECT_EQ(game::nearestWhole(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(game::nearestWhole(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(game::wholeText(12000.4), "12000");
}

}  // namespace
