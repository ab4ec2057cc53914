/*
 * Sends a rocket picture, its flame and an invisible tagged circle of radius 300 across the screen
 * together. All three go through cross, which gives them the same time and removes each on
 * arrival, so no cleanup timer is needed. The circle alone gets a sensor body; the pictures are
 * only for show.
 */
#include "engine/engine.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/abilities/abilities.hpp"
#include "game/soldiers/abilities/ability_kit.hpp"
#include "game/startup/position.hpp"
#include "game/startup/sound_tables.hpp"

namespace game {

namespace {

// Across to toX in 2600 ms at constant speed, then gone.
void cross(LevelContext& ctx, const engine::ObjectPtr& obj, double toX) {
  auto p = ctx.tween();
  p.x = toX;
  p.time = 2600;
  p.onComplete = [](const engine::ObjectPtr& o) { o->removeSelf(); };
  ctx.engine().transitions().to(obj, std::move(p));
}

}  // namespace

// `launchHugeRocket`: always left to right along one line, wherever he stands.
void HugeRocket::run(Soldier& soldier) {
  LevelContext& ctx = soldier.level();
  auto& eng = ctx.engine();
  if (!soldier.group()) return;
  engine::Group& group = *soldier.group();
  const Position& pos = ctx.position();
  const double y = pos.CY + 100;

  // 1.
  ctx.play(ctx.sfxGame().abilityHugeRocket);
  // 200 ms before the crossing ends.
  eng.timers().performWithDelay(
      2400, [&ctx](const engine::TimerEvent&) { ctx.play(ctx.sfxGame().abilityHugeRocketExplosion); },
      ctx.timerOptions());
  // 2.
  if (auto flame = abilitykit::sprite(soldier, group, "rocketFlameEffect", -300, y)) {
    flame->xScale = 1.4;
    flame->yScale = 0.4;
    flame->alpha = 0.5;
    // From -300 to R + 100 is as far as the rocket's way from -200 to R + 200, so the flame stays
    // 100 px behind its centre.
    cross(ctx, flame, pos.R + 100);
  }
  // 3.
  auto rocket = eng.display().newImageRect(&group, "scene/game/img/ability/rocketObject.png", 300, 185);
  rocket->name = "rocketObject";
  rocket->x = -200;
  rocket->y = y;
  cross(ctx, rocket, pos.R + 200);
  // 4.
  auto area = eng.display().newCircle(&group, rocket->x, rocket->y, 300);
  area->alpha = 0;
  abilitykit::tag(*area, "char_9_hugeRocketArea");
  cross(ctx, area, pos.R + 200);
  abilitykit::sensorBody(ctx, area);
}

}  // namespace game
