/*
 * Places attack-buff pickups on a timer and builds the effect of the one buff the spawner was made
 * for. create resets the state, draws the interval and starts the schedule, whose callback
 * placeOne puts down a pickup and sets bound; until then createEffect does nothing. The three
 * effects share effectSprite for the picture and addEffectBody for the sensor body and its ID.
 * Spheres go on from there through a chain of tweens: the fall, the flight to the given point, and
 * the swing in sphereArrived.
 */
#include "game/content/attack_buffs.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/physics/physics.hpp"
#include "game/content/collectables.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

namespace {

constexpr std::array<BuffKind, 3> kBuffs{{
    {1, "spawningBuff_1", "scene/game/img/attackBuff/buff_1.png", "attackBuffRocket_ID", "rocketEffect_ID",
     "scene.game.lib.sprites.rocket.rocket_sprite"},
    {2, "spawningBuff_2", "scene/game/img/attackBuff/buff_2.png", "attackBuffLightning_ID", "lightningEffect_ID",
     "scene.game.lib.sprites.lightning.lightning_sprite"},
    {3, "spawningBuff_3", "scene/game/img/attackBuff/buff_3.png", "attackBuffSphere_ID", "sphereEffect_ID",
     "scene.game.lib.sprites.sphere.sphere_sprite"},
}};

// The sphere sounds share one fixed channel, so the end of the swing can silence them without
// knowing which one is playing.
constexpr int kSphereChannel = 19;
constexpr double kPickupLifeMs = 8000;

// Makes a coordinate whole for a random range. Callers round lower bounds up and upper bounds
// down, so a draw never lands outside the real limits: 50.5 to 269.5 becomes 51 to 269.
long long whole(double v, bool up) { return static_cast<long long>(up ? std::ceil(v) : std::floor(v)); }

// Takes the fixture by value and overwrites the material and the sensor flag, so the caller's
// shape and size come through unchanged.
engine::FixtureDef effectFixture(engine::FixtureDef f) {
  f.density = 0.1;
  f.friction = 0.1;
  f.bounce = 0.1;
  f.isSensor = true;
  return f;
}

engine::FixtureDef circle(double r) {
  engine::FixtureDef f;
  f.shape = engine::FixtureDef::Shape::circle;
  f.radius = r;
  return effectFixture(f);
}

}  // namespace

// Clamps before indexing, so 0 gives buff 1 and 7 gives buff 3. The table is static, which lets a
// spawner keep the reference for life.
const BuffKind& buffKind(int number) { return kBuffs[static_cast<std::size_t>(std::clamp(number, 1, 3) - 1)]; }

AttackBuffSpawner::AttackBuffSpawner(LevelContext& level, int number)
    : level(level), spec(buffKind(number)), schedule(level) {}

void AttackBuffSpawner::create(engine::Group& g, int buffNumber) {
  // Stopped first, so a schedule from an earlier create does not run on beside the new one.
  // Clearing bound below shuts createEffect again until the new group has had a pickup.
  schedule.stop();
  group = std::static_pointer_cast<engine::Group>(g.self());
  pickups.clear();
  bound = false;
  givenNumber = buffNumber;
  // The record has to be complete before controller("start") hands it to the schedule: two spawns
  // on the timer, none at once.
  record.spawnTime = static_cast<double>(level.random(15000, 40000));
  record.spawnOnTimer = 2;
  record.spawnInitial = 0;
  controller("start");
}

void AttackBuffSpawner::controller(const std::string& action) {
  schedule.command(action, record, [this] { placeOne(); });
}

// Given another buff's number, or with the group gone, it returns before the sound and leaves
// bound as it was.
engine::ObjectPtr AttackBuffSpawner::placeOne() {
  if (givenNumber != spec.number) return nullptr;
  auto g = group.lock();
  if (!g || g->isRemoved()) return nullptr;
  const Position& pos = level.position();
  level.play(level.sfxGame().specialBuffSpawned);

  const double x = static_cast<double>(level.random(20, whole(pos.CW - 50, false)));
  const double y = static_cast<double>(level.random(whole(pos.CY + 50, true), whole(pos.B - 50, false)));
  auto pickup = addSpinningPickup(level, *g, spec.pickupImage, 60, 1.8, x, y, WobbleScales{1.5, 1.4, 1.4, 1.5});
  pickup->name = spec.pickupID;
  givePickupBody(level, pickup, spec.pickupID);
  pickups.push_back(pickup);
  removeAfter(level.game, {pickup}, kPickupLifeMs, level.tag());
  // createEffect works from here on, even after this pickup has gone, until the next create.
  bound = true;
  return pickup;
}

// x and y matter to the spheres alone, which fly to that point; rockets and lightning draw their
// own places.
void AttackBuffSpawner::createEffect(engine::Group& g, double x, double y) {
  if (!bound || g.isRemoved()) return;
  switch (spec.number) {
    case 1: createRocketEffect(g); break;
    case 2: createLightningEffect(g); break;
    case 3: createSphereEffect(g, x, y); break;
  }
}

// Returns the sprite without starting it: callers set the sequence and play. If the sheet or the
// sequence is not to be had, it prints a line and returns null, and the caller gives up the rest
// of its effect.
std::shared_ptr<engine::SpriteObject> AttackBuffSpawner::effectSprite(engine::Group& g, const char* sequence,
                                                                      const char* firstFrame, int frames,
                                                                      double timeMs) {
  const SheetDescriptor* d = level.sheet(spec.sheet);
  std::optional<engine::SpriteSequence> seq;
  if (d) seq = makeSequence(*d, sequence, firstFrame, frames, timeMs, 0);
  if (!seq) {
    level.engine().console().print(std::string(spec.sheet) + " is missing: no " + sequence + " effect");
    return nullptr;
  }
  auto s = level.engine().display().newSprite(&g, d->getSheet(), {*seq});
  s->name = spec.effectID;
  return s;
}

void AttackBuffSpawner::addEffectBody(const engine::ObjectPtr& obj, engine::FixtureDef fixture) {
  engine::BodyDef body;
  body.isSensor = true;
  body.gravityScale = 0;
  body.fixedRotation = true;
  // A circle has been through effectFixture already and gets the same constants again; the
  // lightning box gets them here for the first time.
  body.fixtures = {effectFixture(fixture)};
  auto& eng = level.engine();
  // A failed body is reported and no more: the object stays on show and still gets its ID.
  if (!eng.physics().addBody(obj, body)) eng.console().print(std::string(spec.effectID) + " without a body");
  obj->set("ID", std::string(spec.effectID));
}

void AttackBuffSpawner::createRocketEffect(engine::Group& g) {
  const Position& pos = level.position();
  auto& eng = level.engine();
  for (int i = 0; i < 4; ++i) {
    auto rocket = effectSprite(g, "rocket", "rocket_01", 21, 2100);
    if (!rocket) return;
    // Rockets start out of sight, 100 to 200 past the right edge, and end 50 past the left one.
    // Start and flight time are drawn per rocket, which spreads the four out.
    rocket->x = static_cast<double>(level.random(whole(pos.R + 100, true), whole(pos.R + 200, false)));
    rocket->y = static_cast<double>(level.random(whole(pos.CY + 10, true), whole(pos.B - 30, false)));
    engine::TweenParams fly = level.tween();
    fly.x = pos.L - 50;
    fly.time = static_cast<double>(level.random(3400, 4000));
    LevelContext* ctx = &level;
    fly.onComplete = [ctx](const engine::ObjectPtr& o) {
      ctx->engine().transitions().cancel(o.get());
      o->removeSelf();
    };
    eng.transitions().to(rocket, std::move(fly));
    addEffectBody(rocket, circle(40));
    rocket->setSequence("rocket");
    rocket->play();
  }
}

void AttackBuffSpawner::createLightningEffect(engine::Group& g) {
  const Position& pos = level.position();
  auto& disp = level.engine().display();
  auto column = effectSprite(g, "lightning", "lightning_01", 44, 4400);
  if (!column) return;
  column->x = static_cast<double>(level.random(20, whole(pos.CW - 50, false)));
  column->y = static_cast<double>(level.random(whole(pos.CY + 50, true), whole(pos.B - 80, false)));
  // Side -1 puts a cap 100 above the column's centre at scale 2; side 1 puts one 100 below at
  // scale -2.
  for (double side : {-1.0, 1.0}) {
    auto cap = disp.newImageRect(&g, "scene/game/img/attackBuff/topDownLightning.png", 60, 60);
    cap->name = "lightningCap";
    cap->x = column->x;
    cap->y = column->y + 100 * side;
    // The lower one is the upper one turned over.
    cap->xScale = cap->yScale = -2 * side;
  }
  engine::FixtureDef box;
  box.shape = engine::FixtureDef::Shape::box;
  // Half sizes, so the part that hits is a strip 10 wide and 180 high. The caps get no body.
  box.halfWidth = 5;
  box.halfHeight = 90;
  addEffectBody(column, box);
  column->setSequence("lightning");
  column->play();
}

void AttackBuffSpawner::createSphereEffect(engine::Group& g, double x, double y) {
  const Position& pos = level.position();
  auto& eng = level.engine();
  for (int i = 0; i < 3; ++i) {
    auto sphere = effectSprite(g, "sphere", "sphere_01", 16, static_cast<double>(level.random(800, 2400)));
    if (!sphere) return;
    sphere->x = static_cast<double>(level.random(20, whole(pos.CW - 50, false)));
    sphere->y = pos.T;
    addEffectBody(sphere, circle(30));
    sphere->setSequence("sphere");
    sphere->play();

    engine::TweenParams fall = level.tween();
    fall.y = static_cast<double>(level.random(whole(pos.B - 300, true), whole(pos.B - 30, false)));
    fall.time = static_cast<double>(level.random(3400, 4000));
    LevelContext* ctx = &level;
    // Starts the next leg when the fall ends. x and y are copied because createSphereEffect has
    // long returned by then.
    fall.onComplete = [ctx, this, x, y](const engine::ObjectPtr& o) {
      ctx->play(ctx->sfxGame().specialBuffsSphereBolts, kSphereChannel, 1);
      // Has to come before the flight home is added, since cancelling by object afterwards would
      // stop that flight too.
      ctx->engine().transitions().cancel(o.get());
      engine::TweenParams home = ctx->tween();
      home.x = x;
      home.y = y;
      home.time = 4000;
      home.easing = engine::Easing::outElastic;
      home.onComplete = [this](const engine::ObjectPtr& s) { sphereArrived(s); };
      ctx->engine().transitions().to(o, std::move(home));
    };
    eng.transitions().to(sphere, std::move(fall));
  }
}

void AttackBuffSpawner::sphereArrived(const engine::ObjectPtr& sphere) {
  const Position& pos = level.position();
  auto& eng = level.engine();
  LevelContext* ctx = &level;
  // The sound waits the same 2000 ms as the swing below, so the two begin together. The sphere is
  // the timer's owner.
  eng.timers().performWithDelay(
      2000,
      [ctx](const engine::TimerEvent&) { ctx->play(ctx->sfxGame().specialBuffsSphereBolts2, kSphereChannel, 4); },
      level.timerOptions(1, std::weak_ptr<const void>(sphere)));
  // Out to one point and back, three times; the first sphere done silences all three.
  engine::TweenParams swing = level.tween();
  swing.delay = 2000;
  swing.x = static_cast<double>(level.random(whole(pos.L - 100, true), whole(pos.R + 100, false)));
  swing.y = static_cast<double>(level.random(whole(pos.B - 300, true), whole(pos.B - 30, false)));
  // One duration is drawn for all three passes, so the swing lasts between 1.5 and 4.5 s after its
  // delay.
  swing.time = static_cast<double>(level.random(500, 1500));
  swing.iterations = 3;
  swing.easing = engine::Easing::continuousLoop;
  swing.onComplete = [ctx](const engine::ObjectPtr& s) {
    ctx->engine().audio().stop(kSphereChannel);
    s->removeSelf();
  };
  eng.transitions().to(sphere, std::move(swing));
}

}  // namespace game
