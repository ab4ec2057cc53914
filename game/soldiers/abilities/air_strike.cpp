/*
 * Sends twenty missiles slanting down the screen, each a picture paired with an invisible tagged
 * circle that makes the same move and carries the sensor body. run sets everything up in one go;
 * the explosion sound at 1900 ms and the removal at 2500 ms come from level timers. The two object
 * lists are shared pointers because the removal timer still needs them after run has returned.
 */
#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/abilities/abilities.hpp"
#include "game/soldiers/abilities/ability_kit.hpp"
#include "game/startup/position.hpp"
#include "game/startup/sound_tables.hpp"

namespace game {

// `callAirStrike`: twenty missiles fall across the screen, each carrying a
// strike area, and a silent shield holds for 5 s.
void AirStrike::run(Soldier& soldier) {
  LevelContext& ctx = soldier.level();
  auto& eng = ctx.engine();
  if (!soldier.character() || !soldier.group()) return;
  engine::Group& group = *soldier.group();
  const Position& pos = ctx.position();

  // 1.
  ctx.play(ctx.sfxGame().abilityAirStrike);
  eng.timers().performWithDelay(
      1900, [&ctx](const engine::TimerEvent&) { ctx.play(ctx.sfxGame().abilityAirStrikeExplosion); },
      ctx.timerOptions());
  // 2.
  auto missiles = std::make_shared<std::vector<engine::ObjectPtr>>();
  auto areas = std::make_shared<std::vector<engine::ObjectPtr>>();
  for (int i = 1; i <= 20; ++i) {
    // Missile 1 goes from (L, T + 10) to (L + 100, B + 50), missile 20 from (L + 1900, T + 200) to
    // (L + 2000, B + 1000). The time is 2000 ms for both, so the later ones fall faster.
    const double sx = pos.L - 100 + 100.0 * i, sy = pos.T + 10.0 * i;
    const double ex = pos.L + 100.0 * i, ey = pos.B + 50.0 * i;
    auto fall = [&](const engine::ObjectPtr& o) {
      o->x = sx;
      o->y = sy;
      auto p = ctx.tween();
      p.x = ex;
      p.y = ey;
      p.time = 2000;
      eng.transitions().to(o, std::move(p));
    };
    auto missile = eng.display().newImageRect(&group, "scene/game/img/ability/airStrikeObject.png", 30, 70);
    missile->name = "airStrikeObject";
    fall(missile);
    missiles->push_back(missile);
    auto area = eng.display().newCircle(&group, sx, sy, 50);
    area->alpha = 0;
    abilitykit::tag(*area, "char_10_airStrikeArea");
    fall(area);
    abilitykit::sensorBody(ctx, area);
    areas->push_back(area);
  }
  // 3.
  TimedShield::raise(soldier, false);
  // 4.
  eng.timers().performWithDelay(
      2500,
      [missiles, areas](const engine::TimerEvent&) {
        // The falls end at 2000 ms, so nothing is taken in mid-air. Clearing the lists drops the
        // references held here.
        for (auto* list : {missiles.get(), areas.get()}) {
          for (const auto& o : *list) abilitykit::removeAll({o});
          list->clear();
        }
      },
      ctx.timerOptions());
}

}  // namespace game
