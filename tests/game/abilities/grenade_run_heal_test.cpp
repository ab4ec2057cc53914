/*
 * Plays out the abilities of soldiers 1, 2 and 3: a double grenade throw, a five second run and a
 * heal. A story enters a quiet level, sets facing by pushing and releasing the pad where it
 * matters, triggers the ability, then steps time to just before or just after a deadline. Results
 * are read from sprite positions, health, the countdown text and the recorded sound calls. Sounds
 * pile up in that record, so a count covers everything since entry unless the record was cleared.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "tests/game/abilities/ability_fixture.hpp"

namespace {

using abilitytest::AbilityFixture;

TEST_F(AbilityFixture, SoldierOneEarnsHisAbilityByWinningTheSecondStoryLevel) {
  enterQuiet(1, {{"m_p_l", 2.0}});
  EXPECT_EQ(soldier().abilityButton(), nullptr);
  EXPECT_FALSE(h.byName("ability"));
  leaveLevel();

  // Progress 3 means level 2 has been won. The level is entered afresh so that the button is built
  // from the new value.
  enterQuiet(1, {{"m_p_l", 3.0}});
  auto* ability = soldier().abilityButton();
  ASSERT_NE(ability, nullptr);
  ASSERT_TRUE(h.tapObject(ability->button()));
  EXPECT_EQ(count("grenade"), 2u);
  // The ability throws grenades too, yet it must not use up the grenade button.
  EXPECT_TRUE(soldier().bombButton()->isEnabled());
  EXPECT_EQ(playsOf("grenadeThrow"), 2u);
  // Each throw rolls twice once its throw sound has ended.
  h.advance(1900);
  const auto rolls = h.plays(file("grenadeRolling"));
  ASSERT_EQ(rolls.size(), 2u);
  // Loops count the repeats after the first play, so 1 means two rolls.
  for (const auto& r : rolls) EXPECT_EQ(r.loops, 1);
}

TEST_F(AbilityFixture, BothGrenadesHurtHimOnTheirOwnAndWithoutAFlash) {
  enterQuiet(1, {{"m_p_l", 3.0}});
  controls().setMovement(0, 1);
  controls().setMovement(0, 0);  // facing down: both land 60 below him
  // Time runs until one more frame would reach 2000 ms, so he can be put 60 above the landing
  // point in the last moment before the blast.
  const double thrown = h.now();
  press();
  while (h.now() + testsupport::GameHarness::kFrameMs < thrown + 2000) h.frame();
  auto g = h.byName("grenade");
  ASSERT_TRUE(g);
  character().sprite->x = g->x;
  character().sprite->y = g->y - 60;
  h.frame();
  // 30 % and 40 % of 80 from the first; the second's first ring takes the rest.
  EXPECT_EQ(count("grenade"), 0u);
  // The first grenade takes 24 and 32 of his 80, leaving 24, which is exactly the second one's 30
  // %. That makes three hits and three cries.
  EXPECT_DOUBLE_EQ(health(), 0);
  EXPECT_TRUE(character().isDead);
  EXPECT_EQ(playsOn("malePain", 18).size(), 3u);
  EXPECT_DOUBLE_EQ(character().sprite->alpha, 1);
}

TEST_F(AbilityFixture, TheGrenadeButtonStillFlashesHim) {
  enterQuiet(2);
  soldier().throwGrenade(400, 400);
  // Stops 10 ms short of the two seconds, so he is moved onto the grenade before it blows and
  // looked at while the flash still shows.
  h.advance(1990);
  character().sprite->x = 400 + 100;  // facing right: the grenade ends at x 500
  character().sprite->y = 400;
  h.advance(30);
  EXPECT_DOUBLE_EQ(character().sprite->alpha, 0.5);
  EXPECT_EQ(h.plays(file("grenadeRolling")).at(0).loops, 0);
}

TEST_F(AbilityFixture, MadColtRunsFiveSecondsInHisFacingWithExtraStepsOnTheTicks) {
  enterQuiet(2);
  // Room for the whole run: no clamp, and no fence wall to push him.
  h.engine().afterPhysics().remove(level().clampListener);
  // With the body inactive nothing but the run moves him, which the exact distance below depends
  // on.
  h.engine().physics().setActive(*character().sprite, false);
  controls().setMovement(0, -1);
  controls().setMovement(0, 0);  // released, facing up
  const double y0 = character().y();
  const double x0 = character().x();
  press();
  EXPECT_EQ(h.textOf("abilityCountdown"), "5");
  EXPECT_TRUE(h.engine().audio().isChannelPlaying(16));
  int frames = 0;
  std::vector<std::string> shown{h.textOf("abilityCountdown")};
  const double start = h.now();
  // Ends 10 ms before the run does, so the loop sees four ticks and counts only running frames.
  while (h.now() < start + 4990) {
    h.frame();
    ++frames;
    const std::string t = h.textOf("abilityCountdown");
    if (!t.empty() && t != shown.back()) shown.push_back(t);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", " 4", " 3", " 2", " 1"}));
  // He covers 3 a frame plus one extra step of 3 on each of the four ticks; 300 frames would make
  // 900 + 12 = 912.
  EXPECT_NEAR(character().y(), y0 - 3.0 * frames - 4 * 3.0, 1e-6);
  EXPECT_DOUBLE_EQ(character().x(), x0);
  // The side walk is shown even though he runs upwards.
  EXPECT_EQ(character().sprite->sequence(), "soldier_1_sideWalk");
  h.advance(20);
  const double ended = character().y();
  EXPECT_FALSE(h.byName("abilityCountdown"));
  EXPECT_FALSE(h.engine().audio().isChannelPlaying(16));
  h.advance(500);
  EXPECT_DOUBLE_EQ(character().y(), ended);
}

TEST_F(AbilityFixture, MadColtCoversSixPixelsAFrameWithThePadHeldAvatarOrNot) {
  for (double avatar : {0.0, 1.0}) {
    SCOPED_TRACE(avatar);
    enterQuiet(2, {{"a_t_v_11_e", avatar}});
    controls().setMovement(1, 0);
    press();
    // The first frame lets the run and the pad take hold; the next one is measured. The run gives
    // 3 of the 6, the pad the rest.
    h.frame();
    const double x = character().x();
    h.frame();
    EXPECT_NEAR(character().x() - x, 6, 1e-3);
    // The walking steps fall silent under the running ones.
    EXPECT_FALSE(h.engine().audio().isChannelPlaying(15));
    leaveLevel();
  }
}

TEST_F(AbilityFixture, MadColtsRunEndsAtOnceWhenHeDiesOrTheLevelEnds) {
  for (bool dies : {true, false}) {
    SCOPED_TRACE(dies);
    enterQuiet(2);
    press();
    h.advance(1500);
    // updateHealth takes the amount to subtract, so 1000 is certain death.
    if (dies) soldier().updateHealth(1000);
    else h.store().update("g_i_f", 1.0);
    h.frame();
    const double x = character().x();
    EXPECT_FALSE(h.byName("abilityCountdown"));
    EXPECT_FALSE(h.engine().audio().isChannelPlaying(16));
    // Only 3.5 s have passed since the press, so standing still here means the run was cut short
    // and did not simply expire.
    h.advance(2000);
    EXPECT_DOUBLE_EQ(character().x(), x);
    leaveLevel();
  }
}

struct HealCase {
  double maximum, before, after;
  bool dead;
  bool alarmStops;
};

TEST_F(AbilityFixture, AmeliaHealsAQuarterOrUpToHerMaximum) {
  const HealCase cases[] = {
      {106, 40, 67, false, true},     // 66 missing: 66.5 rounds up
      {106, 90, 106, false, false},   // less than a quarter missing
      {106, 106, 106, false, false},  // full
      {106, 15, 42, false, true},     // red to yellow
      {100, 0, 0, true, false},       // after her death nothing changes
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.before);
    enterQuiet(3, {{"s_3_h", k.maximum}});
    soldier().updateHealth(k.maximum - k.before);
    ASSERT_EQ(character().isDead, k.dead);
    // Drops the sounds of the injury, so that any stop found below came from the heal.
    h.engine().audio().clearCalls();
    press();
    // Sound and crosses come even at full health or after death; only the health change depends on
    // his state.
    EXPECT_EQ(playsOf("abilityHealing"), 1u);
    EXPECT_EQ(count("healingEffect"), 8u);
    // A quarter of 106 is 26.5: 15 becomes 41.5 and rounds to 42, while 90 would pass the maximum
    // and ends at 106.
    EXPECT_DOUBLE_EQ(health(), k.after);
    if (!k.dead) {
      EXPECT_EQ(h.textOf("healthText"), std::to_string(static_cast<int>(k.after)));
      EXPECT_NEAR(soldier().healthBar()->width, 200 * k.after / k.maximum, 1e-9);
    }
    bool stopped = false;
    // Channel 20 carries the alarm. The rows starting at 40 and 15 expect it to be stopped, the
    // others do not.
    for (const auto& c : h.soundCalls()) stopped |= c.op == "stop" && c.channel == 20;
    EXPECT_EQ(stopped, k.alarmStops);
    h.advance(1200);
    EXPECT_EQ(count("healingEffect"), 0u);
    leaveLevel();
  }
}

TEST_F(AbilityFixture, HealingCrossesRiseFromAroundHer) {
  enterQuiet(3);
  const double x = character().x(), y = character().y();
  press();
  const auto crosses = h.allNamed("healingEffect");
  ASSERT_EQ(crosses.size(), 8u);
  // Checked before any frame passes, since the crosses rise from here. They start up to 50 to
  // either side and 30 above or below a point 10 over her centre.
  for (const auto& c : crosses) {
    EXPECT_LE(std::abs(c->x - x), 50);
    EXPECT_GE(c->y, y - 10 - 30);
    EXPECT_LE(c->y, y - 10 + 30);
    EXPECT_DOUBLE_EQ(c->width, 30);
  }
  h.advance(1100);
  for (const auto& c : crosses) EXPECT_TRUE(c->isRemoved());
}

}  // namespace
