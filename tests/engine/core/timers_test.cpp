/*
 * Schedules callbacks on a Timers object whose time comes from a ManualClock, so a test decides to
 * the millisecond how long each frame lasts. The tests advance the clock and then call update(),
 * which runs the callbacks that have come due. What ran is seen through captured counters and
 * string lists, and count() tells how many timers are left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/timers.hpp"

using namespace engine;

TEST(Timers, ShortPeriodFiresEveryDueTickInOrderWithinOneFrame) {
  ManualClock clock;
  Timers timers(clock);
  std::vector<std::string> fired;
  timers.performWithDelay(5, [&](const TimerEvent& e) { fired.push_back("a" + std::to_string(e.count)); }, 4);
  timers.performWithDelay(12, [&](const TimerEvent&) { fired.push_back("b"); });
  clock.advance(16.7);
  timers.update();
  // At 16.7 ms the 5 ms timer is due at 5, 10 and 15 and the other at 12, so "b" falls between
  // "a2" and "a3".
  EXPECT_EQ(fired, (std::vector<std::string>{"a1", "a2", "b", "a3"}));
  clock.advance(16.7);
  timers.update();
  EXPECT_EQ(fired.back(), "a4");
  EXPECT_EQ(timers.count(), 0u);
}

TEST(Timers, EndlessTimersRunUntilCancelledForZeroAndMinusOne) {
  // Both values mean no end, unlike leaving the argument out, which fires once.
  for (int iterations : {0, -1}) {
    ManualClock clock;
    Timers timers(clock);
    int n = 0;
    TimerId id = timers.performWithDelay(100, [&](const TimerEvent&) { ++n; }, iterations);
    for (int i = 0; i < 10; ++i) {
      clock.advance(100);
      timers.update();
    }
    EXPECT_EQ(n, 10);
    EXPECT_TRUE(timers.cancel(id));
    clock.advance(1000);
    timers.update();
    EXPECT_EQ(n, 10);
    EXPECT_FALSE(timers.cancel(id));
  }
}

TEST(Timers, PauseKeepsTheRemainingTime) {
  ManualClock clock;
  Timers timers(clock);
  int n = 0;
  TimerId id = timers.performWithDelay(1000, [&](const TimerEvent&) { ++n; });
  clock.advance(400);
  timers.pause(id);
  clock.advance(5000);
  timers.update();
  EXPECT_EQ(n, 0);
  timers.resume(id);
  // 400 of the 1000 ms had passed before the pause, so 600 remain: 599 is one short.
  clock.advance(599);
  timers.update();
  EXPECT_EQ(n, 0);
  clock.advance(1);
  timers.update();
  EXPECT_EQ(n, 1);
}

TEST(Timers, OwnerGoneMeansTheCallbackNeverRuns) {
  ManualClock clock;
  Timers timers(clock);
  int n = 0;
  auto owner = std::make_shared<int>(1);
  TimerOptions o;
  o.owner = std::weak_ptr<const void>(owner);
  timers.performWithDelay(10, [&](const TimerEvent&) { ++n; }, o);
  // Drops the last strong reference, so the weak owner has expired by the update.
  owner.reset();
  clock.advance(20);
  timers.update();
  EXPECT_EQ(n, 0);
  EXPECT_EQ(timers.count(), 0u);
}

TEST(Timers, CancelByTagAndTimersMadeInsideACallbackWaitAFrame) {
  ManualClock clock;
  Timers timers(clock);
  std::vector<std::string> fired;
  TimerOptions lvl;
  lvl.tag = "level";
  timers.performWithDelay(10, [&](const TimerEvent&) { fired.push_back("level"); }, lvl);
  timers.performWithDelay(10, [&](const TimerEvent&) {
    fired.push_back("outer");
    timers.performWithDelay(0, [&](const TimerEvent&) { fired.push_back("inner"); });
  });
  EXPECT_EQ(timers.cancelTag("level"), 1u);
  clock.advance(10);
  timers.update();
  EXPECT_EQ(fired, (std::vector<std::string>{"outer"}));
  clock.advance(16);
  timers.update();
  EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner"}));
}
