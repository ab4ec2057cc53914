// Robot death and the two ends of a battle: contacts through the physics
// world, fades, the robots-left count, the commits and their timing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/level/collision_router.hpp"
#include "game/level/game_manager.hpp"
#include "game/content/obstacle_spawner.hpp"
#include "game/level/robot_death.hpp"
#include "game/soldiers/character.hpp"
#include "game/soldiers/soldier.hpp"
#include "tests/game/combat/battle.hpp"

namespace {

using combat::Battle;

std::string overlay(Battle& b) { return b.eng->scenes().getSceneName("overlay"); }

// One physics step with everything placed beforehand.
void step(Battle& b) { b.frame(); }

// The robots stand 42 apart with the bullet midway, so it touches both in the same step. The first
// contact uses it up and the second must find it spent: 200 - 30 = 170, where two hits would leave
// 140.
TEST(ContactsInOneStep, ABulletTouchingTwoRobotsDamagesOnlyOne) {
  Battle b;
  b.enterLevel();
  b.level().damageRobotWithGun = 30;
  auto left = b.addRobot(2, 100, 300, 560);
  auto right = b.addRobot(2, 100, 342, 560);
  auto bullet = b.addTagged("myName", "Bullet", 321, 560, -1, true, 4);
  step(b);
  EXPECT_TRUE(bullet->isRemoved());
  EXPECT_EQ(left->currentHealth() + right->currentHealth(), 170) << "one robot took the one bullet";
}

TEST(ContactsInOneStep, TwoFixturePairsOfOneRobotAreOneContact) {
  Battle b;
  b.enterLevel();
  auto robot = b.addRobot(1, 500, 300, 560);
  b.level().character->characterHealth = 100;
  // Large enough to cover both of the robot's boxes.
  b.addTagged("myName", "circle", 300, 560, -1, true, 120);
  step(b);
  // The circle still covers the robot during these frames, so this also shows that a lasting
  // overlap does no more damage. A second hit would leave 420.
  b.run(200);
  EXPECT_EQ(robot->currentHealth(), 460) << "40 once";
}

TEST(ContactsInOneStep, ARobotKilledByTheFirstContactIsNotHitOrPaidAgain) {
  Battle b;
  b.enterLevel();
  // Two entries, so this one death cannot finish the battle.
  b.level().robotsLeft = {1, 1};
  b.level().character->characterHealth = 100;
  auto robot = b.addRobot(1, 30, 300, 560);
  b.addTagged("myName", "circle", 300, 560, -1, true, 60);
  b.addTagged("myName", "circle", 300, 560, -1, true, 60);
  step(b);
  EXPECT_EQ(robot->myName(), "");
  // The first circle's 40 already kills a robot with 30 health. A single damage number shows that
  // the second contact was dropped and did not merely hit a dead robot unseen.
  EXPECT_EQ(combat::allNamed(*b.level().back, "damageNumber").size(), 1u);
  EXPECT_DOUBLE_EQ(b.level().pieces.updateCoins->earnedCoins, 10);
  EXPECT_DOUBLE_EQ(b.level().pieces.updateScore->earnedScore, 20);
  ASSERT_NE(b.level().death, nullptr);
  // Reports the same death a second time, past the router's own checks, to show that the payment
  // itself happens once per robot.
  b.level().death->robotKilled(*robot);
  EXPECT_DOUBLE_EQ(b.level().pieces.updateCoins->earnedCoins, 10) << "a dying robot pays once";
}

TEST(ContactsInOneStep, TwoPickupsTouchedTogetherAreEachCollectedOnce) {
  Battle b;
  b.enterLevel();
  auto& lvl = b.level();
  const double keys = b.number("k_c_1");
  // Both pickups are placed exactly on the soldier, so one step reports both contacts and neither
  // may swallow the other.
  const double x = lvl.character->x(), y = lvl.character->y();
  auto coin = b.addTagged("ID", "spawningCoin_ID", x, y);
  auto key = b.addTagged("ID", "spawningAlienKey_ID", x, y);
  step(b);
  b.run(100);
  EXPECT_TRUE(coin->isRemoved());
  EXPECT_TRUE(key->isRemoved());
  EXPECT_DOUBLE_EQ(lvl.pieces.updateCoins->earnedCoins, 12);
  EXPECT_DOUBLE_EQ(lvl.pieces.updateScore->earnedScore, 24);
  EXPECT_EQ(b.number("k_c_1"), keys + 1);
}

// Kills the robot with a grenade now.
void kill(Battle& b, const game::RobotPtr& robot) {
  b.level().character->characterHealth = 100;
  // A grenade takes 40, so a robot with 40 health needs one pass and a stronger one several. A
  // killed robot loses its name, which ends the loop; the bound of 100 stops it if that never
  // happens. No frame passes in here, so the fade starts at the caller's present time.
  for (int i = 0; i < 100 && !robot->myName().empty(); ++i) {
    engine::CollisionEvent ev;
    ev.phase = "began";
    ev.object1 = b.addMarker("myName", "circle", 0, 0);
    ev.object2 = robot->sprite;
    b.level().router->onLevelCollision(ev);
  }
}

// The fade ends about 1500 ms after the kill and the commit comes about 3500 ms after it. The runs
// stop at 1400 and 1550, then at 3450 and 3600, to catch each change from both sides.
TEST(Win, TheLastFadeWinsAndTheCommitFollows2000MsLater) {
  Battle b;
  b.enterLevel();
  auto& lvl = b.level();
  // Battles are won when this list runs empty. enterLevel clears it, so a test sets the number of
  // deaths it wants before the kill.
  lvl.robotsLeft = {1};
  const double coins = b.number("c_s_2"), score = b.number("s_r_1");
  auto robot = b.addRobot(1, 40, 300, 560);
  kill(b, robot);
  EXPECT_FALSE(robot->healthBar->parent()) << "its bars go at once";
  b.run(1400);
  EXPECT_EQ(overlay(b), "");
  EXPECT_FALSE(lvl.levelWon);
  b.run(150);
  EXPECT_TRUE(robot->sprite->isRemoved());
  EXPECT_TRUE(lvl.robotsLeft.empty());
  EXPECT_TRUE(lvl.levelWon);
  EXPECT_EQ(overlay(b), "scene.game.lib.gameCompleteOverlay");
  EXPECT_FALSE(lvl.character->sprite->isVisible);
  EXPECT_FALSE(b.physics().hasBody(*lvl.character->sprite));
  EXPECT_EQ(b.number("g_i_f"), 1);
  EXPECT_EQ(b.number("m_p_l"), 2);
  // The router takes one more contact after the win, then no more.
  ASSERT_NE(lvl.collisionListener, 0u);
  engine::CollisionEvent after;
  after.phase = "began";
  after.object1 = b.addMarker("ID", "sphereEffect_ID", 0, 0);
  after.object2 = b.addMarker("myName", "nothing", 0, 0);
  lvl.router->onLevelCollision(after);
  EXPECT_EQ(lvl.collisionListener, 0u);
  b.run(1900);
  EXPECT_EQ(b.number("c_s_2"), coins);
  b.run(150);
  EXPECT_EQ(b.number("c_s_2"), coins + 10);
  EXPECT_EQ(b.number("s_r_1"), score + 20);
  EXPECT_EQ(b.printed("coins updated"), 1);
  EXPECT_EQ(b.printed("score updated"), 1);
  // Runs well past the commit to show that it does not repeat.
  b.run(5000);
  EXPECT_EQ(b.number("c_s_2"), coins + 10) << "once";
}

// The first battle's commit is still pending when its level is destroyed and the next one is
// built. It must pay the 10 coins fixed at the win, not read the new level's counter, which holds
// 0 at first and 15 later.
TEST(Win, ABattleStartedBeforeTheCommitKeepsItsOwnTotals) {
  Battle b;
  b.enterLevel();
  b.level().robotsLeft = {1};
  const double coins = b.number("c_s_2");
  kill(b, b.addRobot(1, 40, 300, 560));
  b.run(1600);
  ASSERT_TRUE(b.level().levelWon);
  // Home and straight into the next battle, 500 ms after the win.
  b.run(500);
  b.game->gameManager().destroy(true);
  b.enterLevel();
  EXPECT_DOUBLE_EQ(b.level().pieces.updateCoins->earnedCoins, 0);
  // The second battle's only kill fades out during the run below. The spare entry keeps that from
  // being a second win with a commit of its own.
  b.level().robotsLeft = {1, 1};
  kill(b, b.addRobot(2, 40, 300, 560));
  // Entering the level took at least 60 frames, a full second, so this run carries the clock past
  // the first battle's commit.
  b.run(2000);
  EXPECT_EQ(b.number("c_s_2"), coins + 10) << "the first battle's coins, taken at its win";
  EXPECT_DOUBLE_EQ(b.level().pieces.updateCoins->earnedCoins, 15);
}

// The second robot dies 100 ms after the first, so the fades end at about 1500 and 1600 ms. The
// checks at 1520 and 1620 see the count drop once for each.
TEST(Win, RobotsLeftDropsAtTheEndOfEachFade) {
  Battle b;
  b.enterLevel();
  auto& lvl = b.level();
  lvl.robotsLeft = {1, 1};
  auto first = b.addRobot(1, 40, 200, 560);
  auto second = b.addRobot(3, 40, 600, 560);
  kill(b, first);
  b.run(100);
  kill(b, second);
  b.run(1420);
  EXPECT_EQ(lvl.robotsLeft.size(), 1u);
  EXPECT_FALSE(lvl.levelWon);
  b.run(100);
  EXPECT_TRUE(lvl.robotsLeft.empty());
  EXPECT_TRUE(lvl.levelWon);
  EXPECT_DOUBLE_EQ(lvl.pieces.updateCoins->earnedCoins, 30);
}

TEST(Loss, DeathCommitsTheWholeEarnedSumAndALaterFadeDoesNotWin) {
  Battle b;
  b.enterLevel();
  auto& lvl = b.level();
  lvl.robotsLeft = {1};
  const double coins = b.number("c_s_2"), score = b.number("s_r_1");
  kill(b, b.addRobot(1, 40, 300, 560));
  // Two things are unfinished at this point: the screen shows about 5 of the 10 coins, and the
  // robot's fade has some 500 ms to go.
  b.run(1000);  // the count-up is half way
  EXPECT_LT(lvl.pieces.updateCoins->collectedCoins, 10);
  engine::CollisionEvent ev;
  ev.phase = "began";
  ev.object1 = b.addMarker("myName", "Robot_13_Bullet", 0, 0);
  ev.object1->set("damage", 100000.0);
  ev.object2 = lvl.character->sprite;
  lvl.router->onLevelCollision(ev);
  EXPECT_TRUE(lvl.character->isDead);
  // Read with no frame in between, so the loss commits within the contact itself, unlike a win. It
  // takes the earned sum and not the figure on screen.
  EXPECT_EQ(b.number("c_s_2"), coins + 10) << "nothing is lost to the count-up";
  EXPECT_EQ(b.number("s_r_1"), score + 20);
  EXPECT_EQ(b.number("g_i_f"), 1);
  // The overlay appears only once a frame has run.
  b.frame();
  EXPECT_EQ(overlay(b), "scene.game.lib.gameOverOverlay");
  // The fade ends during this time and empties the list, which would win a battle that was still
  // open.
  b.run(3000);
  EXPECT_FALSE(lvl.levelWon) << "the last fade ended after the death";
  EXPECT_EQ(overlay(b), "scene.game.lib.gameOverOverlay");
  EXPECT_EQ(b.number("c_s_2"), coins + 10);
}

// The colour changes only when a hit lands in another colour's band; otherwise the bar keeps the
// one it had. Of 200, a hit down to 120 turns it yellow and one below 60 turns it red. A single
// hit from 200 to 80 skips the yellow band and the bar stays green, while 100 stays yellow when it
// came from 120.
TEST(RobotDeathPieces, HealthBarColoursByShareOfMaximum) {
  struct Case {
    double from, to;
    const char* colour;
  } cases[] = {{200, 150, "green"}, {200, 120, "yellow"}, {120, 100, "yellow"}, {120, 60, "yellow"},
               {120, 59, "red"},    {200, 80, "green"},   {200, 100, "green"}};
  Battle b;
  b.enterLevel();
  for (const auto& c : cases) {
    auto robot = b.addRobot(1, 200, 300, 560);
    if (c.from == 120) {
      // addRobot starts with a full green bar, so a case that begins at 120 sets the colour along
      // with the health. The outcome depends on both.
      robot->healthBar->fill = engine::Color::rgb(1, 1, 0);
      robot->setCurrentHealth(120);
    }
    engine::CollisionEvent ev;
    ev.phase = "began";
    ev.object1 = b.addMarker("ID", "sphereEffect_ID", 0, 0);
    ev.object2 = robot->sprite;
    // Many small hits would pass through colours; one exact hit instead.
    game::damageRobot(b.level(), *robot, c.from - c.to, b.level().impactSounds[0]);
    const auto& f = robot->healthBar->fill;
    // Yellow is tested before red because both have r at 1; only g tells them apart.
    const std::string got = f.r == 0 && f.g == 1 ? "green" : f.r == 1 && f.g == 1 ? "yellow" : f.r == 1 ? "red" : "?";
    EXPECT_EQ(got, c.colour) << c.from << " -> " << c.to;
  }
}

// The number starts at a random place up to 30 to either side and 10 to 70 above the given point.
// Wherever it starts, it ends near 380, which is 120 above the point, and it is gone by 750 ms.
TEST(RobotDeathPieces, DamageNumbersShowTheRoundedAmountAndRise) {
  Battle b;
  b.enterLevel();
  b.level().death->showDamageNumber(38.5, 300, 500);
  auto n = std::dynamic_pointer_cast<engine::TextObject>(combat::findNamed(*b.level().back, "damageNumber"));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->text(), "39");
  EXPECT_GE(n->x, 270);
  EXPECT_LE(n->x, 330);
  EXPECT_GE(n->y, 430);
  EXPECT_LE(n->y, 490);
  b.run(650);
  EXPECT_FALSE(n->isRemoved());
  EXPECT_NEAR(n->y, 380, 12);
  b.run(100);
  EXPECT_TRUE(n->isRemoved());
}

TEST(RobotDeathPieces, TheClampKeepsTheSoldierInTheLowerHalfUntilTheLevelEnds) {
  Battle b;
  b.enterLevel();
  auto& lvl = b.level();
  const auto& pos = b.game->position();
  auto& s = *lvl.character->sprite;
  s.x = pos.R + 500;
  s.y = 0;
  b.frame();
  EXPECT_NEAR(s.x, pos.R - 0.3 * s.width, 1e-3);
  // The fence wall may push him further down; never higher.
  EXPECT_GE(s.y, pos.CY + 0.3 * s.height - 1e-3);
  lvl.levelWon = true;
  // The flag gets one frame to take effect before he is moved, so that the next frame shows only
  // whether the clamp still acts.
  b.frame();
  s.y = 0;
  b.frame();
  EXPECT_EQ(s.y, 0) << "once the level is won the clamp lets go";
}

// Pushed past an edge, a robot stays 0.3 of its size inside it, as he does:
// moving thorns crossing through it, a shove to the right or down, a shove
// before the level has ended or after. Above the fence it is left alone.
TEST(RobotDeathPieces, ARobotPushedPastAnEdgeIsClampedToThePlayArea) {
  enum class Push { thorns, right, down, up };
  struct Case {
    const char* name;
    Push push;
    bool levelEnded;
  };
  const Case cases[] = {
      {"moving thorns", Push::thorns, false}, {"right", Push::right, false}, {"down", Push::down, false},
      {"right after the end", Push::right, true}, {"up", Push::up, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Battle b;
    b.set("s_1_h", 1e6);
    b.enterLevel();
    auto& lvl = b.level();
    const auto& pos = b.game->position();
    lvl.character->sprite->x = pos.CX;
    lvl.character->sprite->y = pos.B - 60;
    // A kind 10 of its module, standing: no steps move it.
    auto robot = lvl.pieces.robotKind(10)->create(*lvl.back, *lvl.character);
    lvl.robots.push_back(robot);
    auto& s = *robot->sprite;
    s.x = 200;
    s.y = pos.CY + 150;
    if (c.levelEnded) lvl.levelWon = true;
    b.frame();
    switch (c.push) {
      case Push::thorns: {
        auto& thorns = dynamic_cast<game::ObstacleSpawnerModule&>(*lvl.pieces.spawningObjects[2]);
        thorns.create(*lvl.back, 100000, 0, 0, 0);
        // Placed at once and moved to the robot's height, so that the thorns cross right through
        // it.
        thorns.placeOne()->y = s.y;
        break;
      }
      case Push::right: b.physics().setLinearVelocity(s, 2000, 0); break;
      case Push::down: b.physics().setLinearVelocity(s, 0, 2000); break;
      case Push::up: s.y = pos.CY - 100; break;  // above the fence, where the heavy kinds may stand
    }
    // These keep the worst position of the whole run, since a robot that slipped out and came back
    // would look right at the end. y grows downward, so low is the largest y and high the
    // smallest.
    double left = s.x, right = s.x, low = s.y, high = s.y;
    // 1020 frames are 17 seconds, time for the thorns to push the robot all the way to the left
    // edge.
    for (int i = 0; i < 60 * 17; ++i) {
      b.frame();
      left = std::min(left, s.x);
      right = std::max(right, s.x);
      low = std::max(low, s.y);
      high = std::min(high, s.y);
    }
    EXPECT_GE(left, pos.L + 0.3 * s.width - 1e-6);
    EXPECT_LE(right, pos.R - 0.3 * s.width + 1e-6);
    EXPECT_LE(low, pos.B - 0.3 * s.height + 1e-6);
    // The bounds above would also hold for a robot that hardly moved. Each sideways or downward
    // push therefore has to end exactly on its edge, which proves that the clamp was what stopped
    // it.
    switch (c.push) {
      case Push::thorns: EXPECT_NEAR(left, pos.L + 0.3 * s.width, 1e-6) << "pushed all the way"; break;
      case Push::right: EXPECT_NEAR(right, pos.R - 0.3 * s.width, 1e-6); break;
      case Push::down: EXPECT_NEAR(low, pos.B - 0.3 * s.height, 1e-6); break;
      case Push::up: EXPECT_EQ(high, pos.CY - 100) << "not pulled below the fence"; break;
    }
  }
}

}  // namespace
