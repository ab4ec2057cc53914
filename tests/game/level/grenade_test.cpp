/*
 * Runs grenades through the headless game: where a throw starts and lands, what the blast builds
 * and removes, how self-damage adds up by distance, and how the two cooldown buttons lock and free
 * themselves. Tests enter a level through the fixture, act on the soldier or his buttons, then
 * move the harness clock and read the display objects, sounds and health. The steps of the clock
 * are chosen to stop just before and just after a deadline, so their order and sizes matter. The
 * table tests enter and leave a level for each row, so each row starts on a newly built one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.hpp"
#include "tests/game/level/level_fixture.hpp"

namespace {

using leveltest::LevelFixture;

// dx and dy give the facing, sx and sy the grenade's place right after a throw from (300, 500), ex
// and ey where it lands. Facing right it starts at (320, 490) and ends 100 away at (400, 500);
// facing up or down it starts 30 away and ends 60 away.
struct ThrowCase {
  int dx, dy;
  double sx, sy, ex, ey;
  const char* sequence;
};

TEST_F(LevelFixture, GrenadeFliesInTheFacingDirection) {
  const ThrowCase cases[] = {
      {1, 0, 320, 490, 400, 500, "soldier_1_sideThrow"},
      {-1, 0, 280, 490, 200, 500, "soldier_1_sideThrow"},
      {0, -1, 300, 470, 300, 440, "soldier_1_backThrow"},
      {0, 1, 300, 530, 300, 560, "soldier_1_frontThrow"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.dx) + "," + std::to_string(k.dy));
    enterLevel(2);
    controls().setMovement(k.dx, k.dy);
    soldier().throwGrenade(300, 500);
    EXPECT_FALSE(controls().moving());
    auto g = h.byName("grenade");
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->x, k.sx);
    EXPECT_DOUBLE_EQ(g->y, k.sy);
    EXPECT_EQ(static_cast<engine::SpriteObject&>(*g).sequence(), "grenade");
    EXPECT_EQ(character().sprite->sequence(), k.sequence);
    h.advance(400 + 20);
    EXPECT_NEAR(g->x, k.ex, 0.5);
    EXPECT_NEAR(g->y, k.ey, 0.5);
    // Idle is the side sequence for all four facings, also after a throw up or down.
    EXPECT_EQ(character().sprite->sequence(), "soldier_1_sideIdle");
    leaveLevel();
  }
}

TEST_F(LevelFixture, TurningDuringTheThrowKeepsTheNewFacing) {
  enterLevel(2);
  soldier().throwGrenade(300, 500);
  // The turn comes while the throw is still running, so the walk that follows must take the new
  // facing and not the one he threw with.
  controls().setMovement(0, 1);
  h.advance(420);
  EXPECT_EQ(character().sprite->sequence(), "soldier_1_frontWalk");
}

TEST_F(LevelFixture, ExplosionMakesTheBlastAndTakesItAwayHalfASecondLater) {
  enterLevel(2);
  soldier().throwGrenade(300, 500);
  character().sprite->x = 800;  // well away from the blast
  // 1990 ms and then 20 more lie on either side of the 2000 ms fuse.
  h.advance(1990);
  ASSERT_TRUE(h.byName("grenade"));
  EXPECT_FALSE(h.byName("grenadeBlast"));
  h.advance(20);
  EXPECT_FALSE(h.byName("grenade"));
  auto blast = h.byName("grenadeBlast");
  ASSERT_TRUE(blast);
  EXPECT_EQ(blast->getString("myName"), "circle");
  EXPECT_DOUBLE_EQ(blast->width, 160);
  EXPECT_TRUE(h.engine().physics().hasBody(*blast));
  auto flash = h.byName("grenadeExplosion");
  ASSERT_TRUE(flash);
  EXPECT_EQ(static_cast<engine::SpriteObject&>(*flash).sequence(), "explosion");
  EXPECT_NEAR(flash->y, blast->y - 40, 1e-9);
  EXPECT_EQ(h.plays(file("grenadeExplosion")).size(), 1u);
  EXPECT_DOUBLE_EQ(soldier().healthBar()->getNumber("health"), 82);
  h.advance(500);
  EXPECT_FALSE(h.byName("grenadeBlast"));
  EXPECT_FALSE(h.byName("grenadeExplosion"));
}

// The distances test both sides of a ring's edge: 100.5 misses and 100 hits, 60.5 takes one share
// and 60 takes two. The shares take 24, 32 and 40, so the health goes 80, 56, 24, -16.
struct RingCase {
  double distance;
  double health;  // of M = 80 afterwards; 0 or less: dead
  int shares;     // pain sounds: one per share that landed
};

TEST_F(LevelFixture, SelfDamageRingsAreSeparateShares) {
  const RingCase cases[] = {
      {100.5, 80, 0}, {100, 56, 1}, {60.5, 56, 1}, {60, 24, 2}, {10, -16, 3}, {0, -16, 3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.distance);
    enterLevel(1, {{"m_p_l", 2.0}});
    controls().setMovement(0, 1);
    controls().setMovement(0, 0);  // facing down: the grenade ends 60 below
    const double thrown = h.now();
    soldier().throwGrenade(400, 400);
    // Up to the last frame before the blast, then stand at the distance.
    while (h.now() + testsupport::GameHarness::kFrameMs < thrown + 2000) h.frame();
    auto g = h.byName("grenade");
    ASSERT_TRUE(g);
    // Measured from where the grenade really lies, so the ring under test does not depend on the
    // flight.
    character().sprite->x = g->x + k.distance;
    character().sprite->y = g->y;
    // Drops earlier sounds, so the pain sounds counted below belong to the one frame that carries
    // the blast.
    h.engine().audio().clearCalls();
    h.frame();
    ASSERT_FALSE(h.byName("grenade"));
    EXPECT_DOUBLE_EQ(soldier().healthBar()->getNumber("health"), k.health);
    EXPECT_EQ(character().isDead, k.health <= 0);
    EXPECT_EQ(playsOn("malePain", 18).size(), static_cast<std::size_t>(k.shares));
    leaveLevel();
  }
}

TEST_F(LevelFixture, BlastAfterAWinHurtsNobody) {
  enterLevel(2);
  soldier().throwGrenade(400, 450);
  // With g_i_f at 1 before the fuse ends, the blast at 2000 ms still falls inside the 2100 ms wait
  // but must leave the health at 82.
  h.store().update("g_i_f", 1.0);
  character().sprite->x = 400;
  character().sprite->y = 450;
  h.advance(2100);
  EXPECT_DOUBLE_EQ(soldier().healthBar()->getNumber("health"), 82);
  EXPECT_FALSE(character().isDead);
}

TEST_F(LevelFixture, GrenadeButtonCoolsForFiveSeconds) {
  enterLevel(2);
  auto* bomb = soldier().bombButton();
  ASSERT_NE(bomb, nullptr);
  character().sprite->x = 800;
  ASSERT_TRUE(h.tapObject(bomb->button()));
  EXPECT_FALSE(bomb->isEnabled());
  EXPECT_DOUBLE_EQ(bomb->button()->alpha, 0.7);
  auto shower = bomb->shower();
  ASSERT_TRUE(shower);
  // Anchored at 0 and placed 32 above the button's centre, the shower keeps its top edge in place
  // while its height shrinks from 64.
  EXPECT_DOUBLE_EQ(shower->height, 64);
  EXPECT_DOUBLE_EQ(shower->anchorY, 0);
  EXPECT_DOUBLE_EQ(shower->y, bomb->button()->y - 32);
  EXPECT_TRUE(h.byName("grenade"));
  EXPECT_EQ(h.plays(file("abilityClick")).size(), 1u);

  // A cooling button takes no presses.
  h.tapObject(bomb->button());
  EXPECT_EQ(h.plays(file("abilityClick")).size(), 1u);

  // Half of the 5000 ms leaves half of the 64 height. The next steps reach 4950 ms, still locked,
  // and 5050 ms, free again.
  h.advance(2500);
  EXPECT_NEAR(shower->height, 32, 1);
  h.advance(2450);
  EXPECT_FALSE(bomb->isEnabled());
  h.advance(100);
  EXPECT_TRUE(bomb->isEnabled());
  EXPECT_DOUBLE_EQ(bomb->button()->alpha, 1);
  EXPECT_FALSE(bomb->shower());
  // The local pointer still holds the shower after the button has let go of it, so its removal can
  // be checked.
  EXPECT_TRUE(shower->isRemoved());
}

TEST_F(LevelFixture, AbilityButtonCoolsForTheSoldiersTime) {
  enterLevel(10);
  auto* ability = soldier().abilityButton();
  ASSERT_NE(ability, nullptr);
  ASSERT_TRUE(h.tapObject(ability->button()));
  // Soldier 10 waits about 30 seconds: locked at 29950 ms, free at 30050 ms.
  h.advance(29950);
  EXPECT_FALSE(ability->isEnabled());
  h.advance(100);
  EXPECT_TRUE(ability->isEnabled());
}

}  // namespace
