/*
 * Describes a walking shooter purely as data: one table for health and animations and one for its
 * shooting go to the WalkingShooter constructor.
 */
#include "game/content/robots/robot_3.hpp"

namespace game {
namespace {

// Damage and body stay at the spec's defaults; create() puts a damage value on the sprite only
// when the spec holds one.
RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 3;
  s.health = {250, 500, 300, std::nullopt, std::nullopt};
  s.sequences = {
      {"robot_1_deadSide", "Death_000", 16, 1600, 1},
      {"robot_1_sideShoot", "Fire2_000", 10, 1000, 0},
      {"robot_1_sideRunFire", "Run_Fire_000", 14, 1600, 0},
      {"robot_1_sideWalk", "Walk_000", 12, 1200, 0},
  };
  return s;
}

WalkingShooterSpec shooterSpec() {
  WalkingShooterSpec s;
  s.speed = 80;
  s.speedReborn = 100;
  s.word = &SfxGame::robot3SaysActivate;
  s.runFireDelayMs = 240;
  s.standAbove = 15;
  s.standFireDelayMs = 200;
  s.standWaitMs = 1000;
  s.shot = {&SfxGame::robot3Shot, {"scene/game/img/gunBullets/robot_3_bullet.png", 64, 64, 16, "Robot_3_Bullet", 75}};
  return s;
}

}  // namespace

Robot3::Robot3(LevelContext& level) : WalkingShooter(level, kindSpec(), shooterSpec()) {}

}  // namespace game
