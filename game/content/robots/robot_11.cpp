/*
 * Sets up a heavy robot that fights by taking hold of the soldier's own sprite. Distance checks
 * lead to delayed callbacks, which pull him in from afar, hold him among poison drops at middle
 * range or strike on both sides up close. The pull and the hold are tweens on his sprite, so they
 * act on his position directly. No state is kept between attacks.
 */
#include "game/content/robots/robot_11.hpp"

#include "game/level/level_context.hpp"
#include "game/soldiers/character.hpp"

namespace game {
namespace {

RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 11;
  s.health = {3000, 6000, 3600, std::nullopt, 99999};
  s.damage = 250;  // carried, never applied on contact
  s.body = barAndPost(40, 100);
  s.density = 3;
  s.sequences = {
      {"robot_1_Idle", "01_Idle_000", 18, 1800, 0},
      {"robot_1_Walk", "03_Walk_000", 13, 1300, 0},
      {"robot_1_Shoot", "05_Fire_000", 12, 1200, 0},
      {"robot_1_AttackHand", "06_Attack_hand_000", 18, 600, 0},
      {"robot_1_deadSide", "13_Death_000", 22, 2200, 1},
  };
  return s;
}

const BulletLook kPoison{"scene/game/img/gunBullets/robot_11_poison_bullet.png", 24, 24, 12, "Robot_11_poisonBullet",
                         2};
constexpr const char* kTelekinesis = "scene/game/img/gunBullets/robot_11_telekenesis.png";

}  // namespace

Robot11::Robot11(LevelContext& level) : RobotKindModule(level, kindSpec()) {
  heavySteps(80, 100, 50, &SfxGame::robot11Scream, "robot_1_Walk", &SfxGame::robotMetalSteps);

  auto drag = [this](const AttackArgs& a) { robotTelekinesis(a.rx, a.ry, a.sx, a.sy, a.soldier); };
  auto blow = [this](const AttackArgs& a) { robot_11AttackMeleeLike(a.rx, a.ry); };
  auto poison = [this](const AttackArgs& a) { robotPoisonBullet(a.sx, a.sy, a.soldier); };
  // The blow's range starts at 5, so between 5 and 20 it overlaps the first check. Each callback's
  // delay is shorter than its check's wait, so the attack lands before the wait is over.
  behave.checks = {
      RobotCheck::closerThan(20).wait(500),
      RobotCheck::band(120, 200).sideways().play("robot_1_Idle").after(1000, drag).wait(1800),
      RobotCheck::band(5, 30).sideways().play("robot_1_AttackHand").after(200, blow).wait(1200),
      RobotCheck::band(40, 100).sideways().play("robot_1_Shoot").after(1000, poison).wait(1200),
  };
}

void Robot11::robotTelekinesis(double rx, double ry, double sx, double sy, Character& soldier) {
  engine::Group* g = group();
  // The call comes 1000 ms after the check, and the soldier's sprite may have gone by then.
  if (!g || !soldier.sprite || soldier.sprite->isRemoved()) return;
  level.play(level.sfxGame().robot11Telekinesis);
  auto& eng = level.engine();
  auto picture = eng.display().newImageRect(g, kTelekinesis, 140, 140);
  picture->name = "robot_11_telekenesis";
  picture->x = sx;
  picture->y = sy;
  auto t = level.tween();
  t.time = 1500;
  t.x = rx;
  t.y = ry + 30;
  // Copied before onComplete is set: the copy drives the soldier, and with that callback he would
  // be removed along with the picture on arrival.
  auto drag = t;
  t.onComplete = removeWhenDone();
  eng.transitions().to(picture, std::move(t));
  eng.transitions().to(soldier.sprite, std::move(drag));
}

void Robot11::robotPoisonBullet(double sx, double sy, Character& soldier) {
  if (!group() || !soldier.sprite || soldier.sprite->isRemoved()) return;
  level.play(level.sfxGame().robot11ShotBullets);
  // They lie where they fall until he touches one.
  for (int i = 0; i < 5; ++i) {
    // Around (200, 300) the drops land between x 170 and 230 and between y 260 and 340.
    const double dx = static_cast<double>(level.random(-30, 30));
    const double dy = static_cast<double>(level.random(-40, 40));
    makeBullet(kPoison, sx + dx, sy + dy);
  }
  // The hold is a tween to a fixed point: if he is off (sx, sy), it draws him back there over 500
  // ms.
  auto hold = level.tween();
  hold.time = 500;
  hold.x = sx;
  hold.y = sy;
  level.engine().transitions().to(soldier.sprite, std::move(hold));
}

void Robot11::robot_11AttackMeleeLike(double x, double y) {
  MeleeStrike blow{&SfxGame::robot11MeleeAttack, 1, "Robot_11_MeleeLike", 115, bothSides(150)};
  // The blow starts 200 ms into the 600 ms hand sequence, so its boxes are there from 200 to 350
  // ms.
  blow.lifeMs = 150;
  strike(blow, x, y);
}

}  // namespace game
