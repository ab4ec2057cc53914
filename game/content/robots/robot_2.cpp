#include "game/content/robots/robot_2.hpp"

#include "game/game.hpp"
#include "game/level/level_context.hpp"

namespace game {
namespace {

RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 2;
  s.health = {300, 600, 350, std::nullopt, std::nullopt};
  s.damage = 40;  // carried, never applied on contact
  s.postHalfHeight = 30;
  s.sequences = {
      {"robot_1_deadSide", "Death_000", 16, 1600, 1},
      {"robot_1_sideShoot", "Fire1_000", 14, 1600, 0},
      {"robot_1_sideRunFire", "Run_Fire_000", 14, 1600, 0},
      {"robot_1_sideWalk", "Walk_000", 12, 1200, 0},
  };
  return s;
}

}  // namespace

Robot2::Robot2(LevelContext& level) : RobotKindModule(level, kindSpec()) {
  behave.speed = 40;
  behave.speedReborn = 80;
  behave.turn = 1;
  behave.hold = 30;
  behave.dungeonHue = true;
  behave.moving = "robot_1_sideWalk";
  behave.stepSound = &SfxGame::robotSteps;
  behave.barOffset = {-10, -50};

  auto shoot = [this](const AttackArgs& a) { robotShoot(a.rx, a.ry, a.sign * 400.0); };

  RobotCheck close;
  close.below = 15;
  close.sounds = {&SfxGame::robot2SaysFire};
  close.waitMs = 500;

  RobotCheck runFire;
  runFire.above = 60;
  runFire.below = 200;
  runFire.side = true;
  runFire.sequence = "robot_1_sideRunFire";
  runFire.sounds = {&SfxGame::robotSteps};
  runFire.delayed.push_back({300, 0, shoot});

  RobotCheck standFire;
  standFire.above = 10;
  standFire.below = 60;
  standFire.side = true;
  standFire.sequence = "robot_1_sideShoot";
  standFire.delayed.push_back({300, 0, shoot});
  standFire.waitMs = 1600;

  behave.checks = {close, runFire, standFire};
}

std::shared_ptr<engine::ImageObject> Robot2::robotShoot(double x, double y, double vx) {
  if (!group()) return nullptr;
  level.play(level.sfxGame().robot2Shot);
  return straightBullet("scene/game/img/gunBullets/robot_2_bullet.png", 32, 10, "Robot_2_Bullet", 40, x, y, vx);
}

}  // namespace game
