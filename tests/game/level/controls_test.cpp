#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/system/system.hpp"
#include "tests/game/level/level_fixture.hpp"

namespace {

using leveltest::LevelFixture;
using Phase = engine::Event::Phase;

// Puts the soldier somewhere the play area leaves him alone.
void place(game::Character& c, double x, double y) {
  c.sprite->x = x;
  c.sprite->y = y;
}

TEST_F(LevelFixture, PadWalksThreeUnitsAFrameAndLiftingStops) {
  enterLevel();
  auto& c = character();
  place(c, 400, 480);
  h.touch(Phase::Began, padX() - 90, padY(), 1);  // left zone
  EXPECT_EQ(controls().moveDirectionState, "left");
  EXPECT_EQ(c.sprite->sequence(), "soldier_1_sideWalk");
  // The side view is drawn facing right, so facing left is the same sequence mirrored.
  EXPECT_DOUBLE_EQ(c.sprite->xScale, -1);
  const auto steps = playsOn("playerFootSteps", 15);
  ASSERT_EQ(steps.size(), 1u);
  // -1 loops without end, so the footsteps sound until the walk itself stops channel 15.
  EXPECT_EQ(steps[0].loops, -1);

  const double x0 = c.x();
  // Ten frames at 3 units each: x falls by 30 and y must not drift.
  for (int i = 0; i < 10; ++i) h.frame();
  EXPECT_NEAR(c.x(), x0 - 30, 1e-6);
  EXPECT_NEAR(c.y(), 480, 1e-6);

  h.touch(Phase::Ended, padX() - 90, padY(), 1);
  EXPECT_EQ(c.sprite->sequence(), "soldier_1_sideIdle");
  EXPECT_FALSE(h.engine().audio().isChannelPlaying(15));
  // Read after the finger is lifted, so any step in the next frame would show.
  const double x1 = c.x();
  h.frame();
  EXPECT_DOUBLE_EQ(c.x(), x1);
}

TEST_F(LevelFixture, AvatarElevenWalksFasterAndFingersSlideBetweenZones) {
  enterLevel(1, {{"a_t_v_11_e", 1.0}});
  auto& c = character();
  place(c, 400, 480);
  h.touch(Phase::Began, padX(), padY() + 90, 1);  // down
  EXPECT_EQ(c.sprite->sequence(), "soldier_1_frontWalk");
  h.frame();
  // Avatar 11 walks a quarter faster: 3 * 1.25 = 3.75 units a frame, from 480 to 483.75.
  EXPECT_NEAR(c.y(), 483.75, 1e-6);
  h.touch(Phase::Moved, padX() + 90, padY(), 1);  // slides onto right: turns without stopping
  EXPECT_EQ(controls().moveDirectionState, "right");
  EXPECT_TRUE(controls().moving());
  h.frame();
  // One frame to the right from 400. The downward frame before left x alone, so only this step
  // counts.
  EXPECT_NEAR(c.x(), 403.75, 1e-6);
}

// A direction given to setMovement, with y growing downwards, and the look it must bring.
struct FacingCase {
  int dx, dy;
  const char* facing;
  const char* sequence;
  double xScale;
};

TEST_F(LevelFixture, SetMovementFacesByTheLargerAxisWithTiesSideways) {
  enterLevel();
  auto& c = character();
  const FacingCase cases[] = {
      {1, 0, "right", "soldier_1_sideWalk", 1}, {-1, 0, "left", "soldier_1_sideWalk", -1},
      {0, -1, "up", "soldier_1_backWalk", -1},  {0, 1, "down", "soldier_1_frontWalk", -1},
      {1, 1, "right", "soldier_1_sideWalk", 1}, {-1, -1, "left", "soldier_1_sideWalk", -1},
  };
  // The rows share one soldier and are not reset between, so their order matters: the -1 expected
  // for up and down is the value the left row before them leaves.
  for (const auto& k : cases) {
    controls().setMovement(k.dx, k.dy);
    EXPECT_EQ(controls().moveDirectionState, k.facing) << k.dx << "," << k.dy;
    EXPECT_EQ(c.sprite->sequence(), k.sequence);
    EXPECT_DOUBLE_EQ(c.sprite->xScale, k.xScale);
  }
  // (1, 1) moves right and down at once.
  controls().setMovement(0, 0);
  place(c, 400, 450);
  controls().setMovement(1, 1);
  h.frame();
  // A diagonal gets the full 3 units on each axis; the speed is not shared out between them.
  EXPECT_NEAR(c.x(), 403, 1e-6);
  EXPECT_NEAR(c.y(), 453, 1e-6);
}

TEST_F(LevelFixture, StoppingWhileStandingChangesNothing) {
  enterLevel();
  auto& c = character();
  controls().setMovement(0, 0);
  // A soldier who has fired stands still in his shooting pose. A second stop must not switch him
  // to idle, so this sequence has to survive the call below.
  c.sprite->setSequence("soldier_1_sideShoot");
  controls().setMovement(0, 0);
  EXPECT_EQ(c.sprite->sequence(), "soldier_1_sideShoot");
}

TEST_F(LevelFixture, KeysMoveTheSoldierInTheSimulator) {
  enterLevel();
  auto& c = character();
  place(c, 400, 480);
  auto& sys = h.engine().system();
  ASSERT_TRUE(sys.isSimulator());
  struct Key {
    const char* key;
    double dx, dy;
  };
  // Each key is released before the next is pressed, and the start is read anew each time, so
  // every row measures one key's step alone.
  for (const Key k : {Key{"d", 3, 0}, Key{"a", -3, 0}, Key{"w", 0, -3}, Key{"s", 0, 3}}) {
    const double x = c.x(), y = c.y();
    sys.dispatchKey(k.key, true);
    h.frame();
    EXPECT_NEAR(c.x() - x, k.dx, 1e-6) << k.key;
    EXPECT_NEAR(c.y() - y, k.dy, 1e-6) << k.key;
    sys.dispatchKey(k.key, false);
    // A released key must clear its axis and silence the footsteps, or he would walk on into the
    // next row.
    EXPECT_EQ(controls().dx(), 0);
    EXPECT_EQ(controls().dy(), 0);
    EXPECT_FALSE(h.engine().audio().isChannelPlaying(15));
  }
}

TEST_F(LevelFixture, NoWalkingOnceTheLevelIsFinished) {
  enterLevel();
  auto& c = character();
  place(c, 400, 480);
  // The flag goes straight into the store, as if the level had just ended; the controls learn of
  // it only when they next run.
  h.store().update("g_i_f", 1.0);
  h.frame();  // the step sees the flag and leaves
  h.touch(Phase::Began, padX() + 90, padY(), 1);
  const double x = c.x();
  for (int i = 0; i < 5; ++i) h.frame();
  EXPECT_DOUBLE_EQ(c.x(), x);
  // The key listener leaves at its next key.
  const auto listeners = h.engine().system().keyListenerCount();
  // The listener finds the level finished when this key arrives and removes itself, so the count
  // falls by one.
  h.engine().system().dispatchKey("d", true);
  EXPECT_EQ(h.engine().system().keyListenerCount(), listeners - 1);
}

TEST_F(LevelFixture, WalkingStaysInTheLowerPlayArea) {
  enterLevel();
  auto& c = character();
  if (!level().clampListener) GTEST_SKIP() << "the clamp comes with robot death";
  const double w = c.sprite->width, hgt = c.sprite->height;
  // Up against the fence: the clamp and the fence wall hold him below it.
  controls().setMovement(0, -1);
  // Up to 360 units of walking, which is meant to press him against the fence.
  for (int i = 0; i < 120; ++i) h.frame();
  // Only a lower limit, as the fence wall may stop him further down than the clamp would. The
  // upper limit on the next line shows that he really did walk up to it.
  EXPECT_GE(c.y(), pos().CY + 0.3 * hgt - 1e-6);
  EXPECT_LT(c.y(), pos().CY + 100);
  // Down and right into the corner of the screen.
  controls().setMovement(1, 1);
  // 400 frames give up to 1200 units on each axis, enough to reach the corner. There the clamp
  // alone decides, so the position is exact: three tenths of his size in from each edge.
  for (int i = 0; i < 400; ++i) h.frame();
  EXPECT_NEAR(c.x(), pos().R - 0.3 * w, 1e-6);
  EXPECT_NEAR(c.y(), pos().B - 0.3 * hgt, 1e-6);
  // And left.
  controls().setMovement(-1, 0);
  for (int i = 0; i < 400; ++i) h.frame();
  EXPECT_NEAR(c.x(), pos().L + 0.3 * w, 1e-6);
}

// One shot: the way he faces and walks, then the bullet's velocity (vx, vy), its offset from the
// soldier (ox, oy) and its rotation, the bullets held before the press, and his sequence
// afterwards.
struct FireCase {
  const char* facing;
  int dx, dy;
  double vx, vy, ox, oy;
  double rotation;  // 0: unchanged
  int bulletsBefore;
  const char* sequence;
};

TEST_F(LevelFixture, FireAimsTheNewBulletByFacing) {
  const FireCase cases[] = {
      {"up", 0, -1, 0, -1600, 0, -35, 0, 5, "soldier_1_backShoot"},
      {"down", 0, 1, 0, 1600, 0, 35, 0, 5, "soldier_1_frontShoot"},
      {"right", 1, 0, 1600, 0, 35, 0, 90, 5, "soldier_1_sideShoot"},
      {"left", -1, 0, -1600, 0, -35, 0, -90, 5, "soldier_1_sideShoot"},
      // The press that leaves one bullet still fires sideways, with the idle look.
      {"right", 1, 0, 1600, 0, 35, 0, 90, 2, "soldier_1_sideIdle"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.facing + std::to_string(k.bulletsBefore));
    // Each row enters and leaves its own level, so no bullet, facing or held finger carries over.
    enterLevel();
    auto& mag = useFakeMagazine(k.bulletsBefore);
    auto& c = character();
    place(c, 400, 480);
    controls().setMovement(k.dx, k.dy);
    // One frame of walking gives him a movement for the shot to stop, which the check of moving()
    // below relies on.
    h.frame();
    h.touch(Phase::Began, fireX(), fireY(), 2);
    ASSERT_EQ(mag.presses, 1);
    ASSERT_TRUE(mag.bullets);
    // No frame runs between the press and this check, so the bullet is still at its starting
    // offset from him.
    EXPECT_NEAR(mag.bullets->x, c.x() + k.ox, 1e-6);
    EXPECT_NEAR(mag.bullets->y, c.y() + k.oy, 1e-6);
    EXPECT_DOUBLE_EQ(mag.bullets->rotation, k.rotation);
    const auto v = h.engine().physics().getLinearVelocity(*mag.bullets);
    EXPECT_NEAR(v.x, k.vx, 1e-3);
    EXPECT_NEAR(v.y, k.vy, 1e-3);
    EXPECT_EQ(c.sprite->sequence(), k.sequence);
    EXPECT_FALSE(controls().moving());
    h.touch(Phase::Ended, fireX(), fireY(), 2);
    leaveLevel();
  }
}

TEST_F(LevelFixture, FireWithNothingToFireStillStopsAndShoots) {
  enterLevel();
  controls().setMovement(0, -1);
  // Stopping and taking the shooting pose must not depend on a magazine being there.
  h.touch(Phase::Began, fireX(), fireY(), 2);  // no magazine in the level
  EXPECT_EQ(character().sprite->sequence(), "soldier_1_backShoot");
  EXPECT_FALSE(controls().moving());

  auto& mag = useFakeMagazine(0);
  controls().setMovement(1, 0);
  // A finger that moves on the fire button counts as a press too. The magazine is empty, so the
  // press is counted but makes no bullet, and he takes the idle look.
  h.touch(Phase::Moved, fireX() + 5, fireY(), 2);
  EXPECT_EQ(mag.presses, 1);
  EXPECT_FALSE(mag.bullets);
  EXPECT_EQ(character().sprite->sequence(), "soldier_1_sideIdle");
}

TEST_F(LevelFixture, PadAndFireWorkWithTwoFingersAtOnce) {
  enterLevel();
  auto& mag = useFakeMagazine(10);
  auto& c = character();
  place(c, 400, 480);
  h.touch(Phase::Began, padX() + 90, padY(), 1);  // finger 1 walks right
  h.touch(Phase::Began, fireX(), fireY(), 2);     // finger 2 fires: he stops to shoot
  h.touch(Phase::Moved, fireX() + 3, fireY(), 2);
  // Both events of finger 2, the touch and the small move, fired once each.
  EXPECT_EQ(mag.presses, 2);
  // Firing stopped the walk although finger 1 never left the pad. Its next move on the pad is what
  // starts him again.
  h.touch(Phase::Moved, padX() + 95, padY(), 1);  // finger 1 still on the pad: walking again
  EXPECT_TRUE(controls().moving());
  const double x = c.x();
  h.frame();
  EXPECT_NEAR(c.x(), x + 3, 1e-6);
  // Touches are told apart by their id, so finger 2 ending on the fire button must not end the
  // walk that finger 1 holds.
  h.touch(Phase::Ended, fireX(), fireY(), 2);     // lifting the fire finger leaves the walk alone
  EXPECT_TRUE(controls().moving());
  h.touch(Phase::Ended, padX() + 95, padY(), 1);
  EXPECT_FALSE(controls().moving());
}

TEST_F(LevelFixture, RebirthShieldOnlyAfterARebirth) {
  enterLevel(1, {{"i_s_r_n", 0.0}});
  EXPECT_EQ(controls().rebornButton(), nullptr);
  leaveLevel();

  enterLevel(1, {{"i_s_r_n", 1.0}});
  auto* button = controls().rebornButton();
  ASSERT_NE(button, nullptr);
  EXPECT_DOUBLE_EQ(button->button()->x, pos().CW - 60);
  EXPECT_DOUBLE_EQ(button->button()->y, pos().CH - 250);
  auto& c = character();
  // One tap does everything at once: the button goes off, the countdown shows, the shield appears
  // and the soldier's ID is emptied. Router rules that look for "character_ID" then no longer fit
  // him.
  ASSERT_TRUE(h.tapObject(button->button()));
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(h.textOf("rebornCountdown"), "5");
  EXPECT_EQ(c.ID(), "");
  ASSERT_TRUE(controls().rebornShield());
  EXPECT_DOUBLE_EQ(controls().rebornShield()->alpha, 0.4);

  // Something gives the tag back in between: the shield empties it again.
  c.setID("character_ID");
  h.frame();
  EXPECT_EQ(c.ID(), "");

  h.advance(1000);
  // After the first "5" the numbers carry a leading space, and the comparison is exact.
  EXPECT_EQ(h.textOf("rebornCountdown"), " 4");
  h.advance(3000);
  EXPECT_EQ(h.textOf("rebornCountdown"), " 1");
  EXPECT_EQ(c.ID(), "");
  // Five seconds are now up: the ID comes back, and the shield and its countdown go. The button
  // stays off, since its cooldown outlasts the shield.
  h.advance(1000);
  EXPECT_EQ(c.ID(), "character_ID");
  EXPECT_FALSE(controls().rebornShield());
  EXPECT_EQ(h.byName("rebornCountdown"), nullptr);
  EXPECT_FALSE(button->isEnabled());
  // The rest of the cooldown is 9 seconds more; the extra 50 ms keep the check clear of the exact
  // moment it ends.
  h.advance(9000 + 50);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_DOUBLE_EQ(button->button()->alpha, 1);
}

// Stacked 60 apart the two 64-high buttons overlapped: one press could land
// on the wrong one, and they read as one control.
TEST_F(LevelFixture, TheShieldStandsApartAboveTheAbilityButton) {
  enterLevel(2, {{"i_s_r_n", 1.0}});
  ASSERT_TRUE(controls().rebornButton() && soldier().abilityButton());
  const engine::Bounds shield = controls().rebornButton()->button()->contentBounds();
  const engine::Bounds ability = soldier().abilityButton()->button()->contentBounds();
  // y grows downwards, so the gap runs from the bottom of the shield button to the top of the
  // ability button. It turns negative if they overlap.
  EXPECT_GE(ability.yMin - shield.yMax, game::CooldownButton::kGap);
  // Equal left edges keep the two buttons in one column.
  EXPECT_DOUBLE_EQ(shield.xMin, ability.xMin);
}

TEST_F(LevelFixture, ShieldDoesNotGiveTheTagBackToADeadSoldier) {
  enterLevel(1, {{"i_s_r_n", 1.0}});
  // Calls the tap handler directly, as this test is about how the shield ends and not about
  // reaching the button.
  controls().tapRebornAbility();
  h.advance(1000);
  character().isDead = true;  // a robot step found the level over
  // With the second before it this makes 5100 ms, past the shield's end at 5000. The ID must still
  // be empty, because giving it back would let the router match a dead soldier again.
  h.advance(4100);
  EXPECT_EQ(character().ID(), "");
}

}  // namespace
