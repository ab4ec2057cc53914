/*
 * Turns a small table of speeds, distances and delays into the behaviour steps of a robot that
 * walks and shoots. The constructor fills the step table once; its two firing steps later call
 * back into robotShoot, which picks the muzzle point and leaves the bullet to the base class.
 */
#include "game/content/robots/walking_shooter.hpp"

namespace game {

WalkingShooter::WalkingShooter(LevelContext& level, RobotKindSpec spec, const WalkingShooterSpec& shooter)
    : RobotKindModule(level, std::move(spec)), shot(shooter.shot) {
  behave.speed = shooter.speed;
  behave.speedReborn = shooter.speedReborn;
  behave.turn = 1;
  behave.hold = shooter.hold;
  behave.dungeonHue = true;
  behave.moving = "robot_1_sideWalk";
  behave.stepSound = &SfxGame::robotSteps;
  behave.barOffset = {-10, -50};

  // Captures only this, since shooter is a reference that need not outlive the constructor; the
  // shot was copied into a member for that reason. With a.sign at -1 the bullet flies at -400.
  auto fire = [this](const AttackArgs& a) { robotShoot(a.rx, a.ry, a.sign * 400.0); };

  RobotCheck close;
  close.below = 15;
  close.sounds = {shooter.word};
  close.waitMs = 500;

  RobotCheck runFire;
  runFire.above = 60;
  runFire.below = 200;
  runFire.side = true;
  runFire.sequence = "robot_1_sideRunFire";
  runFire.sounds = {&SfxGame::robotSteps};
  runFire.delayed.push_back({shooter.runFireDelayMs, 0, fire});

  RobotCheck standFire;
  standFire.above = shooter.standAbove;
  standFire.below = 60;
  standFire.side = true;
  standFire.sequence = "robot_1_sideShoot";
  standFire.delayed.push_back({shooter.standFireDelayMs, 0, fire});
  standFire.waitMs = shooter.standWaitMs;

  behave.checks = {close, runFire, standFire};
}

std::shared_ptr<engine::ImageObject> WalkingShooter::robotShoot(double x, double y, double vx) {
  const int f = newestFiringFacing({"robot_1_sideRunFire", "robot_1_sideShoot"});
  // For a call at (100, 50) the bullet starts at (80, 30) facing left, (120, 30) facing right, and
  // (91, 30) when neither firing sequence is playing. Only the start depends on facing; the
  // direction comes from vx.
  const engine::Vec2 at = f < 0 ? engine::Vec2{x - 20, y - 20} : f > 0 ? engine::Vec2{x + 20, y - 20} : engine::Vec2{x - 9, y - 20};
  return shoot(shot, at, vx);
}

}  // namespace game
