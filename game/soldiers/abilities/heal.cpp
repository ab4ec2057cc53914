/*
 * Gives back a quarter of the maximum health, or fills it up when less than a quarter is missing.
 * The sound and the rising crosses come first and need no health bar; after them a dead soldier, a
 * missing bar or a maximum of zero ends the method. The bar's "health" value is the number read
 * and written here, and text, width and colour are then set from it.
 */
#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "game/level/level_context.hpp"
#include "game/rounding.hpp"
#include "game/soldiers/abilities/abilities.hpp"
#include "game/startup/save_store.hpp"
#include "game/startup/sound_tables.hpp"

namespace game {

namespace {
constexpr int kAlarmChannel = 20;  // the low-health alarm
}

void Heal::run(Soldier& soldier) {
  LevelContext& ctx = soldier.level();
  auto& eng = ctx.engine();
  Character* c = soldier.character();
  if (!c || !c->sprite || !soldier.group()) return;
  const double M = ctx.store().getNumber(std::string(soldier.data().healthKey));

  // 1.
  ctx.play(ctx.sfxGame().abilityHealing);
  // 2. The crosses rise from around the soldier.
  const double x = c->x(), y = c->y();
  for (int i = 0; i < 8; ++i) {
    // a and b scatter the starting point, cx the end point, so the crosses also drift sideways as
    // they rise.
    const auto a = ctx.random(-50, 50), b = ctx.random(-30, 30), cx = ctx.random(-50, 50);
    auto cross = eng.display().newImageRect(soldier.group(), "scene/game/img/ability/healingEffect.png", 30, 30);
    cross->name = "healingEffect";
    cross->x = x - static_cast<double>(a);
    cross->y = y - 10 - static_cast<double>(b);
    auto rise = ctx.tween();
    rise.x = x - static_cast<double>(cx);
    rise.y = y - 100;
    rise.time = static_cast<double>(ctx.random(500, 1100));
    rise.onComplete = [](const engine::ObjectPtr& o) { o->removeSelf(); };
    eng.transitions().to(cross, std::move(rise));
  }
  // 3.
  if (soldier.chracterIsDead) return;
  const auto& bar = soldier.healthBar();
  // M divides the bar width further down, so zero must not get past here.
  if (!bar || M <= 0) return;
  // 4. and 5.
  const double health = bar->getNumber("health");
  // With M = 200 the quarter is 50: health 20 becomes 70, giving a yellow bar 70 wide; health 160
  // lacks only 40 and goes straight to 200.
  const double quarter = M * 25 / 100;
  const bool byQuarter = M - health >= quarter;
  const double healed = byQuarter ? static_cast<double>(nearestWhole(health + quarter)) : M;
  // 6.
  bar->set("health", healed);
  if (const auto& text = soldier.healthText()) text->setText(wholeText(healed));
  bar->width = 200 * healed / M;
  bool alarmCanStop = true;
  if (healed > M * 50 / 100) {
    bar->fill = engine::Color::rgb(0, 1, 0);
  } else if (healed > M * 20 / 100) {
    bar->fill = engine::Color::rgb(1, 1, 0);
  } else {
    bar->fill = engine::Color::rgb(1, 0, 0);
    alarmCanStop = false;
  }
  // A fill-up to M starts above three quarters of the maximum and leaves the alarm channel alone.
  if (byQuarter && alarmCanStop) eng.audio().stop(kAlarmChannel);
}

}  // namespace game
