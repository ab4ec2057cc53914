/*
 * Lays a mine at the soldier's feet that counts down five seconds, explodes and is cleared away
 * half a second later. lay starts two timers whose callbacks own the Mine, so it lives on after
 * run returns; the fifth tick calls mineBlast. Robots are hurt through the tagged blast body, the
 * soldier through a distance test made once at the explosion.
 */
#include <cmath>
#include <memory>

#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/abilities/abilities.hpp"
#include "game/soldiers/abilities/ability_kit.hpp"
#include "game/startup/save_store.hpp"
#include "game/startup/sound_tables.hpp"

namespace game {

namespace {

// One mine, from laying to the removal of what it left.
struct Mine : std::enable_shared_from_this<Mine> {
  Soldier& soldier;
  LevelContext& ctx;
  int secondsLeft = 5;
  std::shared_ptr<engine::ImageObject> mine;
  std::shared_ptr<engine::TextObject> text;
  // Stays null when the ability sheet is missing.
  std::shared_ptr<engine::SpriteObject> flash;
  std::shared_ptr<engine::CircleObject> blast;

  explicit Mine(Soldier& s) : soldier(s), ctx(s.level()) {}

  // Needs a Mine already held by a shared_ptr, because it calls shared_from_this.
  void lay(double x, double y) {
    auto& eng = ctx.engine();
    engine::Group& group = *soldier.group();
    // 1.
    mine = eng.display().newImageRect(&group, "scene/game/img/ability/mineObject.png", 60, 30);
    mine->name = "mineObject";
    mine->x = x;
    mine->y = y + 40;
    abilitykit::sensorBody(ctx, mine);
    // 2.
    text = abilitykit::countdown(ctx, group, "5", mine->x, mine->y);
    ctx.play(ctx.sfxGame().abilityBombCountdown);
    // 3.
    auto self = shared_from_this();
    eng.timers().performWithDelay(
        1000,
        [self](const engine::TimerEvent&) {
          --self->secondsLeft;
          if (self->text) self->text->setText(abilitykit::secondsText(self->secondsLeft));
          if (self->secondsLeft > 0) return;
          self->mineBlast();
          abilitykit::removeAll({self->text});
        },
        ctx.timerOptions(5));
    // 5.
    eng.timers().performWithDelay(
        5500, [self](const engine::TimerEvent&) { abilitykit::removeAll({self->mine, self->flash, self->blast}); },
        ctx.timerOptions());
  }

  // `mineBlast`: this mine's own blast.
  void mineBlast() {
    auto& eng = ctx.engine();
    engine::Group& group = *soldier.group();
    // mine must still exist here; its picture is removed only by the later timer.
    const double mx = mine->x, my = mine->y;
    // 1.
    blast = eng.display().newCircle(&group, mx, my, 80);
    flash = abilitykit::sprite(soldier, group, "mineBlow", mx, my - 40);
    if (flash) {
      flash->xScale = flash->yScale = 2;
    }
    ctx.play(ctx.sfxGame().abilityBombExplosion);
    // 2. A static, solid box of 160 x 160: robots inside it now, or meeting it
    // within the next 500 ms, take the router's mine damage.
    blast->fill = engine::Color::rgb(0, 0, 0, 0);
    engine::BodyDef def;
    def.type = engine::BodyDef::Type::staticBody;
    if (!eng.physics().addBody(blast, def)) eng.console().print("the mine blast has no body");
    abilitykit::tag(*blast, "char_5_MineCircle");
    // 3. His own mine hurts him through every shield; a dead soldier takes none.
    Character* c = soldier.character();
    if (!c || !c->sprite || soldier.chracterIsDead) return;
    const double d = std::hypot(c->x() - mx, c->y() - my);
    const double M = ctx.store().getNumber(std::string(soldier.data().healthKey));
    struct Ring {
      double radius, percent;
    };
    // The rings add up, and a distance equal to the radius counts as inside. At 80 px he loses 30
    // percent of M, at 50 px 30 + 40 = 70, at 5 px 120. If he never moved, the mine lies 40 px
    // below him and costs him 70.
    for (const Ring r : {Ring{100, 30}, Ring{60, 40}, Ring{10, 50}}) {
      if (d > r.radius) continue;
      soldier.updateHealth(M * r.percent / 100);
      soldier.showCharacterHit();
    }
  }
};

}  // namespace

void TimedMine::run(Soldier& soldier) {
  Character* c = soldier.character();
  if (!c || !c->sprite || !soldier.group()) return;
  std::make_shared<Mine>(soldier)->lay(c->x(), c->y());
}

}  // namespace game
