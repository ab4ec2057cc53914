/*
 * Sets up a flying gunner that picks its weapon by distance: a thrown ball from 75 to 150 and a
 * straight shot from 15 to 75. Both start beside the robot at a point worked out from the newest
 * robot's facing. The straight shot flies on until it hits or is swept up off screen, while the
 * ball is tweened to a fixed point and fades away.
 */
#include "game/content/robots/robot_5.hpp"

#include "game/level/level_context.hpp"

namespace game {
namespace {

RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 5;
  s.health = {400, 800, 500, std::nullopt, std::nullopt};
  s.body = barAndPost(40, 40);
  s.sequences = {
      {"robot_1_deadSide", "Death_000", 18, 1800, 1},
      {"robot_1_sideFlightFast", "Flight_fast_000", 12, 2000, 1},
      {"robot_1_sideIdle", "Idle_000", 15, 1500, 0},
      {"robot_1_sideRadioactiveAttack", "Radioactive_attack_000", 16, 1600, 0},
      {"robot_1_sideShot", "Shot_000", 18, 1800, 0},
  };
  return s;
}

const StraightShot kShot{&SfxGame::robot5Shot,
                         {"scene/game/img/gunBullets/robot_5_bullet.png", 56, 22, 16, "Robot_5_Bullet", 125}};
const BulletLook kBall{"scene/game/img/gunBullets/robot_5_bullet_radioactive.png", 64, 64, 16,
                       "Robot_5_BulletRadioactive", 125};

}  // namespace

Robot5::Robot5(LevelContext& level) : RobotKindModule(level, kindSpec()) {
  behave.speed = 120;
  behave.speedReborn = 140;
  behave.moving = "robot_1_sideFlightFast";
  behave.stepSound = &SfxGame::robot4Fly;
  behave.barOffset = {-10, -40};

  auto ball = [this](const AttackArgs& a) { robotShootRadioactive(a.rx, a.ry, a.sx, a.sy, a.sign * 200.0); };
  auto shot = [this](const AttackArgs& a) { robotShoot(a.rx, a.ry, a.sign * 600.0); };
  // Order matters where bands overlap. At L = 30 both the first and the last check hold, and the
  // shot's 1800 ms wait replaces the 500 ms one.
  behave.checks = {
      RobotCheck::closerThan(40).wait(500),
      RobotCheck::band(150, 200).sideways().play("robot_1_sideIdle").sound(&SfxGame::robot4Fly).taunt(0).wait(1500),
      RobotCheck::band(75, 150).sideways().play("robot_1_sideRadioactiveAttack").after(500, ball).wait(1600),
      RobotCheck::band(15, 75).sideways().play("robot_1_sideShot").after(500, shot).wait(1800),
  };
}

engine::Vec2 Robot5::startBeside(double x, double y, const char* firing) const {
  // Anything but a clear right facing, including a robot that has stopped playing the sequence,
  // counts as left. From (200, 100) the shot starts at (209, 91) facing right and at (191, 91)
  // otherwise.
  return {newestFiringFacing({firing}) > 0 ? x + 9 : x - 9, y - 9};
}

std::shared_ptr<engine::ImageObject> Robot5::robotShoot(double x, double y, double vx) {
  return shoot(kShot, startBeside(x, y, "robot_1_sideShot"), vx);
}

// The last parameter is ignored: the flight takes 1000 ms whatever the distance, so a far target
// means a faster ball.
std::shared_ptr<engine::ImageObject> Robot5::robotShootRadioactive(double x, double y, double tx, double ty, double) {
  if (!group()) return nullptr;
  level.play(level.sfxGame().robot5ShotRadioactive);
  const engine::Vec2 at = startBeside(x, y, "robot_1_sideRadioactiveAttack");
  auto ball = makeBullet(kBall, at.x, at.y);
  flyAndFade(ball, tx, ty, 1000, 2000);
  return ball;
}

}  // namespace game
