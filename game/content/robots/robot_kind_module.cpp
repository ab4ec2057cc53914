/*
 * Provides what the robot kinds share: loading the sprite sheet, creating a robot with its body
 * and health bar, and building blocks for attacks. create() remembers the newest robot and its
 * group by weak handle; attack helpers find their drawing group through group() and most give up
 * when it is gone. Every projectile needs a way to disappear: a timer in removeAfter(), the end of
 * a tween through removeWhenDone(), or the off-screen sweep that shoot() signs its bullets up for.
 */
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
// How far past the visible edges a missed bullet may fly before it goes.
constexpr double kBulletMargin = 100;

// The corners go round the box in order, so its edges do not cross. A 40 by 10 box centred at (0,
// 45) gives (20, 50), (20, 40), (-20, 40) and (-20, 50).
std::vector<double> boxCorners(const BodyBox& b) {
  const double l = b.cx - b.width / 2, r = b.cx + b.width / 2, t = b.cy - b.height / 2, d = b.cy + b.height / 2;
  return {r, d, r, t, l, t, l, d};
}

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

// Two boxes crossing at the sprite's centre: barAndPost(40, 100) gives a bar 40 wide and 10 high
// and a post 10 wide and 100 high.
std::vector<BodyBox> barAndPost(double barWidth, double postHeight) {
  return {{barWidth, 10, 0, 0}, {10, postHeight, 0, 0}};
}

// The sides mirror each other in offset, tilt and speed, so a positive speed drives them apart.
// bothSides(120, 30) puts one at (50, 30) moving at 120 and one at (-50, 30) moving at -120.
std::vector<HitBox> bothSides(double speed, double dy) {
  return {{50, dy, 35, speed, 0}, {-50, dy, -35, -speed, 0}};
}

// Negative dy is up. There is one way straight up, one straight down and four diagonals, but none
// straight sideways.
std::vector<HitBox> sixWays() {
  return {
      {0, -60, 90, 0, -400},     {50, -30, -35, 400, -400},  {50, 30, 35, 400, 400},
      {0, 60, 90, 0, 400},       {-50, -30, 35, -400, -400}, {-50, 30, -35, -400, 400},
  };
}

RobotKindModule::RobotKindModule(LevelContext& level, RobotKindSpec spec) : level(level), spec(std::move(spec)) {}

std::string RobotKindModule::moduleName() const { return "scene.enemies.robot_" + std::to_string(spec.kind); }

// Failures are printed, not thrown: an unknown descriptor gives an empty set, and a sequence
// without frames is left out while the others stay.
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
  // Set before the build, so a sheet that fails is reported once and not tried again.
  loaded = true;
  robotSheet = buildSheet("scene.game.lib.sprites.enemies.robot_" + std::to_string(spec.kind) + "_sprite",
                          spec.sequences);
}

const RobotKindModule::SheetSet& RobotKindModule::sheetSet() {
  load();
  return robotSheet;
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
  // Reached when no test held, for instance when only Run is on and the kind has no Run health, or
  // when a Story game has a rebirth value other than 0 or 1.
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
  if (spec.hue) robot->sprite->filter = {engine::Filter::Kind::HueRotate, *spec.hue};

  if (spec.damage) {
    robot->damage = *spec.damage;
    robot->sprite->set("damage", *spec.damage);
  }
  engine::BodyDef body;
  body.type = engine::BodyDef::Type::dynamicBody;
  // The boxes become separate fixtures of a single body and share its density.
  for (const BodyBox& b : spec.body) body.fixtures.push_back(polygon(boxCorners(b), spec.density));
  // Without gravity and rotation the robot neither falls nor tips over when something hits it.
  body.gravityScale = 0;
  body.fixedRotation = true;
  if (!eng.physics().addBody(robot->sprite, body)) eng.console().print(moduleName() + ": robot has no body");
  robot->setMyName("Robot_" + std::to_string(spec.kind));

  // The module keeps one maximum for all its robots, so each create() overwrites it with the
  // health of the current mode.
  maxHealth = robot->health;

  robot->healthBarBG = display.newImageRect(&group, kBarBackground, 30, 3);
  // Anchored at the left, so x is the bar's left end. The green bar is added after this one and is
  // drawn over it.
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

  // Weak handles, so the module keeps neither the group nor the robot alive. They are set before
  // createExtras(), which can therefore already rely on group() and newest.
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

// Null before the first create() and once the group is removed. The pointer is for immediate use:
// fetch it again in a later callback rather than keep it.
engine::Group* RobotKindModule::group() const {
  auto g = newestGroup.lock();
  return g && !g->isRemoved() ? g.get() : nullptr;
}

// The blow is a set of hidden bodies that carry the damage and move at their own velocities. The
// image only gives them a display object; the body comes from the radius of 16.
void RobotKindModule::strike(const MeleeStrike& m, double x, double y) {
  engine::Group* g = group();
  if (!g) return;
  if (m.sound) level.play(level.sfxGame().*(m.sound), 0, m.soundRepeats);
  auto& eng = level.engine();
  std::vector<engine::WeakObject> boxes;
  for (const HitBox& h : m.boxes) {
    auto box = eng.display().newImageRect(g, m.image, 56, 22);
    box->name = m.tag;
    box->x = x + h.dx;
    box->y = y + h.dy;
    box->rotation = h.rotation;
    box->isVisible = false;
    if (!eng.physics().addBody(box, bulletBody(16))) continue;
    box->set("myName", m.tag);
    box->set("damage", m.damage);
    eng.physics().setLinearVelocity(*box, h.vx, h.vy);
    boxes.push_back(box);
  }
  removeAfter(std::move(boxes), m.lifeMs);
}

// The timer holds weak handles, so it does not keep bullets alive, and those already destroyed by
// a hit are passed over.
void RobotKindModule::removeAfter(std::vector<engine::WeakObject> objects, double ms) {
  level.engine().timers().performWithDelay(
      ms,
      [objects](const engine::TimerEvent&) {
        for (const auto& w : objects)
          if (auto o = w.lock()) o->removeSelf();
      },
      level.timerOptions());
}

// Fills the fields that heavy walkers share. It overwrites them, so a kind that wants another
// value for one must set it after this call.
void RobotKindModule::heavySteps(double speed, double speedReborn, std::optional<double> hold, LevelSound scream,
                                 std::string moving, LevelSound stepSound) {
  behave.speed = speed;
  behave.speedReborn = speedReborn;
  behave.turn = 10;
  behave.timeConstant = 1400;
  behave.hold = hold;
  behave.placeDy = -40;
  behave.scream = scream;
  behave.moving = std::move(moving);
  behave.stepSound = stepSound;
  behave.barOffset = {-10, -80};
}

// Two tweens run side by side on one object, and the end of the fade removes it. The fade should
// outlast the flight, as with 1000 and 3000 for the magnet ball, or the object goes before
// onArrival can run.
void RobotKindModule::flyAndFade(const engine::ObjectPtr& obj, double tx, double ty, double flyMs, double fadeMs,
                                 std::function<void(const engine::ObjectPtr&)> onArrival) {
  if (!obj) return;
  auto& tr = level.engine().transitions();
  auto fly = level.tween();
  fly.time = flyMs;
  fly.x = tx;
  fly.y = ty;
  // An absolute angle, so this is a full turn only for an object that starts at 0.
  fly.rotation = 360;
  fly.onComplete = std::move(onArrival);
  tr.to(obj, std::move(fly));
  auto fade = level.tween();
  fade.time = fadeMs;
  fade.alpha = 0;
  fade.onComplete = removeWhenDone();
  tr.to(obj, std::move(fade));
}

// Uses the robot's own sheet for a separate hit area that plays one sequence. If it gets no body
// it still shows, but without tag or damage. Callers must expect null when there is no group.
std::shared_ptr<engine::SpriteObject> RobotKindModule::timedArea(double x, double y, double radius,
                                                                  const std::string& tag, double damage,
                                                                  const std::string& sequence, double lifeMs) {
  engine::Group* g = group();
  if (!g) return nullptr;
  load();
  auto& eng = level.engine();
  auto area = eng.display().newSprite(g, robotSheet.sheet, robotSheet.sequences);
  area->name = tag;
  area->x = x;
  area->y = y;
  if (eng.physics().addBody(area, bulletBody(radius))) {
    area->set("myName", tag);
    area->set("damage", damage);
  }
  area->setSequence(sequence);
  area->play();
  removeAfter({area}, lifeMs);
  return area;
}

std::function<void(const engine::ObjectPtr&)> RobotKindModule::removeWhenDone() const {
  LevelContext* ctx = &level;
  return [ctx](const engine::ObjectPtr& o) {
    // Other tweens may still be pending on the object, such as the shuriken's later returns;
    // cancelling them first keeps them from acting on a removed object.
    ctx->engine().transitions().cancel(o.get());
    o->removeSelf();
  };
}

// Returns 0 unless the newest robot is playing one of the given sequences right now. Callers that
// test for a value above 0 thus treat that case as left.
int RobotKindModule::newestFiringFacing(std::initializer_list<const char*> sequences) const {
  auto r = newest.lock();
  if (!r || !r->sprite || r->sprite->isRemoved() || !r->sprite->isPlaying()) return 0;
  const auto& seq = r->sprite->sequence();
  for (const char* s : sequences)
    if (seq == s) return r->sprite->xScale < 0 ? -1 : r->sprite->xScale > 0 ? 1 : 0;
  return 0;
}

// Unlike newestFiringFacing() it never returns 0: without a robot, or with an unmirrored one, the
// answer is right.
int RobotKindModule::newestFacing() const {
  auto r = newest.lock();
  return r && r->sprite && r->sprite->xScale < 0 ? -1 : 1;
}

// Null comes back only without a group, which is why callers check group() before they use the
// result. A bullet whose body could not be added is still returned, but has no tag or damage.
std::shared_ptr<engine::ImageObject> RobotKindModule::makeBullet(const BulletLook& look, double x, double y,
                                                                 double rotation) {
  engine::Group* g = group();
  if (!g) return nullptr;
  auto& eng = level.engine();
  auto bullet = eng.display().newImageRect(g, look.image, look.width, look.height);
  bullet->name = look.tag;
  bullet->x = x;
  bullet->y = y;
  bullet->rotation = rotation;
  if (!eng.physics().addBody(bullet, bulletBody(look.radius))) return bullet;
  bullet->set("myName", look.tag);
  if (look.damage) bullet->set("damage", *look.damage);
  return bullet;
}

std::shared_ptr<engine::ImageObject> RobotKindModule::shoot(const StraightShot& s, engine::Vec2 at, double vx) {
  if (!group()) return nullptr;
  level.play(level.sfxGame().*(s.sound));
  auto bullet = makeBullet(s.bullet, at.x, at.y);
  level.engine().physics().setLinearVelocity(*bullet, vx, 0);
  // The bullet has no fixed lifetime, so one that misses is removed only by this sweep.
  sweepWhenGone(bullet);
  return bullet;
}

void RobotKindModule::sweepWhenGone(const engine::ObjectPtr& bullet) {
  // The frame listener is added once per life token. While the token lives, new bullets just join
  // the list; once it has expired, the old entries are dropped and a new listener is added. The
  // listener uses this module, which must outlive it.
  if (sweepLife.expired()) {
    flying.clear();
    sweepLife = level.lifeToken();
    level.onEveryFrame([this](const engine::FrameEvent&) { sweepBullets(); });
  }
  flying.push_back(bullet);
}

// Builds a see-through static area that carries the damage and a separate sprite, doubled in size
// and 40 higher, that shows the explosion. Nothing here removes them; the caller gets both and
// must do so.
RobotKindModule::Blast RobotKindModule::blast(engine::Group& g, double x, double y, double radius, bool square,
                                              const std::string& tag, double damage, const SheetSet& sheet,
                                              const std::string& sequence, const std::string& spriteName) {
  auto& eng = level.engine();
  Blast b;
  b.area = eng.display().newCircle(&g, x, y, radius);
  b.area->name = tag;
  b.sprite = eng.display().newSprite(&g, sheet.sheet, sheet.sequences);
  b.sprite->name = spriteName;
  b.sprite->x = x;
  b.sprite->y = y - 40;
  b.sprite->xScale = b.sprite->yScale = 2;
  b.sprite->setSequence(sequence);
  b.sprite->play();

  b.area->fill = engine::Color::rgb(1, 1, 1, 0);
  engine::BodyDef body;
  body.type = engine::BodyDef::Type::staticBody;
  engine::FixtureDef f;
  if (square) {
    f.shape = engine::FixtureDef::Shape::box;
    // The radius is half the side, so 50 gives a square of 100 by 100.
    f.halfWidth = f.halfHeight = radius;
  } else {
    f.shape = engine::FixtureDef::Shape::circle;
    f.radius = radius;
  }
  body.fixtures.push_back(f);
  if (eng.physics().addBody(b.area, body)) {
    b.area->set("myName", tag);
    b.area->set("damage", damage);
  }
  return b;
}

void RobotKindModule::sweepBullets() {
  const auto& p = level.position();
  flying.erase(std::remove_if(flying.begin(), flying.end(),
                              [&](const engine::WeakObject& w) {
                                auto b = w.lock();
                                if (!b || b->isRemoved()) return true;
                                double cx = 0, cy = 0;
                                // Bullets live in a group that can itself be moved, so the
                                // position is converted to screen coordinates before it is
                                // compared with the visible edges.
                                b->localToContent(0, 0, cx, cy);
                                const bool out = cx < p.L - kBulletMargin || cx > p.R + kBulletMargin ||
                                                 cy < p.T - kBulletMargin || cy > p.B + kBulletMargin;
                                // Only the display object goes here; the list entry is dropped by
                                // the surrounding erase. With the left edge at 0, a bullet at -101
                                // is removed and one at -100 stays.
                                if (out) b->removeSelf();
                                return out;
                              }),
               flying.end());
}

}  // namespace game
