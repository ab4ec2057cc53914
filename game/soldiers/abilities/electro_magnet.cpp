/*
 * Lays a magnet just below the soldier for seven seconds: a picture, a faint glow, a countdown and
 * an invisible tagged circle of radius 100 that marks the pull area. One shared Magnet record ties
 * them together; the repeating timer holds it, counts it down and removes all four parts on the
 * last tick.
 */
#include <memory>

#include "engine/engine.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/abilities/abilities.hpp"
#include "game/soldiers/abilities/ability_kit.hpp"
#include "game/startup/sound_tables.hpp"

namespace game {

namespace {

struct Magnet {
  int secondsLeft = 7;
  engine::ObjectPtr glow, magnet, area;
  std::shared_ptr<engine::TextObject> text;
};

}  // namespace

// The pull itself is the router's: a robot of kinds 1 to 6 whose contact with
// the area begins stops where it is and is drawn to the area's centre.
void ElectroMagnet::run(Soldier& soldier) {
  LevelContext& ctx = soldier.level();
  auto& eng = ctx.engine();
  Character* c = soldier.character();
  if (!c || !c->sprite || !soldier.group()) return;
  engine::Group& group = *soldier.group();
  // The parts share this point, 40 below the soldier as he stands now; they don't follow him
  // afterwards.
  const double x = c->x(), y = c->y() + 40;
  auto use = std::make_shared<Magnet>();

  // 1.
  ctx.play(ctx.sfxGame().abilityMagnet, 0, 2);
  // 2.
  if (auto glow = abilitykit::sprite(soldier, group, "magnetEffect", x, y)) {
    // Without the sheet there is no glow, and the other steps still run.
    glow->alpha = 0.15;
    glow->xScale = glow->yScale = 1.5;
    use->glow = glow;
  }
  // 3.
  use->magnet = eng.display().newImageRect(&group, "scene/game/img/ability/electroMagnetObject.png", 30, 49);
  use->magnet->name = "electroMagnetObject";
  use->magnet->x = x;
  use->magnet->y = y;
  // 4.
  use->area = eng.display().newCircle(&group, x, y, 100);
  use->area->alpha = 0;
  abilitykit::tag(*use->area, "char_6_electroMagnetArea");
  // 5.
  use->text = abilitykit::countdown(ctx, group, "7", x, y);
  // 6.
  eng.timers().performWithDelay(
      1000,
      [use, &ctx](const engine::TimerEvent&) {
        // Seven ticks take the count from 7 to 0: the first shows " 6", the sixth " 1", and the
        // seventh goes on to the sound and the removal.
        --use->secondsLeft;
        if (use->text) use->text->setText(abilitykit::secondsText(use->secondsLeft));
        if (use->secondsLeft > 0) return;
        ctx.play(ctx.sfxGame().abilityMagnetDestruction);
        abilitykit::removeAll({use->magnet, use->area, use->glow, use->text});
      },
      ctx.timerOptions(7));
  // 7.
  abilitykit::sensorBody(ctx, use->magnet);
  abilitykit::sensorBody(ctx, use->area);
}

}  // namespace game
