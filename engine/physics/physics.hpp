#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/console.hpp"
#include "engine/core/frame_listeners.hpp"
#include "engine/core/vec2.hpp"
#include "engine/display/display.hpp"
#include "engine/physics/body_def.hpp"
#include "engine/physics/collision_event.hpp"

namespace engine {

// The physics world: bodies hung on display objects, stepped at a fixed rate.
//
// Units: every length, position and speed here is in content units (and
// seconds). The world runs at 30 content units per metre, so the fastest thing
// in the game (1600 units/s, under 27 units a step) stays well inside the
// solver's per-step translation limit (2 m = 60 units a step, 3600 units/s).
// Density is per square metre, so mass = density x area in m^2; impulses are
// in mass x units/s and forces in mass x units/s^2.
//
// Display and body stay in step: before each step an x, y or rotation that
// differs from what physics last wrote (a transition, an assignment) teleports
// the body; after it, moved bodies write x, y and rotation back in their
// parent's frame. Parents may be translated; scaled or rotated parents are
// followed for positions, but fixture sizes stay in local units.
//
// Locking: while the world steps, and while collision listeners run, body
// creation and removal and changes of type, sensor, active and fixed rotation
// are queued and applied after the events are delivered, in call order.
// Velocity, impulse and force apply at once (after any change still queued for
// the same body).
class Physics {
 public:
  static constexpr double unitsPerMetre = 30;
  static constexpr double stepMs = 1000.0 / 60.0;
  // Longer frames run at most this many steps; the rest of the time is dropped.
  static constexpr int maxSubSteps = 4;

  Physics(Display& display, Console& console);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // Stopped at first. start() runs (also after pause); stop() drops every body,
  // every queued event and change. stop() inside a listener ends the batch.
  void start();
  void pause();
  void stop();
  bool isRunning() const;
  // Content units per second squared; zero at first.
  void setGravity(double gx, double gy);

  // Fails (false, one console line) for a missing or removed object, an object
  // that has a body already, or a malformed fixture. Removing the object
  // (removeSelf) drops the body.
  [[nodiscard]] bool addBody(const ObjectPtr& obj, const BodyDef& def);
  bool removeBody(DisplayObject& obj);
  bool hasBody(const DisplayObject& obj) const;
  // Its body is made and static: it stays where it is.
  bool isStatic(const DisplayObject& obj) const;

  // Each returns false when the object has no body.
  bool setLinearVelocity(DisplayObject& obj, double vx, double vy);
  Vec2 getLinearVelocity(const DisplayObject& obj) const;  // zero without a body
  bool applyLinearImpulse(DisplayObject& obj, double ix, double iy);
  bool applyForce(DisplayObject& obj, double fx, double fy);
  bool setSensor(DisplayObject& obj, bool sensor);  // every fixture of the body
  bool setActive(DisplayObject& obj, bool active);
  bool setBodyType(DisplayObject& obj, BodyDef::Type type);
  bool setFixedRotation(DisplayObject& obj, bool fixed);

  // Listeners get every event of a batch in order. Removing one inside a
  // listener is safe; one added inside a listener hears the next event on.
  // An object removed by an earlier event of a batch is in no later event of it.
  ListenerId addCollisionListener(CollisionListener fn);
  bool removeCollisionListener(ListenerId id);

  // Advances by dtMs in fixed steps of stepMs, then delivers the collision
  // events and applies the queued changes. Nothing happens unless running.
  void step(double dtMs);

  std::size_t bodyCount() const;     // bodies in the world (queued ones not yet)
  std::size_t contactCount() const;  // body pairs touching now

 private:
  struct Impl;
  std::shared_ptr<Impl> impl;  // shared only so body attachments can tell it is gone
};

}  // namespace engine
