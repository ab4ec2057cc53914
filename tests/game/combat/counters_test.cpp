// The coin, score and key counters: rewards by kind, pickup and avatar, the
// count-up on screen, the fly-in and the commits.
#include <gtest/gtest.h>

#include "game/content/hud_counters.hpp"
#include "game/content/rewards.hpp"
#include "game/level/game_manager.hpp"
#include "tests/game/combat/battle.hpp"

namespace {

using combat::Battle;

// Kind 1 pays 10 coins and kind 13 pays 70, with twice that as score. An avatar adds to one of the
// two sums: avatar 15 lifts kind 5 from 30 coins to 50 and leaves its score at 60. With two
// avatars set, only the first one's bonus is paid: kind 2 gets 15 + 10, not 15 + 30.
TEST(Rewards, KillsPayByKindAndTheFirstAvatarThatHolds) {
  struct Case {
    game::RewardFlags flags;
    int kind, coins, score;
  } cases[] = {
      {{}, 1, 10, 20},
      {{}, 13, 70, 140},
      {{.avatar12 = true}, 1, 20, 20},
      {{.avatar15 = true}, 5, 50, 60},
      {{.avatar13 = true}, 7, 40, 100},
      {{.avatar16 = true}, 13, 70, 200},
      {{.avatar12 = true, .avatar15 = true}, 2, 25, 30},   // 12 goes first
      {{.avatar13 = true, .avatar16 = true}, 4, 25, 70},   // 13 goes first
      {{.avatar14 = true, .luck = true}, 3, 20, 40},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::coinRewards(c.flags).killed(c.kind), c.coins) << "kind " << c.kind;
    EXPECT_EQ(game::scoreRewards(c.flags).killed(c.kind), c.score) << "kind " << c.kind;
  }
}

// Luck doubles the coins, 5 to 10, and avatar 14 triples them, 5 to 15. With both set the triple
// stands alone and is not doubled again. The score stays the same in every case.
TEST(Rewards, PickupsPayByModeAndAvatar14) {
  struct Case {
    game::RewardFlags flags;
    int gunCoins, bigCoinCoins;
  } cases[] = {{{}, 5, 12}, {{.luck = true}, 10, 24}, {{.avatar14 = true}, 15, 36}, {{.avatar14 = true, .luck = true}, 15, 36}};
  for (const auto& c : cases) {
    const auto coins = game::coinRewards(c.flags);
    const auto score = game::scoreRewards(c.flags);
    EXPECT_EQ(coins.collectedGun, c.gunCoins);
    EXPECT_EQ(coins.collectedBigCoin, c.bigCoinCoins);
    EXPECT_EQ(score.collectedGun, 10);
    EXPECT_EQ(score.collectedBigCoin, 24);
  }
}

// Five percent of 10 is 0.5 and rounds to 1, giving 11. When both gun avatars are set the result
// is avatar 1's 22, neither the other's 23 nor the two stacked.
TEST(Rewards, AvatarBonusesRoundHalfUp) {
  EXPECT_EQ(game::gunDamageWithAvatars(30, true, false), 32);
  EXPECT_EQ(game::gunDamageWithAvatars(21, false, true), 23);
  EXPECT_EQ(game::gunDamageWithAvatars(21, true, true), 22) << "avatar 1 goes first";
  EXPECT_EQ(game::buffDamage(25, true), 30);
  EXPECT_EQ(game::petDamage(5, true), 8);
  EXPECT_EQ(game::rewardedCoins(10, true), 11);
  EXPECT_EQ(game::rewardedCoins(30, true), 32) << "1.5 rounds up";
  EXPECT_EQ(game::rewardedCoins(30, false), 30);
}

// A missing text object reads as "?", so the comparison fails with a message where a null pointer
// would end the whole run.
std::string text(const std::shared_ptr<engine::TextObject>& t) { return t ? t->text() : "?"; }

TEST(Counters, AKillCountsUpIn100StepsAndItsPicturesFlyIn) {
  Battle b;
  b.set("a_t_v_1_e", 0);
  b.enterLevel();
  auto& p = b.level().pieces;
  // The level holds the counters by a base type; the cast gives access to row() and its on-screen
  // figure.
  auto& coins = static_cast<game::CoinsCounter&>(*p.updateCoins);
  auto& score = static_cast<game::ScoresCounter&>(*p.updateScore);
  EXPECT_EQ(text(coins.row().figure()), " 0");
  EXPECT_EQ(text(score.row().figure()), " 0");
  coins.earnCoinsKilledRobot(1, *b.level().back);
  score.earnScoreKilledRobot(1, *b.level().back);
  EXPECT_EQ(combat::allNamed(*b.level().back, "flyingReward").size(), 30u) << "10 coins and 20 score icons";
  b.run(1000);
  // Halfway through the two seconds the count stands at 5. One step is 10 / 100 = 0.1 coins, so
  // the tolerance allows for being one step off.
  EXPECT_NEAR(coins.collectedCoins, 5, 0.11);
  EXPECT_EQ(coins.earnedCoins, 10) << "the exact sum is there from the kill on";
  b.run(1050);
  EXPECT_EQ(text(coins.row().figure()), "10");
  EXPECT_EQ(text(score.row().figure()), "20");
  EXPECT_NEAR(coins.collectedCoins, 10, 1e-9);
  EXPECT_TRUE(combat::allNamed(*b.level().back, "flyingReward").empty()) << "each picture goes at the end of its flight";
}

// 20 for the robot and 12 for the big coin, with the second count-up starting 100 ms into the
// first. Both have ended by 2300 ms, and each must add its own part without overwriting the
// other's.
TEST(Counters, OverlappingEarnsEndOnTheirSum) {
  Battle b;
  b.enterLevel();
  auto& coins = *b.level().pieces.updateCoins;
  coins.earnCoinsKilledRobot(3, *b.level().back);
  b.run(100);
  coins.earnCoinsCollectedBigCoin(*b.level().back);
  b.run(2200);
  EXPECT_NEAR(coins.collectedCoins, 32, 1e-9);
  EXPECT_EQ(coins.earnedCoins, 32);
}

TEST(Counters, AKeyIsSavedAtOnceAndCountsUpToOne) {
  Battle b;
  b.enterLevel();
  auto& keys = static_cast<game::KeysCounter&>(*b.level().pieces.updateKeys);
  const double before = b.number("k_c_1");
  keys.earnKeysAfterCollection(*b.level().back);
  keys.updateCollectedKeys();
  // No frame has passed since the key was earned, so the save does not wait for the count-up.
  EXPECT_EQ(b.number("k_c_1"), before + 1);
  // Still 0 at 900 ms and 1 at 1200 ms: the key's count-up takes about half as long as that of the
  // coins.
  b.run(900);
  EXPECT_EQ(text(keys.row().figure()), "0");
  b.run(300);
  EXPECT_EQ(text(keys.row().figure()), "1");
}

TEST(Counters, ANewLevelStartsFromZeroAndTheOldCountUpsStop) {
  Battle b;
  b.enterLevel();
  b.level().pieces.updateCoins->earnCoinsKilledRobot(13, *b.level().back);
  b.run(500);
  b.game->gameManager().destroy(true);
  b.enterLevel();
  auto& coins = static_cast<game::CoinsCounter&>(*b.level().pieces.updateCoins);
  // The old count-up had about 1500 ms left when its level was destroyed. This run outlasts it, so
  // a step that survived would show in the new counter.
  b.run(2500);
  EXPECT_EQ(coins.collectedCoins, 0);
  EXPECT_EQ(coins.earnedCoins, 0);
  EXPECT_EQ(text(coins.row().figure()), " 0");
}

TEST(Counters, LuckAndAvatarsFixTheLevelsTable) {
  Battle b;
  b.set("a_t_v_1_e", 0);
  // Both flags are written straight to the store, since equipping through the roster would leave
  // only one of them set. Here avatar 14 acts on the coins and avatar 16 on the score.
  b.set("a_t_v_14_e", 1);
  b.set("a_t_v_16_e", 1);
  b.enterLevel();
  auto& coins = static_cast<game::CoinsCounter&>(*b.level().pieces.updateCoins);
  auto& score = static_cast<game::ScoresCounter&>(*b.level().pieces.updateScore);
  EXPECT_EQ(coins.rewards().collectedGun, 15);
  EXPECT_EQ(score.rewards().killed(13), 200);
}

}  // namespace

#include "game/roster/avatar_table.hpp"

namespace {

TEST(RosterServices, EquippingAnAvatarUnequipsTheOthers) {
  Battle b;
  game::equipAvatar(b.store(), 12);
  game::equipAvatar(b.store(), 15);
  // Number 17 is outside the roster and changes nothing, so avatar 15 stays equipped.
  game::equipAvatar(b.store(), 17);
  int equipped = 0;
  for (int i = 1; i <= 16; ++i) equipped += b.number("a_t_v_" + std::to_string(i) + "_e") == 1;
  EXPECT_EQ(equipped, 1);
  EXPECT_EQ(b.number("a_t_v_15_e"), 1);
  b.enterLevel();
  // Avatar 15 adds 20 to the 10 coins of kind 1.
  EXPECT_EQ(static_cast<game::CoinsCounter&>(*b.level().pieces.updateCoins).rewards().killed(1), 30);
}

}  // namespace
