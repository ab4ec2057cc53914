/*
 * Sets up a heavy runner that throws a returning shuriken from 80 to 120 away and lands two
 * invisible blows from 10 to 40. The blows go through the shared strike() with different box
 * layouts. The shuriken is a chain of tweens: its arrival starts a repeating timer, and each tick
 * queues both a spin and a delayed return until the first return ends and removes it.
 */
#include "game/content/robots/robot_7.hpp"

#include "game/level/level_context.hpp"

namespace game {
namespace {

RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 7;
  s.health = {1600, 3200, 2000, std::nullopt, 99999};
  // Low on the sprite: the legs carry the body.
  s.body = {{40, 10, 0, 45}, {10, 90, 0, 55}};
  s.density = 3;
  s.sequences = {
      {"robot_1_Attack", "07Attack_000", 28, 2800, 0},
      {"robot_1_AttackShuriken", "08Attack_shuriken_000", 15, 1500, 0},
      {"robot_1_Run", "16Run_000", 15, 1500, 0},
      {"robot_1_deadSide", "23Death_000", 21, 2100, 1},
  };
  return s;
}

const BulletLook kShuriken{"scene/game/img/gunBullets/robot_7_shuriken.png", 64, 64, 20, "Robot_7_Shuriken", 60};
// Four spins of 1000 ms fill exactly the 4000 ms for which the first return is delayed.
constexpr double kSpinTicks = 4;

}  // namespace

Robot7::Robot7(LevelContext& level) : RobotKindModule(level, kindSpec()) {
  behave.speed = 100;
  behave.speedReborn = 120;
  behave.turn = 10;
  behave.placeDy = -60;
  behave.scream = &SfxGame::robot7Scream;
  behave.moving = "robot_1_Run";
  behave.stepSound = &SfxGame::robotHeavySteps;
  behave.barOffset = {-10, -30};

  auto shuriken = [this](const AttackArgs& a) { robotThrowShuriken(a.rx, a.ry, a.sx, a.sy, a.sign * 200.0); };
  auto first = [this](const AttackArgs& a) { robotAttackMeleeLike(a.rx, a.ry); };
  auto second = [this](const AttackArgs& a) { robotSecondAttackMeleeLike(a.rx, a.ry); };
  behave.checks = {
      RobotCheck::closerThan(15).wait(500),
      RobotCheck::closerThan(40).sound(&SfxGame::robot7AttackScream),
      RobotCheck::band(80, 120).sideways().play("robot_1_AttackShuriken").after(1200, shuriken).wait(1500),
      RobotCheck::band(10, 40).sideways().play("robot_1_Attack").after(1000, first).after(2200, second).wait(2800),
  };
}

void Robot7::robotAttackMeleeLike(double x, double y) {
  // The bullet image never shows, because strike() hides its boxes.
  strike({&SfxGame::robot7MeleeAttack, 0, "Robot_7_MeleeLike", 100, sixWays(),
          "scene/game/img/gunBullets/robot_6_bullet.png"},
         x, y);
}

void Robot7::robotSecondAttackMeleeLike(double x, double y) {
  // The null sound keeps this blow silent. At 1000 the boxes sweep outward far faster than the 120
  // other kinds use.
  strike({nullptr, 0, "Robot_7_MeleeLike", 100, bothSides(1000, 30)}, x, y);
}

std::shared_ptr<engine::ImageObject> Robot7::robotThrowShuriken(double x, double y, double tx, double ty, double) {
  if (!group()) return nullptr;
  level.play(level.sfxGame().robot7Shuriken);
  auto star = makeBullet(kShuriken, x - 9, y - 9);
  star->filter = {engine::Filter::Kind::Contrast, 1.5};
  std::weak_ptr<engine::DisplayObject> weak = star;
  LevelContext* ctx = &level;
  auto back = removeWhenDone();

  auto out = level.tween();
  out.time = 1000;
  out.x = tx - 9;
  out.y = ty - 9;
  out.rotation = 360;
  out.easing = engine::Easing::outInCirc;
  // Each tick shifts it onto the point with a turn and sends it back four
  // seconds later; the first return removes it, so the later ones never run.
  out.onComplete = [ctx, weak, tx, ty, x, y, back](const engine::ObjectPtr&) {
    // Counted from the throw, the star arrives at 1000 ms and the ticks fall at 2000, 3000, 4000
    // and 5000 ms.
    ctx->engine().timers().performWithDelay(
        1000,
        [ctx, weak, tx, ty, x, y, back](const engine::TimerEvent&) {
          // The weak handle lets the star go while the timer runs, so each tick must check that it
          // still exists.
          auto s = weak.lock();
          if (!s || s->isRemoved()) return;
          auto& tr = ctx->engine().transitions();
          auto spin = ctx->tween();
          spin.time = 1000;
          spin.x = tx;
          spin.y = ty;
          spin.rotation = s->rotation + 360;
          spin.easing = engine::Easing::outInCirc;
          tr.to(s, std::move(spin));
          auto home = ctx->tween();
          // The return queued by the first tick starts at 6000 ms, as the fourth spin ends, and
          // lands at 7000 ms. Its target is the throw point, not the robot's later position.
          home.delay = 4000;
          home.time = 1000;
          home.x = x;
          home.y = y;
          // The first tick sees a rotation of 360 and aims for 2160. The four spins reach 1800 by
          // then, which leaves one last turn for the way home.
          home.rotation = s->rotation + 5 * 360;
          home.onComplete = back;
          tr.to(s, std::move(home));
        },
        ctx->timerOptions(static_cast<int>(kSpinTicks), weak));
  };
  level.engine().transitions().to(star, std::move(out));
  return star;
}

}  // namespace game
