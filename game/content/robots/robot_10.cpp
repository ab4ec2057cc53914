/*
 * Sets up a heavy robot with two ranged attacks: a scatter of seven bullets at middle distance and
 * a rocket from farther away. The constructor ties each attack to a distance check as a delayed
 * callback, and the callbacks make bullets and move them with tweens. Scatter bullets are removed
 * by a timer, whereas the rocket ends its own flight by calling explode and removing itself.
 */
#include "game/content/robots/robot_10.hpp"

#include "game/level/level_context.hpp"

namespace game {
namespace {

RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 10;
  s.health = {2800, 5600, 3200, std::nullopt, 99999};
  s.damage = 230;  // carried, never applied on contact
  s.body = barAndPost(60, 100);
  s.density = 3;
  s.sequences = {
      {"robot_1_Walk", "04Walk_000", 18, 1800, 0},        {"robot_1_ShootAround", "13Shot4_000", 35, 3500, 0},
      {"robot_1_ShootRocket", "14Shot5_000", 11, 1100, 0}, {"robot_1_deadSide", "23Death_000", 21, 2100, 1},
      {"robot_1_Bomb", "bomb_000", 8, 800, 1},
  };
  return s;
}

const BulletLook kScatter{"scene/game/img/gunBullets/robot_10_bullet.png", 104, 64, 12, "Robot_10_Bullet", 30};
const BulletLook kRocket{"scene/game/img/gunBullets/robot_10_rocket.png", 100, 100, 16, "Robot_10_RocketBullet", 40};
// The second move of bullets 1 to 7: delay and time, ms.
constexpr double kSecondMove[7][2] = {{300, 200}, {200, 400}, {100, 200}, {300, 300},
                                      {100, 200}, {200, 300}, {100, 400}};
constexpr double kBlastMs = 600;

}  // namespace

Robot10::Robot10(LevelContext& level) : RobotKindModule(level, kindSpec()) {
  heavySteps(100, 120, 30, &SfxGame::robot10Scream, "robot_1_Walk", &SfxGame::robotHeavySteps);

  auto scatter = [this](const AttackArgs& a) { robotShootingBullets(a.rx, a.ry, a.sx, a.sy); };
  auto rocket = [this](const AttackArgs& a) { robotShootRocket(a.rx, a.ry, a.sx, a.sy, a.sign * 200.0, a.robot); };
  // The scatter leaves 2400 ms into its 3500 ms sequence and the rocket 500 ms into its 1100 ms
  // one, and each wait equals the sequence length. Between 20 and 40, and between 100 and 120,
  // none of these checks applies.
  behave.checks = {
      RobotCheck::closerThan(20).wait(500),
      RobotCheck::closerThan(15).sound(&SfxGame::robot10AttackScream),
      RobotCheck::band(40, 100).sideways().play("robot_1_ShootAround").sound(&SfxGame::robot10ChargeBullet)
          .after(2400, scatter).wait(3500),
      RobotCheck::band(120, 200).sideways().play("robot_1_ShootRocket").after(500, rocket).wait(1100),
  };
}

void Robot10::robotShootingBullets(double x, double y, double tx, double ty) {
  if (!group()) return;
  level.play(level.sfxGame().robot10BulletShot);
  // The call carries no robot, so the side is taken from the newest one.
  const bool left = newestFacing() < 0;
  auto& tr = level.engine().transitions();
  std::vector<engine::WeakObject> shots;
  for (int k = 1; k <= 7; ++k) {
    const double by = y + static_cast<double>(level.random(-200, 200));
    // Bullets start 60 apart in front of the robot: facing left from x 500, the first is at 440
    // and the seventh at 80.
    auto b = makeBullet(kScatter, left ? x - 60 * k : x + 60 * k, by, left ? 180 : 0);
    // Where the two moves overlap the later one drives, so each bullet rests
    // where the move that ends later puts it.
    auto first = level.tween();
    first.delay = 100.0 * k;
    first.time = 100.0 * k;
    first.x = tx + static_cast<double>(level.random(-200, 200));
    first.y = ty + static_cast<double>(level.random(-200, 200));
    tr.to(b, std::move(first));
    // Bullet 2 moves from 200 to 400 ms and again from 200 to 600 ms, so it rests at the second
    // point. Bullet 4 moves from 400 to 800 ms and from 300 to 600 ms, so it rests at the first.
    auto second = level.tween();
    second.delay = kSecondMove[k - 1][0];
    second.time = kSecondMove[k - 1][1];
    second.x = tx + static_cast<double>(level.random(-200, 200));
    second.y = ty + static_cast<double>(level.random(-200, 200));
    tr.to(b, std::move(second));
    shots.push_back(b);
  }
  // The last move ends at 1400 ms, so every bullet lies still for at least 1600 ms before it goes.
  removeAfter(std::move(shots), 3000);
}

std::shared_ptr<engine::ImageObject> Robot10::robotShootRocket(double x, double y, double tx, double ty, double,
                                                               Robot& robot) {
  engine::Group* g = group();
  if (!g) return nullptr;
  level.play(level.sfxGame().robot10RocketShot);
  const bool robotLeft = robot.sprite && robot.sprite->xScale < 0;
  const int firing = newestFiringFacing({"robot_1_ShootRocket"});
  // With a firing robot found, the rocket starts 9 to that robot's side; otherwise it starts 60 to
  // the side this robot faces. From x 300 to the left that is 291 or 240.
  const double rx = firing < 0 ? x - 9 : firing > 0 ? x + 9 : robotLeft ? x - 60 : x + 60;
  auto rocket = makeBullet(kRocket, rx, y - 9, robotLeft ? 180 : 0);
  std::weak_ptr<engine::Group> weakGroup = std::static_pointer_cast<engine::Group>(g->self());
  auto t = level.tween();
  t.time = 2000;
  t.x = tx;
  t.y = ty;
  // The group may go during the 2000 ms flight, so it is held weakly and the blast is skipped
  // without it; the rocket is removed either way. The blast comes first because it needs the
  // rocket's position.
  t.onComplete = [this, weakGroup](const engine::ObjectPtr& o) {
    auto grp = weakGroup.lock();
    if (grp && !grp->isRemoved()) explode(*grp, o->x, o->y);
    o->removeSelf();
  };
  level.engine().transitions().to(rocket, std::move(t));
  return rocket;
}

void Robot10::explode(engine::Group& g, double x, double y) {
  const Blast b = blast(g, x, y, 160, true, "robot_10_BombCircle", 50, sheetSet(), "robot_1_Bomb", "robot10Blast");
  level.play(level.sfxGame().robot10Rocket);
  // The hit area and the picture go together, before the 800 ms bomb sequence has run through.
  removeAfter({b.area, b.sprite}, kBlastMs);
}

}  // namespace game
