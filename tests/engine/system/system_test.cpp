/*
 * Checks the engine's System object against a hand-driven clock, so no test waits or depends on
 * the machine it runs on. The key tests register listeners that append to one shared list, call
 * dispatchKey and compare the whole list, which pins down both who was called and in what order.
 * The others read back what the constructor or a setter stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/system.hpp"

using namespace engine;

TEST(System, ReportsPlatformSimulatorAndWallClock) {
  ManualClock clock(1'700'000'000);
  Console console;
  System sys(clock, console, "Linux", true);
  EXPECT_EQ(sys.platformName(), "Linux");
  EXPECT_TRUE(sys.isSimulator());
  EXPECT_EQ(sys.wallSeconds(), 1'700'000'000);
  clock.advance(2500);
  // 2500 ms give 2 whole seconds; the other 500 ms are dropped, not rounded up.
  EXPECT_EQ(sys.wallSeconds(), 1'700'000'002);
  EXPECT_FALSE(System(clock, console, "Android", false).isSimulator());
}

TEST(System, KeyListenersHearEveryKeyInOrderWithItsPhase) {
  ManualClock clock;
  Console console;
  System sys(clock, console, "Linux", true);
  std::vector<std::string> heard;
  sys.addKeyListener([&](const KeyEvent& e) {
    heard.push_back("a:" + e.keyName + ":" + e.phase);
    return false;
  });
  const ListenerId b = sys.addKeyListener([&](const KeyEvent& e) {
    heard.push_back("b:" + e.keyName + ":" + e.phase);
    return e.keyName == "back";
  });
  EXPECT_FALSE(sys.dispatchKey("f", true));
  // The listeners disagree here, a returning false and b true: one true is enough for dispatchKey
  // to return true.
  EXPECT_TRUE(sys.dispatchKey("back", false));
  EXPECT_EQ(heard, (std::vector<std::string>{"a:f:down", "b:f:down", "a:back:up", "b:back:up"}));
  EXPECT_TRUE(sys.removeKeyListener(b));
  EXPECT_FALSE(sys.removeKeyListener(b));
  heard.clear();
  EXPECT_FALSE(sys.dispatchKey("back", false));
  EXPECT_EQ(heard, (std::vector<std::string>{"a:back:up"}));
  // An empty listener is refused with id 0.
  EXPECT_EQ(sys.addKeyListener(nullptr), 0u);
}

TEST(System, ListenersChangedInsideADispatch) {
  ManualClock clock;
  Console console;
  System sys(clock, console, "Linux", true);
  std::vector<std::string> heard;
  // Declared before the first listener, which captures it by reference and so sees the id assigned
  // further down.
  ListenerId second = 0;
  sys.addKeyListener([&](const KeyEvent&) {
    heard.push_back("first");
    sys.removeKeyListener(second);  // removed before its turn: stays silent
    sys.addKeyListener([&](const KeyEvent&) {
      heard.push_back("added");
      return false;
    });
    return false;
  });
  second = sys.addKeyListener([&](const KeyEvent&) {
    heard.push_back("second");
    return false;
  });
  sys.dispatchKey("f", false);
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
  heard.clear();
  // The id in second is already gone, so removing it again changes nothing. This dispatch adds one
  // more listener, silent until the next one.
  sys.dispatchKey("f", false);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

TEST(System, DisplaySettingsAreKept) {
  ManualClock clock;
  Console console;
  System sys(clock, console, "Linux", true);
  EXPECT_FALSE(sys.statusBarHidden());
  sys.setStatusBarHidden(true);
  sys.setSystemUiMode("immersiveSticky");
  sys.setBackgroundColor(Color::bytes(10, 20, 30));
  EXPECT_TRUE(sys.statusBarHidden());
  EXPECT_EQ(sys.systemUiMode(), "immersiveSticky");
  EXPECT_FLOAT_EQ(sys.backgroundColor().g, 20 / 255.f);
}
