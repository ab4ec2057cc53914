// Cost of the physics world in a busy level: many dynamic bodies pushing each
// other, and the fan-out of collision events to the game's listeners.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/physics/physics.hpp"

namespace {

using namespace engine;

struct World {
  ManualClock clock;
  Console console;
  Display display{clock, console};
  Physics physics{display, console};
  World() {
    console.setEcho(false);
    physics.start();
  }
};

BodyDef boxBody(BodyDef::Type type, double hw, double hh) {
  FixtureDef f;
  f.shape = FixtureDef::Shape::box;
  f.halfWidth = hw;
  f.halfHeight = hh;
  f.bounce = 0.1;
  BodyDef d;
  d.type = type;
  d.gravityScale = 0;
  d.fixedRotation = true;
  d.fixtures = {f};
  return d;
}

// Bodies crowded into a walled 960 x 640 arena, all moving, so contacts never settle.
void BM_StepCrowdedArena(benchmark::State& state) {
  World w;
  Random rng(7);
  const int count = static_cast<int>(state.range(0));
  std::vector<ObjectPtr> objects;
  const double walls[4][4] = {{480, -10, 500, 10}, {480, 650, 500, 10}, {-10, 320, 10, 340}, {970, 320, 10, 340}};
  for (const auto& wall : walls) {
    auto o = w.display.newRect(nullptr, wall[0], wall[1], wall[2] * 2, wall[3] * 2);
    if (!w.physics.addBody(o, boxBody(BodyDef::Type::staticBody, wall[2], wall[3]))) state.SkipWithError("wall");
    objects.push_back(o);
  }
  for (int i = 0; i < count; ++i) {
    auto o = w.display.newRect(nullptr, 20 + rng.next() * 920, 20 + rng.next() * 600, 20, 20);
    FixtureDef post;
    post.shape = FixtureDef::Shape::circle;
    post.radius = 8;
    BodyDef def = boxBody(BodyDef::Type::dynamicBody, 10, 5);
    def.fixtures.push_back(post);  // two fixtures, as a robot has
    if (!w.physics.addBody(o, def)) state.SkipWithError("body");
    w.physics.setLinearVelocity(*o, rng.next() * 400 - 200, rng.next() * 400 - 200);
    objects.push_back(o);
  }
  std::size_t events = 0;
  w.physics.addCollisionListener([&](const CollisionEvent&) { ++events; });
  for (int i = 0; i < 30; ++i) w.physics.step(Physics::stepMs);  // let the crowd spread

  std::size_t contacts = 0;
  for (auto _ : state) {
    w.physics.step(Physics::stepMs);
    contacts += w.physics.contactCount();
  }
  state.counters["contacts/step"] = benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
  state.counters["events/step"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepCrowdedArena)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// Pairs of sensors that touch and part on alternate steps: every step delivers
// one event per pair to every listener.
void BM_CollisionFanOut(benchmark::State& state) {
  World w;
  const int pairs = static_cast<int>(state.range(0));
  const int listeners = static_cast<int>(state.range(1));
  std::vector<ObjectPtr> movers;
  for (int i = 0; i < pairs; ++i) {
    const double y = 30.0 * i;
    auto zone = w.display.newRect(nullptr, 100, y, 10, 10);
    auto mover = w.display.newRect(nullptr, 100, y, 10, 10);
    BodyDef sensor = boxBody(BodyDef::Type::staticBody, 5, 5);
    sensor.isSensor = true;
    if (!w.physics.addBody(zone, sensor) || !w.physics.addBody(mover, boxBody(BodyDef::Type::dynamicBody, 5, 5)))
      state.SkipWithError("body");
    movers.push_back(mover);
    movers.push_back(zone);
  }
  std::size_t calls = 0;
  for (int i = 0; i < listeners; ++i)
    w.physics.addCollisionListener([&](const CollisionEvent& e) {
      // What the level's router does first: read a tag of each object.
      calls += e.object1->getString("myName").size() + e.object2->getString("myName").size() + 1;
    });
  bool apart = false;
  for (auto _ : state) {
    apart = !apart;
    for (std::size_t i = 0; i < movers.size(); i += 2) movers[i]->x = apart ? 400 : 100;
    w.physics.step(Physics::stepMs);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(calls));
  state.counters["events/step"] = static_cast<double>(pairs);
}
BENCHMARK(BM_CollisionFanOut)->Args({100, 1})->Args({100, 10})->Args({500, 10})->Unit(benchmark::kMicrosecond);

}  // namespace
