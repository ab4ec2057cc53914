/*
 * Sets up a flier that hurts by contact and has two ranged attacks chosen by distance. From 75 to
 * 140 it throws a pair of hands that come back by a looping tween, and from 15 to 75 it fires a
 * burst laid out by the shared six-way table. The burst is driven by physics velocities and
 * removed by a timer, while each hand is removed when its tween ends.
 */
#include "game/content/robots/robot_6.hpp"

#include "engine/physics/physics.hpp"
#include "game/level/level_context.hpp"

namespace game {
namespace {

RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 6;
  s.health = {500, 1000, 600, std::nullopt, std::nullopt};
  s.damage = 150;
  s.body = barAndPost(40, 40);
  s.sequences = {
      {"robot_1_Attack", "Attack2_000", 15, 1500, 0},
      {"robot_1_deadSide", "Death_000", 18, 1800, 1},
      {"robot_1_sideFlightSlow", "Flight_slow_000", 12, 1200, 0},
      {"robot_1_sideIdle", "Idle_000", 15, 1500, 0},
      {"robot_1_sideShotRound", "Shot_round_000", 22, 2200, 0},
  };
  return s;
}

const BulletLook kBurst{"scene/game/img/gunBullets/robot_6_bullet.png", 56, 22, 16, "Robot_6_Bullet", 150};
const BulletLook kHand{"scene/game/img/gunBullets/robot_6_bullet_hands.png", 32, 32, 16, "Robot_6_BulletHands", 75};

}  // namespace

Robot6::Robot6(LevelContext& level) : RobotKindModule(level, kindSpec()) {
  behave.speed = 120;
  behave.speedReborn = 140;
  behave.moving = "robot_1_sideFlightSlow";
  behave.stepSound = &SfxGame::robot4Fly;
  behave.barOffset = {-10, -40};

  auto hands = [this](const AttackArgs& a) { robotShootHands(a.rx, a.ry, a.sx, a.sy, a.sign * 200.0); };
  auto burst = [this](const AttackArgs& a) { robotShoot(a.rx, a.ry); };
  behave.checks = {
      RobotCheck::closerThan(15).wait(500),
      RobotCheck::band(180, 220).sideways().play("robot_1_sideIdle").sound(&SfxGame::robot4Fly).taunt(0).wait(1500),
      RobotCheck::band(140, 180).sideways().play("robot_1_sideFlightSlow").sound(&SfxGame::robot4Fly),
      RobotCheck::band(75, 140).sideways().play("robot_1_Attack").after(500, hands).wait(1500),
      RobotCheck::band(15, 75).sideways().play("robot_1_sideShotRound").after(1500, burst).wait(2200),
  };
}

void Robot6::robotShoot(double x, double y) {
  if (!group()) return;
  level.play(level.sfxGame().robot6Shot);
  std::vector<engine::WeakObject> shots;
  for (const HitBox& h : sixWays()) {
    // The group check above guarantees a bullet here, so it can be dereferenced for the velocity
    // call. The diagonal ones get 400 on both axes and so travel at about 566, against 400 for the
    // two vertical ones.
    auto b = makeBullet(kBurst, x + h.dx, y + h.dy, h.rotation);
    level.engine().physics().setLinearVelocity(*b, h.vx, h.vy);
    shots.push_back(b);
  }
  removeAfter(std::move(shots), 1200);
}

void Robot6::robotShootHands(double x, double y, double tx, double ty, double) {
  if (!group()) return;
  level.play(level.sfxGame().robot6ShotHands);
  for (int side : {-1, 1}) {
    // The pair is offset along a diagonal, one hand 9 up and left and the other 9 down and right,
    // and the aim points are shifted alike, so the two paths stay parallel. They return to the
    // throw point even if the robot has moved on.
    auto hand = makeBullet(kHand, x + 9 * side, y + 9 * side);
    // Out to the aim point turned a full turn at half time, back at the end.
    auto t = level.tween();
    t.time = 1600;
    t.easing = engine::Easing::continuousLoop;
    t.x = tx + 9 * side;
    t.y = ty + 9 * side;
    t.rotation = 360;
    t.onComplete = removeWhenDone();
    level.engine().transitions().to(hand, std::move(t));
  }
}

}  // namespace game
