// Robot kinds 5 and up on a real level: what their attacks make, where, for
// how long, and what the soldier loses through the collision router.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/physics.hpp"
#include "game/content/robots/robot_5.hpp"
#include "game/content/robots/robot_6.hpp"
#include "game/content/robots/robot_7.hpp"
#include "game/content/robots/robot_8.hpp"
#include "game/soldiers/character.hpp"
#include "game/soldiers/soldier.hpp"
#include "tests/game/combat/battle.hpp"

namespace {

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
  void place(double x, double y) {
    level().character->sprite->x = x;
    level().character->sprite->y = y;
  }
  template <class K>
  K& kind(int k) {
    return *dynamic_cast<K*>(level().pieces.robotKind(k));
  }
  // A robot of kind k made by its module and stood at (x, y).
  game::RobotPtr robot(int k, double x, double y) {
    auto r = level().pieces.robotKind(k)->create(*level().back, *level().character);
    r->sprite->x = x;
    r->sprite->y = y;
    level().robots.push_back(r);
    return r;
  }
  double health() { return level().soldier->healthBar()->getNumber("health"); }
  double lost(double before) { return before - health(); }
  std::vector<engine::ObjectPtr> named(const std::string& n) { return combat::allNamed(*level().back, n); }
  int played(const std::string& field) { return static_cast<int>(harness.plays(game::sfxGameFile(field)).size()); }
  double vx(const engine::ObjectPtr& o) { return physics().getLinearVelocity(*o).x; }
  double vy(const engine::ObjectPtr& o) { return physics().getLinearVelocity(*o).y; }
};

TEST(RobotAttacks, KindFiveShotStartsByTheNewestRobotAndHits) {
  Attacks f;
  auto& k5 = f.kind<game::Robot5>(5);
  auto older = f.robot(5, 100, 100);
  auto newer = f.robot(5, 200, 100);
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
  older->sprite->xScale = 1;
  EXPECT_EQ(k5.robotShoot(600, 100, -600)->x, 591);
  newer->sprite->setSequence("robot_1_sideIdle");
  newer->sprite->play();
  EXPECT_EQ(k5.robotShoot(600, 100, 600)->x, 591);

  const double before = f.health();
  f.run(600);
  EXPECT_EQ(f.lost(before), 125);
  EXPECT_TRUE(right->isRemoved());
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
  f.run(1000 + 20);
  EXPECT_TRUE(ball->isRemoved());

  // Thrown at him, it costs 125 and goes at once.
  const double before = f.health();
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
  k6.robotShoot(f.sx, f.sy + 400);
  auto shots = f.named("Robot_6_Bullet");
  ASSERT_EQ(shots.size(), 6u);
  struct Way {
    double dx, dy, rotation, vx, vy;
  };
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
  EXPECT_EQ(f.named("Robot_6_Bullet").size(), 5u);
  f.run(110);
  EXPECT_TRUE(f.named("Robot_6_Bullet").empty());
}

TEST(RobotAttacks, KindSixHandsGoOutAndComeBackThenVanish) {
  Attacks f;
  auto& k6 = f.kind<game::Robot6>(6);
  f.robot(6, 100, 100);
  f.place(f.sx + 300, f.sy + 100);
  k6.robotShootHands(100, 200, 400, 300, 200);
  auto hands = f.named("Robot_6_BulletHands");
  ASSERT_EQ(hands.size(), 2u);
  EXPECT_EQ(hands[0]->x, 91);
  EXPECT_EQ(hands[1]->y, 209);
  f.run(800);
  EXPECT_NEAR(hands[0]->x, 391, 1e-6);
  EXPECT_NEAR(hands[1]->y, 309, 1e-6);
  EXPECT_NEAR(hands[0]->rotation, 360, 1e-6);
  f.run(790);
  EXPECT_NEAR(hands[0]->x, 91, 4);
  f.run(20);
  EXPECT_TRUE(f.named("Robot_6_BulletHands").empty());

  // At him: each hand costs 75 once and is gone.
  const double before = f.health();
  k6.robotShootHands(f.sx, f.sy - 250, f.sx + 300, f.sy + 100, 200);
  f.run(1600);
  EXPECT_EQ(f.lost(before), 150);
  EXPECT_EQ(f.played("robot6ShotHands"), 2);
}

TEST(RobotAttacks, MeleeBlowsOfKindsSevenAndEight) {
  struct Case {
    int kind;
    int which;  // 0 the first blow, 1 the second
    const char* tag;
    double damage;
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
      EXPECT_EQ(f.played("robot7MeleeAttack"), 0);
    }
    f.run(110);
    EXPECT_TRUE(f.named(c.tag).empty());

    // Struck on him, one box costs its damage.
    f.place(f.sx, f.sy);
    const double before = f.health();
    const double bx = f.sx - c.offsets[0].first, by = f.sy - c.offsets[0].second;
    if (c.kind == 7 && c.which == 0) f.kind<game::Robot7>(7).robotAttackMeleeLike(bx, by);
    if (c.kind == 7 && c.which == 1) f.kind<game::Robot7>(7).robotSecondAttackMeleeLike(bx, by);
    if (c.kind == 8) f.kind<game::Robot8>(8).robotHeadAttackMeleeLike(bx, by);
    f.run(110);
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
  EXPECT_NEAR(star->x, tx - 9, 1e-6);
  EXPECT_NEAR(star->y, ty - 9, 1e-6);
  f.run(2000);
  EXPECT_NEAR(star->x, tx, 1e-6);
  EXPECT_NEAR(star->y, ty, 1e-6);
  f.run(2950);  // the return starts at 6000 ms
  EXPECT_NEAR(star->x, tx, 1e-6);
  f.run(950);
  EXPECT_NEAR(star->x, x, 40);
  f.run(110);
  EXPECT_TRUE(star->isRemoved());

  // Thrown at him it stays, and each new touch costs 60.
  f.place(f.sx, f.sy);
  const double before = f.health();
  auto onHim = k7.robotThrowShuriken(f.sx - 300, f.sy, f.sx + 9, f.sy + 9, 200);
  f.run(1500);
  EXPECT_EQ(f.lost(before), 60);
  EXPECT_FALSE(onHim->isRemoved());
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
  f.run(600);
  EXPECT_NEAR(r->sprite->x, f.sx - 300, 1e-6);
  EXPECT_NEAR(r->sprite->y, f.sy - 300, 1e-6);
  f.run(200 + 20);
  EXPECT_NEAR(r->sprite->x, f.sx, 30);  // the bodies push apart on landing
  EXPECT_EQ(f.lost(before), 210);
}

TEST(RobotAttacks, ContactDamageOfKindsFiveToEight) {
  const double cost[] = {0, 150, 0, 210};
  for (int k = 5; k <= 8; ++k) {
    SCOPED_TRACE("kind " + std::to_string(k));
    Attacks f;
    const double before = f.health();
    f.robot(k, f.sx, f.sy);
    f.run(100);
    EXPECT_EQ(f.lost(before), cost[k - 5]);
  }
}

}  // namespace
