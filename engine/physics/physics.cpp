/*
 * Advances a Box2D world in fixed steps and keeps it in agreement with the display objects in both
 * directions. A Record ties the two: the display object leads to it through its Attach, the Box2D
 * body through its user data. A step applies queued changes, copies the game's moves into the
 * world, advances it, writes the results back and only then delivers the contacts it collected.
 * Changes that arrive at a bad moment become closures in one queue, which find their record again
 * by id and do nothing when it is gone.
 */
#include "engine/physics/physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr double kDegPerRad = 180.0 / 3.14159265358979323846;
constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Smallest shape sizes we hand to Box2D: below them its mass and hull
// computations divide by (nearly) nothing.
constexpr double kMinHalfSize = 0.05;
constexpr double kMinPolygonArea = 0.1;
constexpr double kMinCornerGap = 0.1;  // Box2D welds corners closer than 0.075 units
// An object with no size yet still collides at its place, as a small box.
constexpr double kMinBoundsHalfSize = 0.5;
// A queued change can end contacts, whose events are delivered in the next
// round; this bounds the rounds of one step.
constexpr int kMaxDeliveryRounds = 8;

// Velocities, impulses, forces and gravity go through the same scaling as positions.
b2Vec2 toMetres(double x, double y) {
  return b2Vec2(static_cast<float>(x / Physics::unitsPerMetre), static_cast<float>(y / Physics::unitsPerMetre));
}
double toUnits(float metres) { return static_cast<double>(metres) * Physics::unitsPerMetre; }

b2BodyType toB2(BodyDef::Type t) {
  switch (t) {
    case BodyDef::Type::staticBody: return b2_staticBody;
    case BodyDef::Type::kinematicBody: return b2_kinematicBody;
    case BodyDef::Type::dynamicBody: break;
  }
  return b2_dynamicBody;
}

bool finite(double v) { return std::isfinite(v); }

Affine parentFrame(const DisplayObject& o) { return o.parent() ? o.parent()->worldTransform() : Affine{}; }
// The angle of the transformed x axis: a = 0, b = 1 gives 90 degrees.
double frameRotationDeg(const Affine& m) { return std::atan2(m.b, m.a) * kDegPerRad; }

// Why a fixture cannot be built, or empty when it can.
std::string fixtureProblem(const FixtureDef& f) {
  if (!finite(f.density) || f.density < 0 || !finite(f.friction) || f.friction < 0 || !finite(f.bounce) ||
      f.bounce < 0)
    return "density, friction and bounce must be finite and not negative";
  if (!finite(f.offsetX) || !finite(f.offsetY) || !finite(f.angle)) return "offset and angle must be finite";
  switch (f.shape) {
    case FixtureDef::Shape::bounds: return {};
    case FixtureDef::Shape::box:
      // Written as !(x >= min) so that NaN is refused too; the finite checks then catch infinity.
      if (!(f.halfWidth >= kMinHalfSize) || !(f.halfHeight >= kMinHalfSize) || !finite(f.halfWidth) ||
          !finite(f.halfHeight))
        return "box half sizes must be at least 0.05";
      return {};
    case FixtureDef::Shape::circle:
      if (!(f.radius >= kMinHalfSize) || !finite(f.radius)) return "circle radius must be at least 0.05";
      return {};
    case FixtureDef::Shape::polygon: {
      const std::size_t n = f.points.size() / 2;
      // An odd count is tested as well because the division above drops the stray value: 7 numbers
      // would pass as 3 corners.
      if (f.points.size() % 2 != 0 || n < 3 || n > static_cast<std::size_t>(b2_maxPolygonVertices))
        return "polygon needs 3 to 8 x, y pairs";
      for (double v : f.points)
        if (!finite(v)) return "polygon points must be finite";
      // Shoelace sum over the edges, the last corner joining the first. Corners (0,0), (1,0),
      // (0,1) add 0, 1 and 0, so the area is 0.5. The sign depends on the winding, hence the abs
      // below.
      double twiceArea = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        twiceArea += f.points[2 * i] * f.points[2 * j + 1] - f.points[2 * j] * f.points[2 * i + 1];
        // Compares each pair of corners, not just neighbours, since any two close ones could be
        // welded and leave too few.
        for (std::size_t k = i + 1; k < n; ++k)
          if (std::hypot(f.points[2 * i] - f.points[2 * k], f.points[2 * i + 1] - f.points[2 * k + 1]) < kMinCornerGap)
            return "polygon corners must be apart";
      }
      if (std::abs(twiceArea) / 2 < kMinPolygonArea) return "polygon has no area";
      return {};
    }
  }
  return "unknown shape";
}

}  // namespace

// Held by a shared_ptr so that attachments can refer to it weakly: a display object may outlive
// the physics.
struct Physics::Impl final : b2ContactListener {
  struct Record {
    std::uint64_t id = 0;
    WeakObject obj;
    b2Body* body = nullptr;  // null while its creation is queued
    // Set as soon as the body is dropped, even if its destruction has to wait. From then on lookup
    // hides the record, so the object counts as having no body.
    bool dying = false;
    int queued = 0;  // changes of this body still queued; later ones queue behind them
    // What physics last wrote to (or took from) the display: anything else is a move by the game.
    double lastX = 0, lastY = 0, lastRot = 0;
    // The body's pose when the current step began; syncToDisplay compares against it to tell
    // whether physics moved the body.
    b2Vec2 startPos{0, 0};
    float startAngle = 0;
    Vec2 requestedVelocity;  // reported while the body is still queued
  };

  // Hung on the display object: removing or destroying the object drops the body.
  class Attach final : public Attachment {
   public:
    Attach(std::weak_ptr<Impl> owner, std::uint64_t id) : owner(std::move(owner)), id(id) {}
    ~Attach() override { detach(); }
    void detach() override {
      // Runs once only: an explicit detach is followed by the destructor, which calls it again.
      if (done) return;
      done = true;
      // The lock fails once the physics is gone, and then there is nothing left to drop.
      if (auto p = owner.lock()) p->dropBody(id);
    }
    std::weak_ptr<Impl> owner;
    std::uint64_t id;
    bool done = false;
  };

  // Holds the objects weakly and the element numbers by value, because the bodies and fixtures may
  // be destroyed before delivery.
  struct PendingEvent {
    bool began;
    WeakObject obj1, obj2;
    int element1, element2;
  };

  struct Listener {
    ListenerId id;
    CollisionListener fn;
    bool removed = false;
  };

  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct PairHash {
    std::size_t operator()(const PairKey& k) const {
      // Multiplying the first id keeps simple pairs apart: a plain xor would give (1, 2) and (4,
      // 7) the same value, 3.
      return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
    }
  };

  // Counts calls that must not change the world right away.
  struct Hold {
    explicit Hold(int& n) : n(n) { ++n; }
    // Lowering the count here also covers early returns and a listener that throws.
    ~Hold() { --n; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    int& n;
  };

  Impl(Display& display, Console& console) : display(display), console(console) {
    world.SetContactListener(this);
    // A body moved only by transitions must not fall asleep: a sleeping body
    // next to a new static blast would never report the contact.
    world.SetAllowSleeping(false);
  }

  Display& display;
  Console& console;
  // Set by the Physics constructor right after make_shared. Attachments copy it, and lookup
  // compares against it to recognise its own.
  std::weak_ptr<Impl> self;
  b2World world{b2Vec2(0, 0)};
  bool started = false, paused = false;
  bool stopRequested = false;
  double accumulatedMs = 0;
  std::unordered_map<std::uint64_t, Record> records;  // node-based: bodies point at their record
  std::uint64_t nextId = 1;
  // An entry exists only while its count is above zero, so the size is the number of touching body
  // pairs.
  std::unordered_map<PairKey, int, PairHash> touching;  // fixture contacts per body pair
  // Contacts collect in pending; deliver swaps them into batch, so those that arise during
  // delivery wait for the next round.
  std::vector<PendingEvent> pending, batch;
  std::vector<std::function<void()>> queue;
  std::deque<Listener> listeners;  // a deque: adding inside a listener moves no one
  ListenerId nextListener = 1;
  int delivering = 0;
  int busy = 0;

  // Besides Box2D's own lock this covers running listeners and the walks over the body list in the
  // two syncs.
  bool mustDefer() const { return world.IsLocked() || delivering > 0 || busy > 0; }

  static Record& recordOf(b2Body* b) { return *reinterpret_cast<Record*>(b->GetUserData().pointer); }
  static int elementOf(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); }
  // Box2D may report the bodies in either order: ids 7 and 3 give {3, 7} both ways.
  static PairKey keyOf(std::uint64_t a, std::uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

  Record* find(std::uint64_t id) {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
  }

  Record* lookup(const DisplayObject& o) {
    auto* a = dynamic_cast<Attach*>(o.attachment());
    // Neither owner ordering before the other means both point to the same Impl. This refuses an
    // attachment of another Physics without locking anything.
    if (!a || a->done || a->owner.owner_before(self) || self.owner_before(a->owner)) return nullptr;
    Record* r = find(a->id);
    return r && !r->dying ? r : nullptr;
  }

  void enqueue(Record& r, std::function<void(Record&)> fn) {
    ++r.queued;
    // Captures the id and not the record, which may be erased before the closure runs.
    queue.push_back([this, id = r.id, fn = std::move(fn)] {
      Record* rec = find(id);
      if (!rec) return;
      --rec->queued;
      // The body can still be null here, when createBody found its object gone.
      if (!rec->dying && rec->body) fn(*rec);
    });
  }

  // Structural changes wait while the world is locked or listeners run; any
  // change waits behind one already queued for the same body.
  template <class F>
  bool change(const DisplayObject& o, bool structural, F fn) {
    Record* r = lookup(o);
    if (!r) return false;
    // A velocity or impulse on a live body with nothing queued applies at once, even from a
    // listener. If the body's creation or an earlier change still waits, this one joins the queue,
    // so changes to one body keep their call order.
    if (!r->body || r->queued > 0 || (structural && mustDefer()))
      enqueue(*r, std::move(fn));
    else
      fn(*r);
    return true;
  }

  void applyQueue() {
    while (!queue.empty()) {
      // The closures are moved out before they run because one may queue more; the outer loop
      // picks those up until none are left.
      auto work = std::move(queue);
      queue.clear();
      for (auto& fn : work) fn();
    }
  }

  void dropBody(std::uint64_t id) {
    Record* r = find(id);
    if (!r || r->dying) return;
    // Marked before the deferral, so a second drop of the same id returns above and queues
    // nothing.
    r->dying = true;
    if (mustDefer())
      queue.push_back([this, id] { destroyRecord(id); });
    else
      destroyRecord(id);
  }

  void destroyRecord(std::uint64_t id) {
    Record* r = find(id);
    if (!r) return;
    if (b2Body* b = r->body) {
      r->body = nullptr;
      // The record must still exist during this call, since EndContact reads its id and object
      // through the body's user data. Erasing it first would leave that pointer dangling.
      world.DestroyBody(b);  // ends its contacts through EndContact
    }
    records.erase(id);
  }

  void addFixture(b2Body& b, const FixtureDef& f, bool allSensors, const Bounds& lb, int element, int group) {
    // Both shapes may live on the stack because CreateFixture clones the one it is given.
    b2PolygonShape poly;
    b2CircleShape circle;
    b2Shape* shape = &poly;
    switch (f.shape) {
      case FixtureDef::Shape::bounds: {
        double hw = lb.width() / 2, hh = lb.height() / 2;
        double cx = (lb.xMin + lb.xMax) / 2, cy = (lb.yMin + lb.yMax) / 2;
        // Unusable bounds collapse to zero, which the minimum below turns into a 1 by 1 unit box
        // at the object's origin. Ordinary bounds from 0 to 100 give a half width of 50 centred on
        // 50.
        if (!finite(hw) || !finite(hh) || !finite(cx) || !finite(cy)) hw = hh = cx = cy = 0;
        hw = std::max(hw, kMinBoundsHalfSize);
        hh = std::max(hh, kMinBoundsHalfSize);
        poly.SetAsBox(static_cast<float>(hw / unitsPerMetre), static_cast<float>(hh / unitsPerMetre), toMetres(cx, cy),
                      0.0f);
        break;
      }
      case FixtureDef::Shape::box:
        poly.SetAsBox(static_cast<float>(f.halfWidth / unitsPerMetre), static_cast<float>(f.halfHeight / unitsPerMetre),
                      toMetres(f.offsetX, f.offsetY), static_cast<float>(f.angle / kDegPerRad));
        break;
      case FixtureDef::Shape::polygon: {
        std::vector<b2Vec2> corners;
        for (std::size_t i = 0; i + 1 < f.points.size(); i += 2) corners.push_back(toMetres(f.points[i], f.points[i + 1]));
        poly.Set(corners.data(), static_cast<int32>(corners.size()));
        break;
      }
      case FixtureDef::Shape::circle:
        circle.m_radius = static_cast<float>(f.radius / unitsPerMetre);
        circle.m_p = toMetres(f.offsetX, f.offsetY);
        shape = &circle;
        break;
    }
    b2FixtureDef fd;
    fd.shape = shape;
    fd.density = static_cast<float>(f.density);
    fd.friction = static_cast<float>(f.friction);
    fd.restitution = static_cast<float>(f.bounce);
    fd.isSensor = allSensors || f.isSensor;
    // Clamped before narrowing: 40000 becomes 32767, where a bare cast would wrap to a negative
    // group.
    fd.filter.groupIndex = static_cast<std::int16_t>(std::clamp(group, -32768, 32767));
    // The 1-based index that elementOf reads back for collision events.
    fd.userData.pointer = static_cast<std::uintptr_t>(element);
    b.CreateFixture(&fd);
  }

  // Places the body where the object is now, which may differ from where it was when a queued
  // addBody was called. For the same reason the last seen values are taken afresh at the end.
  void createBody(Record& r, const BodyDef& def) {
    const ObjectPtr o = r.obj.lock();
    if (!o || o->isRemoved()) return;  // its attachment drops the record
    const Affine m = parentFrame(*o);
    double wx = 0, wy = 0;
    m.apply(o->x, o->y, wx, wy);
    // World angle is the object's own plus its parent's: 30 inside a parent turned by 90 gives 120
    // degrees. syncToDisplay subtracts the parent's part again.
    const double deg = o->rotation + frameRotationDeg(m);
    b2BodyDef bd;
    bd.type = toB2(def.type);
    if (finite(wx) && finite(wy)) bd.position = toMetres(wx, wy);
    if (finite(deg)) bd.angle = static_cast<float>(deg / kDegPerRad);
    // The latest velocity asked for while the creation was queued; changes queued behind the
    // creation still run afterwards, in order.
    bd.linearVelocity = toMetres(r.requestedVelocity.x, r.requestedVelocity.y);
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.isBullet;
    bd.enabled = def.active;
    bd.gravityScale = static_cast<float>(def.gravityScale);
    bd.linearDamping = static_cast<float>(def.linearDamping);
    // The reference stays valid because rehashing the map does not move its elements; only erasing
    // the record ends it.
    bd.userData.pointer = reinterpret_cast<std::uintptr_t>(&r);
    b2Body* b = world.CreateBody(&bd);
    const Bounds lb = o->localBounds();
    if (def.fixtures.empty()) {
      addFixture(*b, FixtureDef{}, def.isSensor, lb, 1, def.group);
    } else {
      for (std::size_t i = 0; i < def.fixtures.size(); ++i)
        addFixture(*b, def.fixtures[i], def.isSensor, lb, static_cast<int>(i + 1), def.group);
    }
    r.body = b;
    r.lastX = o->x;
    r.lastY = o->y;
    r.lastRot = o->rotation;
    r.startPos = b->GetPosition();
    r.startAngle = b->GetAngle();
  }

  // All checks come before the record is made, so a refusal prints one line and leaves no trace.
  bool addBody(const ObjectPtr& obj, const BodyDef& def) {
    auto refuse = [&](const std::string& why) {
      std::string who = obj && !obj->name.empty() ? " (" + obj->name + ")" : "";
      console.print("physics: no body" + who + ": " + why);
      return false;
    };
    if (!obj || obj->isRemoved()) return refuse("the object is missing or removed");
    if (lookup(*obj)) return refuse("the object has a body already");
    if (!finite(def.gravityScale) || !finite(def.linearDamping) || def.linearDamping < 0)
      return refuse("gravity scale and damping must be finite, damping not negative");
    for (const auto& f : def.fixtures)
      if (auto why = fixtureProblem(f); !why.empty()) return refuse(why);

    // Ids are never reused, not even after a stop, so a late closure or attachment cannot hit a
    // newer body.
    const std::uint64_t id = nextId++;
    Record& r = records[id];
    r.id = id;
    r.obj = obj;
    r.lastX = obj->x;
    r.lastY = obj->y;
    r.lastRot = obj->rotation;
    // Attached before the body exists, so losing the object also cancels a creation that is still
    // queued.
    obj->setAttachment(std::make_unique<Attach>(self, id));
    if (mustDefer()) {
      ++r.queued;
      // The definition is copied, since the caller's may be gone when the queue runs.
      queue.push_back([this, id, def] {
        Record* rec = find(id);
        if (!rec) return;
        --rec->queued;
        if (!rec->dying) createBody(*rec, def);
      });
    } else {
      createBody(r, def);
    }
    return true;
  }

  bool removeBody(DisplayObject& o) {
    if (!lookup(o)) return false;
    o.setAttachment(nullptr);  // detaching drops the body (now or after the step)
    return true;
  }

  // Game moves since the last step teleport the body.
  void syncFromDisplay() {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      Record& r = recordOf(b);
      if (r.dying) continue;
      const ObjectPtr o = r.obj.lock();
      // Exact comparison works because the last values are plain copies; any difference at all
      // means the game wrote to the object.
      if (o && !o->isRemoved() && (o->x != r.lastX || o->y != r.lastY || o->rotation != r.lastRot)) {
        const Affine m = parentFrame(*o);
        double wx = 0, wy = 0;
        m.apply(o->x, o->y, wx, wy);
        const double deg = o->rotation + frameRotationDeg(m);
        if (finite(wx) && finite(wy) && finite(deg)) {
          b->SetTransform(toMetres(wx, wy), static_cast<float>(deg / kDegPerRad));
          b->SetAwake(true);
        }
        // Remembered even when the place was not finite, so that a bad value is not tried again at
        // every step.
        r.lastX = o->x;
        r.lastY = o->y;
        r.lastRot = o->rotation;
      }
      // Taken after a possible teleport, so a move by the game is not mistaken for movement by
      // physics.
      r.startPos = b->GetPosition();
      r.startAngle = b->GetAngle();
    }
  }

  // Bodies that moved write their place back; others keep the game's exact values.
  void syncToDisplay() {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
      Record& r = recordOf(b);
      if (r.dying) continue;
      const b2Vec2 pos = b->GetPosition();
      const float angle = b->GetAngle();
      // Without this test a resting object would get its coordinates back after a trip through
      // float, losing the exact values the game set.
      const bool moved = pos.x != r.startPos.x || pos.y != r.startPos.y;
      const bool turned = angle != r.startAngle;
      if (!moved && !turned) continue;
      const ObjectPtr o = r.obj.lock();
      if (!o || o->isRemoved()) continue;
      const Affine m = parentFrame(*o);
      Affine inv;
      // A parent scaled to nothing has no inverse; x and y then stay as they are.
      if (moved && m.invert(inv)) {
        inv.apply(toUnits(pos.x), toUnits(pos.y), o->x, o->y);
        // Recording what was just written keeps the next syncFromDisplay from treating it as a
        // game move and teleporting the body.
        r.lastX = o->x;
        r.lastY = o->y;
      }
      if (turned) {
        o->rotation = static_cast<double>(angle) * kDegPerRad - frameRotationDeg(m);
        r.lastRot = o->rotation;
      }
    }
  }

  // Box2D calls this in the middle of a step, so it only counts and records. When an object with
  // two fixtures lands on the ground, the count goes 0, 1, 2 and just the first makes an event.
  void BeginContact(b2Contact* c) override {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    const Record& ra = recordOf(fa->GetBody());
    const Record& rb = recordOf(fb->GetBody());
    int& n = touching[keyOf(ra.id, rb.id)];
    if (n++ == 0) pending.push_back({true, ra.obj, rb.obj, elementOf(fa), elementOf(fb)});
  }

  // Also called outside a step, when a body is destroyed or disabled. With two fixture pairs
  // touching, the count goes 2, 1, 0 and only the last makes an event.
  void EndContact(b2Contact* c) override {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    const Record& ra = recordOf(fa->GetBody());
    const Record& rb = recordOf(fb->GetBody());
    auto it = touching.find(keyOf(ra.id, rb.id));
    if (it == touching.end()) return;
    if (--it->second > 0) return;
    touching.erase(it);
    pending.push_back({false, ra.obj, rb.obj, elementOf(fa), elementOf(fb)});
  }

  void deliver() {
    if (pending.empty()) return;
    Hold hold(delivering);  // objects released here drop their bodies through the queue
    batch.clear();
    std::swap(batch, pending);
    for (const auto& e : batch) {
      if (stopRequested) break;
      CollisionEvent ev;
      ev.object1 = e.obj1.lock();
      ev.object2 = e.obj2.lock();
      // An object may have gone since the contact, perhaps through a listener earlier in this
      // batch; its events are skipped.
      if (!ev.object1 || !ev.object2 || ev.object1->isRemoved() || ev.object2->isRemoved()) continue;
      ev.phase = e.began ? "began" : "ended";
      ev.element1 = e.element1;
      ev.element2 = e.element2;
      // Fixed for each event: a listener added while this event is delivered first hears the next
      // one.
      const std::size_t n = listeners.size();
      for (std::size_t i = 0; i < n && !stopRequested; ++i)
        if (!listeners[i].removed) listeners[i].fn(ev);
    }
    batch.clear();
  }

  void compactListeners() {
    // Erasing would shift the indexes that deliver is walking, so marked listeners stay until
    // delivery is over.
    if (delivering > 0) return;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [](const Listener& l) { return l.removed; }),
                    listeners.end());
  }

  // Returns to the state before start, with no bodies and no events for the contacts it ends.
  // Listeners and gravity are kept.
  void stopNow() {
    started = paused = stopRequested = false;
    accumulatedMs = 0;
    // Keeps the objects alive until the end, so that none is destroyed, and calls back into
    // dropBody, while the records are being taken apart.
    std::vector<ObjectPtr> holders;
    for (auto& [id, r] : records) {
      r.dying = true;
      if (auto o = r.obj.lock()) holders.push_back(std::move(o));
    }
    for (b2Body* b = world.GetBodyList(); b;) {
      // Read first, because DestroyBody frees b.
      b2Body* next = b->GetNext();
      world.DestroyBody(b);
      b = next;
    }
    records.clear();
    touching.clear();
    // Also discards the "ended" events that destroying the bodies has just produced.
    pending.clear();
    queue.clear();
    // The records are gone by now, so the detach finds no id and does nothing more. Attachments of
    // other owners are left in place.
    for (auto& o : holders)
      if (auto* a = dynamic_cast<Attach*>(o->attachment()); a && !a->owner.owner_before(self) && !self.owner_before(a->owner))
        o->setAttachment(nullptr);
  }

  void step(double dtMs) {
    // A step asked for from inside a listener is ignored, as is a zero, negative or NaN time.
    if (!started || paused || delivering > 0 || !(dtMs > 0) || !finite(dtMs)) return;
    accumulatedMs += dtMs;
    int steps = 0;
    // The tolerance keeps a frame of exactly stepMs from ever rounding to no step.
    while (accumulatedMs + 1e-6 >= stepMs && steps < maxSubSteps) {
      // The tolerance can leave this a hair below zero; the next frame makes up for it.
      accumulatedMs -= stepMs;
      ++steps;
    }
    // Once the step cap is hit, whole steps still owed are dropped and just the fraction is kept:
    // 3.25 steps become 0.25. A long stall is thus not replayed over the following frames.
    if (accumulatedMs >= stepMs) accumulatedMs = std::fmod(accumulatedMs, stepMs);
    if (steps == 0) return;

    // Before the sync, so that bodies created here take part in this step.
    applyQueue();
    {
      // Makes a body dropped meanwhile go to the queue, as destroying it would break the list the
      // syncs are walking.
      Hold hold(busy);
      syncFromDisplay();
      // The display is synced once around all substeps, and listeners hear of their contacts only
      // after the last one.
      for (int i = 0; i < steps; ++i) world.Step(kStepSeconds, kVelocityIterations, kPositionIterations);
      syncToDisplay();
    }
    for (int round = 0; round < kMaxDeliveryRounds; ++round) {
      deliver();
      compactListeners();
      // Checked after deliver has returned, when no listener is running and the records can be
      // cleared.
      if (stopRequested) {
        stopNow();
        return;
      }
      // May end contacts: a body removed by a listener is destroyed here, and its "ended" events
      // go out in the next round. Events left after the last round wait for the next step.
      applyQueue();
      if (pending.empty()) break;
    }
  }
};

Physics::Physics(Display& display, Console& console) : impl(std::make_shared<Impl>(display, console)) {
  // Cannot happen in the Impl constructor, as no shared_ptr owns the object yet at that point.
  impl->self = impl;
}

Physics::~Physics() = default;

void Physics::start() {
  impl->started = true;
  impl->paused = false;
}

void Physics::pause() { impl->paused = true; }

void Physics::stop() {
  // Called from a listener, the stop waits until step regains control; the remaining events of the
  // batch are then skipped.
  if (impl->delivering > 0)
    impl->stopRequested = true;
  else
    impl->stopNow();
}

bool Physics::isRunning() const { return impl->started && !impl->paused; }

void Physics::setGravity(double gx, double gy) {
  if (finite(gx) && finite(gy)) impl->world.SetGravity(toMetres(gx, gy));
}

bool Physics::addBody(const ObjectPtr& obj, const BodyDef& def) { return impl->addBody(obj, def); }
bool Physics::removeBody(DisplayObject& obj) { return impl->removeBody(obj); }
bool Physics::hasBody(const DisplayObject& obj) const { return impl->lookup(obj) != nullptr; }

bool Physics::isStatic(const DisplayObject& obj) const {
  const auto* r = impl->lookup(obj);
  // False also while the body's creation is still queued.
  return r && r->body && r->body->GetType() == b2_staticBody;
}

bool Physics::setLinearVelocity(DisplayObject& obj, double vx, double vy) {
  if (!finite(vx) || !finite(vy)) return false;
  // Kept so that getLinearVelocity can answer before the body exists, and so that the body starts
  // with it.
  if (auto* r = impl->lookup(obj)) r->requestedVelocity = {vx, vy};
  const b2Vec2 v = toMetres(vx, vy);
  return impl->change(obj, false, [v](Impl::Record& r) { r.body->SetLinearVelocity(v); });
}

Vec2 Physics::getLinearVelocity(const DisplayObject& obj) const {
  const auto* r = impl->lookup(obj);
  if (!r) return {};
  if (!r->body) return r->requestedVelocity;
  const b2Vec2 v = r->body->GetLinearVelocity();
  return {toUnits(v.x), toUnits(v.y)};
}

bool Physics::applyLinearImpulse(DisplayObject& obj, double ix, double iy) {
  if (!finite(ix) || !finite(iy)) return false;
  const b2Vec2 i = toMetres(ix, iy);
  // The true wakes a sleeping body, which would otherwise ignore the impulse.
  return impl->change(obj, false, [i](Impl::Record& r) { r.body->ApplyLinearImpulseToCenter(i, true); });
}

bool Physics::applyForce(DisplayObject& obj, double fx, double fy) {
  if (!finite(fx) || !finite(fy)) return false;
  const b2Vec2 f = toMetres(fx, fy);
  // Box2D clears forces after each world step, so one call acts for a single substep; a lasting
  // force has to be applied again.
  return impl->change(obj, false, [f](Impl::Record& r) { r.body->ApplyForceToCenter(f, true); });
}

bool Physics::setSensor(DisplayObject& obj, bool sensor) {
  // Covers all fixtures, replacing what each one's own definition said.
  return impl->change(obj, true, [sensor](Impl::Record& r) {
    for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(sensor);
  });
}

bool Physics::setActive(DisplayObject& obj, bool active) {
  // Disabling destroys the body's contacts, so "ended" events follow at the next delivery.
  return impl->change(obj, true, [active](Impl::Record& r) { r.body->SetEnabled(active); });
}

bool Physics::setBodyType(DisplayObject& obj, BodyDef::Type type) {
  return impl->change(obj, true, [type](Impl::Record& r) { r.body->SetType(toB2(type)); });
}

bool Physics::setFixedRotation(DisplayObject& obj, bool fixed) {
  return impl->change(obj, true, [fixed](Impl::Record& r) { r.body->SetFixedRotation(fixed); });
}

ListenerId Physics::addCollisionListener(CollisionListener fn) {
  const ListenerId id = impl->nextListener++;
  impl->listeners.push_back({id, std::move(fn), false});
  return id;
}

bool Physics::removeCollisionListener(ListenerId id) {
  for (auto& l : impl->listeners)
    if (l.id == id && !l.removed) {
      // Marked only: the listener may be the one running now.
      l.removed = true;
      // Erases at once outside delivery, which invalidates the loop's iterators and l, so the
      // return must follow directly.
      impl->compactListeners();
      return true;
    }
  return false;
}

void Physics::step(double dtMs) { impl->step(dtMs); }

// Leaves out bodies whose creation is queued and still counts those waiting to be destroyed.
std::size_t Physics::bodyCount() const { return static_cast<std::size_t>(impl->world.GetBodyCount()); }
// Counts touching pairs of bodies, however many of their fixtures meet.
std::size_t Physics::contactCount() const { return impl->touching.size(); }

}  // namespace engine
