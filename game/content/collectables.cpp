/*
 * Builds pickups and runs the timed spawning of big coins or alien keys. create draws the
 * interval, decides whether one pickup comes at once and starts the schedule; its callback
 * placeOne then makes the object, gives it a body and an ID, sets its removal and adds the
 * tutorial hint on the matching story level. The two free functions at the top hold the steps that
 * other pickups can share.
 */
#include "game/content/collectables.hpp"

#include "engine/physics/physics.hpp"
#include "game/content/level_hint.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

engine::ObjectPtr addSpinningPickup(LevelContext& level, engine::Group& group, const std::string& image, double size,
                                    double scale, double x, double y, WobbleScales wobbles) {
  auto& eng = level.engine();
  auto obj = eng.display().newImageRect(&group, image, size, size);
  obj->xScale = obj->yScale = scale;
  obj->x = x;
  obj->y = y;
  wobble(level.game, obj, level.tag(), wobbles);
  obj->filter = {engine::Filter::Kind::Contrast, 1.5};
  engine::TweenParams spin = level.tween();
  spin.rotation = -360;
  spin.time = 300;
  eng.transitions().to(obj, spin);
  return obj;
}

void givePickupBody(LevelContext& level, const engine::ObjectPtr& obj, const std::string& id) {
  engine::BodyDef body;
  body.isSensor = true;
  body.fixedRotation = true;
  body.gravityScale = 0;
  auto& eng = level.engine();
  // A pickup whose body fails is reported but stays on show, and its ID is set all the same.
  if (!eng.physics().addBody(obj, body)) eng.console().print(id + ": a pickup without a body");
  obj->set("ID", id);
}

CollectableSpawner::CollectableSpawner(LevelContext& level, Item item) : level(level), item(item), schedule(level) {}

void CollectableSpawner::create(engine::Group& g, double shortestMs, double longestMs, int count) {
  group = std::static_pointer_cast<engine::Group>(g.self());
  objects.clear();
  if (item == Item::bigCoin) spawnCoins = true;
  const int storyLevel = static_cast<int>(level.store().getNumber("m_p_l"));
  // The bounds lose their fractions before the draw, and the one result is the interval for the
  // timed spawns of this create.
  record.spawnTime =
      static_cast<double>(level.random(static_cast<long long>(shortestMs), static_cast<long long>(longestMs)));
  record.spawnOnTimer = count;
  // The inner choice picks the level to compare with. For coins on story level 4, 4 == 4 gives one
  // spawn at once; on level 5, 5 == 4 gives none.
  record.spawnInitial = storyLevel == (item == Item::bigCoin ? 4 : 5) ? 1 : 0;
  controller("start");
}

void CollectableSpawner::controller(const std::string& action) {
  schedule.command(action, record, [this] { placeOne(); });
}

void CollectableSpawner::placeOne() {
  auto g = group.lock();
  if (!g || g->isRemoved()) return;
  auto& eng = level.engine();
  const Position& pos = level.position();
  level.play(level.sfxGame().keyOrBigCoinSpawned);
  // Fractions are cut before the margin is applied: a CY of 160.5 gives a yMin of 210.
  const auto yMin = static_cast<long long>(pos.CY) + 50, yMax = static_cast<long long>(pos.B) - 50;

  engine::ObjectPtr obj;
  if (item == Item::bigCoin) {
    const SheetDescriptor* sheet = level.sheet("scene.game.lib.sprites.coins_sprite");
    std::optional<engine::SpriteSequence> seq;
    if (sheet) seq = makeSequence(*sheet, "coin", "Coin1", 6, 800, 0);
    if (seq) {
      auto s = eng.display().newSprite(g.get(), sheet->getSheet(), {*seq});
      s->setSequence("coin");
      s->play();
      obj = s;
    } else {
      // Without the sheet or its sequence a still picture stands in, so the coin can still be
      // collected under the same name and ID.
      obj = eng.display().newImageRect(g.get(), "scene/game/img/coin.png", 32, 32);
    }
    obj->name = "bigCoin";
    obj->x = static_cast<double>(level.random(100, static_cast<long long>(pos.CW) - 50));
    obj->y = static_cast<double>(level.random(yMin, yMax));
    obj->filter = {engine::Filter::Kind::Contrast, 1.8};
  } else {
    const double x = static_cast<double>(level.random(20, static_cast<long long>(pos.CW) - 50));
    const double y = static_cast<double>(level.random(yMin, yMax));
    obj = addSpinningPickup(level, *g, "scene/game/img/key.png", 42, 1.2, x, y, WobbleScales{1.1, 0.95, 0.95, 1.1});
    obj->name = "alienKey";
  }

  givePickupBody(level, obj, item == Item::bigCoin ? "spawningCoin_ID" : "spawningAlienKey_ID");
  objects.push_back(obj);
  removeAfter(level.game, {obj}, item == Item::bigCoin ? 5000 : 8000, level.tag());

  // Read afresh at each spawn, so timed pickups on the tutorial level bring the hint too, not just
  // the one placed at once.
  const int storyLevel = static_cast<int>(level.store().getNumber("m_p_l"));
  if (item == Item::bigCoin && storyLevel == 4)
    showPickupHint(level.game, *g, obj, -5, 140, "Collect Big Coin", 5000, level.tag());
  if (item == Item::alienKey && storyLevel == 5)
    showPickupHint(level.game, *g, obj, -5, 140, "Collect Alien Key", 5000, level.tag());
}

}  // namespace game
