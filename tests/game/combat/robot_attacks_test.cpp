// Robot kinds 5 to 13 on a real level: what their attacks make, where, for
// how long, and what the soldier loses through the collision router.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/physics.hpp"
#include "game/content/robots/robot_1.hpp"
#include "game/content/robots/robot_4.hpp"
#include "game/content/robots/robot_5.hpp"
#include "game/content/robots/robot_6.hpp"
#include "game/content/robots/robot_7.hpp"
#include "game/content/robots/robot_8.hpp"
#include "game/content/robots/robot_9.hpp"
#include "game/content/robots/robot_10.hpp"
#include "game/content/robots/robot_11.hpp"
#include "game/content/robots/robot_12.hpp"
#include "game/content/robots/robot_13.hpp"
#include "game/soldiers/game_buttons.hpp"
#include "game/soldiers/character.hpp"
#include "game/soldiers/soldier.hpp"
#include "tests/game/combat/battle.hpp"

namespace {

// Fires the attacks of robot kinds directly on a running level and checks what they spawn, where
// it flies, when it goes and what the soldier loses. Each test builds its own fixture, whose
// constructor gives the soldier a huge health and stands him at (sx, sy). A test then makes a
// robot, calls an attack method on its kind, and steps game time with run(), so that physics
// contacts reach the collision router. Health read before the attack is compared with health after
// it. Run lengths add up within a test, so changing one shifts the later checks.
struct Attacks : combat::Battle {
  double sx = 0, sy = 0;

  // A quiet level with a soldier who cannot die, standing at (sx, sy).
  Attacks() {
    set("s_1_h", 100000);
    enterLevel();
    const auto& p = game->position();
    sx = p.CX;
    sy = p.CY + 150;
    place(sx, sy);
  }
  // Moves the sprite in one jump, with no walk between the two points. Tests use it to take him
  // out of an attack's way, and to end one contact so that the next can begin.
  void place(double x, double y) {
    level().character->sprite->x = x;
    level().character->sprite->y = y;
  }
  // K and k must belong together, such as Robot7 with 7: a pointer cast to the wrong class gives
  // null, and the result is dereferenced here at once.
  template <class K>
  K& kind(int k) {
    return *dynamic_cast<K*>(level().pieces.robotKind(k));
  }
  // A robot of kind k made by its module and stood at (x, y).
  game::RobotPtr robot(int k, double x, double y) {
    auto r = level().pieces.robotKind(k)->create(*level().back, *level().character);
    r->sprite->x = x;
    r->sprite->y = y;
    // Order of creation matters to the callers: several attacks take their start point or facing
    // from the newest robot of the kind, which is the one this helper made last.
    level().robots.push_back(r);
    return r;
  }
  const game::Position& pos() { return game->position(); }
  double health() { return level().soldier->healthBar()->getNumber("health"); }
  // Positive when he was hurt. Take before ahead of the attack; with one before and several
  // attacks the losses add up, as in the shuriken test, 60 and then 120.
  double lost(double before) { return before - health(); }
  std::vector<engine::ObjectPtr> named(const std::string& n) { return combat::allNamed(*level().back, n); }
  // Counts from the start of the fixture, not from the last call, so a test with two attacks
  // expects the sum of both.
  int played(const std::string& field) { return static_cast<int>(harness.plays(game::sfxGameFile(field)).size()); }
  double vx(const engine::ObjectPtr& o) { return physics().getLinearVelocity(*o).x; }
  double vy(const engine::ObjectPtr& o) { return physics().getLinearVelocity(*o).y; }
};

TEST(RobotAttacks, KindFiveShotStartsByTheNewestRobotAndHits) {
  Attacks f;
  auto& k5 = f.kind<game::Robot5>(5);
  auto older = f.robot(5, 100, 100);
  auto newer = f.robot(5, 200, 100);
  // Both conditions are needed for a start on the right: the firing sequence must be playing and
  // xScale must be 1. The shot then starts 9 to the right of the given x and 9 above the given y,
  // so sx - 300 becomes sx - 291 and sy + 9 becomes sy.
  newer->sprite->setSequence("robot_1_sideShot");
  newer->sprite->play();
  newer->sprite->xScale = 1;
  auto right = k5.robotShoot(f.sx - 300, f.sy + 9, 600);
  EXPECT_EQ(right->x, f.sx - 291);
  EXPECT_EQ(right->y, f.sy);
  EXPECT_NEAR(f.vx(right), 600, 1e-3);
  EXPECT_EQ(right->getNumber("damage"), 125);
  EXPECT_EQ(right->width, 56);
  EXPECT_EQ(right->height, 22);
  // Facing left, or not firing, the newest robot sends every shot from 9 left.
  newer->sprite->xScale = -1;
  // The older robot now faces right while the newer faces left. A start at 600 - 9 = 591 shows
  // that the older one's facing has no say.
  older->sprite->xScale = 1;
  EXPECT_EQ(k5.robotShoot(600, 100, -600)->x, 591);
  newer->sprite->setSequence("robot_1_sideIdle");
  newer->sprite->play();
  // The speed is positive here and the start is still on the left, so the side comes from the
  // robot and not from the direction of flight.
  EXPECT_EQ(k5.robotShoot(600, 100, 600)->x, 591);

  const double before = f.health();
  // At 600 a second the first shot covers its 291 in about 485 ms, so 600 ms is enough for it to
  // reach him. The two shots fired along y = 100 add nothing to the loss.
  f.run(600);
  EXPECT_EQ(f.lost(before), 125);
  EXPECT_TRUE(right->isRemoved());
  // One sound for each of the three shots above, whichever side it left from.
  EXPECT_EQ(f.played("robot5Shot"), 3);
}

TEST(RobotAttacks, KindFiveBallReachesTheMarkHalfFadedAndGoesAtTwoSeconds) {
  Attacks f;
  auto& k5 = f.kind<game::Robot5>(5);
  f.robot(5, 100, 100);
  f.place(f.sx + 200, f.sy);  // away from the mark
  auto ball = k5.robotShootRadioactive(f.sx - 300, f.sy, f.sx, f.sy - 200, -200);
  EXPECT_EQ(ball->x, f.sx - 309);
  EXPECT_EQ(f.played("robot5ShotRadioactive"), 1);
  f.run(1000);
  EXPECT_NEAR(ball->x, f.sx, 1e-6);
  EXPECT_NEAR(ball->y, f.sy - 200, 1e-6);
  EXPECT_NEAR(ball->alpha, 0.5, 0.01);
  EXPECT_NEAR(ball->rotation, 360, 1e-6);
  // Brings the total to 2020 ms. The 20 ms over the two seconds leave room for the step in which
  // the ball is removed.
  f.run(1000 + 20);
  EXPECT_TRUE(ball->isRemoved());

  // Thrown at him, it costs 125 and goes at once.
  const double before = f.health();
  // The mark is now his own spot, 100 below the start, so the ball meets him on its way and the
  // two-second life is not what ends it.
  auto hit = k5.robotShootRadioactive(f.sx + 200, f.sy - 100, f.sx + 200, f.sy, 200);
  f.run(1000);
  EXPECT_EQ(f.lost(before), 125);
  EXPECT_TRUE(hit->isRemoved());
}

TEST(RobotAttacks, KindSixBurstFliesSixWaysAndGoesAfterTwelveHundredMs) {
  Attacks f;
  auto& k6 = f.kind<game::Robot6>(6);
  f.robot(6, 100, 100);
  // From 400 below him: only the upward bullet meets him.
  const double before = f.health();
  // The upward bullet starts 60 above the centre, so 340 separate it from him. At 400 a second
  // that takes at most 850 ms, within the 1100 ms run below and before the burst's end at 1200.
  k6.robotShoot(f.sx, f.sy + 400);
  auto shots = f.named("Robot_6_Bullet");
  ASSERT_EQ(shots.size(), 6u);
  struct Way {
    double dx, dy, rotation, vx, vy;
  };
  // Offsets from the burst's centre, rotation and speed, in the order in which the bullets are
  // found by name. y grows downward, so a negative vy flies up. Diagonal bullets have 400 on both
  // axes and thus fly faster than the two vertical ones.
  const Way ways[] = {{0, -60, 90, 0, -400},   {50, -30, -35, 400, -400},  {50, 30, 35, 400, 400},
                      {0, 60, 90, 0, 400},     {-50, -30, 35, -400, -400}, {-50, 30, -35, -400, 400}};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(shots[i]->x, f.sx + ways[i].dx);
    EXPECT_EQ(shots[i]->y, f.sy + 400 + ways[i].dy);
    EXPECT_EQ(shots[i]->rotation, ways[i].rotation);
    EXPECT_NEAR(f.vx(shots[i]), ways[i].vx, 1e-3);
    EXPECT_NEAR(f.vy(shots[i]), ways[i].vy, 1e-3);
    EXPECT_EQ(shots[i]->getNumber("damage"), 150);
  }
  f.run(1100);
  EXPECT_EQ(f.lost(before), 150);
  EXPECT_TRUE(shots[0]->isRemoved());
  // Only the bullet that hit him is gone. The other five are still flying and must all end
  // together at 1200 ms.
  EXPECT_EQ(f.named("Robot_6_Bullet").size(), 5u);
  f.run(110);
  EXPECT_TRUE(f.named("Robot_6_Bullet").empty());
}

TEST(RobotAttacks, KindSixHandsGoOutAndComeBackThenVanish) {
  Attacks f;
  auto& k6 = f.kind<game::Robot6>(6);
  f.robot(6, 100, 100);
  // Moves him off the hands' path, so that both can finish the trip out and back without being
  // spent on him.
  f.place(f.sx + 300, f.sy + 100);
  k6.robotShootHands(100, 200, 400, 300, 200);
  auto hands = f.named("Robot_6_BulletHands");
  ASSERT_EQ(hands.size(), 2u);
  // The two hands lie on opposite sides of the given point: the first is shifted by -9 and the
  // second by +9. The shift is kept at the far end too, where 400 gives 391 and 300 gives 309.
  EXPECT_EQ(hands[0]->x, 91);
  EXPECT_EQ(hands[1]->y, 209);
  f.run(800);
  EXPECT_NEAR(hands[0]->x, 391, 1e-6);
  EXPECT_NEAR(hands[1]->y, 309, 1e-6);
  EXPECT_NEAR(hands[0]->rotation, 360, 1e-6);
  f.run(790);
  // 1590 of 1600 ms have passed. At constant speed the last 10 ms of an 800 ms return over 300 are
  // 3.75, hence the tolerance of 4.
  EXPECT_NEAR(hands[0]->x, 91, 4);
  f.run(20);
  EXPECT_TRUE(f.named("Robot_6_BulletHands").empty());

  // At him: each hand costs 75 once and is gone.
  const double before = f.health();
  k6.robotShootHands(f.sx, f.sy - 250, f.sx + 300, f.sy + 100, 200);
  f.run(1600);
  EXPECT_EQ(f.lost(before), 150);
  // Two throws were made in this test, so the sound belongs to a throw and not to a single hand.
  EXPECT_EQ(f.played("robot6ShotHands"), 2);
}

TEST(RobotAttacks, MeleeBlowsOfKindsSevenAndEight) {
  struct Case {
    int kind;
    int which;  // 0 the first blow, 1 the second
    const char* tag;
    double damage;
    // Where the hit-boxes lie around the blow's point, in the order they are made. The first entry
    // also serves to aim the second half of the test.
    std::vector<std::pair<double, double>> offsets;
    const char* sound;  // "" none
  };
  const Case cases[] = {
      {7, 0, "Robot_7_MeleeLike", 100, {{0, -60}, {50, -30}, {50, 30}, {0, 60}, {-50, -30}, {-50, 30}},
       "robot7MeleeAttack"},
      {7, 1, "Robot_7_MeleeLike", 100, {{50, 30}, {-50, 30}}, ""},
      {8, 0, "Robot_8_MeleeLike", 210, {{50, 30}, {-50, 30}}, "robot8AttackLeg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.which));
    Attacks f;
    f.robot(c.kind, 100, 100);
    // Keeps him clear of the blow at (300, 300), so the boxes end by their own time and not by
    // touching him.
    f.place(f.sx + 400, f.sy);
    const double x = 300, y = 300;
    if (c.kind == 7 && c.which == 0) f.kind<game::Robot7>(7).robotAttackMeleeLike(x, y);
    if (c.kind == 7 && c.which == 1) f.kind<game::Robot7>(7).robotSecondAttackMeleeLike(x, y);
    if (c.kind == 8) f.kind<game::Robot8>(8).robotHeadAttackMeleeLike(x, y);
    auto boxes = f.named(c.tag);
    ASSERT_EQ(boxes.size(), c.offsets.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i]->x, x + c.offsets[i].first);
      EXPECT_EQ(boxes[i]->y, y + c.offsets[i].second);
      EXPECT_FALSE(boxes[i]->isVisible);
      EXPECT_EQ(boxes[i]->getNumber("damage"), c.damage);
    }
    if (*c.sound) {
      EXPECT_EQ(f.played(c.sound), 1);
    } else {
      // The second blow of kind 7 makes boxes with the same tag as the first, so the check is that
      // it does not also play the first one's sound.
      EXPECT_EQ(f.played("robot7MeleeAttack"), 0);
    }
    f.run(110);
    EXPECT_TRUE(f.named(c.tag).empty());

    // Struck on him, one box costs its damage.
    f.place(f.sx, f.sy);
    const double before = f.health();
    // Shifts the blow so that its first box lands exactly on him. With an offset of (0, -60) the
    // blow is struck at (sx, sy + 60), and the box is at (sx, sy).
    const double bx = f.sx - c.offsets[0].first, by = f.sy - c.offsets[0].second;
    if (c.kind == 7 && c.which == 0) f.kind<game::Robot7>(7).robotAttackMeleeLike(bx, by);
    if (c.kind == 7 && c.which == 1) f.kind<game::Robot7>(7).robotSecondAttackMeleeLike(bx, by);
    if (c.kind == 8) f.kind<game::Robot8>(8).robotHeadAttackMeleeLike(bx, by);
    f.run(110);
    // Several boxes are made at once, yet the loss must equal the damage of one, not a multiple of
    // it.
    EXPECT_EQ(f.lost(before), c.damage);
  }
}

TEST(RobotAttacks, KindSevenShurikenSpinsOnTheMarkAndComesBack) {
  Attacks f;
  auto& k7 = f.kind<game::Robot7>(7);
  f.robot(7, 100, 100);
  f.place(f.sx + 300, f.sy);
  const double x = 200, y = 250, tx = 500, ty = 420;
  auto star = k7.robotThrowShuriken(x, y, tx, ty, 200);
  EXPECT_EQ(star->x, 191);
  EXPECT_EQ(star->filter.kind, engine::Filter::Kind::Contrast);
  EXPECT_EQ(star->filter.amount, 1.5);
  f.run(1000 + 20);
  // The flight out ends 9 short of the mark on both axes. While it spins there the star drifts the
  // last 9, so by 3020 ms it is exactly on the mark.
  EXPECT_NEAR(star->x, tx - 9, 1e-6);
  EXPECT_NEAR(star->y, ty - 9, 1e-6);
  f.run(2000);
  EXPECT_NEAR(star->x, tx, 1e-6);
  EXPECT_NEAR(star->y, ty, 1e-6);
  f.run(2950);  // the return starts at 6000 ms
  EXPECT_NEAR(star->x, tx, 1e-6);
  f.run(950);
  // 6920 ms have passed, so 80 ms of the return from 6000 to 7000 are left. Over a distance of 300
  // that is 24 at constant speed, inside the tolerance of 40.
  EXPECT_NEAR(star->x, x, 40);
  f.run(110);
  EXPECT_TRUE(star->isRemoved());

  // Thrown at him it stays, and each new touch costs 60.
  f.place(f.sx, f.sy);
  const double before = f.health();
  // The mark is set 9 beyond him on both axes to cancel the shortfall of the flight out, which
  // puts the star right on him.
  auto onHim = k7.robotThrowShuriken(f.sx - 300, f.sy, f.sx + 9, f.sy + 9, 200);
  f.run(1500);
  EXPECT_EQ(f.lost(before), 60);
  EXPECT_FALSE(onHim->isRemoved());
  // The loss comes with the start of a contact, not with its length. He has to leave, with the
  // level run in between, before coming back counts as a new touch.
  f.place(f.sx + 300, f.sy);
  f.run(100);
  f.place(f.sx, f.sy);
  f.run(100);
  EXPECT_EQ(f.lost(before), 120);
}

TEST(RobotAttacks, KindEightLeapsUpThenOntoTheMarkAndItsBodyHurts) {
  Attacks f;
  auto& k8 = f.kind<game::Robot8>(8);
  auto r = f.robot(8, f.sx - 300, f.sy);
  const double before = f.health();
  k8.robotJump(f.sx - 300, f.sy, f.sx, f.sy, *r);
  EXPECT_EQ(f.played("robot8Jumps"), 1);
  // The leap has two legs: 600 ms straight up by 300 with x unchanged, then 200 ms down onto the
  // mark. This run stops exactly between them.
  f.run(600);
  EXPECT_NEAR(r->sprite->x, f.sx - 300, 1e-6);
  EXPECT_NEAR(r->sprite->y, f.sy - 300, 1e-6);
  f.run(200 + 20);
  EXPECT_NEAR(r->sprite->x, f.sx, 30);  // the bodies push apart on landing
  EXPECT_EQ(f.lost(before), 210);
}

TEST(RobotAttacks, ContactDamageOfKindsFiveToThirteen) {
  // Entry 0 is kind 5, so kind 6 costs 150 and kind 8 costs 210, and the bodies of the others cost
  // nothing.
  const double cost[] = {0, 150, 0, 210, 0, 0, 0, 0, 0};
  for (int k = 5; k <= 13; ++k) {
    SCOPED_TRACE("kind " + std::to_string(k));
    // A new level for every kind keeps the loss and the bodies of one robot out of the next check.
    Attacks f;
    const double before = f.health();
    f.robot(k, f.sx, f.sy);
    f.run(100);
    EXPECT_EQ(f.lost(before), cost[k - 5]);
  }
}

TEST(RobotAttacks, KindNineThreeShotsLeaveBeforeTheNewestRobot) {
  Attacks f;
  auto& k9 = f.kind<game::Robot9>(9);
  auto older = f.robot(9, 100, 100);
  auto newer = f.robot(9, 200, 100);
  // The two robots face opposite ways, so a start at sx - 60 and a rotation of 180 can come only
  // from the newer one.
  older->sprite->xScale = 1;
  newer->sprite->xScale = -1;
  f.place(f.sx - 400, f.sy + 15);
  const double before = f.health();
  k9.robotNineShooting(f.sx, f.sy, -350, -300, -400);
  auto shots = f.named("Robot_9_Bullet");
  ASSERT_EQ(shots.size(), 3u);
  const double speeds[] = {-350, -300, -400};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(shots[i]->x, f.sx - 60);
    // The shots are stacked 10 apart, starting 10 above the given y: -10, -20 and -30.
    EXPECT_EQ(shots[i]->y, f.sy - 10 * (i + 1));
    EXPECT_EQ(shots[i]->rotation, 180);
    EXPECT_NEAR(f.vx(shots[i]), speeds[i], 1e-3);
    EXPECT_EQ(shots[i]->width, 112);
  }
  // The slowest shot has 340 to cover at 300 a second, about 1130 ms, so all three have met him by
  // 1500 ms, at 70 each.
  f.run(1500);
  EXPECT_EQ(f.lost(before), 210);  // all three pass through him
  // These shots are gone long before the four seconds that the next volley lasts, which flies
  // right, away from him.
  EXPECT_TRUE(f.named("Robot_9_Bullet").empty());

  newer->sprite->xScale = 1;
  k9.robotNineShooting(f.sx, f.sy, 350, 300, 400);
  EXPECT_EQ(f.named("Robot_9_Bullet")[0]->x, f.sx + 60);
  f.run(3960);
  EXPECT_EQ(f.named("Robot_9_Bullet").size(), 3u);
  f.run(60);
  EXPECT_TRUE(f.named("Robot_9_Bullet").empty());
}

TEST(RobotAttacks, KindNineMagnetPullsHimBackToWhereHeStoodWhateverHeDoes) {
  Attacks f;
  auto& k9 = f.kind<game::Robot9>(9);
  auto r = f.robot(9, f.sx - 300, f.sy);
  r->sprite->setSequence("robot_1_Magnet");
  r->sprite->play();
  r->sprite->xScale = 1;
  const double before = f.health();
  auto ball = k9.robotShootMagnet(f.sx - 300, f.sy, f.sx, f.sy, 300, *f.level().character);
  EXPECT_EQ(ball->x, f.sx - 291);
  // With no damage value on the ball, its touch must not hurt him; the loss of 0 is checked at the
  // end.
  EXPECT_TRUE(engine::isNil(ball->get("damage")));
  // He walks off to the right and keeps walking through the pull.
  auto& controls = f.level().soldier->controls();
  // The movement stays set through the pull. This shows that the pull overrides the controls:
  // halfway he is more than 20 to the right, yet at 3000 ms he is back on the spot where he stood
  // when the ball was thrown.
  controls.setMovement(1, 0);
  f.run(1500);
  EXPECT_GT(f.level().character->x(), f.sx + 20);
  f.run(1500);
  EXPECT_NEAR(f.level().character->x(), f.sx, 1e-6);
  EXPECT_NEAR(f.level().character->y(), f.sy, 1e-6);
  EXPECT_NEAR(ball->alpha, 0, 0.01);
  f.run(20);
  EXPECT_TRUE(ball->isRemoved());
  EXPECT_EQ(f.lost(before), 0);
  controls.setMovement(0, 0);
}

TEST(RobotAttacks, KindTenScatterRestsWhereTheLaterMoveEnds) {
  Attacks f;
  auto& k10 = f.kind<game::Robot10>(10);
  auto r = f.robot(10, 100, 100);
  r->sprite->xScale = -1;
  f.place(f.pos().CX, f.pos().CY + 300);
  k10.robotShootingBullets(700, 300, 300, 350);
  auto shots = f.named("Robot_10_Bullet");
  ASSERT_EQ(shots.size(), 7u);
  for (int k = 1; k <= 7; ++k) {
    // The line starts 60 in front of the robot and runs on in steps of 60, from 640 down to 280.
    // Only y is scattered, by up to 200 either way.
    EXPECT_EQ(shots[k - 1]->x, 700 - 60 * k);
    EXPECT_LE(std::abs(shots[k - 1]->y - 300), 200);
    EXPECT_EQ(shots[k - 1]->rotation, 180);
  }
  f.run(1400 + 20);
  // The resting places differ from shot to shot and are bounded only by a square of 200 either way
  // around (300, 350). They are noted here so that stillness can be checked exactly later.
  std::vector<engine::Vec2> rest;
  for (const auto& b : shots) {
    EXPECT_LE(std::abs(b->x - 300), 200);
    EXPECT_LE(std::abs(b->y - 350), 200);
    rest.push_back({b->x, b->y});
  }
  f.run(1500);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    EXPECT_EQ(shots[i]->x, rest[i].x);  // lying still
  }
  // Takes the total from 2920 ms, when the shots still lie there, to 3020 ms, when they must be
  // gone.
  f.run(100);
  EXPECT_TRUE(f.named("Robot_10_Bullet").empty());
}

TEST(RobotAttacks, KindTenRocketHitsTwiceAndItsBlastPushesEveryoneOut) {
  Attacks f;
  auto& k10 = f.kind<game::Robot10>(10);
  auto shooter = f.robot(10, f.sx - 400, f.sy);
  shooter->sprite->xScale = 1;
  // A second robot near the mark, of a kind whose body costs nothing, shows that the blast pushes
  // robots too.
  auto bystander = f.robot(7, f.sx + 60, f.sy - 60);
  const double robotHealth = bystander->currentHealth();
  const double before = f.health();
  // The newest kind-10 robot is not firing: the rocket starts 60 to the side.
  auto rocket = k10.robotShootRocket(f.sx - 400, f.sy, f.sx, f.sy, 200, *shooter);
  EXPECT_EQ(rocket->x, f.sx - 340);
  EXPECT_EQ(rocket->y, f.sy - 9);
  EXPECT_EQ(rocket->rotation, 0);
  f.run(1990);
  EXPECT_EQ(f.lost(before), 40);
  f.run(30);
  EXPECT_TRUE(rocket->isRemoved());
  auto blast = f.named("robot_10_BombCircle");
  ASSERT_EQ(blast.size(), 1u);
  EXPECT_EQ(f.named("robot10Blast").size(), 1u);
  EXPECT_EQ(f.played("robot10Rocket"), 1);
  f.run(100);
  // The rocket's own hit took 40 and the blast adds 50. Together they are the two hits in the
  // test's name.
  EXPECT_EQ(f.lost(before), 90);
  f.run(450);
  // Out of the 320 square, but still on the walkable ground.
  const auto& p = f.pos();
  // The casts give both sprites one common pointer type, without which the braced list could not
  // be looped over.
  for (const engine::DisplayObject* o : {static_cast<engine::DisplayObject*>(f.level().character->sprite.get()),
                                         static_cast<engine::DisplayObject*>(bystander->sprite.get())}) {
    // It is enough to be out on one axis. The centre is the rocket's end, at sy - 9, and 150 is
    // half of the 320 square less a margin of 10.
    const bool out = std::abs(o->x - f.sx) >= 150 || std::abs(o->y - (f.sy - 9)) >= 150;
    EXPECT_TRUE(out) << o->x << "," << o->y;
    EXPECT_GE(o->x, p.L);
    EXPECT_LE(o->x, p.R);
    EXPECT_LE(o->y, p.B);
    EXPECT_GE(o->y, p.CY - 100);
  }
  // The blast moves the other robot but takes no health from it; only the soldier pays.
  EXPECT_EQ(bystander->currentHealth(), robotHealth);
  f.run(60);
  EXPECT_TRUE(f.named("robot_10_BombCircle").empty());
  EXPECT_TRUE(f.named("robot10Blast").empty());

  // While the newest robot fires facing left, the start is 9 to its left.
  shooter->sprite->setSequence("robot_1_ShootRocket");
  shooter->sprite->play();
  shooter->sprite->xScale = -1;
  EXPECT_EQ(k10.robotShootRocket(500, 300, 100, 300, -200, *shooter)->x, 491);
}

TEST(RobotAttacks, KindElevenDragsHimBelowItselfAndHoldsHimAmongPoisonDrops) {
  Attacks f;
  auto& k11 = f.kind<game::Robot11>(11);
  const double rx = f.sx - 250, ry = f.sy - 40;
  f.robot(11, rx, ry);
  const double before = f.health();
  k11.robotTelekinesis(rx, ry, f.sx, f.sy, *f.level().character);
  auto picture = f.named("robot_11_telekenesis");
  ASSERT_EQ(picture.size(), 1u);
  EXPECT_EQ(picture[0]->width, 140);
  f.level().soldier->controls().setMovement(1, 0);
  f.run(750);
  // He is dragged at an even pace, so at 750 of 1500 ms he is midway between his spot and the
  // robot, although his controls push him right.
  EXPECT_NEAR(f.level().character->x(), (f.sx + rx) / 2, 3);
  f.run(740);
  // At the end the bodies, one inside the other, start to push apart.
  EXPECT_NEAR(f.level().character->x(), rx, 15);
  EXPECT_NEAR(f.level().character->y(), ry + 30, 15);
  f.run(30);
  EXPECT_TRUE(picture[0]->isRemoved());
  EXPECT_EQ(f.lost(before), 0);

  // The hold: for 500 ms he stays on his spot; drops under him cost 2 each.
  f.place(f.sx, f.sy);
  f.run(20);
  k11.robotPoisonBullet(f.sx, f.sy, *f.level().character);
  auto drops = f.named("Robot_11_poisonBullet");
  ASSERT_EQ(drops.size(), 5u);
  // The test fixes only the area of the drops, 30 to either side and 40 up or down, not how many
  // of them touch him.
  for (const auto& d : drops) {
    EXPECT_LE(std::abs(d->x - f.sx), 30);
    EXPECT_LE(std::abs(d->y - f.sy), 40);
  }
  f.run(460);
  // The walk to the right is still switched on from the drag above, so staying within 1 shows the
  // hold at work. It is switched off before the 500 ms are over, or he would walk away once
  // released.
  EXPECT_NEAR(f.level().character->x(), f.sx, 1);  // at most the one step before the hold began
  f.level().soldier->controls().setMovement(0, 0);
  f.run(700);
  const auto left = f.named("Robot_11_poisonBullet");
  // Drops that touched him have vanished by now, and those left never did. If two are left, three
  // touched him and the loss must be 6.
  EXPECT_EQ(f.lost(before), 2.0 * static_cast<double>(5 - left.size()));
}

TEST(RobotAttacks, KindElevenBlowHitsBothSides) {
  for (int side : {-1, 1}) {
    Attacks f;
    f.robot(11, 100, 100);
    const double before = f.health();
    // The two boxes are 50 to the left and right of the blow. Striking at sx + 50 tests the left
    // one and at sx - 50 the right one.
    f.kind<game::Robot11>(11).robot_11AttackMeleeLike(f.sx - 50 * side, f.sy);
    f.run(140);
    EXPECT_EQ(f.lost(before), 115);
    EXPECT_TRUE(f.named("Robot_11_MeleeLike").empty());
  }
  Attacks g;
  g.robot(11, 100, 100);
  g.place(g.sx + 400, g.sy);
  g.kind<game::Robot11>(11).robot_11AttackMeleeLike(300, 300);
  EXPECT_EQ(g.named("Robot_11_MeleeLike").size(), 2u);
  g.run(130);
  EXPECT_EQ(g.named("Robot_11_MeleeLike").size(), 2u);
  g.run(30);
  EXPECT_TRUE(g.named("Robot_11_MeleeLike").empty());
  const auto plays = g.harness.plays(game::sfxGameFile("robot11MeleeAttack"));
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].loops, 1);  // twice in a row
}

// Hidden or not, a blow's hit-box is an image: one with no picture would
// print a warning at every blow.
TEST(RobotAttacks, EveryMeleeBlowFindsItsImage) {
  struct Case {
    int kind;
    const char* tag;
    // Holds a call to the blow under test, since the methods differ in class and name and could
    // not share a plain member pointer.
    std::function<void(Attacks&, double, double)> blow;
  };
  const Case cases[] = {
      {1, "Robot_1_MeleeLike", [](Attacks& f, double x, double y) { f.kind<game::Robot1>(1).robot_1AttackMeleeLike(x, y); }},
      {4, "Robot_4_MeleeLike", [](Attacks& f, double x, double y) { f.kind<game::Robot4>(4).robot_4AttackMeleeLike(x, y); }},
      {7, "Robot_7_MeleeLike", [](Attacks& f, double x, double y) { f.kind<game::Robot7>(7).robotAttackMeleeLike(x, y); }},
      {7, "Robot_7_MeleeLike",
       [](Attacks& f, double x, double y) { f.kind<game::Robot7>(7).robotSecondAttackMeleeLike(x, y); }},
      {8, "Robot_8_MeleeLike",
       [](Attacks& f, double x, double y) { f.kind<game::Robot8>(8).robotHeadAttackMeleeLike(x, y); }},
      {11, "Robot_11_MeleeLike",
       [](Attacks& f, double x, double y) { f.kind<game::Robot11>(11).robot_11AttackMeleeLike(x, y); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    Attacks f;
    f.robot(c.kind, 100, 100);
    // Drops whatever entering the level and making the robot printed, so that a warning found
    // below comes from the blows.
    f.console().clear();
    for (int i = 0; i < 3; ++i) {
      c.blow(f, 300, 300);
      const auto boxes = f.named(c.tag);
      ASSERT_FALSE(boxes.empty());
      for (const auto& box : boxes) EXPECT_FALSE(std::static_pointer_cast<engine::ImageObject>(box)->path.empty());
      // Long enough for the boxes of one blow to go, so the next round looks at fresh ones.
      f.run(200);
    }
    for (const auto& line : f.console().lines()) EXPECT_EQ(line.find("WARNING: image not found"), std::string::npos) << line;
  }
}

TEST(RobotAttacks, KindTwelveSweepAndSmoke) {
  Attacks f;
  auto& k12 = f.kind<game::Robot12>(12);
  f.robot(12, 100, 100);
  f.place(f.pos().CX, f.pos().B - 40);
  k12.robotJump(50, 50);
  auto shots = f.named("Robot_12_Bullet");
  ASSERT_EQ(shots.size(), 20u);
  std::vector<double> ys;
  for (const auto& b : shots) {
    // The shots start in a wide band to the right of the centre, wherever the jump's own point
    // (50, 50) lies. They then cross to x = -100 with y unchanged.
    EXPECT_GE(b->x, f.pos().CX + 300);
    EXPECT_LE(b->x, f.pos().CX + 800);
    EXPECT_GE(b->y, f.pos().CY - 100);
    EXPECT_LE(b->y, f.pos().CY + 400);
    ys.push_back(b->y);
  }
  f.run(2500 + 20);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    // A shot that met him on the way is already gone, and its last position says nothing about
    // where the sweep ends.
    if (shots[i]->isRemoved()) continue;
    EXPECT_NEAR(shots[i]->x, -100, 1e-6);
    EXPECT_EQ(shots[i]->y, ys[i]);
  }
  f.run(2500);
  EXPECT_TRUE(f.named("Robot_12_Bullet").empty());

  // The smoke where he stands costs 10 at once and 10 again on each return.
  f.place(f.sx, f.sy);
  f.run(20);
  // Read only now, because shots of the sweep may have hurt him already.
  const double before = f.health();
  k12.robotThrowPoison(f.sx, f.sy);
  auto smoke = f.named("Robot_12_Poison");
  ASSERT_EQ(smoke.size(), 1u);
  auto sprite = std::dynamic_pointer_cast<engine::SpriteObject>(smoke[0]);
  EXPECT_EQ(sprite->sequence(), "robot_1_PosionSmoke");
  EXPECT_TRUE(sprite->isPlaying());
  f.run(100);
  EXPECT_EQ(f.lost(before), 10);
  f.place(f.sx + 300, f.sy);
  f.run(100);
  f.place(f.sx, f.sy);
  f.run(100);
  EXPECT_EQ(f.lost(before), 20);
  // 5040 ms after the throw. Touching him twice has not shortened the smoke's life of about five
  // seconds.
  f.run(4740);
  EXPECT_TRUE(f.named("Robot_12_Poison").empty());
}

TEST(RobotAttacks, KindThirteenRainCoversTheScreenAndTheCopyStrikesOnHim) {
  Attacks f;
  auto& k13 = f.kind<game::Robot13>(13);
  f.robot(13, 100, 100);
  const auto& p = f.pos();
  k13.robotSitAndShoot(0, 0);
  auto rain = f.named("Robot_13_Bullet");
  ASSERT_EQ(rain.size(), 32u);
  for (int k = 1; k <= 16; ++k) {
    // The first sixteen start low and rise, the last sixteen start high and fall. Both rows step
    // by 130 to the left from CWA, but the rising row is shifted 50 to the right: for k = 1 they
    // stand at CWA - 80 and CWA - 130.
    EXPECT_EQ(rain[k - 1]->x, p.CWA - (130 * k - 50));
    EXPECT_GE(rain[k - 1]->y, p.CY + 200);
    EXPECT_EQ(rain[16 + k - 1]->x, p.CWA - 130 * k);
    EXPECT_LE(rain[16 + k - 1]->y, p.CY - 200);
  }
  f.run(1800 + 20);
  for (int k = 1; k <= 16; ++k) {
    // Bullets stopped on their way are skipped; the others must have passed the top or bottom edge
    // by 100.
    if (!rain[k - 1]->isRemoved()) {
      EXPECT_NEAR(rain[k - 1]->y, p.T - 100, 1e-6);
    }
    if (!rain[16 + k - 1]->isRemoved()) {
      EXPECT_NEAR(rain[16 + k - 1]->y, p.B + 100, 1e-6);
    }
  }
  f.run(3200);
  EXPECT_TRUE(f.named("Robot_13_Bullet").empty());

  f.level().character->sprite->xScale = -1;
  const double before = f.health();
  k13.robotTeleportAttack(f.sx, f.sy, -1);
  // at(0) throws if no copy was made, so the test fails here and does not read past the end of an
  // empty list.
  auto copy = std::dynamic_pointer_cast<engine::SpriteObject>(f.named("Robot_13_TeleportAttack").at(0));
  EXPECT_EQ(copy->x, f.sx);
  EXPECT_EQ(copy->xScale, -1);
  EXPECT_EQ(copy->filter.kind, engine::Filter::Kind::Invert);
  EXPECT_EQ(copy->sequence(), "robot_1_AttackHand");
  f.run(880);
  // The copy costs him 20 once during its stay, and it outlives that hit: it goes between 880 and
  // 920 ms.
  EXPECT_EQ(f.lost(before), 20);
  EXPECT_FALSE(copy->isRemoved());
  f.run(40);
  EXPECT_TRUE(copy->isRemoved());
}

}  // namespace
