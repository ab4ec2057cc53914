/*
 * Sets up a heavy runner with two attacks: from 80 to 120 away it leaps by tweening its own
 * sprite, and from 1 to 20 it kicks through the shared strike(). The leap is two tweens in a row,
 * the second started when the first completes.
 */
#include "game/content/robots/robot_8.hpp"

#include "game/level/level_context.hpp"

namespace game {
namespace {

RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 8;
  s.health = {2400, 5000, 2800, std::nullopt, 99999};
  s.damage = 210;
  s.body = barAndPost(60, 100);
  s.density = 3;
  s.sequences = {
      {"robot_1_Jump", "05Jump_000", 24, 2400, 0},
      {"robot_1_AttackLeg", "09Attack_leg_000", 19, 1900, 0},
      {"robot_1_Run", "16Run_000", 15, 1500, 0},
      {"robot_1_deadSide", "23Death_000", 21, 2100, 1},
  };
  return s;
}

}  // namespace

Robot8::Robot8(LevelContext& level) : RobotKindModule(level, kindSpec()) {
  heavySteps(100, 120, std::nullopt, &SfxGame::robot8Scream, "robot_1_Run", &SfxGame::robotHeavySteps);

  auto leap = [this](const AttackArgs& a) { robotJump(a.rx, a.ry, a.sx, a.sy, a.robot); };
  auto kick = [this](const AttackArgs& a) { robotHeadAttackMeleeLike(a.rx, a.ry); };
  // At L = 10 the first and last checks both hold: the robot screams and kicks, and the kick's
  // 1900 ms wait replaces the 500 ms one.
  behave.checks = {
      RobotCheck::closerThan(20).sound(&SfxGame::robot8AttackScream).wait(500),
      RobotCheck::band(80, 120).sideways().play("robot_1_Jump").after(400, leap).wait(2400),
      RobotCheck::band(1, 20).sideways().play("robot_1_AttackLeg").after(1000, kick).wait(1900),
  };
}

void Robot8::robotJump(double x, double y, double tx, double ty, Robot& robot) {
  // The leap adds nothing to the group, so it checks the robot's own sprite instead of group().
  if (!robot.sprite || robot.sprite->isRemoved()) return;
  level.play(level.sfxGame().robot8Jumps);
  // The robot's wait runs beside the leap; only the robot's death cancels it.
  LevelContext* ctx = &level;
  auto up = level.tween();
  up.time = 600;
  up.x = x;
  up.y = y - 300;
  // The target was read when the leap began, so the soldier has the 800 ms of rise and fall to
  // step away. With the 400 ms delay the robot lands 1200 ms into its 2400 ms wait.
  up.onComplete = [ctx, tx, ty](const engine::ObjectPtr& o) {
    auto down = ctx->tween();
    down.time = 200;
    down.x = tx;
    down.y = ty;
    ctx->engine().transitions().to(o, std::move(down));
  };
  level.engine().transitions().to(robot.sprite, std::move(up));
}

void Robot8::robotHeadAttackMeleeLike(double x, double y) {
  strike({&SfxGame::robot8AttackLeg, 0, "Robot_8_MeleeLike", 210, bothSides(120, 30)}, x, y);
}

}  // namespace game
