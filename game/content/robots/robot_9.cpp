/*
 * Sets up a heavy runner with a volley of three shots from 20 to 60 away and a magnet ball from
 * 120 to 200. The volley is driven by physics velocities and cleared by one timer. The ball flies
 * by tween to where the soldier stood, and its arrival starts a second tween that moves the
 * soldier's own sprite back there.
 */
#include "game/content/robots/robot_9.hpp"

#include "engine/physics/physics.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/character.hpp"

namespace game {
namespace {

RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 9;
  s.health = {2000, 4000, 2400, std::nullopt, 99999};
  s.damage = 210;  // carried, never applied on contact
  s.body = barAndPost(60, 100);
  s.density = 3;
  // create() applies this hue after the random dungeon one, so it replaces that.
  s.hue = 250;
  s.sequences = {
      {"robot_1_ThreeShots", "11Shot2_000", 12, 1200, 0},
      {"robot_1_Magnet", "12Shot3_000", 14, 1400, 0},
      {"robot_1_Run", "16Run_000", 15, 1500, 0},
      {"robot_1_deadSide", "23Death_000", 21, 2100, 1},
  };
  return s;
}

const BulletLook kShot{"scene/game/img/gunBullets/robot_9_bullet.png", 112, 64, 12, "Robot_9_Bullet", 70};
// With no damage value, makeBullet() leaves the ball's damage unset; its effect is the pull.
const BulletLook kMagnet{"scene/game/img/gunBullets/robot_9_bullet_magnet.png", 100, 100, 16,
                         "Robot_9_MagnetBullet", std::nullopt};

}  // namespace

Robot9::Robot9(LevelContext& level) : RobotKindModule(level, kindSpec()) {
  heavySteps(100, 120, 30, &SfxGame::robot9Scream, "robot_1_Run", &SfxGame::robotHeavySteps);
  // The step fraction now ranges from 15 to 70 percent of the distance, where the default stops at
  // 35.
  behave.stepMax = 70;

  auto magnet = [this](const AttackArgs& a) { robotShootMagnet(a.rx, a.ry, a.sx, a.sy, a.sign * 300.0, a.soldier); };
  auto shots = [this](const AttackArgs& a) {
    robotNineShooting(a.rx, a.ry, a.sign * 350.0, a.sign * 300.0, a.sign * 400.0);
  };
  behave.checks = {
      RobotCheck::closerThan(20).sound(&SfxGame::robot9AttackScream).wait(500),
      RobotCheck::band(120, 200).sideways().play("robot_1_Magnet").after(1000, magnet).wait(1200),
      RobotCheck::band(20, 60).sideways().play("robot_1_ThreeShots").after(500, shots).wait(1400),
  };
}

void Robot9::robotNineShooting(double x, double y, double speed1, double speed2, double speed3) {
  if (!group()) return;
  level.play(level.sfxGame().robot9Shot);
  const bool left = newestFacing() < 0;
  const double speeds[] = {speed1, speed2, speed3};
  std::vector<engine::WeakObject> shots;
  for (int i = 0; i < 3; ++i) {
    // Facing left, the start moves to the other side and the image is turned by 180 to point along
    // its flight. For y = 200 the shots leave at 190, 180 and 170, and their different speeds pull
    // them apart.
    auto b = makeBullet(kShot, left ? x - 60 : x + 60, y - 10 * (i + 1), left ? 180 : 0);
    level.engine().physics().setLinearVelocity(*b, speeds[i], 0);
    shots.push_back(b);
  }
  removeAfter(std::move(shots), 4000);
}

std::shared_ptr<engine::ImageObject> Robot9::robotShootMagnet(double x, double y, double tx, double ty, double,
                                                              Character& soldier) {
  if (!group() || !soldier.sprite) return nullptr;
  level.play(level.sfxGame().robot9ShotMagnet);
  const double sx = newestFiringFacing({"robot_1_Magnet"}) > 0 ? x + 9 : x - 9;
  auto ball = makeBullet(kMagnet, sx, y - 9);
  LevelContext* ctx = &level;
  // The soldier may be gone when the ball arrives a second later, so only a weak handle is kept
  // and it is checked again there.
  std::weak_ptr<engine::SpriteObject> him = soldier.sprite;
  // On arrival: the pull, from wherever he then stands back to (tx, ty).
  flyAndFade(ball, tx, ty, 1000, 3000, [ctx, him, tx, ty](const engine::ObjectPtr&) {
    auto s = him.lock();
    if (!s || s->isRemoved()) return;
    auto pull = ctx->tween();
    // Arrival at 1000 ms plus this delay starts the pull at 1500 ms; it ends at 3000 ms, together
    // with the ball's fade.
    pull.delay = 500;
    pull.time = 1500;
    pull.x = tx;
    pull.y = ty;
    ctx->engine().transitions().to(s, std::move(pull));
  });
  return ball;
}

}  // namespace game
