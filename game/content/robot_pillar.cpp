/*
 * Places a half-transparent looping sprite and leaves its removal to a timer followed by a tween.
 * The sheet and sequences are built on the first create and kept for later ones. The timer holds
 * the sprite weakly, so a waiting callback does not keep a removed pillar alive.
 */
#include "game/content/robot_pillar.hpp"

#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

RobotPillarModule::RobotPillarModule(LevelContext& level) : level(level) {}

engine::GroupPtr RobotPillarModule::create(engine::Group& group, double x, double y) {
  auto& eng = level.engine();
  level.play(level.sfxGame().enemyPillar);
  // Set before the lookup, so a missing sheet is tried and reported once.
  if (!loaded) {
    loaded = true;
    if (const SheetDescriptor* d = level.sheet("scene.game.lib.sprites.robotPillar.robotPillar_sprite")) {
      sheet = d->getSheet();
      if (auto seq = makeSequence(*d, "robotPillar", "robotPillar_0", 10, 1000, 0)) sequences.push_back(*seq);
    }
    if (sequences.empty()) eng.console().print("spawnRobotPillar: no pillar frames");
  }
  auto pillar = eng.display().newSprite(&group, sheet, sequences);
  pillar->name = "robotPillar";
  pillar->x = x;
  pillar->y = y;
  pillar->alpha = 0.7;
  pillar->play();

  std::weak_ptr<engine::SpriteObject> weak = pillar;
  LevelContext* ctx = &level;
  eng.timers().performWithDelay(
      2300,
      [ctx, weak](const engine::TimerEvent&) {
        auto p = weak.lock();
        // The pillar may have been removed during the 2300 ms wait.
        if (!p || p->isRemoved()) return;
        auto t = ctx->tween();
        t.time = 1000;
        t.alpha = 0.5;
        t.xScale = 0.1;
        t.yScale = 0.2;
        t.onComplete = [](const engine::ObjectPtr& o) { o->removeSelf(); };
        ctx->engine().transitions().to(p, std::move(t));
      },
      level.timerOptions(1, weak));
  // Hands back the group passed in, not the new pillar.
  return std::static_pointer_cast<engine::Group>(group.self());
}

}  // namespace game
