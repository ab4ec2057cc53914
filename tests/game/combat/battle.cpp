/*
 * Runs a headless game for the combat stories and gives them ways to act on it. The constructor
 * starts the app, and enterLevel then steps frames until the level has its back group, which the
 * robots, tagged bodies and markers are placed in, so it comes before any of the add calls. From
 * there a story either steps frames and lets the physics find the contacts, or hands one contact
 * straight to the level's router without any time passing. The level is looked up anew through the
 * game manager on each call, so the same Battle can leave one level and enter another.
 */
#include "tests/game/combat/battle.hpp"

#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/level/collision_router.hpp"
#include "game/level/game_manager.hpp"
#include "game/soldiers/character.hpp"
#include "tests/support/stand_in_robot.hpp"

namespace combat {

namespace {

testsupport::GameHarness::Options options(std::uint64_t seed) {
  testsupport::GameHarness::Options o;
  o.clockStart = Battle::kWallStart;
  o.seed = seed;
  return o;
}

}  // namespace

// harness is declared first in the struct, so it exists before the three pointers into it are
// taken. They point inside this object, so a copied Battle would still act on the first one.
Battle::Battle(std::uint64_t seed)
    : harness(options(seed)), eng(&harness.engine()), ads(&harness.ads()), game(&harness.game()) {
  harness.start();
}

game::LevelContext& Battle::level() { return game->gameManager().level(); }
engine::Physics& Battle::physics() { return eng->physics(); }

void Battle::enterLevel(bool quiet) {
  eng->scenes().setVariable("varSoldierID", 1.0);
  eng->scenes().gotoScene("scene.playGUI");
  for (int i = 0; i < 120 && !(game->gameManagerLoaded() && level().back); ++i) eng->frame();
  for (int i = 0; i < 60; ++i) eng->frame();
  if (!quiet) return;
  auto& lvl = level();
  // A zero id marks a slot with no timer. The slots and the setup list are emptied after the
  // cancels so no dead ids stay behind.
  for (auto& id : lvl.spawnSlots)
    if (id) eng->timers().cancel(id);
  lvl.spawnSlots = {};
  for (auto id : lvl.setupTimers) eng->timers().cancel(id);
  lvl.setupTimers.clear();
  auto& p = lvl.pieces;
  if (p.spawningGuns) p.spawningGuns->controller("stop");
  if (p.spawningCoins) p.spawningCoins->controller("stop");
  if (p.spawningAlienKey) p.spawningAlienKey->controller("stop");
  lvl.robotsLeft.clear();
}

// The 1e-6 keeps rounding in the summed frame times from costing one more frame: run(100) is six
// frames of 16.67 ms, not seven.
void Battle::run(double ms) {
  const double end = eng->clock().nowMs() + ms - 1e-6;
  while (eng->clock().nowMs() < end) eng->frame();
}

// Kinds count from 1 and the table has 13 entries, so kind must be 1 to 13: kind 4 reads
// contact[3] and gets 100.
game::RobotPtr Battle::addRobot(int kind, double health, double x, double y) {
  auto& lvl = level();
  auto r = testsupport::standInRobot(*eng, *lvl.back, kind, health, x, y);
  r->sprite->name = "robot";
  const double contact[] = {20, 0, 0, 100, 0, 150, 0, 210, 0, 0, 0, 0, 0};
  r->damage = contact[kind - 1];
  r->sprite->set("damage", r->damage);
  EXPECT_TRUE(eng->physics().hasBody(*r->sprite));
  r->healthBar->fill = engine::Color::rgb(0, 1, 0, 0.8f);
  lvl.robots.push_back(r);
  return r;
}

engine::ObjectPtr Battle::addTagged(const std::string& field, const std::string& tag, double x, double y,
                                    double damage, bool sensor, double size) {
  auto obj = eng->display().newRect(level().back.get(), x, y, size, size);
  obj->name = tag;
  obj->set(field, tag);
  // A negative damage leaves the property unset, while 0 is stored as a real amount.
  if (damage >= 0) obj->set("damage", damage);
  engine::BodyDef body;
  body.gravityScale = 0;
  body.isSensor = sensor;
  EXPECT_TRUE(eng->physics().addBody(obj, body));
  return obj;
}

engine::ObjectPtr Battle::addMarker(const std::string& field, const std::string& tag, double x, double y) {
  auto obj = eng->display().newRect(level().back.get(), x, y, 10, 10);
  obj->name = tag;
  obj->set(field, tag);
  return obj;
}

// The first call replaces the level's module for this kind; later calls return the same counter
// with its hits kept. The raw pointer is taken before the move, which leaves k empty.
CountingKind& Battle::countingKind(int kind) {
  auto& slot = level().pieces.robot[static_cast<std::size_t>(kind - 1)];
  auto* existing = dynamic_cast<CountingKind*>(slot.get());
  if (existing) return *existing;
  auto k = std::make_unique<CountingKind>(kind);
  auto* raw = k.get();
  slot = std::move(k);
  return *raw;
}

void Battle::set(const std::string& key, double v) {
  store().update(key, v);
  store().save();
}

void contact(Battle& b, const engine::ObjectPtr& x, const engine::ObjectPtr& y) {
  engine::CollisionEvent ev;
  ev.phase = "began";
  ev.object1 = x;
  ev.object2 = y;
  b.level().router->onLevelCollision(ev);
}

int Battle::printed(const std::string& line) const { return harness.countPrinted(line); }

}  // namespace combat
