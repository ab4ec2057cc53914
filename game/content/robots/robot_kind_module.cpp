#include "game/content/robots/robot_kind_module.hpp"

#include <algorithm>

#include "engine/physics/physics.hpp"
#include "game/content/bullet_body.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {
namespace {

constexpr const char* kBarBackground = "scene/soldiers/img/hp_black_bg.png";
constexpr const char* kMeleeImage = "scene/game/img/gunBullets/robot_bullet_melee_like.png";
// How far past the visible edges a missed bullet may fly before it goes.
constexpr double kBulletMargin = 100;

std::vector<double> boxCorners(double halfW, double halfH) { return {halfW, halfH, halfW, -halfH, -halfW, -halfH, -halfW, halfH}; }

engine::FixtureDef polygon(std::vector<double> points, double density) {
  engine::FixtureDef f;
  f.shape = engine::FixtureDef::Shape::polygon;
  f.points = std::move(points);
  f.density = density;
  f.friction = 0.1;
  f.bounce = 0.1;
  return f;
}

}  // namespace

RobotKindModule::RobotKindModule(LevelContext& level, RobotKindSpec spec) : level(level), spec(std::move(spec)) {}

std::string RobotKindModule::moduleName() const { return "scene.enemies.robot_" + std::to_string(spec.kind); }

RobotKindModule::SheetSet RobotKindModule::buildSheet(const std::string& descriptor,
                                                      const std::vector<RobotSequenceSpec>& specs) const {
  SheetSet set;
  const SheetDescriptor* d = level.sheet(descriptor);
  if (!d) {
    level.engine().console().print(moduleName() + ": no sheet " + descriptor);
    return set;
  }
  set.sheet = d->getSheet();
  for (const auto& s : specs) {
    if (auto seq = makeSequence(*d, s.name, s.firstFrame, s.count, s.ms, s.loops))
      set.sequences.push_back(std::move(*seq));
    else
      level.engine().console().print(moduleName() + ": no frames for " + s.name);
  }
  return set;
}

void RobotKindModule::load() {
  if (loaded) return;
  loaded = true;
  robotSheet = buildSheet("scene.game.lib.sprites.enemies.robot_" + std::to_string(spec.kind) + "_sprite",
                          spec.sequences);
}

double RobotKindModule::healthForMode() const {
  auto& store = level.store();
  const bool story = store.getNumber("n_g_l") == 1;
  const double reborn = store.getNumber("i_s_r_n");
  // Each test that holds overwrites the one before (Run or Survive over
  // Dungeon over Story), as when several mode keys were set.
  std::optional<double> h;
  if (story && reborn == 0) h = spec.health.story;
  if (story && reborn == 1) h = spec.health.reborn;
  if (store.getNumber("d_g_l") == 1) h = spec.health.dungeon;
  if (spec.health.run && store.getNumber("r_g_l") == 1) h = spec.health.run;
  if (spec.health.survive && store.getNumber("s_g_l") == 1) h = spec.health.survive;
  if (!h) {
    level.engine().console().print(moduleName() + ": no health for this game mode, Story health used");
    h = spec.health.story;
  }
  return *h;
}

RobotPtr RobotKindModule::create(engine::Group& group, Character&) {
  load();
  auto& eng = level.engine();
  auto& display = eng.display();

  auto robot = std::make_shared<Robot>();
  robot->kind = spec.kind;
  robot->sprite = display.newSprite(&group, robotSheet.sheet, robotSheet.sequences);
  robot->sprite->name = "Robot_" + std::to_string(spec.kind);
  robot->health = healthForMode();
  if (spec.dungeonHueInCreate && level.store().getNumber("d_g_l") == 1)
    robot->sprite->filter = {engine::Filter::Kind::HueRotate, static_cast<double>(level.random(50, 300))};

  if (spec.damage) {
    robot->damage = *spec.damage;
    robot->sprite->set("damage", *spec.damage);
  }
  engine::BodyDef body;
  body.type = engine::BodyDef::Type::dynamicBody;
  body.fixtures.push_back(polygon(boxCorners(20, 5), spec.density));
  body.fixtures.push_back(polygon(boxCorners(5, spec.postHalfHeight), spec.density));
  body.gravityScale = 0;
  body.fixedRotation = true;
  if (!eng.physics().addBody(robot->sprite, body)) eng.console().print(moduleName() + ": robot has no body");
  robot->setMyName("Robot_" + std::to_string(spec.kind));

  maxHealth = robot->health;

  robot->healthBarBG = display.newImageRect(&group, kBarBackground, 30, 3);
  robot->healthBarBG->anchorX = 0;
  robot->healthBarBG->x = -10;
  robot->healthBarBG->y = -34;
  robot->healthBarBG->alpha = 0.6;

  robot->healthBar = display.newRect(&group, -10, -34, 30, 3);
  robot->healthBar->anchorX = 0;
  robot->healthBar->x = -10;
  robot->healthBar->y = -34;
  robot->healthBar->fill = engine::Color::rgb(0, 1, 0);
  robot->healthBar->alpha = 0.8;
  robot->setCurrentHealth(maxHealth);

  newestGroup = std::static_pointer_cast<engine::Group>(group.self());
  newest = robot;
  createExtras(*robot);
  return robot;
}

void RobotKindModule::showRobotHit(Robot& robot) {
  if (!robot.sprite) return;
  robot.sprite->alpha = 0.5;
  std::weak_ptr<engine::SpriteObject> weak = robot.sprite;
  // Each hit has its own timer; the first to end makes the robot opaque again.
  level.engine().timers().performWithDelay(
      200,
      [weak](const engine::TimerEvent&) {
        if (auto s = weak.lock(); s && !s->isRemoved()) s->alpha = 1;  // as RobotHit
      },
      level.timerOptions(1, weak));
}

void RobotKindModule::RobotHit(Robot& robot) {
  if (robot.sprite && !robot.sprite->isRemoved()) robot.sprite->alpha = 1;
}

engine::Group* RobotKindModule::group() const {
  auto g = newestGroup.lock();
  return g && !g->isRemoved() ? g.get() : nullptr;
}

void RobotKindModule::strike(const MeleeStrike& m, double x, double y) {
  engine::Group* g = group();
  if (!g) return;
  level.play(level.sfxGame().*(m.sound));
  auto& eng = level.engine();
  std::vector<engine::WeakObject> boxes;
  for (int side : {1, -1}) {
    auto box = eng.display().newImageRect(g, kMeleeImage, 56, 22);
    box->name = m.tag;
    box->x = x + 50 * side;
    box->y = y;
    box->rotation = 35 * side;
    box->isVisible = false;
    if (!eng.physics().addBody(box, bulletBody(16))) continue;
    box->set("myName", m.tag);
    box->set("damage", m.damage);
    eng.physics().setLinearVelocity(*box, m.speed * side, 0);
    boxes.push_back(box);
  }
  eng.timers().performWithDelay(
      100,
      [boxes](const engine::TimerEvent&) {
        for (const auto& w : boxes)
          if (auto b = w.lock()) b->removeSelf();
      },
      level.timerOptions());
}

engine::Vec2 RobotKindModule::shotStart(double x, double y) const {
  if (auto r = newest.lock(); r && r->sprite && !r->sprite->isRemoved() && r->sprite->isPlaying()) {
    const auto& seq = r->sprite->sequence();
    if (seq == "robot_1_sideRunFire" || seq == "robot_1_sideShoot") {
      if (r->sprite->xScale < 0) return {x - 20, y - 20};
      if (r->sprite->xScale > 0) return {x + 20, y - 20};
    }
  }
  return {x - 9, y - 20};
}

std::shared_ptr<engine::ImageObject> RobotKindModule::shoot(const StraightShot& s, double x, double y, double vx) {
  engine::Group* g = group();
  if (!g) return nullptr;
  level.play(level.sfxGame().*(s.sound));
  auto& eng = level.engine();
  auto bullet = eng.display().newImageRect(g, s.image, s.size, s.size);
  bullet->name = s.tag;
  const engine::Vec2 at = shotStart(x, y);
  bullet->x = at.x;
  bullet->y = at.y;
  if (!eng.physics().addBody(bullet, bulletBody(s.radius))) return bullet;
  bullet->set("myName", s.tag);
  bullet->set("damage", s.damage);
  eng.physics().setLinearVelocity(*bullet, vx, 0);

  if (sweepLife.expired()) {
    flying.clear();
    sweepLife = level.lifeToken();
    level.onEveryFrame([this](const engine::FrameEvent&) { sweepBullets(); });
  }
  flying.push_back(bullet);
  return bullet;
}

void RobotKindModule::sweepBullets() {
  const auto& p = level.position();
  flying.erase(std::remove_if(flying.begin(), flying.end(),
                              [&](const engine::WeakObject& w) {
                                auto b = w.lock();
                                if (!b || b->isRemoved()) return true;
                                double cx = 0, cy = 0;
                                b->localToContent(0, 0, cx, cy);
                                const bool out = cx < p.L - kBulletMargin || cx > p.R + kBulletMargin ||
                                                 cy < p.T - kBulletMargin || cy > p.B + kBulletMargin;
                                if (out) b->removeSelf();
                                return out;
                              }),
               flying.end());
}

}  // namespace game
