/*
 * Sets up a running robot with two attacks: from afar a volley that sweeps the screen from right
 * to left, and nearer by a cloud of gas at the soldier's position. Neither attack starts from the
 * robot's own position. Distance checks start both through delayed callbacks, and what they create
 * is given the same lifetime.
 */
#include "game/content/robots/robot_12.hpp"

#include "engine/physics/physics.hpp"
#include "game/content/bullet_body.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"

namespace game {
namespace {

RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 12;
  s.health = {3400, 6800, 4000, std::nullopt, 99999};
  s.damage = 280;  // carried, never applied on contact
  s.body = barAndPost(40, 100);
  s.density = 3;
  s.sequences = {
      {"robot_1_Grenade", "04_Granade_000", 9, 900, 0},   {"robot_1_Jump", "07_Jump_000", 18, 1800, 1},
      {"robot_1_Run", "10_Run_000", 15, 1500, 0},         {"robot_1_deadSide", "13_Death_000", 22, 2200, 1},
      {"robot_1_PosionSmoke", "smoke_0", 12, 2400, 0},
  };
  return s;
}

const BulletLook kSweep{"scene/game/img/gunBullets/robot_12_bullet.png", 24, 24, 8, "Robot_12_Bullet", 30};
constexpr double kLifeMs = 5000;

}  // namespace

Robot12::Robot12(LevelContext& level) : RobotKindModule(level, kindSpec()) {
  heavySteps(100, 120, 50, &SfxGame::robot12Scream, "robot_1_Run", &SfxGame::robotMetalSteps);

  auto sweep = [this](const AttackArgs& a) { robotJump(a.rx, a.ry); };
  auto smoke = [this](const AttackArgs& a) { robotThrowPoison(a.sx, a.sy); };
  // The volley's 1800 ms delay equals the length of the jump sequence, so the bullets come as the
  // jump ends.
  behave.checks = {
      RobotCheck::closerThan(20).wait(500),
      RobotCheck::band(120, 200).sideways().play("robot_1_Jump").sound(&SfxGame::robot12Jumps).after(1800, sweep)
          .wait(1800),
      RobotCheck::band(10, 80).sideways().play("robot_1_Grenade").after(1000, smoke).wait(900),
  };
}

void Robot12::robotJump(double, double) {
  if (!group()) return;
  level.play(level.sfxGame().robot12Bullets);
  const auto& p = level.position();
  std::vector<engine::WeakObject> shots;
  for (int i = 0; i < 20; ++i) {
    const double bx = p.CX + static_cast<double>(level.random(300, 800));
    const double by = p.CY + static_cast<double>(level.random(-100, 400));
    auto b = makeBullet(kSweep, bx, by);
    auto t = level.tween();
    // All bullets take the same time, so those starting farther right fly faster. With CX at 240
    // they start between 540 and 1040 and cover 640 to 1140.
    t.time = 2500;
    // Only x is set, so each bullet keeps the height it was given.
    t.x = -100;
    level.engine().transitions().to(b, std::move(t));
    shots.push_back(b);
  }
  // Twice the flight time, so the bullets have reached -100 before they are removed.
  removeAfter(std::move(shots), kLifeMs);
}

void Robot12::robotThrowPoison(double tx, double ty) {
  if (!group()) return;
  level.play(level.sfxGame().robot12Gas);
  // The smoke sequence takes 2400 ms and repeats, so it fills the 5000 ms.
  timedArea(tx, ty, 80, "Robot_12_Poison", 10, "robot_1_PosionSmoke", kLifeMs);
}

}  // namespace game
