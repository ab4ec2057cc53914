// The spawn controller pattern: gun pickups, big coins and alien keys.
#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "game/content/collectables.hpp"
#include "game/content/gun_pickups.hpp"
#include "tests/game/combat/battle.hpp"

namespace {

using combat::Battle;

std::vector<std::string> hintTexts(Battle& b) {
  std::vector<std::string> out;
  for (const auto& o : combat::allNamed(*b.level().back, "hintText"))
    out.push_back(std::static_pointer_cast<engine::TextObject>(o)->text());
  return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(GunSpawner, OneAtOnceThenOnePerDrawnIntervalTenTimes) {
  Battle b;
  b.set("m_p_l", 4);
  b.enterLevel();
  auto& guns = static_cast<game::GunPickups&>(*b.level().pieces.spawningGuns);
  guns.create(*b.level().back);
  const double t = guns.params().spawnTime;
  EXPECT_GE(t, 11000);
  EXPECT_LE(t, 20000);
  EXPECT_EQ(guns.params().spawnOnTimer, 10);
  auto first = guns.lastPickup();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->getString("ID"), "spawningGun_ID");
  EXPECT_TRUE(b.physics().hasBody(*first));
  b.run(6900);
  EXPECT_FALSE(first->isRemoved());
  b.run(200);
  EXPECT_TRUE(first->isRemoved()) << "7000 ms from Story level 4 on";
  auto spawnSounds = [&] {
    int n = 0;
    for (const auto& c : b.eng->audio().calls())
      if (c.op == "play" && c.file == "sounds/sfxGame/gunSpawned.mp3") ++n;
    return n;
  };
  b.eng->audio().clearCalls();
  b.run(t - 7100 - 50);
  EXPECT_EQ(spawnSounds(), 0);
  b.run(100);
  EXPECT_EQ(spawnSounds(), 1) << "the first timed one at T";
  b.run(t * 9);
  EXPECT_EQ(spawnSounds(), 10);
  b.run(t * 3);
  EXPECT_EQ(spawnSounds(), 10) << "none after the tenth timed one";
}

TEST(GunSpawner, FirstStoryLevelsOfferHeavyGunsWithTheirHint) {
  Battle b;
  b.enterLevel();
  auto& guns = static_cast<game::GunPickups&>(*b.level().pieces.spawningGuns);
  for (int i = 0; i < 30; ++i) {
    guns.spawnOne();
    ASSERT_TRUE(guns.spawn_random_guns);
    EXPECT_TRUE(guns.spawn_random_guns->name.rfind("heavy_gun_", 0) == 0) << guns.spawn_random_guns->name;
  }
  guns.create(*b.level().back);
  auto pickup = guns.lastPickup();
  EXPECT_TRUE(has(hintTexts(b), "Pick Up Gun"));
  b.run(5100);
  EXPECT_FALSE(has(hintTexts(b), "Pick Up Gun"));
  EXPECT_FALSE(pickup->isRemoved());
  b.run(5000);
  EXPECT_TRUE(pickup->isRemoved()) << "10000 ms on the first two levels";
}

TEST(GunSpawner, StoryLevelThreeShowsTheGrenadeHintWithEverySpawn) {
  Battle b;
  b.set("m_p_l", 3);
  b.enterLevel();
  auto& guns = static_cast<game::GunPickups&>(*b.level().pieces.spawningGuns);
  guns.spawnOne();
  EXPECT_TRUE(has(hintTexts(b), "Use grenades"));
  EXPECT_FALSE(has(hintTexts(b), "Pick Up Gun"));
  b.run(7100);
  EXPECT_FALSE(has(hintTexts(b), "Use grenades"));
}

TEST(Collectables, StoryLevelFourPlacesACoinAtOnceWithItsHint) {
  Battle b;
  b.set("m_p_l", 4);
  b.enterLevel();
  auto& coins = static_cast<game::CollectableSpawner&>(*b.level().pieces.spawningCoins);
  coins.create(*b.level().back, 12000, 12000, 4);
  ASSERT_EQ(coins.placed().size(), 1u);
  EXPECT_TRUE(has(hintTexts(b), "Collect Big Coin"));
  auto first = coins.placed()[0].lock();
  EXPECT_EQ(first->getString("ID"), "spawningCoin_ID");
  b.run(5100);
  EXPECT_TRUE(first->isRemoved()) << "a big coin lives 5000 ms";
  b.run(12000 * 4);
  EXPECT_EQ(coins.placed().size(), 5u);
  b.run(24000);
  EXPECT_EQ(coins.placed().size(), 5u);
  EXPECT_TRUE(coins.spawnCoins);
}

TEST(Collectables, KeysOnLevelFiveAndNoTimedSpawnsOnceTheLevelIsOver) {
  Battle b;
  b.set("m_p_l", 5);
  b.enterLevel();
  auto& keys = static_cast<game::CollectableSpawner&>(*b.level().pieces.spawningAlienKey);
  b.set("g_i_f", 1);
  keys.create(*b.level().back, 15000, 30000, 2);
  ASSERT_EQ(keys.placed().size(), 1u) << "placed at once even so";
  EXPECT_TRUE(has(hintTexts(b), "Collect Alien Key"));
  auto key = keys.placed()[0].lock();
  EXPECT_EQ(key->getString("ID"), "spawningAlienKey_ID");
  b.run(7900);
  EXPECT_FALSE(key->isRemoved());
  b.run(200);
  EXPECT_TRUE(key->isRemoved()) << "8000 ms";
  b.run(60000);
  EXPECT_EQ(keys.placed().size(), 1u);
  keys.controller("stop");
  keys.controller("stop");
  keys.controller("jump");
}

TEST(Collectables, ElsewhereTheFirstComesAfterOneInterval) {
  Battle b;
  b.set("m_p_l", 9);
  b.enterLevel();
  auto& coins = static_cast<game::CollectableSpawner&>(*b.level().pieces.spawningCoins);
  coins.create(*b.level().back, 9000, 9000, 4);
  EXPECT_TRUE(coins.placed().empty());
  b.run(9050);
  EXPECT_EQ(coins.placed().size(), 1u);
  EXPECT_TRUE(hintTexts(b).empty());
  coins.controller("stop");
  b.run(30000);
  EXPECT_EQ(coins.placed().size(), 1u);
}

}  // namespace
