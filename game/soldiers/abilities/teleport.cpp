#include <memory>

#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/abilities/abilities.hpp"
#include "game/soldiers/abilities/ability_kit.hpp"
#include "game/startup/sound_tables.hpp"

namespace game {

namespace {

std::shared_ptr<engine::SpriteObject> openPortal(Soldier& soldier, const char* name, double x, double y) {
  auto p = abilitykit::sprite(soldier, *soldier.group(), "portal", x, y);
  if (!p) return nullptr;
  p->name = name;
  p->xScale = 0.4;
  p->yScale = 0.7;
  return p;
}

// The portal shrinks and fades where it stands, then goes.
void closePortal(LevelContext& ctx, const engine::ObjectPtr& portal, double delayMs) {
  if (!portal) return;
  auto close = ctx.tween();
  close.alpha = 0.5;
  close.xScale = 0.1;
  close.yScale = 0.2;
  close.time = 1000;
  close.delay = delayMs;
  close.onComplete = [](const engine::ObjectPtr& o) { o->removeSelf(); };
  ctx.engine().transitions().to(portal, std::move(close));
}

}  // namespace

// The jump is not held inside the play area: the runtime's clamp pulls him
// back onto its lines from the next frame, while the arrival portal stands at
// the full target point.
void Teleport::run(Soldier& soldier) {
  LevelContext& ctx = soldier.level();
  auto& eng = ctx.engine();
  Character* c = soldier.character();
  if (!c || !c->sprite || !soldier.group()) return;
  auto body = c->sprite;

  // 1. and 2.
  ctx.play(ctx.sfxGame().abilityTeleport);
  auto departure = openPortal(soldier, "departurePortal", c->x(), c->y());
  // 3. Nothing touches him on the way.
  eng.physics().setActive(*body, false);
  // 4.
  closePortal(ctx, departure, 2500);
  // 5.
  const std::string& facing = soldier.controls().moveDirectionState;
  auto move = ctx.tween();
  if (facing == "left") move.x = body->x - 300;
  else if (facing == "up") move.y = body->y - 200;
  else if (facing == "down") move.y = body->y + 200;
  else move.x = body->x + 300;
  move.time = 100;
  // 6.
  move.onComplete = [&soldier, &ctx](const engine::ObjectPtr& o) {
    auto arrival = openPortal(soldier, "arrivalPortal", o->x, o->y);
    ctx.engine().physics().setActive(*o, true);
    if (!arrival) return;
    ctx.engine().timers().performWithDelay(
        3000,
        [&ctx, arrival](const engine::TimerEvent&) {
          ctx.play(ctx.sfxGame().abilityTeleportClosed);
          closePortal(ctx, arrival, 0);
        },
        ctx.timerOptions(1, std::weak_ptr<const void>(arrival)));
  };
  eng.transitions().to(body, std::move(move));
}

}  // namespace game
