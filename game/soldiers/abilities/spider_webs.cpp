#include "engine/engine.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/abilities/abilities.hpp"
#include "game/soldiers/abilities/ability_kit.hpp"
#include "game/soldiers/wobble.hpp"
#include "game/startup/sound_tables.hpp"

namespace game {

// `castSpiderWebs`. The webs land where the dice say, also outside the area the
// soldier can walk; each stays until a robot of kinds 1 to 6 meets it (the
// router kills the robot and takes the web) or the level ends.
void SpiderWebs::run(Soldier& soldier) {
  LevelContext& ctx = soldier.level();
  auto& eng = ctx.engine();
  Character* c = soldier.character();
  if (!c || !c->sprite || !soldier.group()) return;
  const double sx = c->x(), sy = c->y();
  for (int i = 0; i < 3; ++i) {
    // 1.
    ctx.play(ctx.sfxGame().abilitySpiderWeb);
    // 2.
    auto web = eng.display().newImageRect(soldier.group(), "scene/game/img/ability/spiderWebObject.png", 100, 100);
    const double x = sx + static_cast<double>(ctx.random(-100, 100));
    const double y = sy + static_cast<double>(ctx.random(-30, 60));
    // 3.
    web->x = sx + 10;
    web->y = sy + 10;
    auto fly = ctx.tween();
    fly.x = x;
    fly.y = y;
    fly.time = 600;
    eng.transitions().to(web, std::move(fly));
    // 4. For 120 to 180 s and 240 to 300 s.
    wobble(ctx, web, 300);
    // 5.
    abilitykit::tag(*web, "char_8_spiderWebObject");
    abilitykit::sensorBody(ctx, web, abilitykit::kWebGroup);
  }
}

}  // namespace game
