// The magazine: ten shots per gun pickup, the ammo panel, the player's bullets.
#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/physics/physics.hpp"
#include "game/content/gun_pickups.hpp"
#include "game/content/gun_table.hpp"
#include "game/content/magazine.hpp"
#include "game/level/game_manager.hpp"
#include "tests/game/combat/battle.hpp"

namespace {

using combat::Battle;

// Counts log entries since the last clearCalls(), so a test clears the log first if earlier sounds
// could match. The file must match the full path exactly.
int plays(Battle& b, const std::string& file) {
  int n = 0;
  for (const auto& c : b.eng->audio().calls())
    if (c.op == "play" && c.file == file) ++n;
  return n;
}

// Expired notices leave the group, so this is the number on screen now, not how many were ever
// raised.
int notices(Battle& b) {
  return static_cast<int>(combat::allNamed(*b.level().back, "noBullets").size());
}

// Stands in for walking over a gun: it picks the table row directly, then runs the refill. Rows
// count from 1 while the table counts from 0, so row 13 reads index 12 and row 0 must not be
// passed. The row is set first because the refill takes its gun from it.
void pickUp(Battle& b, int row) {
  auto& lvl = b.level();
  auto& guns = static_cast<game::GunPickups&>(*lvl.pieces.spawningGuns);
  guns.spawn_random_guns = guns.table()[static_cast<std::size_t>(row - 1)];
  lvl.pieces.spawningGunBullets->bulletsLeftFunc(*lvl.back);
}

TEST(GunTable, RowsNineAndTenCarryTheDamageOfTheWeaponOfTheirName) {
  Battle b;
  // The two stored damages land crosswise: 90 under g_9_d ends up in table[9], the tenth row, and
  // 100 under g_10_d in table[8], the ninth.
  b.set("g_9_d", 90);
  b.set("g_10_d", 100);
  b.enterLevel();
  const auto table = game::buildGunTable(b.store());
  EXPECT_EQ(table[8].name, "light_gun_6");
  EXPECT_EQ(table[8].label, "Veteran scoped");
  EXPECT_EQ(table[8].gunDamage, 100);
  EXPECT_EQ(table[9].name, "light_gun_7");
  EXPECT_EQ(table[9].label, "Cataclysm scoped");
  EXPECT_EQ(table[9].gunDamage, 90);
  EXPECT_EQ(game::gunSpec("light_gun_6")->shotSound, "lightShotVeteranScoped");
  EXPECT_EQ(game::gunSpec("light_gun_7")->shotSound, "lightShotCataclysmScoped");
  EXPECT_EQ(table[0].gunDamage, 30) << "first-start damage of gun 1";
}

TEST(Magazine, BeforeAnyPickupAPressOnlySaysNoBullets) {
  Battle b;
  b.enterLevel();
  auto& mag = *b.level().pieces.spawningGunBullets;
  // Cleared after the level start, so the zero below means the press itself made no sound at all.
  b.eng->audio().clearCalls();
  mag.fireBullet();
  EXPECT_EQ(mag.totalBullets, 0);
  EXPECT_EQ(notices(b), 1);
  EXPECT_EQ(b.eng->audio().calls().size(), 0u);
  b.run(350);
  EXPECT_EQ(notices(b), 0) << "300 ms";
}

TEST(Magazine, TenShotsThenTheEmptyPanel) {
  Battle b;
  b.enterLevel();
  auto& mag = static_cast<game::Magazine&>(*b.level().pieces.spawningGunBullets);
  pickUp(b, 13);  // pistol_2, "Old Betsy"
  // The counter runs one above the shots left. Ten shots take it from 11 to 1, and the eleventh
  // press takes it to 0 without firing.
  EXPECT_EQ(mag.totalBullets, 11);
  ASSERT_EQ(mag.icons().size(), 11u);
  EXPECT_EQ(mag.icons()[0]->alpha, 0) << "slot 1 never shows";
  EXPECT_EQ(mag.gunLabel()->text(), "Old Betsy");
  EXPECT_EQ(mag.bulletImage(), "scene/game/img/gunBullets/pistol_2_bullet.png");
  EXPECT_DOUBLE_EQ(mag.panel()->alpha, 0.7);
  b.eng->audio().clearCalls();
  for (int shot = 1; shot <= 10; ++shot) {
    mag.fireBullet();
    ASSERT_TRUE(mag.bullets);
    EXPECT_EQ(mag.bullets->getString("myName"), "Bullet");
    EXPECT_TRUE(b.physics().hasBody(*mag.bullets));
    EXPECT_NE(mag.bullets->parent(), b.level().back.get()) << "drawn above the level, outside its view";
    EXPECT_EQ(mag.totalBullets, 11 - shot);
    EXPECT_EQ(mag.icons().size(), static_cast<std::size_t>(11 - shot));
  }
  EXPECT_EQ(plays(b, "sounds/sfxGame/pistolShotOldBetsy.mp3"), 10);
  EXPECT_EQ(notices(b), 1) << "after the tenth";
  EXPECT_EQ(mag.panel()->alpha, 0);
  EXPECT_EQ(mag.gunPicture()->alpha, 0);
  // Kept to compare by pointer: had the eleventh press fired, mag.bullets would point to a new
  // object.
  auto last = mag.bullets;
  mag.fireBullet();
  EXPECT_EQ(mag.totalBullets, 0);
  EXPECT_EQ(mag.bullets, last) << "no bullet on the eleventh press";
  EXPECT_EQ(plays(b, "sounds/sfxGame/pistolShotOldBetsy.mp3"), 10);
  EXPECT_EQ(mag.bulletList().size(), 10u);
  // A new gun shows the panel again.
  pickUp(b, 1);
  EXPECT_DOUBLE_EQ(mag.panel()->alpha, 0.7);
  EXPECT_EQ(mag.gunLabel()->text(), "Dreamhunter");
}

// Two shots bring the counter from 11 to 9. The second pickup sets it back to 11 instead of adding
// to the 9, and the next shot already sounds like the new gun.
TEST(Magazine, ARefillLosesTheShotsLeft) {
  Battle b;
  b.enterLevel();
  auto& mag = *b.level().pieces.spawningGunBullets;
  pickUp(b, 2);
  mag.fireBullet();
  mag.fireBullet();
  pickUp(b, 10);
  EXPECT_EQ(mag.totalBullets, 11);
  b.eng->audio().clearCalls();
  mag.fireBullet();
  EXPECT_EQ(plays(b, "sounds/sfxGame/lightShotCataclysmScoped.mp3"), 1);
}

// Each pickup puts up two texts with their own 5000 ms. The sets start at 0 and 1000 ms, so both
// stand at 1000, one is left at 5100 and none at 6100.
TEST(Magazine, FirstStoryLevelsExplainItFor5000Ms) {
  Battle b;
  b.enterLevel();
  pickUp(b, 1);
  b.run(1000);
  pickUp(b, 2);
  auto texts = [&] {
    std::size_t n = 0;
    for (const auto& o : combat::allNamed(*b.level().back, "hintText")) {
      const auto t = std::static_pointer_cast<engine::TextObject>(o)->text();
      if (t == "You have 10 bullets" || t == "Shoot") ++n;
    }
    return n;
  };
  EXPECT_EQ(texts(), 4u) << "two sets";
  b.run(4100);
  EXPECT_EQ(texts(), 2u);
  b.run(1000);
  EXPECT_EQ(texts(), 0u);
}

TEST(Magazine, NoBulletOutlivesTheLevel) {
  Battle b;
  b.enterLevel();
  auto& mag = static_cast<game::Magazine&>(*b.level().pieces.spawningGunBullets);
  pickUp(b, 1);
  mag.fireBullet();
  mag.fireBullet();
  // The magazine's list holds weak pointers. Locking them before the teardown keeps the objects
  // alive, so isRemoved() can still be asked afterwards.
  std::vector<engine::ObjectPtr> shot;
  for (const auto& w : mag.bulletList()) shot.push_back(w.lock());
  ASSERT_EQ(shot.size(), 2u);
  b.game->gameManager().destroy(true);
  for (const auto& s : shot) EXPECT_TRUE(s->isRemoved());
}

}  // namespace
