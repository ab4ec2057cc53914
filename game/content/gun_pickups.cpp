/*
 * Drops gun pickups into a running level. create fills the gun table, draws the interval and
 * starts the schedule, which calls spawnOne back for each pickup. That step picks a table row,
 * places its picture at a random spot with a sensor body and sets a timer for its removal. Story
 * progress decides the choice of guns, how long a pickup stays and which hint comes with it.
 */
#include "game/content/gun_pickups.hpp"

#include "engine/physics/physics.hpp"
#include "game/content/level_hint.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

GunPickups::GunPickups(LevelContext& level) : level(level), schedule(level) {}

void GunPickups::create(engine::Group& g) {
  group = std::static_pointer_cast<engine::Group>(g.self());
  // Upgrades made between levels count from the next level on.
  guns = buildGunTable(level.store());
  // Drawn once, so the level's spawns share one interval; at 11 s or more it outlasts the longest
  // life of a pickup, 10 s.
  record.spawnTime = static_cast<double>(level.random(11000, 20000));
  record.spawnOnTimer = 10;
  record.spawnInitial = 1;
  controller("start");
}

void GunPickups::controller(const std::string& action) {
  schedule.command(action, record, [this] { spawnOne(); });
}

void GunPickups::spawnOne() {
  auto g = group.lock();
  // The group is held weakly, so a spawn timer that fires after the level's view has gone stops
  // before any sound or drawing.
  if (!g || g->isRemoved()) return;
  auto& eng = level.engine();
  const Position& pos = level.position();
  const int storyLevel = static_cast<int>(level.store().getNumber("m_p_l"));
  level.play(level.sfxGame().gunSpawned);

  // The draw counts rows from 1, hence the minus one below: before Story level 3 a draw of 3 gives
  // guns[2], The Judge, the last gun within reach.
  const auto rowIndex = storyLevel < 3 ? level.random(1, 3) : level.random(1, static_cast<long long>(guns.size()));
  const GunRow& row = guns[static_cast<std::size_t>(rowIndex - 1)];
  spawn_random_guns = row;

  engine::ObjectPtr item;
  const SheetDescriptor* sheet = level.sheet("scene.game.lib.sprites.guns_sprite");
  std::optional<engine::SpriteSequence> seq;
  if (sheet) seq = makeSequence(*sheet, row.name, row.name, 1, 0, 1);
  if (seq) {
    auto s = eng.display().newSprite(g.get(), sheet->getSheet(), {*seq});
    s->setSequence(row.name);
    s->play();
    item = s;
  } else {
    item = eng.display().newImageRect(g.get(), "scene/game/img/sprites/guns_sprite.png", 60, 40);
  }
  item->name = "gunPickup";
  item->x = static_cast<double>(level.random(200, static_cast<long long>(pos.CW) - 50));
  item->y = static_cast<double>(level.random(static_cast<long long>(pos.CY) + 50, static_cast<long long>(pos.B) - 50));
  wobble(level.game, item, level.tag());
  item->filter = {engine::Filter::Kind::Contrast, 1.5};
  engine::TweenParams spin = level.tween();
  spin.rotation = -360;
  spin.time = 300;
  eng.transitions().to(item, spin);

  engine::BodyDef body;
  body.type = engine::BodyDef::Type::dynamicBody;
  // A sensor reports contacts without pushing what it touches; with gravity off as well, the
  // pickup stays where it was placed.
  body.isSensor = true;
  body.fixedRotation = true;
  body.gravityScale = 0;
  if (!eng.physics().addBody(item, body)) eng.console().print("gun pickup without a body");
  item->set("ID", std::string("spawningGun_ID"));
  pickup = item;

  removeAfter(level.game, {item}, storyLevel < 3 ? 10000 : 7000, level.tag());
  if (storyLevel < 3) showPickupHint(item);
  if (storyLevel == 3) showGrenadeHint();
}

void GunPickups::showPickupHint(const engine::ObjectPtr& item) {
  if (auto g = group.lock()) game::showPickupHint(level.game, *g, item, 0, 120, "Pick Up Gun", 5000, level.tag());
}

void GunPickups::showGrenadeHint() {
  auto g = group.lock();
  if (!g) return;
  const Position& pos = level.position();
  // One list for both arrows and the label lets one timer clear them together. Nothing ties them
  // to the gun, so they stay up when it is collected.
  HintObjects out;
  auto first = addHintArrow(level.game, *g, pos.R - 165, pos.CY + 80, 0, level.tag(), out);
  addHintArrow(level.game, *g, pos.R - 85, pos.CY + 10, 0, level.tag(), out);
  addHintLabel(level.game, *g, first->x, first->y - 200, 300, "Use grenades", level.tag(), out);
  removeAfter(level.game, std::move(out), 7000, level.tag());
}

}  // namespace game
