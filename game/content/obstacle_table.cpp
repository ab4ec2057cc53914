/*
 * Holds the data that drives the obstacle spawners: a table of kinds (picture, body, damage,
 * placement, motion) and a table of modules that choose among them. Both are built on first use
 * and then stay unchanged. Modules point into the kinds table, so its vector must not grow or be
 * reordered after it is built. Places are stored as an edge plus an offset and become coordinates
 * only when EdgePoint::at gets the level's position.
 */
#include "game/content/obstacle_table.hpp"

#include <algorithm>

namespace game {

namespace {

using Edge = EdgePoint::Edge;
using engine::BodyDef;
using engine::FixtureDef;

// The offsets are added to their edges: zero + 20 to CW - 50 is 20 to 430 when CW is 480.
PlaceRange between(Edge lo, double loOffset, Edge hi, double hiOffset) { return {{lo, loOffset}, {hi, hiOffset}}; }
// Both ends are equal, so the coordinate is fixed instead of drawn.
PlaceRange at(Edge e, double offset = 0) { return {{e, offset}, {e, offset}}; }
// The band below the fence where the soldier walks.
PlaceRange band() { return between(Edge::CY, 50, Edge::B, -50); }

// Sets density, friction and bounce last, for each shape alike, so values given earlier for these
// three are overwritten.
FixtureDef material(FixtureDef f, double density) {
  f.density = density;
  f.friction = 0.1;
  f.bounce = 0.1;
  return f;
}
FixtureDef circle(double r, double density = 0.1) {
  FixtureDef f;
  f.shape = FixtureDef::Shape::circle;
  f.radius = r;
  return material(f, density);
}
// A box from its corners' x and y extents.
FixtureDef box(double x0, double y0, double x1, double y1, double density) {
  FixtureDef f;
  f.shape = FixtureDef::Shape::box;
  // Example: the fire trap's box(-5, 10, 5, 40) becomes half sizes 5 and 15 with offset (0, 25).
  // As y grows downwards, it covers only a strip below the sprite's centre.
  f.halfWidth = (x1 - x0) / 2;
  f.halfHeight = (y1 - y0) / 2;
  f.offsetX = (x0 + x1) / 2;
  f.offsetY = (y0 + y1) / 2;
  return material(f, density);
}
// `points` is a flat list of x, y pairs, so eight numbers make four corners.
FixtureDef polygon(std::vector<double> points, double density) {
  FixtureDef f;
  f.shape = FixtureDef::Shape::polygon;
  f.points = std::move(points);
  return material(f, density);
}

// Static bodies that a transition moves are kinematic here: a static body is
// never awake, so it would not touch a soldier who stands still.
BodyDef body(BodyDef::Type type, bool sensor, std::vector<FixtureDef> fixtures) {
  BodyDef b;
  b.type = type;
  b.isSensor = sensor;
  b.fixtures = std::move(fixtures);
  // Dynamic bodies neither fall nor turn unless the caller sets these back, as the stone and the
  // barrel do.
  if (type == BodyDef::Type::dynamicBody) {
    b.gravityScale = 0;
    b.fixedRotation = true;
  }
  return b;
}

// Fills in what the sheet-based traps share, including the default place: x from 20 to CW - 50, y
// in the walking band. It sets no body, so each caller has to add one, and those that need another
// place overwrite x or y.
ObstacleKind trapSprite(std::string name, std::string id, int damage, engine::SoundHandle SfxGame::*loop, int channel,
                        std::string sequence, std::string firstFrame, int frames, int timeMin, int timeMax) {
  ObstacleKind k;
  k.name = std::move(name);
  k.id = std::move(id);
  k.damage = damage;
  k.loop = loop;
  k.channel = channel;
  k.sequence = std::move(sequence);
  k.firstFrame = std::move(firstFrame);
  k.frames = frames;
  k.timeMinMs = timeMin;
  k.timeMaxMs = timeMax;
  k.x = between(Edge::zero, 20, Edge::CW, -50);
  k.y = band();
  return k;
}

std::vector<ObstacleKind> makeKinds() {
  using T = BodyDef::Type;
  std::vector<ObstacleKind> v;

  auto toxic = trapSprite("toxicBarrel", "toxicBarrel_ID", 11, &SfxGame::trapGasBarrels, 25, "barrel2", "barrel_5",
                          1, 100, 100);
  toxic.scale = 1.4;
  toxic.x = between(Edge::zero, 40, Edge::CW, -80);
  // Not a sensor, so this barrel stands in the way, while most other traps only report contact.
  toxic.body = body(T::staticBody, false, {circle(30)});
  toxic.smoke = true;
  v.push_back(toxic);

  auto teleporter = trapSprite("teleporter", "teleporter_ID", 0, &SfxGame::trapTeleporter, 26, "teleporter",
                               "teleporter_1", 3, 600, 600);
  // A sensor, so it can be entered; with damage 0 it passes no damage value on.
  teleporter.body = body(T::staticBody, true, {circle(50)});
  v.push_back(teleporter);

  auto botTrap =
      trapSprite("botTrap", "botTrap_ID", 10, &SfxGame::trapBotMoving, 27, "botTrap", "botTrap_1", 6, 1200, 2400);
  botTrap.body = body(T::kinematicBody, true, {box(-5, -50, 5, 50, 0.1)});
  botTrap.motion = ObstacleMotion::slide;
  botTrap.swingMinMs = 5000;
  botTrap.swingMaxMs = 8000;
  // Each swing is one trip out and back, so 40 of them at 5 to 8 seconds last 200 to 320 seconds.
  botTrap.swings = 40;
  v.push_back(botTrap);

  auto saw = trapSprite("sawTrap", "sawTrap_ID", 10, &SfxGame::trapSaw, 28, "sawTrap", "saw_1", 3, 100, 400);
  // Dynamic, but body() has switched gravity off, so the saw keeps its height while it slides. Two
  // fixtures together form its outline.
  saw.body = body(T::dynamicBody, true,
                  {polygon({35, 5, 25, 30, -35, 30, -25, 5}, 0.5), box(-5, -7, 5, 26, 0.5)});
  saw.motion = ObstacleMotion::slide;
  // Equal limits fix the time at 10 seconds per swing.
  saw.swingMinMs = saw.swingMaxMs = 10000;
  saw.swings = 100;
  v.push_back(saw);

  auto fire = trapSprite("fireTrap", "fireTrap_ID", 15, &SfxGame::trapFire, 29, "fireTrap", "fire_1", 8, 1800, 2200);
  fire.x = between(Edge::zero, 20, Edge::CW, -80);
  fire.body = body(T::staticBody, true, {box(-5, 10, 5, 40, 0.5)});
  v.push_back(fire);

  // Its loop belongs to the module (one per level), not to each thorn.
  auto moving = trapSprite("movingThorns", "movingThorns_ID", 20, nullptr, 0, "movingThorns", "movingThorns_1", 3,
                           600, 1800);
  // Starts at the right edge, from where the cross motion carries it past the left one.
  moving.x = at(Edge::R);
  moving.body = body(T::kinematicBody, false, {box(-10, -40, 10, 40, 0.1)});
  moving.motion = ObstacleMotion::cross;
  moving.swingMinMs = 10000;
  moving.swingMaxMs = 16000;
  v.push_back(moving);

  auto thorns =
      trapSprite("thornsTrap", "thornsTrap_ID", 20, &SfxGame::trapThorns, 31, "thornsTrap", "thorns_1", 3, 1800, 2700);
  thorns.body = body(T::staticBody, true, {circle(20)});
  v.push_back(thorns);

  auto pad = trapSprite("jumpad", "jumpad_ID", 0, nullptr, 0, "jumpad", "jumpad_1", 3, 1800, 3600);
  // Replaces the walking band: the pad lies between 200 and 30 above the bottom edge.
  pad.y = between(Edge::B, -200, Edge::B, -30);
  pad.body = body(T::staticBody, true, {box(-20, 0, 20, 12, 0.5)});
  v.push_back(pad);

  ObstacleKind stone;
  stone.name = "spawningStone";
  stone.id = "spawningStone_ID";
  // Only the start of the path; the spawner adds a number from 1 to 14 and ".png".
  stone.image = "scene/game/img/stones/ball_";
  stone.imageVariants = 14;
  stone.imageWidth = stone.imageHeight = 60;
  stone.x = at(Edge::R);
  stone.y = band();
  stone.body = body(T::dynamicBody, false, {circle(30)});
  // Undoes what body() set for dynamic bodies, so the stone can fall and turn.
  stone.body.gravityScale = 1;
  stone.body.fixedRotation = false;
  // No transition is started for this motion; the stone moves only through the frame step, which
  // its module must ask for with rollsEveryFrame.
  stone.motion = ObstacleMotion::roll;
  v.push_back(stone);

  ObstacleKind barrel;
  barrel.name = "spawningBarrel";
  barrel.id = "spawningBarrel_ID";
  barrel.image = "scene/game/img/barrel_1.png";
  barrel.imageWidth = 60;
  barrel.imageHeight = 80;
  barrel.x = between(Edge::zero, 20, Edge::CW, -50);
  barrel.y = band();
  barrel.body = body(T::dynamicBody, false, {circle(30)});
  barrel.body.gravityScale = 1;
  barrel.body.fixedRotation = false;
  v.push_back(barrel);
  return v;
}

// Names must match the kinds table exactly: an unknown one is stored as a null variant, and the
// spawner then places nothing for it.
ObstacleModule trapModule(std::string name, std::vector<const char*> kinds) {
  ObstacleModule m;
  m.name = std::move(name);
  for (const char* k : kinds) m.variants.push_back(obstacleKind(k));
  m.usesTrapSheet = true;
  return m;
}

// The order is fixed, as the functions at the end of the file pick modules by index: the four trap
// modules at 0 to 3, stones at 4, crates at 5. A new module belongs at the end.
std::vector<ObstacleModule> makeModules() {
  std::vector<ObstacleModule> v;
  v.push_back(trapModule("spawningObjects_1", {"toxicBarrel", "teleporter", "botTrap"}));
  v.push_back(trapModule("spawningObjects_2", {"sawTrap", "fireTrap"}));
  auto thorns = trapModule("spawningObjects_3", {"movingThorns"});
  // Set on the module, so the loop begins with "start" and not with each thorn placed.
  thorns.levelLoop = &SfxGame::trapMovingThorns;
  thorns.levelLoopChannel = 30;
  thorns.sweep = ObstacleModule::Sweep::perPlacement;
  v.push_back(thorns);
  v.push_back(trapModule("spawningObjects_4", {"thornsTrap", "jumpad"}));

  ObstacleModule stones;
  stones.name = "generateStones";
  stones.variants = {obstacleKind("spawningStone")};
  stones.levelLoop = &SfxGame::trapRollingStones;
  stones.loopAtCreate = true;
  stones.sweep = ObstacleModule::Sweep::endless;
  stones.rollsEveryFrame = true;
  stones.readsFinished = false;
  v.push_back(stones);

  ObstacleModule crates;
  crates.name = "spawningCrates";
  crates.variants = {obstacleKind("spawningBarrel")};
  v.push_back(crates);
  return v;
}

const std::vector<ObstacleModule>& modules() {
  static const std::vector<ObstacleModule> m = makeModules();
  return m;
}

}  // namespace

double EdgePoint::at(const Position& pos) const {
  switch (edge) {
    case Edge::zero: return offset;
    case Edge::CW: return pos.CW + offset;
    case Edge::CY: return pos.CY + offset;
    case Edge::B: return pos.B + offset;
    case Edge::R: return pos.R + offset;
    case Edge::L: return pos.L + offset;
  }
  // An edge without a case above counts as zero.
  return offset;
}

// A module with one kind uses it for whatever variant it is given, even 0. Otherwise variants
// count from 1: for spawningObjects_1, 2 is the teleporter, while 0 or 4 gives null and nothing is
// placed.
const ObstacleKind* ObstacleModule::kindFor(int variant) const {
  if (variants.size() == 1) return variants.front();
  if (variant < 1 || variant > static_cast<int>(variants.size())) return nullptr;
  return variants[static_cast<std::size_t>(variant - 1)];
}

const std::vector<ObstacleKind>& obstacleKinds() {
  static const std::vector<ObstacleKind> kinds = makeKinds();
  return kinds;
}

// The pointer leads into the static table, so it stays valid and must not be deleted; null means
// no kind has that name.
const ObstacleKind* obstacleKind(const std::string& name) {
  const auto& k = obstacleKinds();
  auto it = std::find_if(k.begin(), k.end(), [&](const ObstacleKind& o) { return o.name == name; });
  return it == k.end() ? nullptr : &*it;
}

// Numbers outside 1 to 4 are pulled to the nearest end, so 0 gives the first module and 9 the
// fourth.
const ObstacleModule& spawningObjectsModule(int n) { return modules()[static_cast<std::size_t>(std::clamp(n, 1, 4) - 1)]; }
const ObstacleModule& generateStonesModule() { return modules()[4]; }
const ObstacleModule& spawningCratesModule() { return modules()[5]; }

}  // namespace game
