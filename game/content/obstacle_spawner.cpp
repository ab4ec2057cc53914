#include "game/content/obstacle_spawner.hpp"

#include <cmath>
#include <string>

#include "engine/physics/physics.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

namespace {

constexpr const char* kTrapSheet = "scene.game.lib.sprites.gameObjects.gameObjects_sprite";
constexpr const char* kSmokeSheet = "scene.game.lib.sprites.enemies.robot_12_sprite";

// Draws a whole number inside the range by rounding both ends inwards: 20.4 to 25.7 gives 21 to
// 25. A range with no room, such as one made by at(), yields its rounded-up low end without a
// draw.
long long drawIn(const LevelContext& level, const PlaceRange& r) {
  const Position& pos = level.position();
  const auto lo = static_cast<long long>(std::ceil(r.lo.at(pos)));
  const auto hi = static_cast<long long>(std::floor(r.hi.at(pos)));
  return hi <= lo ? lo : level.random(lo, hi);
}

}  // namespace

// `spec` is kept as a reference, so the module row has to outlive the spawner; the table's rows
// are static.
ObstacleSpawnerModule::ObstacleSpawnerModule(LevelContext& level, const ObstacleModule& module)
    : level(level), spec(module), schedule(level, module.readsFinished) {}

void ObstacleSpawnerModule::create(engine::Group& g, double intervalMs, int timedCount, int atOnce, int variant) {
  // A new create is a new instance: nothing of the last one runs on.
  stopAll();
  group = std::static_pointer_cast<engine::Group>(g.self());
  // Objects of the last instance stay in their group, but are no longer swept or rolled.
  objects.clear();
  kindNumber = variant;
  record.spawnTime = intervalMs;
  record.spawnOnTimer = timedCount;
  record.spawnInitial = atOnce;
  // Left null when the sheet is missing; the schedule still runs, but placeOne then returns null
  // for each sprite kind.
  trapSheet = nullptr;
  if (spec.usesTrapSheet) {
    if (const SheetDescriptor* d = level.sheet(kTrapSheet))
      trapSheet = d->getSheet();
    else
      level.engine().console().print(spec.name + ": the trap sheet is missing, nothing will be placed");
  }
  // For such a module these belong to create; a "start" through controller starts only its spawn
  // schedule.
  if (spec.loopAtCreate) {
    startLoop(spec.levelLoop, spec.levelLoopChannel);
    if (spec.rollsEveryFrame) frameListener = level.onEveryFrame([this](const engine::FrameEvent&) { roll(); });
    if (spec.sweep == ObstacleModule::Sweep::endless) startSweep(0);
  }
  controller("start");
}

// Actions other than "start" and "stop" are ignored.
void ObstacleSpawnerModule::controller(const std::string& action) {
  if (action == "start") {
    if (spec.levelLoop && !spec.loopAtCreate) startLoop(spec.levelLoop, spec.levelLoopChannel);
    schedule.start(record, [this] { placeOne(); });
  } else if (action == "stop") {
    stopAll();
  }
}

// Ids and channels are forgotten once used, so a repeated call does not cancel an old timer or
// stop a channel that something else may play by then.
void ObstacleSpawnerModule::stopAll() {
  schedule.stop();
  auto& eng = level.engine();
  for (engine::TimerId id : sweeps) eng.timers().cancel(id);
  sweeps.clear();
  if (frameListener) eng.frames().remove(frameListener);
  frameListener = 0;
  for (int ch : loops) eng.audio().stop(ch);
  loops.clear();
}

// `sound` selects a member of the level's sound table, and null means no loop. The set keeps a
// channel once however often its loop is restarted, and a result of 0 is not recorded.
void ObstacleSpawnerModule::startLoop(engine::SoundHandle SfxGame::*sound, int channel) {
  if (!sound) return;
  // A second object of a kind restarts the loop on the same channel.
  const int played = level.play(level.sfxGame().*sound, channel, -1);
  if (played) loops.insert(played);
}

// Zero firings means without end. The callback uses `this`, so the timer options carry a weak
// pointer to `alive`, which expires with the spawner.
void ObstacleSpawnerModule::startSweep(int firings) {
  sweeps.push_back(level.engine().timers().performWithDelay(
      kSweepMs, [this](const engine::TimerEvent&) { sweep(); },
      level.timerOptions(firings, std::weak_ptr<const void>(alive))));
}

// From the end of the list: each listed object left of the sweep line goes,
// but a stone there is still partly on screen, so it fades out first. So
// does a rolled one that has not moved at two sweeps in a row: it has
// stopped. A fading one goes when its fade ends and is not swept again
// meanwhile. One placed since the last sweep is first measured at the next.
void ObstacleSpawnerModule::sweep() {
  for (std::size_t i = objects.size(); i-- > 0;) {
    Listed& l = objects[i];
    auto o = l.object.lock();
    const bool gone = !o || o->isRemoved();
    if (!gone && l.fading) continue;
    if (!gone && spec.rollsEveryFrame) {
      const bool leaving = o->x < kSweepX;
      if (!leaving) {
        const engine::Vec2 at{o->x, o->y};
        const bool still = l.atLastSweep && engine::length(engine::sub(at, *l.atLastSweep)) < kStoppedPx;
        l.stillSweeps = still ? l.stillSweeps + 1 : 0;
        l.atLastSweep = at;
      }
      if (leaving || l.stillSweeps >= kStoppedSweeps) {
        l.fading = true;
        fadeOut(o);
      }
      continue;
    }
    if (!gone && o->x >= kSweepX) continue;
    if (o) o->removeSelf();
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// It no longer blocks or rolls from now, so the field and the random draws
// go on as if it had gone at once; the fade is the level's, so a level torn
// down meanwhile takes the stone with its group.
void ObstacleSpawnerModule::fadeOut(const engine::ObjectPtr& stone) {
  auto& eng = level.engine();
  eng.physics().removeBody(*stone);
  engine::TweenParams fade = level.tween();
  fade.alpha = 0;
  fade.time = kStoppedFadeMs;
  // The list entry stays marked as fading until a later sweep finds the object removed and erases
  // it.
  fade.onComplete = [](const engine::ObjectPtr& obj) { obj->removeSelf(); };
  eng.transitions().to(stone, std::move(fade));
}

// The step is drawn per stone and per frame, so stones placed together drift apart.
void ObstacleSpawnerModule::roll() {
  for (const auto& l : objects) {
    auto o = l.object.lock();
    if (!o || o->isRemoved() || l.fading) continue;
    o->x -= static_cast<double>(level.random(1, 2));
    o->rotation -= 2;
  }
}

// Entries of removed objects can stay in the list until a sweep, so they are filtered out here.
std::vector<engine::ObjectPtr> ObstacleSpawnerModule::listed() const {
  std::vector<engine::ObjectPtr> out;
  for (const auto& l : objects)
    if (auto o = l.object.lock(); o && !o->isRemoved()) out.push_back(o);
  return out;
}

// Ids of timers that have run out stay in `sweeps` until stopAll, so its size would count too
// many.
std::size_t ObstacleSpawnerModule::sweepsRunning() const {
  std::size_t n = 0;
  for (engine::TimerId id : sweeps)
    if (level.engine().timers().isActive(id)) ++n;
  return n;
}

engine::ObjectPtr ObstacleSpawnerModule::placeOne() {
  auto g = group.lock();
  if (!g || g->isRemoved()) return nullptr;
  const ObstacleKind* kind = spec.kindFor(kindNumber);
  if (!kind) return nullptr;
  auto& eng = level.engine();

  engine::ObjectPtr obj;
  if (!kind->sequence.empty()) {
    const SheetDescriptor* d = trapSheet ? level.sheet(kTrapSheet) : nullptr;
    const double time = static_cast<double>(level.random(kind->timeMinMs, kind->timeMaxMs));
    std::optional<engine::SpriteSequence> seq;
    if (d) seq = makeSequence(*d, kind->sequence, kind->firstFrame, kind->frames, time, 0);
    // Checked before the loop starts and anything is drawn, so a missing sequence leaves neither
    // sound nor object behind.
    if (!seq) return nullptr;
    if (kind->loop) startLoop(kind->loop, kind->channel);
    auto s = eng.display().newSprite(g.get(), trapSheet, {*seq});
    s->setSequence(kind->sequence);
    s->play();
    obj = s;
  } else {
    std::string path = kind->image;
    // With variants the image is a prefix: "ball_" and a draw of 7 give "ball_7.png". Without them
    // it is already the full path.
    if (kind->imageVariants > 0) path += std::to_string(level.random(1, kind->imageVariants)) + ".png";
    obj = eng.display().newImageRect(g.get(), path, kind->imageWidth, kind->imageHeight);
  }
  obj->name = kind->id;
  obj->x = static_cast<double>(drawIn(level, kind->x));
  obj->y = static_cast<double>(drawIn(level, kind->y));
  obj->filter = {engine::Filter::Kind::Contrast, kind->contrast};
  obj->xScale = obj->yScale = kind->scale;
  if (!eng.physics().addBody(obj, kind->body)) eng.console().print(kind->name + " without a body");
  obj->set("ID", kind->id);
  // Kinds with damage 0, such as teleporter and jumpad, carry no "damage" value at all.
  if (kind->damage) obj->set("damage", static_cast<double>(kind->damage));
  // Runs after placement, because the transition starts from the object's current x.
  startMotion(*kind, obj);
  objects.push_back({obj, std::nullopt});
  if (kind->smoke) addSmoke(*g, *obj);
  // The new object is already listed, so the count is at least 1 and never the 0 that would sweep
  // without end. A third thorn with two still present starts a timer of three firings.
  if (spec.sweep == ObstacleModule::Sweep::perPlacement) startSweep(static_cast<int>(listed().size()));
  return obj;
}

// Only slide and cross use a transition; rolling stones are moved by roll().
void ObstacleSpawnerModule::startMotion(const ObstacleKind& kind, const engine::ObjectPtr& obj) {
  if (kind.motion != ObstacleMotion::slide && kind.motion != ObstacleMotion::cross) return;
  engine::TweenParams t = level.tween();
  t.time = static_cast<double>(level.random(kind.swingMinMs, kind.swingMaxMs));
  if (kind.motion == ObstacleMotion::slide) {
    // Out to a point drawn once and back, so it ends where it started.
    t.x = static_cast<double>(level.random(100, 1000));
    t.iterations = kind.swings;
    t.easing = engine::Easing::continuousLoop;
  } else {
    // One crossing, ending 50 beyond the left edge; the drawn time makes some thorns faster than
    // others.
    t.x = level.position().L - 50;
  }
  level.engine().transitions().to(obj, std::move(t));
}

// The smoke is placed once and does not follow the barrel, which works because the barrel's body
// is static. As a sensor it blocks nobody, and without its sheet or sequence the barrel just has
// no smoke. It is not in the spawner's list.
void ObstacleSpawnerModule::addSmoke(engine::Group& g, const engine::DisplayObject& barrel) {
  const SheetDescriptor* d = level.sheet(kSmokeSheet);
  if (!d) return;
  const auto seq = makeSequence(*d, "toxicBarrel_smoke", "smoke_0", 12, static_cast<double>(level.random(2000, 2400)), 0);
  if (!seq) return;
  auto& e = level.engine();
  auto smoke = e.display().newSprite(&g, d->getSheet(), {*seq});
  smoke->name = "toxicBarrelSmoke";
  smoke->setSequence("toxicBarrel_smoke");
  smoke->play();
  smoke->x = barrel.x;
  smoke->y = barrel.y;
  smoke->xScale = smoke->yScale = 0.3;
  engine::BodyDef body;
  body.isSensor = true;
  body.gravityScale = 0;
  body.fixedRotation = true;
  engine::FixtureDef f;
  f.shape = engine::FixtureDef::Shape::circle;
  f.radius = 12;
  body.fixtures = {f};
  if (!e.physics().addBody(smoke, body)) e.console().print("toxicBarrelSmoke without a body");
}

}  // namespace game
