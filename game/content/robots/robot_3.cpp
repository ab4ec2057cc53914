#include "game/content/robots/robot_3.hpp"

#include "game/game.hpp"
#include "game/level/level_context.hpp"

namespace game {
namespace {

RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 3;
  s.health = {250, 500, 300, std::nullopt, std::nullopt};
  s.postHalfHeight = 30;
  s.sequences = {
      {"robot_1_deadSide", "Death_000", 16, 1600, 1},
      {"robot_1_sideShoot", "Fire2_000", 10, 1000, 0},
      {"robot_1_sideRunFire", "Run_Fire_000", 14, 1600, 0},
      {"robot_1_sideWalk", "Walk_000", 12, 1200, 0},
  };
  return s;
}

}  // namespace

Robot3::Robot3(LevelContext& level) : RobotKindModule(level, kindSpec()) {
  behave.speed = 80;
  behave.speedReborn = 100;
  behave.turn = 1;
  behave.dungeonHue = true;
  behave.moving = "robot_1_sideWalk";
  behave.stepSound = &SfxGame::robotSteps;
  behave.barOffset = {-10, -50};

  auto shoot = [this](const AttackArgs& a) { robotShoot(a.rx, a.ry, a.sign * 400.0); };

  RobotCheck close;
  close.below = 15;
  close.sounds = {&SfxGame::robot3SaysActivate};
  close.waitMs = 500;

  RobotCheck runFire;
  runFire.above = 60;
  runFire.below = 200;
  runFire.side = true;
  runFire.sequence = "robot_1_sideRunFire";
  runFire.sounds = {&SfxGame::robotSteps};
  runFire.delayed.push_back({240, 0, shoot});

  RobotCheck standFire;
  standFire.above = 15;
  standFire.below = 60;
  standFire.side = true;
  standFire.sequence = "robot_1_sideShoot";
  standFire.delayed.push_back({200, 0, shoot});
  standFire.waitMs = 1000;

  behave.checks = {close, runFire, standFire};
}

std::shared_ptr<engine::ImageObject> Robot3::robotShoot(double x, double y, double vx) {
  if (!group()) return nullptr;
  level.play(level.sfxGame().robot3Shot);
  return straightBullet("scene/game/img/gunBullets/robot_3_bullet.png", 64, 16, "Robot_3_Bullet", 75, x, y, vx);
}

}  // namespace game
