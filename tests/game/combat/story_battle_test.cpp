// Story level 1 from a fresh save, played through: the scheduled robot comes,
// the soldier picks up a gun, shoots it down and the level is won.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/content/gun_pickups.hpp"
#include "game/content/magazine.hpp"
#include "game/level/game_manager.hpp"
#include "game/soldiers/character.hpp"
#include "tests/game/combat/battle.hpp"

namespace {

using combat::Battle;

TEST(StoryBattle, LevelOneIsWonWithTheGun) {
  Battle b;
  b.enterLevel(false);
  auto& lvl = b.level();
  ASSERT_EQ(lvl.robotsLeft.size(), 1u);
  b.run(13500);
  ASSERT_EQ(lvl.robots.size(), 1u) << "the robot of kind 1 has come";
  auto robot = lvl.robots[0];
  ASSERT_EQ(robot->myName(), "Robot_1");
  const double coins = b.number("c_s_2"), score = b.number("s_r_1");

  // A gun under the soldier's feet: the router collects it in the next step.
  auto& guns = static_cast<game::GunPickups&>(*lvl.pieces.spawningGuns);
  guns.spawnOne();
  auto pickup = guns.lastPickup();
  pickup->x = lvl.character->x();
  pickup->y = lvl.character->y();
  b.frame();
  b.frame();
  EXPECT_TRUE(pickup->isRemoved());
  auto& mag = static_cast<game::Magazine&>(*lvl.pieces.spawningGunBullets);
  ASSERT_EQ(mag.totalBullets, 11);
  // Dreamhunter, Protector or The Judge (30, 32, 34) with avatar 1's 5 %.
  const double g = guns.spawn_random_guns->gunDamage;
  EXPECT_EQ(lvl.damageRobotWithGun, g + std::floor(g * 5 / 100 + 0.5));
  const int needed = static_cast<int>(std::ceil(200 / lvl.damageRobotWithGun));

  // Shots that land on the robot where it stands.
  int shots = 0;
  while (!robot->myName().empty() && mag.totalBullets > 1) {
    mag.fireBullet();
    ++shots;
    mag.bullets->x = robot->sprite->x;
    mag.bullets->y = robot->sprite->y;
    b.frame();
    b.frame();
  }
  ASSERT_EQ(robot->myName(), "") << "the robot died under gunfire";
  EXPECT_EQ(shots, needed) << "200 health";
  EXPECT_DOUBLE_EQ(lvl.pieces.updateCoins->earnedCoins, 15) << "10 for the kill, 5 for the gun";
  EXPECT_DOUBLE_EQ(lvl.pieces.updateScore->earnedScore, 30);

  b.run(1600);
  EXPECT_TRUE(lvl.levelWon);
  EXPECT_EQ(b.eng->scenes().getSceneName("overlay"), "scene.game.lib.gameCompleteOverlay");
  ASSERT_TRUE(lvl.robotsLeftText);
  EXPECT_EQ(lvl.robotsLeftText->text(), "0");
  EXPECT_EQ(b.number("m_p_l"), 2);
  b.run(2100);
  EXPECT_EQ(b.number("c_s_2"), coins + 15);
  EXPECT_EQ(b.number("s_r_1"), score + 30);
}

}  // namespace
