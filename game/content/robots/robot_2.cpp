/*
 * Fills two constant tables, one for the robot and one for its walking and shooting, and hands
 * both to the WalkingShooter constructor without adding behaviour of its own.
 */
#include "game/content/robots/robot_2.hpp"

namespace game {
namespace {

RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 2;
  // The two empty entries have no health of their own: healthForMode() keeps an earlier pick there
  // or falls back to the Story value.
  s.health = {300, 600, 350, std::nullopt, std::nullopt};
  s.damage = 40;  // carried, never applied on contact
  s.sequences = {
      {"robot_1_deadSide", "Death_000", 16, 1600, 1},
      {"robot_1_sideShoot", "Fire1_000", 14, 1600, 0},
      {"robot_1_sideRunFire", "Run_Fire_000", 14, 1600, 0},
      {"robot_1_sideWalk", "Walk_000", 12, 1200, 0},
  };
  return s;
}

WalkingShooterSpec shooterSpec() {
  WalkingShooterSpec s;
  s.speed = 40;
  s.speedReborn = 80;
  s.hold = 30;
  s.word = &SfxGame::robot2SaysFire;
  s.runFireDelayMs = 300;
  s.standAbove = 10;
  s.standFireDelayMs = 300;
  s.standWaitMs = 1600;
  s.shot = {&SfxGame::robot2Shot, {"scene/game/img/gunBullets/robot_2_bullet.png", 32, 32, 10, "Robot_2_Bullet", 40}};
  return s;
}

}  // namespace

Robot2::Robot2(LevelContext& level) : WalkingShooter(level, kindSpec(), shooterSpec()) {}

}  // namespace game
