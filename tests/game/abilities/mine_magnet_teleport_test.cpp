/*
 * Runs the abilities of soldiers 5, 6 and 7: a mine on a five second fuse, a magnet that holds for
 * seven seconds and a jump between two portals. The stories press the ability, then step time in
 * uneven pieces that land just before and just after an event; the running totals matter, so
 * changing one advance shifts every later check in that story. Soldiers and robots are moved by
 * writing their sprite positions between steps, which decides who is in reach when something goes
 * off.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "tests/game/abilities/ability_fixture.hpp"

namespace {

using abilitytest::AbilityFixture;

struct MineCase {
  double dx;      // from the mine, at the blast
  double health;  // of s_5_h 100 afterwards
  // Number of blast rings that reach him, which is also the number of cries expected.
  int shares;
};

TEST_F(AbilityFixture, TheMineBlowsFiveSecondsAfterItIsLaidAndHurtsHimByRings) {
  const MineCase cases[] = {
      {0, -20, 3},  // within 10: 120 % in all
      {40, 30, 2},  // 40 away, where he laid it: 30 % and 40 %
      {100, 70, 1},
      {101, 100, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.dx);
    // With a maximum of 100, each ring's percentage can be read directly as lost health.
    enterQuiet(5, {{"s_5_h", 100.0}});
    standClear();
    // Cleared after entry so that the cries counted later belong to the blast alone.
    h.engine().audio().clearCalls();
    press();
    auto mine = h.byName("mineObject");
    ASSERT_TRUE(mine);
    EXPECT_DOUBLE_EQ(mine->x, character().x());
    EXPECT_DOUBLE_EQ(mine->y, character().y() + 40);
    EXPECT_EQ(h.textOf("abilityCountdown"), "5");
    EXPECT_EQ(playsOf("abilityBombCountdown"), 1u);
    h.advance(4010);
    EXPECT_EQ(h.textOf("abilityCountdown"), " 1");
    EXPECT_FALSE(h.byName("char_5_MineCircle"));
    // Moved after the fourth tick and before the blast, because the distance that counts is the
    // one when it goes off, not when the mine was laid.
    character().sprite->x = mine->x + k.dx;
    character().sprite->y = mine->y;
    h.advance(1000);  // 5010
    auto blast = h.byName("char_5_MineCircle");
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->getString("myName"), "char_5_MineCircle");
    EXPECT_DOUBLE_EQ(blast->width, 160);
    EXPECT_FALSE(h.byName("abilityCountdown"));
    EXPECT_EQ(playsOf("abilityBombExplosion"), 1u);
    // The rings take 30, 40 and 50: at distance 0 all three apply and health goes to 100 - 120 =
    // -20, so it is not held at zero. Distance 100 is still inside the outer ring, 101 is not.
    EXPECT_DOUBLE_EQ(health(), k.health);
    EXPECT_EQ(playsOn("malePain", 18).size(), static_cast<std::size_t>(k.shares));
    // By half a second after the checks above, the blast, the mine and its effect must all be
    // gone.
    h.advance(500);
    EXPECT_FALSE(h.byName("char_5_MineCircle"));
    EXPECT_FALSE(h.byName("mineObject"));
    EXPECT_FALSE(h.byName("mineBlow"));
    leaveLevel();
  }
}

TEST_F(AbilityFixture, TheBlastHurtsRobotsOfEveryKindInsideOrWalkingIn) {
  enterQuiet(5);
  standClear();
  press();
  auto mine = h.byName("mineObject");
  ASSERT_TRUE(mine);
  // Takes him out of reach, so that only the robots meet the blast.
  character().sprite->x += 400;
  // The blast is 160 wide, so 60 from its centre is inside and 300 is well outside.
  auto inside = standIn(2, 500, mine->x + 60, mine->y);
  auto late = standIn(11, 500, mine->x + 300, mine->y);
  h.advance(5000 + 50);
  // 100 and 10 % of his 87, kept whole.
  EXPECT_DOUBLE_EQ(inside->currentHealth(), 391);
  EXPECT_DOUBLE_EQ(late->currentHealth(), 500);
  late->sprite->x = mine->x;  // walks in within the blast's half second
  h.advance(100);
  // The same 108.7 as the other robot, taken once: after up to 100 ms inside the blast he has not
  // been hit again.
  EXPECT_DOUBLE_EQ(late->currentHealth(), 391);
}

TEST_F(AbilityFixture, AMineLaidBeforeHisDeathStillBlowsButTakesNothingFromHim) {
  enterQuiet(5);
  standClear();
  press();
  soldier().updateHealth(1000);
  ASSERT_TRUE(character().isDead);
  // His death made a sound of its own; clearing it leaves only what the blast adds, which must be
  // no cry.
  h.engine().audio().clearCalls();
  h.advance(5010);
  EXPECT_TRUE(h.byName("char_5_MineCircle"));
  EXPECT_EQ(playsOf("abilityBombExplosion"), 1u);
  EXPECT_EQ(playsOn("malePain", 18).size(), 0u);
  EXPECT_DOUBLE_EQ(character().sprite->alpha, 1);
}

TEST_F(AbilityFixture, TheMagnetHoldsSevenSecondsAndDrawsKindsOneToSixOnly) {
  enterQuiet(6);
  standClear();
  // Read before the press, since he is moved away afterwards; the magnet lies 40 below where he
  // stood.
  const double x = character().x(), y = character().y() + 40;
  press();
  character().sprite->x += 400;  // out of the robots' way
  const auto magnet = h.plays(file("abilityMagnet"));
  ASSERT_EQ(magnet.size(), 1u);
  // Two repeats after the first play, so the sound is heard three times.
  EXPECT_EQ(magnet[0].loops, 2);
  auto area = h.byName("char_6_electroMagnetArea");
  ASSERT_TRUE(area);
  EXPECT_DOUBLE_EQ(area->x, x);
  EXPECT_DOUBLE_EQ(area->y, y);
  EXPECT_DOUBLE_EQ(area->alpha, 0);
  EXPECT_TRUE(h.engine().physics().hasBody(*area));
  auto glow = h.byName("magnetEffect");
  ASSERT_TRUE(glow);
  EXPECT_DOUBLE_EQ(glow->alpha, 0.15);
  EXPECT_DOUBLE_EQ(glow->xScale, 1.5);
  EXPECT_TRUE(h.byName("electroMagnetObject"));
  EXPECT_EQ(h.textOf("abilityCountdown"), "7");

  // Both robots stand 90 from the magnet, one on each side, so only their kind can decide which
  // one is drawn.
  auto drawn = standIn(2, 100, x + 90, y);
  auto passes = standIn(7, 100, x - 90, y);
  h.advance(1050);
  EXPECT_NEAR(drawn->sprite->x, x, 0.5);
  EXPECT_NEAR(drawn->sprite->y, y, 0.5);
  EXPECT_DOUBLE_EQ(passes->sprite->x, x - 90);
  EXPECT_DOUBLE_EQ(drawn->currentHealth(), 100) << "the magnet deals no damage";
  EXPECT_EQ(h.textOf("abilityCountdown"), " 6");

  h.advance(5000);  // 6050
  EXPECT_EQ(h.textOf("abilityCountdown"), " 1");
  // 7050 ms in all, just past the seven seconds.
  h.advance(1000);
  for (const char* name : {"char_6_electroMagnetArea", "magnetEffect", "electroMagnetObject", "abilityCountdown"})
    EXPECT_FALSE(h.byName(name)) << name;
  EXPECT_EQ(playsOf("abilityMagnetDestruction"), 1u);
}

// One jump: the pad direction that sets his facing and the offset from his start at which the
// arrival portal must open. Without any direction he jumps to the right.
struct JumpCase {
  int dx, dy;  // the pad before the jump; (0, 0): none yet
  double ox, oy;
};

TEST_F(AbilityFixture, CoraJumpsBetweenTwoPortalsUntouchedOnTheWay) {
  const JumpCase cases[] = {
      {0, 0, 300, 0}, {-1, 0, -300, 0}, {0, -1, 0, -200}, {0, 1, 0, 200},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.dx) + "," + std::to_string(k.dy));
    enterQuiet(7);
    if (k.dx || k.dy) {
      // Pushed and released before the press, so the jump has to follow the facing he was left
      // with and not a held pad.
      controls().setMovement(k.dx, k.dy);
      controls().setMovement(0, 0);
    }
    standClear();
    h.engine().audio().clearCalls();
    // Taken after standClear, because the portals are measured from where he stands at the press.
    const double x = character().x(), y = character().y();
    press();
    EXPECT_EQ(playsOf("abilityTeleport"), 1u);
    auto departure = h.byName("departurePortal");
    ASSERT_TRUE(departure);
    EXPECT_DOUBLE_EQ(departure->x, x);
    EXPECT_DOUBLE_EQ(departure->xScale, 0.4);
    EXPECT_DOUBLE_EQ(departure->yScale, 0.7);
    // Dressed up as an enemy bullet with 30 damage and placed halfway, at 150 to the right in the
    // first row, so a jump that could be hit would cost him health.
    auto bullet = standIn(3, 100, x + k.ox / 2, y + k.oy / 2);  // stands in his way
    bullet->sprite->set("myName", std::string("Robot_2_Bullet"));
    bullet->sprite->set("damage", 30.0);
    // The arrival portal opens between 50 and 110 ms after the press.
    h.advance(50);
    EXPECT_FALSE(h.byName("arrivalPortal"));
    h.advance(60);
    EXPECT_DOUBLE_EQ(health(), soldier().maxHealth()) << "nothing reached him on the way";
    auto arrival = h.byName("arrivalPortal");
    ASSERT_TRUE(arrival);
    EXPECT_DOUBLE_EQ(arrival->x, x + k.ox);
    EXPECT_DOUBLE_EQ(arrival->y, y + k.oy);
    // The play area is less than 200 high: a jump up or down ends on the clamp line.
    if (k.oy == 0) EXPECT_DOUBLE_EQ(character().x(), x + k.ox);
    else EXPECT_NE(character().y(), y);
    // The side idle is used after jumps up and down as well.
    EXPECT_EQ(character().sprite->sequence(), "soldier_1_sideIdle");

    h.advance(2980);  // 3090: the departure portal is closing
    // Already shrinking from 0.4, but the closing sound comes only with the next step.
    EXPECT_LT(departure->xScale, 0.4);
    EXPECT_GT(departure->xScale, 0.1);
    EXPECT_EQ(playsOf("abilityTeleportClosed"), 0u);
    h.advance(20);  // 3 s after the arrival
    EXPECT_EQ(playsOf("abilityTeleportClosed"), 1u);
    // About 3.5 s after the press the departure portal is gone and the arrival portal still
    // stands; it goes within the next 650 ms.
    h.advance(400);
    EXPECT_TRUE(departure->isRemoved());
    EXPECT_FALSE(arrival->isRemoved());
    h.advance(650);
    EXPECT_TRUE(arrival->isRemoved());
    leaveLevel();
  }
}

TEST_F(AbilityFixture, CoraJumpingOffTheRightEdgeEndsOnTheClampLine) {
  enterQuiet(7);
  character().sprite->x = pos().R - 100;
  h.frame();
  // Read after a frame, so that any correction by the clamp is already in the starting point.
  const double x = character().x();
  press();
  h.advance(150);
  auto arrival = h.byName("arrivalPortal");
  ASSERT_TRUE(arrival);
  // The portal itself may open beyond the edge; only he is brought back, to 0.3 of his width
  // inside it.
  EXPECT_DOUBLE_EQ(arrival->x, x + 300);
  EXPECT_NEAR(character().x(), pos().R - 0.3 * character().sprite->width, 1e-3);
}

}  // namespace
