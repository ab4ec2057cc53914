// A new player's road, headless from an empty documents folder: title,
// loading, story, the home tutorial, the player name and home again.
#include <gtest/gtest.h>

#include <regex>

#include "engine/fx/emitter.hpp"
#include "engine/widgets/widgets.hpp"
#include "tests/game/screens/hub.hpp"

namespace {

using engine::Event;
using hubtest::Hub;

const char* const kHints[] = {
    "1. Equip avatars to be stronger.",
    "2. Select different game modes.",
    "3. Select different soldiers to battle.",
    "4. Start a battle.",
    "5. Gems, coins, alien tokens and player rank score .",
    "6. Collect ranking rewards.",
    "7. Unlock new soldiers.",
    "8. Upgrade weapons, unlock and upgrade soldiers and alien pets.",
    "9. Check you rank score against other players.",
};

// Frames until the scene has a view; the game time when it got it.
double builtAt(testsupport::GameHarness& h, const std::string& scene) {
  for (int i = 0; i < 600 && !h.engine().scenes().hasView(scene); ++i) h.frame();
  return h.now();
}

TEST(FirstRunRoad, ANewPlayerGoesFromTheTitleThroughTheStoryAndTutorialToHisName) {
  Hub hub;
  auto& h = *hub;
  h.start();

  // Title: "Drelvik" scales in from 2.5 times its size over 3333 ms.
  ASSERT_EQ(h.scene(), "scene.menu");
  auto title = h.as<engine::TextObject>("titleName");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Drelvik");
  EXPECT_NEAR(title->xScale, 2.5, 0.05);
  h.advance(1600);
  EXPECT_GT(title->xScale, 1.0);
  EXPECT_LT(title->xScale, 2.0);
  h.advance(1800);
  EXPECT_DOUBLE_EQ(title->xScale, 1.0);
  EXPECT_DOUBLE_EQ(title->yScale, 1.0);
  const auto beforeTap = h.savedOptions();

  // A tap leads to the loading screen: the bar is full at 2000 ms, the screen leaves at 3000 ms.
  ASSERT_TRUE(h.tapName("titleBackground"));
  const double t0 = builtAt(h, "scene.intro.intro");
  EXPECT_EQ(h.savedOptions(), beforeTap);  // the title writes nothing
  auto bar = h.as<engine::ProgressView>("loadingBar");
  ASSERT_NE(bar, nullptr);
  const auto streams = h.allNamed("loadingStream");
  EXPECT_EQ(streams.size(), 11u);
  h.advance(t0 + 1950 - h.now());
  EXPECT_NEAR(bar->getProgress(), 0.95, 1e-9);
  h.advance(t0 + 2050 - h.now());
  EXPECT_DOUBLE_EQ(bar->getProgress(), 1.0);
  h.advance(t0 + 2990 - h.now());
  EXPECT_EQ(h.scene(), "scene.intro.intro");
  EXPECT_DOUBLE_EQ(bar->getProgress(), 1.0);  // never more than full
  ASSERT_TRUE(h.waitFor("scene.intro.introFirstTime", 1000));
  EXPECT_LE(h.now(), t0 + 3000 + 500 + 2 * testsupport::GameHarness::kFrameMs);
  for (const auto& s : streams) EXPECT_FALSE(std::static_pointer_cast<engine::Emitter>(s)->isRunning());
  EXPECT_FALSE(h.engine().scenes().hasView("scene.intro.intro"));
  EXPECT_NE(h.engine().scenes().getScene("scene.intro.intro"), nullptr);  // the module stays

  // The story gives the default name at once.
  const std::string name = h.savedOptions().at("playerName");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(name, m, std::regex("Player([0-9]+)"))) << name;
  const long number = std::stol(m[1]);
  EXPECT_GE(number, 10);
  EXPECT_LE(number, 999999);

  // "Unknown message" opens the typewriter; Skip shows at 5000 ms.
  EXPECT_FALSE(h.shows("Skip"));
  ASSERT_TRUE(h.tapText("Unknown message"));
  const double opened = h.now();
  h.advance(200);
  EXPECT_FALSE(h.textOf("storyText").empty());
  h.advance(opened + 4990 - h.now());
  EXPECT_FALSE(h.shows("Skip"));
  h.advance(opened + 5000 + testsupport::GameHarness::kFrameMs - h.now());
  ASSERT_TRUE(h.shows("Skip"));
  ASSERT_TRUE(h.tapText("Skip"));
  EXPECT_EQ(h.savedOptions().at("f_t_g_l"), 1);
  ASSERT_TRUE(h.waitFor("scene.home"));

  // The tutorial's nine hints; the ninth "Next" leads to the player name.
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(kHints[i]);
    EXPECT_TRUE(h.shows(kHints[i]));
    for (int j = 0; j < 9; ++j) {
      if (j != i) {
        EXPECT_FALSE(h.shows(kHints[j]));
      }
    }
    ASSERT_TRUE(h.tapText("Next"));
  }
  EXPECT_EQ(h.savedOptions().at("f_t_e_t_l"), 1);
  ASSERT_TRUE(h.waitFor("scene.game.lib.playerName.name"));
  EXPECT_TRUE(h.shows("What is your name soldier?"));
  auto field = h.as<engine::TextField>("playerNameField");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getText(), name);

  // A valid name is stored and the home screen comes back without the tutorial.
  ASSERT_TRUE(h.tapName("playerNameField"));
  h.erase();
  ASSERT_TRUE(h.type("Rookie7"));
  h.advance(800);
  for (const char* w : {"Name is taken", "Invalid characters", "Name is too long", "Name is too short"})
    EXPECT_FALSE(h.shows(w)) << w;
  ASSERT_TRUE(h.tapText("Save"));
  EXPECT_EQ(h.savedOptions().at("playerName"), "Rookie7");
  ASSERT_TRUE(h.waitFor("scene.home"));
  EXPECT_EQ(h.textOf("homePlayerName"), "Rookie7");
  EXPECT_FALSE(h.shows("Next"));
  EXPECT_EQ(h.byName("introExplainCover"), nullptr);
}

TEST(FirstRunRoad, TheStoryComesBackUntilItIsLeftThroughItsButtons) {
  testsupport::TempDir docs("drelvik-road");
  std::string name;
  {
    testsupport::GameHarness::Options o;
    o.documentsDir = docs.path();
    Hub hub(o);
    hub->start();
    hub->tapName("titleBackground");
    ASSERT_TRUE(hub->waitFor("scene.intro.introFirstTime", 5000));
    name = hub->savedOptions().at("playerName");
  }  // closed on the story: f_t_g_l stays 0
  {
    testsupport::GameHarness::Options o;
    o.documentsDir = docs.path();
    Hub hub(o);
    hub->start();
    hub->tapName("titleBackground");
    ASSERT_TRUE(hub->waitFor("scene.intro.introFirstTime", 5000));
    // The name given at the first visit stays.
    EXPECT_EQ(hub->savedOptions().at("playerName"), name);
    hub->tapText("Unknown message");
    hub->advance(5100);
    hub->tapText("Skip");
    ASSERT_TRUE(hub->waitFor("scene.home"));
  }
  {
    testsupport::GameHarness::Options o;
    o.documentsDir = docs.path();
    Hub hub(o);
    hub->start();
    hub->tapName("titleBackground");
    // Once left through Skip, the loading screen leads straight home.
    ASSERT_TRUE(hub->waitFor("scene.home", 5000));
    EXPECT_FALSE(hub->engine().scenes().hasView("scene.intro.introFirstTime"));
  }
}

TEST(FirstRunRoad, TheTitleLeavesOnTouchDownAndTapsBeforeTheScaleInEndsCancelIt) {
  Hub hub;
  auto& h = *hub;
  h.start();
  h.advance(500);
  auto title = h.as<engine::TextObject>("titleName");
  ASSERT_NE(title, nullptr);
  double x, y;
  testsupport::GameHarness::centre(*title, x, y);
  h.engine().audio().clearCalls();
  h.touch(Event::Phase::Began, x, y);
  // The click plays on the touch itself, without a fixed channel (the first free one is 4).
  auto clicks = h.plays("sounds/sfx/buttonClick2.mp3");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].channel, 4);
  h.frame();
  EXPECT_TRUE(h.changing());
  EXPECT_EQ(h.scene(), "scene.intro.intro");
  EXPECT_GT(title->xScale, 1.0);  // still enlarged
  h.touch(Event::Phase::Ended, x, y);
  h.advance(600);
  // Only channel 4 is stopped, 500 ms after the title has gone.
  std::vector<std::pair<int, double>> stops;
  for (const auto& c : h.soundCalls())
    if (c.op == "stopAfter") stops.emplace_back(c.channel, c.volume);
  EXPECT_EQ(stops, (std::vector<std::pair<int, double>>{{4, 500 + 500}}));
  EXPECT_TRUE(title->isRemoved());
  EXPECT_EQ(h.engine().scenes().getScene("scene.menu"), nullptr);  // removed entirely
  EXPECT_EQ(h.engine().transitions().cancelTag("screen:scene.menu"), 0u);
}

}  // namespace
