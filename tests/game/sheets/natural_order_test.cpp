/*
 * Checks game::naturalCompare on pairs of sheet names, then on equal, case-only and very long
 * inputs. Digit runs count as numbers and letters are ordered without regard to case first, which
 * is why alienToken1 precedes Coin1.
 */
#include "game/sheets/natural_order.hpp"

#include <gtest/gtest.h>

namespace {

TEST(NaturalOrder, OrdersNamesAsTheSheetsNumberThem) {
  // Each pair: the first sorts before the second.
  const char* pairs[][2] = {
      {"avatar_2", "avatar_10"},          {"alienToken1", "Coin1"},   {"Coin1", "Gem1"},
      {"smoke_7", "smoke_7_1"},           {"smoke_7_1", "smoke_8"},   {"smoke_9", "smoke_10"},
      {"Run_013", "Run_Attack_000"},      {"magnetEffect_9", "magnetEffect_10"},
      {"rebornSphereRed-2", "rebornSphereRed-10"},                   {"oneBullet", "oneBullet2"},
      {"07Attack_027", "08Attack_shuriken_000"},                     {"16Run_014", "23Death_000"},
      {"13_Death_021", "smoke_0"},        {"idle_aim_side_4", "idle_back_1"},
      {"walk_aim_side_4", "walk_back_1"}, {"9", "10"},                {"botTrap_6", "box_1"},
      {"teleporter_3", "thorns_1"},       {"moskito_09", "moskito_10"},
  };
  // Both directions are tested, so a comparison that answers "less" to everything fails.
  for (const auto& p : pairs) {
    EXPECT_LT(game::naturalCompare(p[0], p[1]), 0) << p[0] << " < " << p[1];
    EXPECT_GT(game::naturalCompare(p[1], p[0]), 0) << p[1] << " > " << p[0];
  }
}

// Names that differ only in case must not compare equal, or their order in a sorted list would be
// left open. Swapping the arguments must flip the sign.
TEST(NaturalOrder, CaseOnlyDifferencesStillGiveATotalOrder) {
  EXPECT_EQ(game::naturalCompare("Coin1", "Coin1"), 0);
  EXPECT_NE(game::naturalCompare("Coin1", "coin1"), 0);
  EXPECT_EQ(game::naturalCompare("Coin1", "coin1"), -game::naturalCompare("coin1", "Coin1"));
  // Long digit runs compare by value without overflowing.
  EXPECT_LT(game::naturalCompare("a99999999999999999999", "a100000000000000000000"), 0);
}

}  // namespace
