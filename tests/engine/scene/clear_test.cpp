/*
 * Checks that clearing the scene manager destroys built views, releases the scene objects at once
 * and drops queued requests. The scenes log their destroy step and their destructor, which makes
 * the order of both visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_manager.hpp"

using namespace engine;

namespace {

struct Logged : Scene {
  Logged(std::vector<std::string>& log, std::string n) : log(log), n(std::move(n)) {}
  ~Logged() override { log.push_back(n + " gone"); }
  void destroy(SceneEvent&) override { log.push_back(n + " destroy"); }
  std::vector<std::string>& log;
  std::string n;
};

}  // namespace

TEST(SceneManagerClear, DestroysEveryViewThenDropsTheScenesNowAndForgetsRequests) {
  ManualClock clock;
  Console console;
  console.setEcho(false);
  Display display(clock, console);
  Transitions transitions(clock);
  SceneManager scenes(display, transitions, console);
  std::vector<std::string> log;
  scenes.registerScene("a", [&] { return std::make_unique<Logged>(log, "a"); });
  scenes.registerScene("b", [&] { return std::make_unique<Logged>(log, "b"); });
  scenes.gotoScene("a");
  scenes.update();
  scenes.gotoScene("b");  // still queued when the game goes away
  scenes.clear();
  // "b" leaves no lines because its request was still queued, so no object was made for it.
  EXPECT_EQ(log, (std::vector<std::string>{"a destroy", "a gone"}));
  EXPECT_EQ(scenes.getSceneName("current"), "");
  EXPECT_EQ(display.sceneLayer()->numChildren(), 0u);
  // A request that survived the clear would run here and lengthen the log.
  scenes.update();
  EXPECT_EQ(log.size(), 2u);
}
