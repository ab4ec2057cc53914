/*
 * Places rectangles, circles and groups on a Display, sends taps and touches through it and checks
 * who hears them and in what order. Listeners append "name:event" to a shared log, and their
 * return value decides whether the event goes on to what lies behind. Other tests call hitTest()
 * directly to check the geometry of rotated and scaled shapes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.hpp"

using namespace engine;

namespace {

// The display is built from the clock and the console, so both must be declared before it.
struct Stage {
  ManualClock clock;
  Console console;
  Display display{clock, console};
  std::vector<std::string> log;
  Stage() { console.setEcho(false); }
  // A listener that records its object's name and answers `swallow`.
  void listen(const ObjectPtr& o, const std::string& event, bool swallow) {
    // The lambda keeps a pointer to this Stage, so the Stage must stay in place while its
    // listeners can be called.
    o->addEventListener(event, [this, swallow](Event& e) {
      log.push_back(e.target->name + ":" + e.name);
      return swallow;
    });
  }
  std::shared_ptr<RectObject> rect(Group* parent, const std::string& name, double x = 100, double y = 100) {
    auto r = display.newRect(parent, x, y, 50, 50);
    r->name = name;
    return r;
  }
};

}  // namespace

TEST(HitTesting, FrontToBackUntilAListenerSwallowsTheEvent) {
  Stage s;
  auto back = s.rect(nullptr, "back");
  auto middle = s.rect(nullptr, "middle");
  auto front = s.rect(nullptr, "front");
  s.listen(back, "tap", true);
  s.listen(middle, "tap", true);
  s.listen(front, "tap", false);
  s.display.tap(100, 100);
  // The last one made is in front. It answers false and lets the tap through; the middle one
  // answers true, so the back one hears nothing.
  EXPECT_EQ(s.log, (std::vector<std::string>{"front:tap", "middle:tap"}));
}

TEST(HitTesting, HiddenOrTransparentObjectsTakeNoTouchUnlessHitTestable) {
  struct Case {
    const char* what;
    bool visible;
    double alpha;
    bool groupHidden;
    bool hitTestable;
    bool hit;
  } cases[] = {
      {"plain", true, 1, false, false, true},       {"alpha 0", true, 0, false, false, false},
      {"hidden", false, 1, false, false, false},    {"inside a hidden group", true, 1, true, false, false},
      {"alpha 0 but hit-testable", true, 0, false, true, true},
  };
  for (const auto& c : cases) {
    Stage s;
    auto g = s.display.newGroup();
    g->isVisible = !c.groupHidden;
    auto r = s.rect(g.get(), "r");
    r->isVisible = c.visible;
    r->alpha = c.alpha;
    r->isHitTestable = c.hitTestable;
    s.listen(r, "touch", true);
    s.display.touch(Event::Phase::Began, 100, 100);
    EXPECT_EQ(s.log.size(), c.hit ? 1u : 0u) << c.what;
  }
}

TEST(HitTesting, AGroupHearsAfterTheObjectsInsideItAndBeforeWhatLiesBehindIt) {
  Stage s;
  auto behind = s.rect(nullptr, "behind");
  auto list = s.display.newGroup();
  list->name = "list";
  auto button = s.display.newGroup(list.get());
  button->name = "button";
  s.rect(button.get(), "buttonImage");
  s.rect(list.get(), "label");  // drawn over the button, no listener of its own
  s.listen(behind, "touch", false);
  s.listen(list, "touch", false);
  s.listen(button, "touch", false);
  s.display.touch(Event::Phase::Began, 100, 100);
  // The image and the label have no listeners, so they block nothing. The list is logged once
  // although the point lies on two of its children.
  EXPECT_EQ(s.log, (std::vector<std::string>{"button:touch", "list:touch", "behind:touch"}));
}

TEST(HitTesting, FocusSendsEveryPhaseOfThatTouchToOneObjectAndOthersGoOnNormally) {
  Stage s;
  auto pad = s.rect(nullptr, "pad", 100, 100);
  auto fire = s.rect(nullptr, "fire", 400, 100);
  s.listen(pad, "touch", true);
  s.listen(fire, "touch", true);
  s.display.touch(Event::Phase::Began, 100, 100, 1);
  // The focus is tied to touch id 1, so finger 2 still goes to whatever it hits.
  s.display.setFocus(pad, 1);
  s.display.touch(Event::Phase::Moved, 600, 500, 1);   // far outside the pad
  s.display.touch(Event::Phase::Began, 400, 100, 2);   // a second finger
  s.display.touch(Event::Phase::Ended, 600, 500, 1);
  EXPECT_EQ(s.log, (std::vector<std::string>{"pad:touch", "pad:touch", "fire:touch", "pad:touch"}));
}

TEST(HitTesting, RemovedObjectsHearNothingAndRemovingTwiceIsHarmless) {
  Stage s;
  auto g = s.display.newGroup();
  auto r = s.rect(g.get(), "r");
  int calls = 0;
  r->addEventListener("tap", [&](Event&) {
    ++calls;
    return true;
  });
  // Removing the group also removes the rectangle in it, so the later calls find nothing left to
  // do.
  g->removeSelf();
  g->removeSelf();
  r->removeSelf();
  EXPECT_TRUE(r->isRemoved());
  s.display.tap(100, 100);
  Event ev;
  ev.name = "tap";
  EXPECT_FALSE(r->dispatchEvent(ev));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(s.display.sceneLayer()->numChildren(), 0u);
}

TEST(HitTesting, RotatedAndScaledObjectsAreHitOnTheirDrawnShape) {
  Stage s;
  auto r = s.display.newRect(nullptr, 200, 200, 100, 10);
  r->rotation = 90;  // now 10 wide and 100 high
  // The point is 40 to the side: inside the unrotated half width of 50, outside the rotated one of
  // 5.
  EXPECT_FALSE(r->hitTest(240, 200));
  EXPECT_TRUE(r->hitTest(200, 240));
  auto c = s.display.newCircle(nullptr, 500, 200, 20);
  c->xScale = c->yScale = 2;
  // The radius is 20 x 2 = 40. This point is 35 from the centre; the next, 35 off on both axes, is
  // about 49.5 away.
  EXPECT_TRUE(c->hitTest(535, 200));
  EXPECT_FALSE(c->hitTest(535, 235));  // inside the box, outside the circle
}
