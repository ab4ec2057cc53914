/*
 * Sets up a heavy walking robot with two delayed attacks, which the constructor's check table
 * picks by distance. Between 100 and 170 away it sits and fills the screen with rising and falling
 * bullets; between 10 and 90 it strikes through an inverted copy of its own sprite at the
 * soldier's place. Both attacks do nothing when there is no live group to draw into.
 */
#include "game/content/robots/robot_13.hpp"

#include "engine/physics/physics.hpp"
#include "game/content/bullet_body.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/character.hpp"

namespace game {
namespace {

RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 13;
  s.health = {4000, 8000, 5000, std::nullopt, 99999};
  s.damage = 300;  // carried, never applied on contact
  s.body = barAndPost(40, 100);
  s.density = 3;
  s.sequences = {
      {"robot_1_Walk", "03_Walk_000", 13, 1300, 0},      {"robot_1_AttackHand", "06_Attack_hand_000", 15, 900, 1},
      {"robot_1_Sit", "08_Sit_000", 16, 1600, 1},        {"robot_1_Run", "10_Run_000", 15, 1500, 0},
      {"robot_1_deadSide", "13_Death_000", 22, 2200, 1},
  };
  return s;
}

const BulletLook kRain{"scene/game/img/gunBullets/robot_13_bullet.png", 64, 64, 16, "Robot_13_Bullet", 100};

}  // namespace

Robot13::Robot13(LevelContext& level) : RobotKindModule(level, kindSpec()) {
  heavySteps(80, 100, 50, &SfxGame::robot13Scream, "robot_1_Walk", &SfxGame::robotMetalSteps);

  auto rain = [this](const AttackArgs& a) { robotSitAndShoot(a.rx, a.ry); };
  // The soldier's place and facing are read when the 1500 ms delay ends, so the copy appears where
  // he stands then.
  auto teleport = [this](const AttackArgs& a) { robotTeleportAttack(a.sx, a.sy, a.soldier.xScale()); };
  behave.checks = {
      RobotCheck::closerThan(20).wait(500),
      RobotCheck::band(180, 250).sideways().play("robot_1_Run").sound(&SfxGame::robotMetalSteps),
      RobotCheck::band(100, 170).sideways().play("robot_1_Sit").taunt(-40).after(1600, rain).wait(2400),
      RobotCheck::band(10, 90).sideways().play("robot_1_AttackHand").after(1500, teleport).wait(900),
  };
}

void Robot13::robotSitAndShoot(double, double) {
  if (!group()) return;
  level.play(level.sfxGame().robot13Shot);
  const auto& p = level.position();
  auto& tr = level.engine().transitions();
  std::vector<engine::WeakObject> shots;
  // Rising columns from 80 left of the right edge, falling ones 50 left of each.
  for (int rising = 1; rising >= 0; --rising)
    for (int k = 1; k <= 16; ++k) {
      // The random offset staggers the start heights, and as every tween lasts 1800 ms, a bullet
      // that starts farther out also flies faster. For k = 1 the rising column is at CWA - 80 and
      // the falling one at CWA - 130; for k = 16 they are at CWA - 2030 and CWA - 2080.
      const double drop = static_cast<double>(level.random(200, 600));
      auto b = rising ? makeBullet(kRain, p.CWA - (130.0 * k - 50), p.CY + drop)
                      : makeBullet(kRain, p.CWA - 130.0 * k, p.CY - drop);
      auto t = level.tween();
      t.time = 1800;
      t.y = rising ? p.T - 100 : p.B + 100;
      tr.to(b, std::move(t));
      shots.push_back(b);
    }
  removeAfter(std::move(shots), 5000);
}

void Robot13::robotTeleportAttack(double sx, double sy, double facing) {
  if (!group()) return;
  level.play(level.sfxGame().robot11MeleeAttack);
  auto copy = timedArea(sx, sy, 20, "Robot_13_TeleportAttack", 20, "robot_1_AttackHand", 900);
  // Only exactly -1 mirrors the copy. It needs no null check, since timedArea() returns null only
  // without a group and that was ruled out above.
  copy->xScale = facing == -1 ? -1 : 1;
  copy->filter = {engine::Filter::Kind::Invert, 0};
}

}  // namespace game
