// The chase-and-attack steps: the maths of a move, every band of kinds 1 to 4,
// holds and the freeze at the end of a level.
#include <gtest/gtest.h>

#include <cmath>

#include "game/content/robots/robot_kind_module.hpp"
#include "game/rounding.hpp"
#include "tests/game/robots/robot_fixture.hpp"
#include "tests/game/robots/stepper.hpp"

namespace {

using robots_test::RobotLevel;
using robots_test::Stepper;

constexpr double kFrame = RobotLevel::kFrame;

TEST(StepMaths, MoveTowardTheSoldierWithForcedDraws) {
  struct Case {
    engine::Vec2 robot, soldier;
    int turn, percent;
    double speed;
    int angle;
    double length;
    engine::Vec2 target;
    double timeMs;
  };
  const Case cases[] = {
      // Straight right, a fifth of 300 at speed 60: one second.
      {{100, 400}, {400, 400}, 0, 20, 60, 90, 60, {160, 400}, 1000},
      // A degree of turn bends it down by 60 sin 1 = 1.05.
      {{100, 400}, {400, 400}, 1, 20, 60, 91, 60, {160, 401}, 1000},
      {{100, 400}, {400, 400}, -1, 20, 60, 89, 60, {160, 399}, 1000},
      // Left: 270 degrees.
      {{400, 300}, {100, 300}, 0, 35, 100, 270, 105, {295, 300}, 1050},
      // Halves go upward: dy -2.5 -> -2, robot y 100.5 -> 101.
      {{0, 100.5}, {0, 90.5}, 0, 25, 40, 0, 2.5, {0, 99}, 62.5},
      // The direction is rounded up: a hair right of up is 1 degree.
      {{0, 1000}, {1, 0}, 0, 15, 80, 1, 150.00007, {3, 850}, 1875.0009},
      // Standing on the soldier: nothing to go, no time.
      {{200, 200}, {200, 200}, 1, 35, 60, 1, 0, {200, 200}, 0},
  };
  for (const auto& c : cases) {
    const auto m = game::planStepMove(c.robot, c.soldier, c.turn, c.percent, c.speed, 1000);
    EXPECT_EQ(m.angle, c.angle);
    EXPECT_NEAR(m.length, c.length, 1e-3);
    EXPECT_EQ(m.target.x, c.target.x) << c.robot.x << "," << c.robot.y;
    EXPECT_EQ(m.target.y, c.target.y) << c.robot.x << "," << c.robot.y;
    EXPECT_NEAR(m.timeMs, c.timeMs, 1e-2);
  }
  // The slower time constant takes 1.4 times as long.
  EXPECT_NEAR(game::planStepMove({0, 0}, {100, 0}, 0, 20, 100, 1400).timeMs, 280, 1e-9);
  EXPECT_EQ(game::roundHalfUp(-2.5), -2);
  EXPECT_EQ(game::roundHalfUp(2.5), 3);
}

TEST(RobotSteps, TheMoveFollowsTheDrawsAndFacesTheSoldier) {
  Stepper f;
  f.make(1);
  const auto planned = f.step(50, -1);
  EXPECT_EQ(f.robot->sprite->xScale, -1);
  EXPECT_EQ(f.robot->sprite->sequence(), "robot_1_sideRun");
  EXPECT_TRUE(f.robot->sprite->isPlaying());
  EXPECT_EQ(f.played("robotSteps").size(), 1u);
  f.run(planned.timeMs);
  EXPECT_NEAR(f.robot->sprite->x, planned.target.x, 1e-3);
  EXPECT_NEAR(f.robot->sprite->y, planned.target.y, 1e-3);
  // The health bar follows, 10 left of the robot and 50 above.
  EXPECT_NEAR(f.robot->healthBar->x, f.robot->sprite->x - 10, 2);
  EXPECT_NEAR(f.robot->healthBar->y, f.robot->sprite->y - 50, 2);
  EXPECT_NEAR(f.robot->healthBarBG->x, f.robot->sprite->x - 10, 2);
}

// One row per band (and per edge) of kinds 1 to 4: what the step plays and
// makes, and when the next step comes.
struct BandCase {
  int kind;
  double L;
  int side;
  const char* sequence;       // "" when the moving sequence (or none) stands
  const char* atOnce;         // a sound played at once besides the step sound, "" none
  const char* attackSound;    // the attack's sound, "" none
  std::vector<double> attackAt;  // ms after the step
  double nextStepMs;          // < 0: the move's own time
  bool taunt = false;
};

TEST(RobotSteps, EveryBandOfKindsOneToFour) {
  const BandCase cases[] = {
      // kind 1
      {1, 5, 1, "", "robot1SaysExterminate", "", {}, 500},
      {1, 12, 1, "robot_1_Attack", "", "robotHitsPlayer", {400}, 1000},
      {1, 10, 1, "", "", "", {}, -1},   // band edges lie outside
      {1, 15, 1, "", "", "", {}, -1},
      {1, 12, 0, "", "", "", {}, -1},   // no side: it simply moves
      // kind 2
      {2, 12, 1, "robot_1_sideShoot", "robot2SaysFire", "robot2Shot", {300}, 1600},
      {2, 40, -1, "robot_1_sideShoot", "", "robot2Shot", {300}, 1600},
      {2, 100, 1, "robot_1_sideRunFire", "", "robot2Shot", {300}, -1},
      {2, 210, 1, "", "", "", {}, -1},
      // kind 3
      {3, 12, 1, "", "robot3SaysActivate", "", {}, 500},
      {3, 40, 1, "robot_1_sideShoot", "", "robot3Shot", {200}, 1000},
      {3, 100, -1, "robot_1_sideRunFire", "", "robot3Shot", {240}, -1},
      {3, 15, 1, "", "", "", {}, -1},
      // kind 4: facing right two strikes in flight, one standing; left the other way
      {4, 150, 1, "robot_1_sideIdle", "", "", {}, 1500, true},
      {4, 20, 1, "robot_1_sideFlightAttack", "", "robot4Melee", {500, 1500}, 1200},
      {4, 20, -1, "robot_1_sideFlightAttack", "", "robot4Melee", {500}, 1200},
      {4, 10, -1, "robot_1_sideAttack", "", "robot4Melee", {500, 1500}, 3000},
      {4, 10, 1, "robot_1_sideAttack", "", "robot4Melee", {500}, 3000},
      {4, 3, 1, "", "", "", {}, -1},
      {4, 20, 0, "", "", "", {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " L " + std::to_string(c.L) + " side " + std::to_string(c.side));
    Stepper f;
    f.make(c.kind);
    const auto move = f.step(c.L, c.side);
    const auto& b = *f.behaviour;
    if (*c.sequence) {
      EXPECT_EQ(f.robot->sprite->sequence(), c.sequence);
    } else if (c.side != 0) {
      EXPECT_EQ(f.robot->sprite->sequence(), b.moving);
    }
    if (c.side != 0) {
      EXPECT_EQ(f.robot->sprite->xScale, c.side);
    }
    if (*c.atOnce) {
      EXPECT_EQ(f.played(c.atOnce), std::vector<double>{f.t0});
    }
    for (const char* s : {"robot1SaysExterminate", "robot2SaysFire", "robot3SaysActivate"}) {
      if (std::string(s) != c.atOnce) {
        EXPECT_TRUE(f.played(s).empty()) << s;
      }
    }
    EXPECT_EQ(f.named("alienText").size(), c.taunt ? 1u : 0u);

    const double next = f.nextStepAfter();
    const double expectNext = c.nextStepMs < 0 ? move.timeMs : c.nextStepMs;
    EXPECT_NEAR(next, expectNext, kFrame + 1);
    f.run(std::max(0.0, 1600 - (f.now() - f.t0)));
    if (*c.attackSound) {
      const auto at = f.played(c.attackSound);
      ASSERT_EQ(at.size(), c.attackAt.size());
      for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] - f.t0, c.attackAt[i], kFrame + 1);
    }
    for (const char* s : {"robotHitsPlayer", "robot2Shot", "robot3Shot", "robot4Melee"}) {
      if (std::string(s) != c.attackSound) {
        EXPECT_TRUE(f.played(s).empty()) << s;
      }
    }
  }
}

TEST(RobotSteps, KindOneStrikeMakesTwoHitBoxesBesideTheRobotForAMoment) {
  Stepper f;
  f.make(1, 300, 450);
  f.step(12, 1);
  f.run(405);
  auto boxes = f.named("Robot_1_MeleeLike");
  ASSERT_EQ(boxes.size(), 2u);
  std::vector<double> xs{boxes[0]->x, boxes[1]->x};
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], 250, 2);
  EXPECT_NEAR(xs[1], 350, 2);
  for (const auto& b : boxes) {
    EXPECT_FALSE(b->isVisible);
    EXPECT_EQ(b->getString("myName"), "Robot_1_MeleeLike");
    EXPECT_EQ(b->getNumber("damage"), 20);
    EXPECT_TRUE(f.eng->physics().hasBody(*b));
  }
  f.run(100 + kFrame);
  EXPECT_TRUE(f.named("Robot_1_MeleeLike").empty());
}

TEST(RobotSteps, KindTwoShotStartsBesideTheRobotInItsFacingAndFlies) {
  Stepper f;
  f.make(2, 300, 450);
  f.step(40, 1);  // stands and shoots right
  f.run(305);
  auto shots = f.named("Robot_2_Bullet");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(shots[0]->x, 320, 8);
  EXPECT_NEAR(shots[0]->y, 430, 1);
  EXPECT_EQ(shots[0]->getNumber("damage"), 40);
  EXPECT_NEAR(f.eng->physics().getLinearVelocity(*shots[0]).x, 400, 1e-3);
  // Missed shots go once they have left the play area.
  f.run(3000);
  EXPECT_TRUE(f.named("Robot_2_Bullet").empty());
}

TEST(RobotSteps, HoldsWaitWithoutSoundOrTurning) {
  Stepper f;
  f.make(2, 300, 450);
  f.robot->sprite->xScale = -1;
  f.soldier.sprite->x = 320;  // 20 to the right: inside the hold of 30
  f.soldier.sprite->y = 450;
  f.t0 = f.now();
  f.level->steps->robotBehaviourStep(*f.robot);
  EXPECT_EQ(f.robot->sprite->xScale, -1);
  EXPECT_TRUE(f.eng->audio().calls().empty());
  f.run(1000 - 2 * kFrame);
  EXPECT_EQ(f.robot->sprite->x, 300);
  // After the hold it steps again: still inside, it holds on, silently.
  f.run(1500);
  EXPECT_EQ(f.robot->sprite->x, 300);
  EXPECT_TRUE(f.played("robotSteps").empty());
  // Once the soldier is away, the next step after the hold moves the robot.
  f.soldier.sprite->x = 600;
  f.run(1000 + kFrame);
  EXPECT_FALSE(f.played("robotSteps").empty());
}

TEST(RobotSteps, OnTheSoldierKindFourStepsEveryFrameAndKindOneWaits) {
  {
    Stepper f;
    f.make(4, 300, 450);
    f.soldier.sprite->x = 300;
    f.soldier.sprite->y = 450;
    f.level->steps->robotBehaviourStep(*f.robot);
    f.run(10 * kFrame);
    EXPECT_EQ(f.robot->sprite->x, 300);
    EXPECT_TRUE(f.eng->audio().calls().empty());
    // The empty moves kept the chain going: the soldier leaves and the very
    // next frame's step follows him.
    f.soldier.sprite->x = 700;
    f.run(kFrame + 1);
    EXPECT_EQ(f.playedCount("robot4Fly"), 1);
  }
  {
    Stepper f;
    f.make(1, 300, 450);
    f.soldier.sprite->x = 300;
    f.soldier.sprite->y = 450;
    f.t0 = f.now();
    f.level->steps->robotBehaviourStep(*f.robot);
    EXPECT_EQ(f.played("robot1SaysExterminate"), std::vector<double>{f.t0});
    f.soldier.sprite->x = 700;
    EXPECT_NEAR(f.nextStepAfter(), 500, kFrame + 1);
  }
}

TEST(RobotSteps, FreezeOnceTheLevelIsFinished) {
  Stepper f;
  f.make(4, 300, 450);
  const auto move = f.step(20, 1);  // strikes at 500 and 1500; its wait ends at 1200
  f.store().update("g_i_f", 1);
  f.run(1200 + 2 * kFrame);
  // The step after the wait froze it: paused, no move, the soldier marked dead.
  EXPECT_FALSE(f.robot->sprite->isPlaying());
  EXPECT_TRUE(f.soldier.isDead);
  const double x = f.robot->sprite->x, y = f.robot->sprite->y;
  f.run(3000);
  EXPECT_EQ(f.robot->sprite->x, x);
  EXPECT_EQ(f.robot->sprite->y, y);
  EXPECT_EQ(f.played("robot4Fly").size(), 1u);  // only the frozen step's own
  // The strike already scheduled still came.
  EXPECT_EQ(f.played("robot4Melee").size(), 2u);
  EXPECT_GT(move.timeMs, 0);

  // A spawn while the soldier counts as dead shows nothing and makes nothing.
  const auto robots = f.level->robots.size();
  const auto pillars = f.named("robotPillar").size();
  f.level->steps->spawnRobotFromPillar(1);
  f.run(2500);
  EXPECT_EQ(f.named("robotPillar").size(), pillars);
  EXPECT_EQ(f.level->robots.size(), robots);
}

TEST(RobotSteps, ADelayedCallOfARemovedRobotIsNotMade) {
  Stepper f;
  f.make(1, 300, 450);
  f.step(12, 1);
  f.robot->sprite->removeSelf();
  f.run(600);
  EXPECT_TRUE(f.played("robotHitsPlayer").empty());
  EXPECT_TRUE(f.named("Robot_1_MeleeLike").empty());
}

}  // namespace
