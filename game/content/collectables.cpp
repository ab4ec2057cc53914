#include "game/content/collectables.hpp"

#include "engine/physics/physics.hpp"
#include "game/content/level_hint.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

CollectableSpawner::CollectableSpawner(LevelContext& level, Item item) : level(level), item(item), schedule(level) {}

void CollectableSpawner::create(engine::Group& g, double shortestMs, double longestMs, int count) {
  group = std::static_pointer_cast<engine::Group>(g.self());
  objects.clear();
  if (item == Item::bigCoin) spawnCoins = true;
  const int storyLevel = static_cast<int>(level.store().getNumber("m_p_l"));
  record.spawnTime =
      static_cast<double>(level.random(static_cast<long long>(shortestMs), static_cast<long long>(longestMs)));
  record.spawnOnTimer = count;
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
      obj = eng.display().newImageRect(g.get(), "scene/game/img/coin.png", 32, 32);
    }
    obj->name = "bigCoin";
    obj->x = static_cast<double>(level.random(100, static_cast<long long>(pos.CW) - 50));
    obj->y = static_cast<double>(level.random(yMin, yMax));
    obj->filter = {engine::Filter::Kind::Contrast, 1.8};
  } else {
    obj = eng.display().newImageRect(g.get(), "scene/game/img/key.png", 42, 42);
    obj->name = "alienKey";
    obj->xScale = obj->yScale = 1.2;
    obj->x = static_cast<double>(level.random(20, static_cast<long long>(pos.CW) - 50));
    obj->y = static_cast<double>(level.random(yMin, yMax));
    wobble(level.game, obj, level.tag(), WobbleScales{1.1, 0.95, 0.95, 1.1});
    obj->filter = {engine::Filter::Kind::Contrast, 1.5};
    engine::TweenParams spin = level.tween();
    spin.rotation = -360;
    spin.time = 300;
    eng.transitions().to(obj, spin);
  }

  engine::BodyDef body;
  body.isSensor = true;
  body.fixedRotation = true;
  body.gravityScale = 0;
  if (!eng.physics().addBody(obj, body)) eng.console().print("pickup without a body");
  obj->set("ID", std::string(item == Item::bigCoin ? "spawningCoin_ID" : "spawningAlienKey_ID"));
  objects.push_back(obj);
  removeAfter(level.game, {obj}, item == Item::bigCoin ? 5000 : 8000, level.tag());

  const int storyLevel = static_cast<int>(level.store().getNumber("m_p_l"));
  if (item == Item::bigCoin && storyLevel == 4)
    showPickupHint(level.game, *g, obj->x, obj->y, -5, 140, "Collect Big Coin", 5000, level.tag());
  if (item == Item::alienKey && storyLevel == 5)
    showPickupHint(level.game, *g, obj->x, obj->y, -5, 140, "Collect Alien Key", 5000, level.tag());
}

}  // namespace game
