/*
 * Checks how long an ability shield keeps the soldier's tag away and when the tag comes back. The
 * tests enter a quiet level, start the shield with press() and move the harness clock on, reading
 * character().ID(), which is empty under a shield and "character_ID" once it has ended for a
 * living soldier. The checks hang on elapsed game time, so changing one advance() shifts what the
 * later ones see.
 */
#include <gtest/gtest.h>

#include "tests/game/abilities/ability_fixture.hpp"

namespace {

using abilitytest::AbilityFixture;

struct ShieldCase {
  int soldier;
  std::size_t shieldSounds;  // soldier 4 sounds at the start and each tick; 10 is silent
};

TEST_F(AbilityFixture, ShieldCountsDownFiveSecondsWithTheSoldierOutOfReach) {
  for (const ShieldCase k : {ShieldCase{4, 6}, ShieldCase{10, 0}}) {
    SCOPED_TRACE(k.soldier);
    enterQuiet(k.soldier);
    h.engine().audio().clearCalls();
    press();
    EXPECT_EQ(h.textOf("abilityCountdown"), "5");
    auto shield = h.byName("abilityShield");
    ASSERT_TRUE(shield);
    EXPECT_DOUBLE_EQ(shield->alpha, 0.4);
    h.frame();
    EXPECT_EQ(character().ID(), "");
    EXPECT_TRUE(character().hasID());
    EXPECT_EQ(character().ID2(), "character_ID2");

    // The shield goes with him.
    character().sprite->x += 50;
    h.frame();
    EXPECT_NEAR(shield->x, character().x(), 1e-3);

    const char* texts[] = {" 4", " 3", " 2", " 1"};
    // Puts the checks just past the one-second marks, so the tick due at a mark has run before its
    // text is read.
    h.advance(10);
    for (int s = 1; s <= 4; ++s) {
      h.advance(1000);
      EXPECT_EQ(h.textOf("abilityCountdown"), texts[s - 1]);
      EXPECT_EQ(character().ID(), "");
    }
    h.advance(1000);
    EXPECT_FALSE(h.byName("abilityCountdown"));
    EXPECT_TRUE(shield->isRemoved());
    EXPECT_EQ(character().ID(), "character_ID");
    EXPECT_EQ(playsOf("abilityShieldOn"), k.shieldSounds);
    leaveLevel();
  }
}

TEST_F(AbilityFixture, UnderTheShieldHisOwnGrenadeStillHurtsAndADeadSoldierKeepsNoTag) {
  enterQuiet(4);
  press();
  h.frame();
  controls().setMovement(0, 1);
  controls().setMovement(0, 0);
  // The loop below stops while one more frame would reach 2000 ms after the throw. The grenade can
  // still be looked up then, and the single frame after the soldier is moved onto it crosses that
  // mark.
  const double thrown = h.now();
  soldier().throwGrenade(character().x(), character().y());
  while (h.now() + testsupport::GameHarness::kFrameMs < thrown + 2000) h.frame();
  auto g = h.byName("grenade");
  ASSERT_TRUE(g);
  character().sprite->x = g->x;
  character().sprite->y = g->y;
  h.frame();
  EXPECT_TRUE(character().isDead);
  h.advance(3500);
  EXPECT_FALSE(h.byName("abilityShield"));
  EXPECT_FALSE(character().ID() == "character_ID");
}

TEST_F(AbilityFixture, EachShieldGivesTheTagBackOnlyAtItsOwnEnd) {
  enterQuiet(4, {{"i_s_r_n", 1.0}});
  controls().tapRebornAbility();
  h.advance(2000);
  press();  // the rebirth shield ends 3 s into this one
  h.advance(3100);
  ASSERT_FALSE(controls().rebornShield());
  h.frame();
  EXPECT_EQ(character().ID(), "") << "still under soldier 4's shield";
  h.advance(2000);
  EXPECT_EQ(character().ID(), "character_ID");

  // And the other way round: his own ends first, the rebirth shield holds.
  press();
  h.advance(100);
  // Starts 100 ms after his own shield. After 4920 ms more his own has run about 5020 ms and is
  // over, while the rebirth shield has some 80 ms left, which the last 200 ms use up.
  controls().doRebornAbilityAction("rebornAbility");
  h.advance(4920);
  EXPECT_EQ(character().ID(), "") << "the rebirth shield is still up";
  h.advance(200);
  EXPECT_EQ(character().ID(), "character_ID");
}

}  // namespace
