/*
 * Runs tweens on plain rectangles with a clock that moves only when a test says so, one 16.67 ms
 * frame at a time. A test fills a TweenParams, starts it through Transitions, steps the frames and
 * then looks at the object's properties, the returned id and what the callbacks recorded. Time
 * passes in two steps that belong together: the clock advances first, then update() applies the
 * new time to the running transitions. Values are compared exactly where a transition has ended
 * and loosely while it is under way, because a frame seldom falls on a round time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/transition/transitions.hpp"

using namespace engine;

namespace {

constexpr double frameMs = 16.67;
using Strings = std::vector<std::string>;

// The clock is declared before the transitions because members are built in that order and tr is
// constructed from it. runTo stops at the last frame that does not pass the given time, so it can
// fall almost a frame short: runTo(500) from zero makes 29 frames and stops at 483.43. The 1e-9
// absorbs the rounding that builds up in the summed clock.
struct Fixture {
  ManualClock clock;
  Transitions tr{clock};
  void frame() {
    clock.advance(frameMs);
    tr.update();
  }
  // Runs frames until the clock reaches `ms`.
  void runTo(double ms) {
    while (clock.nowMs() + frameMs <= ms + 1e-9) frame();
  }
};

// Nothing but the returned pointer owns the rectangle, as it is put in no group. Tests that need
// it to die or to be removed rely on that.
std::shared_ptr<RectObject> rect() {
  auto r = std::make_shared<RectObject>();
  r->width = r->height = 10;
  return r;
}

// Must list each curve once. The end-to-end test loops over it, and the curve test compares its
// size with its own table.
const std::vector<Easing> allEasings = {
    Easing::linear,     Easing::inQuad,    Easing::outQuad,      Easing::inOutQuad,  Easing::outInQuad,
    Easing::inCubic,    Easing::outCubic,  Easing::inOutCubic,   Easing::inExpo,     Easing::outExpo,
    Easing::inOutExpo,  Easing::inSine,    Easing::outSine,      Easing::inOutSine,  Easing::inBack,
    Easing::outBack,    Easing::inOutBack, Easing::inElastic,    Easing::outElastic, Easing::inOutElastic,
    Easing::inBounce,   Easing::outBounce, Easing::inCirc,       Easing::outCirc,    Easing::inOutCirc,
    Easing::outInCirc,  Easing::continuousLoop};

}  // namespace

// Checks both ends with exact equality, since a tween lands on its target only if the curve gives
// exactly 0 and 1. One inner point then tells the curves apart: at 0.25, outInQuad is half of
// outQuad at 0.5, so 0.75 / 2 = 0.375. The back and elastic curves leave the 0 to 1 range on
// purpose, as with -0.0876975 for inBack.
TEST(Easing, EveryCurveHasExactEndsAndItsStandardShape) {
  struct Case {
    Easing e;
    double t, value;
  };
  // Known values of the standard curves at a point inside.
  const Case inside[] = {
      {Easing::linear, 0.25, 0.25},          {Easing::inQuad, 0.5, 0.25},
      {Easing::outQuad, 0.5, 0.75},          {Easing::inOutQuad, 0.25, 0.125},
      {Easing::outInQuad, 0.25, 0.375},      {Easing::inCubic, 0.5, 0.125},
      {Easing::outCubic, 0.5, 0.875},        {Easing::inOutCubic, 0.25, 0.0625},
      {Easing::inExpo, 0.5, 0.03125},        {Easing::outExpo, 0.5, 0.96875},
      {Easing::inOutExpo, 0.25, 0.015625},   {Easing::inSine, 0.5, 1 - std::sqrt(0.5)},
      {Easing::outSine, 0.5, std::sqrt(0.5)}, {Easing::inOutSine, 0.25, (1 - std::sqrt(0.5)) / 2},
      {Easing::inBack, 0.5, -0.0876975},     {Easing::outBack, 0.5, 1.0876975},
      {Easing::inOutBack, 0.25, -0.0996818}, {Easing::inElastic, 0.5, -0.015625},
      {Easing::outElastic, 0.5, 1.015625},   {Easing::inOutElastic, 0.75, 0.9880306},
      {Easing::inBounce, 0.5, 0.234375},     {Easing::outBounce, 0.5, 0.765625},
      {Easing::inCirc, 0.5, 1 - std::sqrt(0.75)}, {Easing::outCirc, 0.5, std::sqrt(0.75)},
      {Easing::inOutCirc, 0.25, (1 - std::sqrt(0.75)) / 2}, {Easing::outInCirc, 0.25, std::sqrt(0.75) / 2},
      {Easing::continuousLoop, 0.25, 0.5}};
  // Stops the test when a curve was added to one list and not to the other, before the loop could
  // pass without it.
  ASSERT_EQ(std::size(inside), allEasings.size());
  for (const auto& c : inside) {
    SCOPED_TRACE(static_cast<int>(c.e));
    EXPECT_EQ(ease(c.e, 0), 0.0);
    EXPECT_EQ(ease(c.e, 1), c.e == Easing::continuousLoop ? 0.0 : 1.0);
    EXPECT_NEAR(ease(c.e, c.t), c.value, 1e-6);
  }
  // The loop's turning point: it is at 1 halfway and back at 0 at the end, which is why its end
  // value differs from the others.
  EXPECT_EQ(ease(Easing::continuousLoop, 0.5), 1.0);
}

// Repeats one tween for each curve: 100 ms of delay and 500 ms of motion, due at 600. The frames
// around that time are 583.45 and 600.12, so runTo(599) stops just before the end and the single
// frame after it completes the tween.
TEST(Transitions, EndsExactlyOnTargetAtDelayPlusTimeAndCompletesOnce) {
  for (Easing e : allEasings) {
    SCOPED_TRACE(static_cast<int>(e));
    Fixture f;
    auto r = rect();
    r->x = 3;
    int started = 0, completed = 0;
    double completedAt = -1;
    TweenParams p;
    p.x = 123.456;
    p.width = 77.7;
    p.alpha = 0.3;
    p.time = 500;
    p.delay = 100;
    p.easing = e;
    p.onStart = [&](const ObjectPtr&) { ++started; };
    p.onComplete = [&](const ObjectPtr& o) {
      ++completed;
      completedAt = f.clock.nowMs();
      EXPECT_EQ(o.get(), r.get());
    };
    TransitionId id = f.tr.to(r, p);
    f.runTo(90);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(r->x, 3);  // nothing moves during the delay
    f.runTo(599);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(f.tr.isActive(id));
    f.frame();  // the first frame at or past 600 ms
    EXPECT_EQ(completed, 1);
    EXPECT_GE(completedAt, 600);
    EXPECT_LT(completedAt, 600 + frameMs);
    // continuousLoop goes there and back: it ends where it began.
    EXPECT_EQ(r->x, e == Easing::continuousLoop ? 3 : 123.456);
    EXPECT_EQ(r->width, e == Easing::continuousLoop ? 10 : 77.7);
    EXPECT_EQ(r->alpha, e == Easing::continuousLoop ? 1 : 0.3);
    // Keeps updating long after the end, so a second onComplete would show up in the count.
    f.runTo(1000);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(f.tr.isActive(id));
    EXPECT_EQ(f.tr.count(), 0u);
  }
}

// Three runs of 200 ms end at 600. onRepeat comes between runs, not after the last one, so three
// iterations give two repeats and one completion.
TEST(Transitions, IterationsRepeatFromTheStartAndEndAfterAllOfThem) {
  Fixture f;
  auto r = rect();
  int repeats = 0, completed = 0;
  TweenParams p;
  p.y = 100;
  p.time = 200;
  p.iterations = 3;
  p.onRepeat = [&](const ObjectPtr&) { ++repeats; };
  p.onComplete = [&](const ObjectPtr&) { ++completed; };
  f.tr.to(r, p);
  f.runTo(300);  // half-way through the second iteration
  EXPECT_EQ(repeats, 1);
  // The wide tolerance is needed because the clock stands at 283.39, which is 83.39 ms into the
  // second run, not at its middle.
  EXPECT_NEAR(r->y, 50, 10);
  f.runTo(599);
  EXPECT_EQ(completed, 0);
  f.runTo(610);
  EXPECT_EQ(repeats, 2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(r->y, 100);

  // 0 and -1 run until cancelled.
  for (int endless : {0, -1}) {
    auto o = rect();
    TweenParams q;
    q.x = 10;
    q.time = 100;
    q.iterations = endless;
    TransitionId id = f.tr.to(o, q);
    // 2000 ms are twenty runs of 100 ms, enough to show that the count does not end it.
    f.runTo(f.clock.nowMs() + 2000);
    EXPECT_TRUE(f.tr.isActive(id));
    EXPECT_TRUE(f.tr.cancel(id));
    EXPECT_FALSE(f.tr.isActive(id));
  }
}

// Covers cancelling by object, tag and id as well as cancelAll. The object and tag forms return
// how many they stopped, the id form whether it stopped anything.
TEST(Transitions, CancelByObjectTagOrAllStopsOnlyThoseAndCallsOnCancel) {
  Fixture f;
  auto a = rect(), b = rect();
  int completed = 0;
  std::vector<std::string> cancelled;
  // Each transition made here tweens x, whatever its label says. The two on b therefore compete
  // for x, and the later one, heading for 0, has taken it over.
  auto make = [&](const ObjectPtr& o, double x, std::string tag, std::string label) {
    TweenParams p;
    p.x = x;
    p.time = 300;
    p.tag = std::move(tag);
    p.onComplete = [&](const ObjectPtr&) { ++completed; };
    // The label is copied into the callback because it is a parameter of make and is gone by the
    // time a cancel happens; the list outlives the transitions' use of it and is taken by
    // reference.
    p.onCancel = [&cancelled, label](const ObjectPtr&) { cancelled.push_back(label); };
    return f.tr.to(o, p);
  };
  make(a, 100, "", "a-x");
  TweenParams ay;
  ay.y = 50;
  ay.time = 300;
  f.tr.to(a, ay);
  TransitionId bx = make(b, 100, "level", "b-x");
  TransitionId bAlpha = make(b, 0, "", "b-alpha");
  f.runTo(100);

  // Both of a's transitions are counted, but only one name is logged: the y tween was given no
  // onCancel, which must be harmless.
  EXPECT_EQ(f.tr.cancel(a.get()), 2u);
  EXPECT_EQ(cancelled, (std::vector<std::string>{"a-x"}));
  const double ax = a->x, ayNow = a->y;
  EXPECT_EQ(f.tr.cancelTag("level"), 1u);
  EXPECT_FALSE(f.tr.isActive(bx));
  EXPECT_TRUE(f.tr.isActive(bAlpha));
  f.runTo(400);
  EXPECT_EQ(a->x, ax);  // stays where it was cancelled
  EXPECT_EQ(a->y, ayNow);
  EXPECT_LT(b->x, 100);
  EXPECT_EQ(completed, 1);  // only b's second one
  EXPECT_EQ(cancelled, (std::vector<std::string>{"a-x", "b-x"}));
  EXPECT_FALSE(f.tr.cancel(bAlpha));  // already ended

  make(a, 5, "", "again");
  f.tr.cancelAll();
  EXPECT_EQ(f.tr.count(), 0u);
  EXPECT_EQ(cancelled.back(), "again");
}

// Three ways for a target to go: removed itself, removed along with its parent group, or destroyed
// when its last owner lets go. In each case the transition disappears without calling onComplete,
// onCancel or onRepeat, which all feed the same counter.
TEST(Transitions, RemovedOrDestroyedObjectEndsSilently) {
  Fixture f;
  Group root;
  auto removed = rect();
  int calls = 0;
  TweenParams p;
  p.x = 100;
  p.time = 200;
  p.onComplete = [&](const ObjectPtr&) { ++calls; };
  p.onCancel = [&](const ObjectPtr&) { ++calls; };
  p.onRepeat = [&](const ObjectPtr&) { ++calls; };
  f.tr.to(removed, p);
  auto parent = std::make_shared<Group>();
  auto child = rect();
  parent->insert(child);
  f.tr.to(child, p);  // removed with its group
  TransitionId gone;
  {
    auto temp = rect();
    gone = f.tr.to(temp, p);  // the transition must not keep it alive
  }
  f.runTo(50);
  // Two frames have run, so the tweens are under way. The test still holds this object, so its x
  // can be read afterwards to show that it stopped moving.
  removed->removeSelf();
  parent->removeSelf();
  const double x = removed->x;
  f.runTo(500);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(removed->x, x);
  EXPECT_FALSE(f.tr.isActive(gone));
  EXPECT_EQ(f.tr.count(), 0u);
  EXPECT_EQ(f.tr.to(removed, p), 0u);  // nothing starts on a removed object
}

// Pauses one 500 ms tween by id, object, tag or all at once, with the same result. It stops at
// 183.37, resumes at 483.43 and so loses 300.06 ms: the end moves from 500 to 800.06, and the
// frame at 800.16 completes it.
TEST(Transitions, PausedTimeDoesNotCount) {
  // The functions share one signature so that a single loop can drive them; each uses only the
  // argument its own way of addressing needs.
  struct Way {
    const char* name;
    std::function<void(Transitions&, TransitionId, DisplayObject*)> pause, resume;
  };
  const Way ways[] = {
      {"handle", [](Transitions& t, TransitionId id, DisplayObject*) { t.pause(id); },
       [](Transitions& t, TransitionId id, DisplayObject*) { t.resume(id); }},
      {"object", [](Transitions& t, TransitionId, DisplayObject* o) { t.pause(o); },
       [](Transitions& t, TransitionId, DisplayObject* o) { t.resume(o); }},
      {"tag", [](Transitions& t, TransitionId, DisplayObject*) { t.pauseTag("t"); },
       [](Transitions& t, TransitionId, DisplayObject*) { t.resumeTag("t"); }},
      {"all", [](Transitions& t, TransitionId, DisplayObject*) { t.pauseAll(); },
       [](Transitions& t, TransitionId, DisplayObject*) { t.resumeAll(); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    Fixture f;
    auto r = rect();
    double doneAt = -1;
    TweenParams p;
    p.x = 100;
    p.time = 500;
    p.tag = "t";
    p.onComplete = [&](const ObjectPtr&) { doneAt = f.clock.nowMs(); };
    TransitionId id = f.tr.to(r, p);
    f.runTo(200);
    const double x = r->x;
    w.pause(f.tr, id, r.get());
    // A paused transition still counts as active.
    EXPECT_TRUE(f.tr.isActive(id));
    f.runTo(500);
    EXPECT_EQ(r->x, x);
    w.resume(f.tr, id, r.get());
    f.runTo(790);
    // doneAt keeps its starting value of -1 until onComplete runs, so a negative value means not
    // completed yet.
    EXPECT_LT(doneAt, 0);
    f.runTo(820);
    EXPECT_GE(doneAt, 800);  // 300 ms later than unpaused
    EXPECT_EQ(r->x, 100);
  }
}

// The delay stands still too. Paused at 83.35 it has 116.65 ms left; resumed at 983.53 it is due
// at 1100.18, between the frames at 1083.55 and 1100.22.
TEST(Transitions, PauseDuringTheDelayPostponesTheStart) {
  Fixture f;
  auto r = rect();
  int started = 0;
  TweenParams p;
  p.x = 10;
  p.delay = 200;
  p.onStart = [&](const ObjectPtr&) { ++started; };
  TransitionId id = f.tr.to(r, p);
  f.runTo(100);
  f.tr.pause(id);
  f.runTo(1000);
  f.tr.resume(id);
  f.runTo(1090);
  EXPECT_EQ(started, 0);
  f.runTo(1110);
  EXPECT_EQ(started, 1);
}

// Here the parameters name the start, and the values the object had when from() was called are the
// target. The jump happens inside the call, so the object is not seen at its old place during the
// delay.
TEST(Transitions, FromJumpsNowAndReturnsToTheOriginalValues) {
  Fixture f;
  auto r = rect();
  r->x = 40;
  r->rotation = 0;
  int completed = 0;
  TweenParams p;
  p.x = 400;
  p.rotation = -360;
  p.time = 300;
  p.delay = 100;
  p.onComplete = [&](const ObjectPtr&) { ++completed; };
  f.tr.from(r, p);
  EXPECT_EQ(r->x, 400);  // before any update
  EXPECT_EQ(r->rotation, -360);
  f.runTo(90);
  EXPECT_EQ(r->x, 400);
  f.runTo(250);
  EXPECT_LT(r->x, 400);
  EXPECT_GT(r->x, 40);
  f.runTo(420);
  EXPECT_EQ(r->x, 40);
  EXPECT_EQ(r->rotation, 0);
  EXPECT_EQ(completed, 1);
}

// One iteration is a full trip from 1 to 0 and back within the given time, so with 1000 ms it is
// darkest at 500. The object's own alpha of 0.4 plays no part in the range.
TEST(Transitions, BlinkGoesOutAndBackEachTimeAndIsEndlessByDefault) {
  Fixture f;
  auto r = rect();
  r->alpha = 0.4;
  TweenParams p;
  p.time = 1000;
  TransitionId id = f.tr.blink(r, p);
  f.frame();
  EXPECT_NEAR(r->alpha, 1, 0.05);  // starts from fully visible
  f.runTo(500);
  EXPECT_NEAR(r->alpha, 0, 0.05);
  f.runTo(1000);
  EXPECT_NEAR(r->alpha, 1, 0.05);
  f.runTo(20000);
  EXPECT_TRUE(f.tr.isActive(id));
  f.tr.cancel(id);

  auto twice = rect();
  int completed = 0;
  p.iterations = 2;
  p.onComplete = [&](const ObjectPtr&) { ++completed; };
  const double start = f.clock.nowMs();
  f.tr.blink(twice, p);
  f.runTo(start + 1500);
  // 1500 ms is the middle of the second blink, which shows that iterations count whole trips out
  // and back.
  EXPECT_NEAR(twice->alpha, 0, 0.05);
  f.runTo(start + 2020);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(twice->alpha, 1);
}

// The offset of moveBy is added to the position found when the delay is over, not when it was
// called. x is set to 1000 during the delay, so the move ends at 1000 - 300 = 700; y was left
// alone and ends at 20 + 50 = 70.
TEST(Transitions, FadesAndMoveByReadTheObjectWhenTheyStart) {
  Fixture f;
  auto r = rect();
  r->alpha = 0;
  r->x = 10;
  r->y = 20;
  TweenParams fade;
  fade.time = 100;
  f.tr.fadeIn(r, fade);
  TweenParams by;
  by.time = 100;
  by.delay = 200;
  f.tr.moveBy(r, -300, 50, by);
  f.runTo(150);
  EXPECT_EQ(r->alpha, 1);
  r->x = 1000;  // moved by someone else before the move starts
  f.runTo(320);
  EXPECT_EQ(r->x, 700);
  EXPECT_EQ(r->y, 70);
  f.tr.fadeOut(r, fade);
  f.runTo(450);
  EXPECT_EQ(r->alpha, 0);
}

// Ownership is settled for each property: a newer x tween takes x from the older one, while the
// xScale tween on the same object is not affected.
TEST(Transitions, LaterTransitionOnAPropertyTakesOverOthersCoexist) {
  Fixture f;
  auto r = rect();
  std::vector<std::string> done;
  TweenParams first;
  first.x = 1000;
  first.time = 1000;
  first.onComplete = [&](const ObjectPtr&) { done.push_back("first"); };
  f.tr.to(r, first);
  TweenParams scale;
  scale.xScale = 2;
  scale.time = 1000;
  f.tr.to(r, scale);
  f.runTo(500);
  const double xAtTakeOver = r->x;
  EXPECT_NEAR(xAtTakeOver, 500, 20);

  TweenParams second;
  second.x = 0;
  second.time = 200;
  second.onComplete = [&](const ObjectPtr&) { done.push_back("second"); };
  f.tr.to(r, second);
  f.frame();
  // From about 483 down to 0 in 200 ms, one frame covers roughly 40 units. A start from any value
  // but the current one would leave this 50-unit band.
  EXPECT_LT(r->x, xAtTakeOver);  // from the current value, not a jump
  EXPECT_GT(r->x, xAtTakeOver - 50);
  f.runTo(800);
  EXPECT_EQ(r->x, 0);
  f.runTo(1020);
  // The first still ends at its own time but no longer drives x.
  EXPECT_EQ(done, (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(r->x, 0);
  EXPECT_EQ(r->xScale, 2);
}

// Callbacks run in the middle of update(), so cancelling or adding there changes the set being
// walked. One callback cancels another transition, cancels on its own object and starts a new one;
// another cancels itself from onRepeat.
TEST(Transitions, CallbacksMayCancelAndCreateTransitionsSafely) {
  Fixture f;
  auto a = rect(), b = rect(), c = rect();
  TransitionId other = 0, chained = 0;
  double chainedFrom = -1;
  int chainedStarted = 0;
  TweenParams p;
  p.x = 100;
  p.time = 100;
  p.onComplete = [&](const ObjectPtr& o) {
    f.tr.cancel(other);
    f.tr.cancel(o.get());  // its own object: nothing left to cancel, no harm
    TweenParams next;
    next.y = 100;
    next.time = 100;
    next.onStart = [&](const ObjectPtr&) { ++chainedStarted; };
    next.onComplete = [&](const ObjectPtr&) { chainedFrom = f.clock.nowMs(); };
    chained = f.tr.to(c, next);
  };
  f.tr.to(a, p);
  TweenParams q;
  q.x = 100;
  q.time = 1000;
  other = f.tr.to(b, q);
  TweenParams selfCancel;
  selfCancel.rotation = 90;
  selfCancel.time = 50;
  selfCancel.iterations = -1;
  // Captured by reference and filled in when to() returns, so the callback knows its own id by the
  // time it first runs.
  TransitionId self = 0;
  selfCancel.onRepeat = [&](const ObjectPtr&) { f.tr.cancel(self); };
  self = f.tr.to(b, selfCancel);

  f.runTo(110);  // first frame past 100: a completes there
  const double completeFrame = f.clock.nowMs();
  EXPECT_FALSE(f.tr.isActive(other));
  EXPECT_FALSE(f.tr.isActive(self));
  EXPECT_TRUE(f.tr.isActive(chained));
  EXPECT_EQ(chainedStarted, 0);  // first advanced by the next update
  f.runTo(completeFrame + 99);
  EXPECT_LT(chainedFrom, 0);
  // Created at 100.02 with 100 ms to run, the new tween is due at 200.02 and completes in the
  // frame at 200.04.
  f.runTo(completeFrame + 110);
  // Counted from the clock time of the update that created it.
  EXPECT_GE(chainedFrom, completeFrame + 100);
  EXPECT_EQ(c->y, 100);
}

// An exception in onComplete must not leave update(). It goes to the error sink with the name of
// the callback, and the transition that threw still ends on its target and is dropped, as the
// single report over eight frames shows.
TEST(Transitions, AThrowingCallbackIsReportedAndTheOthersGoOn) {
  ManualClock clock;
  ErrorSink errors;
  Strings reports;
  errors.setReporter([&](const std::string& m, const std::string& where) { reports.push_back(m + " @ " + where); });
  Transitions tr(clock, &errors);
  auto a = rect(), b = rect();
  int completed = 0;
  TweenParams bad;
  bad.x = 10;
  bad.time = 100;
  bad.onComplete = [](const ObjectPtr&) { throw std::runtime_error("boom"); };
  TransitionId badId = tr.to(a, bad);
  TweenParams good;
  good.x = 10;
  good.time = 100;
  good.onComplete = [&](const ObjectPtr&) { ++completed; };
  tr.to(b, good);
  for (int i = 0; i < 8; ++i) {
    clock.advance(frameMs);
    tr.update();
  }
  EXPECT_EQ(reports, (Strings{"boom @ transition onComplete"}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tr.isActive(badId));
  EXPECT_EQ(a->x, 10);
}

// scaleReach gives the largest scale on each axis that running transitions can still bring. With
// outElastic from 1 to 1.05 the peak is about 1 + 0.05 * 1.354 = 1.0677, while the shrinking y
// axis stays at its starting 1.
TEST(Transitions, ScaleReachIsTheLargestSizeTheRunningCurvesGive) {
  struct Case {
    const char* what;
    double toX, toY;
    Easing easing;
    bool moveOnly;
    double wantX, wantY;  // reach, at the start and halfway through
  } cases[] = {
      // outElastic overshoots by about 35 % of the way.
      {"an elastic wobble", 1.05, 0.95, Easing::outElastic, false, 1.0677, 1.0},
      {"a shrink reaches only its size now", 0.5, 0.5, Easing::linear, false, 1.0, 1.0},
      {"a move scales nothing", 0, 0, Easing::linear, true, 1.0, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    auto r = rect();
    TweenParams p;
    if (c.moveOnly) {
      p.x = 100;
    } else {
      p.xScale = c.toX;
      p.yScale = c.toY;
    }
    p.time = 500;
    // With a second run to come, the object returns to its starting scale. That is why the halfway
    // reach of the shrink is still 1 and not its smaller current size.
    p.iterations = 2;
    p.easing = c.easing;
    f.tr.to(r, p);
    for (double at : {0.0, 250.0}) {
      f.runTo(at);
      double x = 0, y = 0;
      // False means that no running transition scales the object; x and y are filled in even then.
      EXPECT_EQ(f.tr.scaleReach(r.get(), x, y), !c.moveOnly);
      EXPECT_NEAR(x, c.wantX, 1e-3);
      EXPECT_NEAR(y, c.wantY, 1e-3);
    }
    f.runTo(1100);
    double x = 0, y = 0;
    EXPECT_FALSE(f.tr.scaleReach(r.get(), x, y)) << "ended";
    // With nothing running the reach is the object's own scale, taken without its sign.
    EXPECT_DOUBLE_EQ(x, std::abs(r->xScale));
  }
}
