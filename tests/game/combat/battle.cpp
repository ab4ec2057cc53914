#include "tests/game/combat/battle.hpp"

#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/soldiers/character.hpp"

namespace combat {

Battle::Battle(std::uint64_t seed) {
  engine::EngineConfig cfg;
  cfg.headless = true;
  cfg.documentsDir = docs.path();
  cfg.clockStart = kWallStart;
  cfg.seed = seed;
  cfg.seedGiven = true;
  eng = std::make_unique<engine::Engine>(cfg);
  eng->console().setEcho(false);
  auto scripted = std::make_unique<engine::ScriptedAds>(eng->timers());
  ads = scripted.get();
  eng->setAds(std::move(scripted));
  game = std::make_unique<game::Game>(*eng);
  game->start();
  eng->frame();
}

Battle::~Battle() {
  game.reset();
  eng.reset();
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

void Battle::run(double ms) {
  const double end = eng->clock().nowMs() + ms - 1e-6;
  while (eng->clock().nowMs() < end) eng->frame();
}

game::RobotPtr Battle::addRobot(int kind, double health, double x, double y) {
  auto& lvl = level();
  auto& d = eng->display();
  auto r = std::make_shared<game::Robot>();
  r->kind = kind;
  r->health = health;
  r->sprite = d.newSprite(lvl.back.get(), nullptr, {});
  r->sprite->name = "robot";
  r->sprite->width = 40;
  r->sprite->height = 60;
  r->sprite->x = x;
  r->sprite->y = y;
  r->sprite->set("myName", "Robot_" + std::to_string(kind));
  const double contact[] = {20, 0, 0, 100, 0, 150, 0, 210, 0, 0, 0, 0, 0};
  r->damage = contact[kind - 1];
  r->sprite->set("damage", r->damage);
  engine::BodyDef body;
  body.gravityScale = 0;
  body.fixedRotation = true;
  engine::FixtureDef a, b;
  a.shape = b.shape = engine::FixtureDef::Shape::box;
  a.halfWidth = 20;
  a.halfHeight = 10;
  b.halfWidth = 5;
  b.halfHeight = 30;
  body.fixtures = {a, b};
  EXPECT_TRUE(eng->physics().addBody(r->sprite, body));
  r->healthBar = d.newRect(lvl.back.get(), x - 10, y - 50, 30, 3);
  r->healthBar->anchorX = 0;
  r->healthBar->fill = engine::Color::rgb(0, 1, 0, 0.8f);
  r->healthBar->set("health", health);
  r->healthBarBG = d.newImageRect(lvl.back.get(), "scene/soldiers/img/hp_black_bg.png", 30, 3);
  lvl.robots.push_back(r);
  return r;
}

engine::ObjectPtr Battle::addTagged(const std::string& field, const std::string& tag, double x, double y,
                                    double damage, bool sensor, double size) {
  auto obj = eng->display().newRect(level().back.get(), x, y, size, size);
  obj->name = tag;
  obj->set(field, tag);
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

int Battle::printed(const std::string& line) const {
  int n = 0;
  for (const auto& l : eng->console().lines())
    if (l == line) ++n;
  return n;
}

engine::ObjectPtr findNamed(const engine::Group& g, const std::string& name) {
  for (std::size_t i = 0; i < g.numChildren(); ++i) {
    const auto& c = g.child(i);
    if (c->name == name) return c;
    if (auto sub = std::dynamic_pointer_cast<engine::Group>(c))
      if (auto hit = findNamed(*sub, name)) return hit;
  }
  return nullptr;
}

std::vector<engine::ObjectPtr> allNamed(const engine::Group& g, const std::string& name) {
  std::vector<engine::ObjectPtr> out;
  for (std::size_t i = 0; i < g.numChildren(); ++i) {
    const auto& c = g.child(i);
    if (c->name == name) out.push_back(c);
    if (auto sub = std::dynamic_pointer_cast<engine::Group>(c)) {
      auto more = allNamed(*sub, name);
      out.insert(out.end(), more.begin(), more.end());
    }
  }
  return out;
}

}  // namespace combat
