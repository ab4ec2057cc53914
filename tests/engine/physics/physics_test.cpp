/*
 * Drives the physics layer through display objects and checks what collision listeners hear and
 * where the objects end up. The fixture starts physics and turns each event into a line of text; a
 * test then places objects, attaches bodies, steps time by hand and compares text, positions and
 * body counts. The fixture's recorder is registered before a test's own listeners, so an event is
 * logged before they react to it. Bodies removed between steps are gone at once, while changes
 * made inside a listener wait until delivery is over.
 */
#include "engine/physics/physics.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/display/display.hpp"

namespace engine {
namespace {

// Takes half extents, so box(10, 10) covers the default 20 by 20 rectangle exactly.
FixtureDef box(double hw, double hh) {
  FixtureDef f;
  f.shape = FixtureDef::Shape::box;
  f.halfWidth = hw;
  f.halfHeight = hh;
  return f;
}

FixtureDef circle(double r) {
  FixtureDef f;
  f.shape = FixtureDef::Shape::circle;
  f.radius = r;
  return f;
}

// With no fixtures given, the body takes its shape from the object's bounds. Gravity is switched
// off so that positions follow from assigned velocities and contacts alone, which keeps the
// expected numbers simple.
BodyDef body(BodyDef::Type type, std::vector<FixtureDef> fixtures = {}, bool sensor = false) {
  BodyDef d;
  d.type = type;
  d.fixtures = std::move(fixtures);
  d.isSensor = sensor;
  d.gravityScale = 0;
  return d;
}

constexpr auto dynamicBody = BodyDef::Type::dynamicBody;
constexpr auto staticBody = BodyDef::Type::staticBody;

// GoogleTest builds a new fixture for each test, so bodies, listeners and recorded events never
// carry over from one to the next.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    console.setEcho(false);
    physics.start();
    physics.addCollisionListener([this](const CollisionEvent& e) {
      std::string a = e.object1->name, b = e.object2->name;
      // Which object comes first in a pair is not something the tests rely on. Sorting the names
      // makes zone meeting walker and walker meeting zone both read "began walker/zone".
      if (b < a) std::swap(a, b);
      events.push_back(e.phase + " " + a + "/" + b);
    });
  }

  ObjectPtr rect(const std::string& name, double x, double y, double w = 20, double h = 20, Group* parent = nullptr) {
    auto r = display.newRect(parent, x, y, w, h);
    r->name = name;
    return r;
  }

  // Advances physics only; the manual clock stays where it is.
  void frames(int n) {
    for (int i = 0; i < n; ++i) physics.step(Physics::stepMs);
  }

  // Declaration order matters: members are built top to bottom, and display needs clock and
  // console while physics needs display and console.
  ManualClock clock;
  Console console;
  Display display{clock, console};
  Physics physics{display, console};
  std::vector<std::string> events;
};

TEST_F(PhysicsTest, MultiFixtureBodiesBeginAndEndOncePerPair) {
  // Box and circle each: four fixture pairs touch, and they let go one by one.
  auto zone = rect("zone", 100, 100);
  auto walker = rect("walker", 110, 100);
  ASSERT_TRUE(physics.addBody(zone, body(staticBody, {box(10, 10), circle(15)}, true)));
  ASSERT_TRUE(physics.addBody(walker, body(dynamicBody, {box(10, 10), circle(15)})));
  int element1 = 0, element2 = 0;
  // Element numbers count fixtures from 1 in the order they were listed. Any of the four touching
  // pairs may be reported first, so the checks below accept 1 or 2 on either side.
  physics.addCollisionListener([&](const CollisionEvent& e) {
    element1 = e.element1;
    element2 = e.element2;
  });

  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"began walker/zone"}));
  EXPECT_TRUE(element1 == 1 || element1 == 2);
  EXPECT_TRUE(element2 == 1 || element2 == 2);
  EXPECT_EQ(physics.contactCount(), 1u);

  // The last pair to part is circle against circle, at a distance of 15 + 15 = 30. The walker
  // starts 10 away and gains 3 a frame, so the boxes part several frames earlier, and a separate
  // end for each fixture pair would show up as extra events.
  for (int i = 0; i < 20; ++i) {
    walker->x += 3;
    frames(1);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"began walker/zone", "ended walker/zone"}));
  EXPECT_EQ(physics.contactCount(), 0u);
}

TEST_F(PhysicsTest, RemovalInsideAListenerWaitsAndTheRemovedObjectLeavesTheBatch) {
  // The bullet touches both robots in the same step; the first contact removes it.
  auto bullet = rect("bullet", 100, 100);
  auto upper = rect("upper", 100, 85, 16, 16);
  auto lower = rect("lower", 100, 115, 16, 16);
  ASSERT_TRUE(physics.addBody(bullet, body(dynamicBody, {circle(10)}, true)));
  ASSERT_TRUE(physics.addBody(upper, body(dynamicBody)));
  ASSERT_TRUE(physics.addBody(lower, body(dynamicBody)));
  ObjectPtr blast;
  std::size_t bodiesAfterRemoval = 0, bodiesAfterAdding = 0;
  physics.addCollisionListener([&](const CollisionEvent& e) {
    // The filter keeps the blast's own contacts in the next frame from removing the bullet again
    // and creating a second blast.
    if (e.phase == "began" && (e.object1 == bullet || e.object2 == bullet)) {
      bullet->removeSelf();
      EXPECT_FALSE(physics.hasBody(*bullet));
      bodiesAfterRemoval = physics.bodyCount();
      blast = display.newCircle(nullptr, 100, 100, 40);
      blast->name = "blast";
      EXPECT_TRUE(physics.addBody(blast, body(staticBody)));
      bodiesAfterAdding = physics.bodyCount();
    }
  });
  int onceCalls = 0;
  ListenerId once = 0;
  // The lambda captures the id by reference because the id is only assigned once registration
  // returns. Removing itself during delivery must be allowed and must take effect before the two
  // later events.
  once = physics.addCollisionListener([&](const CollisionEvent&) {
    ++onceCalls;
    physics.removeCollisionListener(once);
  });

  frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0] == "began bullet/upper" || events[0] == "began bullet/lower") << events[0];
  EXPECT_EQ(bodiesAfterRemoval, 3u);  // neither the removal nor the new blast has happened yet
  EXPECT_EQ(bodiesAfterAdding, 3u);
  // The count is 3 again, but for another reason: 3 minus the bullet plus the blast.
  EXPECT_EQ(physics.bodyCount(), 3u);   // two robots and the blast
  EXPECT_TRUE(physics.hasBody(*blast));

  frames(1);  // the blast now meets both robots
  std::vector<std::string> next(events.begin() + 1, events.end());
  std::sort(next.begin(), next.end());
  EXPECT_EQ(next, (std::vector<std::string>{"began blast/lower", "began blast/upper"}));
  EXPECT_EQ(onceCalls, 1);
}

TEST_F(PhysicsTest, ChangesInsideAListenerApplyAfterDeliveryInCallOrder) {
  auto crate = rect("crate", 0, 0);
  auto trigger = rect("trigger", 5, 0);
  ASSERT_TRUE(physics.addBody(crate, body(staticBody)));
  ASSERT_TRUE(physics.addBody(trigger, body(dynamicBody, {}, true)));
  physics.addCollisionListener([&](const CollisionEvent& e) {
    if (e.phase != "began") return;
    // Order is what is tested here: the type change has to be applied before the velocity.
    physics.setBodyType(*crate, dynamicBody);
    physics.setLinearVelocity(*crate, 120, 0);  // would be lost on a still static body
    physics.setActive(*trigger, false);
  });

  frames(1);
  // Disabling the trigger ends its contact; that event comes in the same step.
  EXPECT_EQ(events, (std::vector<std::string>{"began crate/trigger", "ended crate/trigger"}));
  // The new velocity arrives after this step's movement, so the crate has not moved yet. The next
  // 30 frames are half a second, and 120 units per second give 60.
  EXPECT_EQ(crate->x, 0);
  frames(30);
  EXPECT_NEAR(crate->x, 60, 0.05);
}

// Two lanes 300 apart run the same approach, one with a sensor and one solid, so the lanes cannot
// touch each other.
TEST_F(PhysicsTest, SensorsReportAndLetBodiesPassThrough) {
  auto ghost = rect("ghost", 0, 0);
  auto ghostWall = rect("ghostWall", 100, 0, 20, 100);
  auto solid = rect("solid", 0, 300);
  auto solidWall = rect("solidWall", 100, 300, 20, 100);
  ASSERT_TRUE(physics.addBody(ghost, body(dynamicBody)));
  ASSERT_TRUE(physics.addBody(solid, body(dynamicBody)));
  ASSERT_TRUE(physics.addBody(ghostWall, body(staticBody)));
  ASSERT_TRUE(physics.addBody(solidWall, body(staticBody)));
  ASSERT_TRUE(physics.setSensor(*ghost, true));  // as a soldier's body turns at death
  physics.setLinearVelocity(*ghost, 600, 0);
  physics.setLinearVelocity(*solid, 600, 0);

  // Half a second at 600 per second carries the ghost to 300, well past the wall that spans 90 to
  // 110. The solid body must stay short of the wall's centre.
  frames(30);
  EXPECT_NEAR(ghost->x, 300, 0.05);
  EXPECT_NEAR(physics.getLinearVelocity(*ghost).x, 600, 0.01);
  EXPECT_LT(solid->x, 100);
  EXPECT_NE(std::find(events.begin(), events.end(), "began ghost/ghostWall"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "ended ghost/ghostWall"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "began solid/solidWall"), events.end());
}

TEST_F(PhysicsTest, BodiesOfOneNegativeGroupNeverTouchEachOtherButStillTouchTheRest) {
  auto webA = rect("webA", 0, 0), webB = rect("webB", 5, 0), robot = rect("robot", 10, 0);
  BodyDef web = body(dynamicBody, {}, true);
  // Both webs share this group, so their overlap stays silent although they are only 5 apart. The
  // robot keeps the default group and meets each of them.
  web.group = -3;
  ASSERT_TRUE(physics.addBody(webA, web));
  ASSERT_TRUE(physics.addBody(webB, web));
  ASSERT_TRUE(physics.addBody(robot, body(dynamicBody, {}, true)));
  frames(2);
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (std::vector<std::string>{"began robot/webA", "began robot/webB"}));
  EXPECT_EQ(physics.contactCount(), 2u);
}

TEST_F(PhysicsTest, DisplayAndBodyFollowEachOtherThroughATranslatedParent) {
  auto level = display.newGroup();
  level->x = 100;
  level->y = 50;
  auto mover = rect("mover", 0, 0, 10, 10, level.get());
  // The mover's local 500 is 600 in content space, where it spans 595 to 605 and overlaps the
  // probe at 601 to 605. Without the parent's offset the two would never meet.
  auto probe = rect("probe", 603, 50, 4, 4);  // content coordinates
  ASSERT_TRUE(physics.addBody(mover, body(dynamicBody, {}, true)));
  ASSERT_TRUE(physics.addBody(probe, body(staticBody)));
  physics.setLinearVelocity(*mover, 60, 0);

  mover->x = 500;  // an assignment teleports the body
  frames(1);
  EXPECT_NEAR(mover->x, 501, 1e-3);  // written back in the parent's frame
  EXPECT_NEAR(mover->y, 0, 1e-3);
  EXPECT_EQ(events, (std::vector<std::string>{"began mover/probe"}));

  // A body that did not move keeps the game's exact values.
  physics.setLinearVelocity(*mover, 0, 0);
  mover->x = 20.3;
  mover->rotation = 33.3;
  frames(2);
  // Exact equality is intended: writing back a position or angle that went through unit conversion
  // could alter the last digits.
  EXPECT_EQ(mover->x, 20.3);
  EXPECT_EQ(mover->rotation, 33.3);
}

TEST_F(PhysicsTest, BoundsBodyOfACircleIsASquare) {
  // The corner lies 36 away on both axes, about 50.9 from the centre and so beyond the radius of
  // 40, yet within the square's 60 to 140. The other body spans 144 to 146 and misses both.
  auto corner = rect("corner", 136, 136, 2, 2);  // outside the circle, inside its square
  auto outside = rect("outside", 145, 100, 2, 2);
  ASSERT_TRUE(physics.addBody(corner, body(dynamicBody, {circle(1)})));
  ASSERT_TRUE(physics.addBody(outside, body(dynamicBody, {circle(1)})));
  frames(120);  // long at rest: an idle robot must still feel a blast that appears on it

  auto blast = display.newCircle(nullptr, 100, 100, 40);
  blast->name = "blast";
  ASSERT_TRUE(physics.addBody(blast, body(staticBody)));
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"began blast/corner"}));
}

TEST_F(PhysicsTest, RemovingAnObjectOrStoppingDropsBodies) {
  auto group = display.newGroup();
  auto a = rect("a", 0, 0);
  auto b = rect("b", 100, 0, 20, 20, group.get());
  auto c = rect("c", 200, 0);
  ASSERT_TRUE(physics.addBody(a, body(dynamicBody)));
  ASSERT_TRUE(physics.addBody(b, body(dynamicBody)));
  ASSERT_TRUE(physics.addBody(c, body(dynamicBody)));
  EXPECT_FALSE(physics.addBody(c, body(dynamicBody)));  // one body per object
  EXPECT_EQ(physics.bodyCount(), 3u);

  a->removeSelf();
  EXPECT_EQ(physics.bodyCount(), 2u);
  EXPECT_FALSE(physics.hasBody(*a));
  group->removeSelf();  // takes its children's bodies along
  EXPECT_EQ(physics.bodyCount(), 1u);

  // Stopping drops the bodies but leaves the display objects, so c can be given a new body while
  // physics is not running.
  physics.stop();
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_FALSE(physics.hasBody(*c));
  EXPECT_FALSE(physics.isRunning());
  EXPECT_TRUE(physics.addBody(c, body(dynamicBody)));  // a fresh body after a stop
}

TEST_F(PhysicsTest, FastBodyCoversItsFullSpeed) {
  // A player bullet's speed: no clamping by the solver, whatever the frame rate.
  for (int framesPerSecond : {60, 30}) {
    auto bullet = rect("bullet", 100, 100, 4, 4);
    BodyDef def = body(dynamicBody, {circle(10)}, true);
    def.isBullet = true;
    ASSERT_TRUE(physics.addBody(bullet, def));
    physics.setLinearVelocity(*bullet, 1600, 0);
    // Both rates cover one second, so 100 + 1600 = 1700 either way. At 30 frames a single step has
    // to carry the bullet over 53 units.
    for (int i = 0; i < framesPerSecond; ++i) physics.step(1000.0 / framesPerSecond);
    EXPECT_NEAR(bullet->x, 1700, 0.01) << framesPerSecond << " fps";

    // While paused, even a full second of stepping must not move the bullet; start resumes before
    // the next round.
    physics.pause();
    physics.step(1000);
    EXPECT_NEAR(bullet->x, 1700, 0.01);
    physics.start();
    bullet->removeSelf();
  }
}

TEST_F(PhysicsTest, MalformedFixturesAreRefused) {
  FixtureDef flat;
  flat.shape = FixtureDef::Shape::polygon;
  // Three points on one line enclose no area. The odd variant below has five numbers, which leaves
  // its last point without a y.
  flat.points = {0, 0, 10, 0, 20, 0};
  FixtureDef odd = flat;
  odd.points = {0, 0, 10, 0, 10};
  for (const auto& f : {flat, odd, box(0, 10), circle(-1)}) {
    auto o = rect("o", 0, 0);
    EXPECT_FALSE(physics.addBody(o, body(dynamicBody, {f})));
    EXPECT_FALSE(physics.hasBody(*o));
  }
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_TRUE(console.contains("physics: no body"));
}

}  // namespace
}  // namespace engine
