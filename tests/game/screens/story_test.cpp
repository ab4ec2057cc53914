// The first-run story screen: opening the message, the typewriter, leaving
// while it types, and the name it gives.
#include <gtest/gtest.h>

#include "engine/core/utf8.hpp"
#include "game/screens/story_screen.hpp"
#include "tests/game/screens/hub.hpp"

namespace {

using engine::Event;
using hubtest::Hub;
using testsupport::GameHarness;

// Straight to the story screen, with the save edited first.
void openStory(Hub& hub, const std::function<void(game::SaveStore&)>& edit = {}) {
  hub->start();
  if (edit) {
    edit(hub->store());
    hub->store().save();
  }
  hub->engine().scenes().gotoScene("scene.intro.introFirstTime");
  ASSERT_TRUE(hub->waitFor("scene.intro.introFirstTime"));
}

TEST(StoryScreen, TheMessageOpensOnlyByATouchThatEndsOnTheNotice) {
  Hub hub;
  openStory(hub);
  auto& h = *hub;
  auto message = h.byName("storyUnknownMessage");
  double x, y;
  GameHarness::centre(*message, x, y);
  h.touch(Event::Phase::Began, x, y);
  h.touch(Event::Phase::Ended, x, y + 250);  // lifted off the notice
  h.advance(300);
  EXPECT_EQ(h.byName("storyText"), nullptr);

  h.engine().audio().clearCalls();
  ASSERT_TRUE(h.tapName("storyWarningIcon"));
  EXPECT_TRUE(h.tapName("storyNoticeFrame"));  // a second touch opens nothing more
  auto typing = h.plays("sounds/intro/textOnScreen.mp3");
  ASSERT_EQ(typing.size(), 1u);
  EXPECT_EQ(typing[0].channel, 32);
  EXPECT_EQ(typing[0].loops, 3);
  EXPECT_DOUBLE_EQ(h.engine().audio().getVolume(32), 0.1);
  auto clicks = h.plays("sounds/sfx/buttonClick2.mp3");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].channel, 4);
  // The blinks stop where they are.
  const double alpha = message->alpha;
  h.advance(700);
  EXPECT_DOUBLE_EQ(message->alpha, alpha);
  EXPECT_GT(h.byName("storyAlien")->alpha, 0);
}

TEST(StoryScreen, TheStoryTypesWholeCharactersAndTheTimelineRuns) {
  Hub hub;
  openStory(hub);
  auto& h = *hub;
  ASSERT_TRUE(h.tapText("Unknown message"));
  const double opened = h.now();
  const std::string& story = game::StoryScreen::story();
  std::size_t lastLength = 0;
  bool sawSaveEarth = false;
  while (h.now() < opened + 53000) {
    h.frame();
    const std::string shown = h.textOf("storyText");
    ASSERT_TRUE(engine::utf8::valid(shown)) << shown.size();  // no character typed in part
    ASSERT_EQ(story.compare(0, shown.size(), shown), 0);
    EXPECT_GE(shown.size(), lastLength);
    lastLength = shown.size();
    const double t = h.now() - opened;
    if (t < 5000) {
      EXPECT_FALSE(h.shows("Skip"));
    } else if (t > 5020) {
      EXPECT_TRUE(h.shows("Skip"));
    }
    if (t < 50000) {
      EXPECT_FALSE(h.shows("Save Earth"));
    }
    sawSaveEarth = sawSaveEarth || h.shows("Save Earth");
  }
  EXPECT_TRUE(sawSaveEarth);
  EXPECT_EQ(h.textOf("storyText"), story);  // complete after n x 60 ms
  EXPECT_EQ(h.plays("sounds/intro/alienBreathe.mp3").size(), 1u);
  EXPECT_EQ(h.plays("sounds/intro/alienBreathe.mp3")[0].channel, 4);
  EXPECT_LT(h.byName("storyAlien")->alpha, 0.5);  // 120 s to come in fully

  ASSERT_TRUE(h.tapText("Save Earth"));
  EXPECT_EQ(h.savedOptions().at("f_t_g_l"), 1);
  EXPECT_TRUE(h.waitFor("scene.home"));
}

TEST(StoryScreen, SkipWhileTypingStopsTheStoryAndItsSoundsButNotTheHomeMusic) {
  Hub hub;
  openStory(hub, Hub::veteran);
  auto& h = *hub;
  ASSERT_TRUE(h.tapText("Unknown message"));
  h.advance(5100);
  h.engine().audio().clearCalls();
  ASSERT_TRUE(h.tapText("Skip"));
  auto text = h.byName("storyText");
  const std::string typed = static_cast<engine::TextObject&>(*text).text();
  ASSERT_TRUE(h.waitFor("scene.home"));
  h.advance(45000);
  EXPECT_EQ(static_cast<engine::TextObject&>(*text).text(), typed);  // no further character
  EXPECT_TRUE(h.plays("sounds/intro/alienBreathe.mp3").empty());
  // Every channel is stopped 1000 ms after the story goes (its fade is 500 ms).
  int stops = 0;
  for (const auto& c : h.soundCalls())
    if (c.op == "stopAfter") {
      ++stops;
      EXPECT_EQ(c.volume, 1500);
    }
  EXPECT_EQ(stops, 32);
  EXPECT_TRUE(h.engine().audio().isChannelPlaying(1));  // the home music plays on
  EXPECT_FALSE(h.engine().audio().isChannelPlaying(32));
  EXPECT_EQ(h.engine().scenes().getScene("scene.intro.introFirstTime"), nullptr);
}

// Skip comes 5 s in, when the first line is typed out to its end: it may not
// stand on it. Screens wide enough to keep them apart keep the story's place.
TEST(StoryScreen, SkipNeverStandsOnTheStory) {
  struct Case {
    int w, h;
    bool narrow;  // Skip's columns reach into the story's box
  } cases[] = {{960, 640, true}, {1024, 640, true}, {1280, 720, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    testsupport::GameHarness::Options o;
    o.windowWidth = c.w;
    o.windowHeight = c.h;
    Hub hub(o);
    openStory(hub);
    auto& h = *hub;
    ASSERT_TRUE(h.tapText("Unknown message"));
    h.advance(5100);
    auto skip = h.byName("storySkip");
    ASSERT_TRUE(skip && skip->isEffectivelyVisible());
    const engine::Bounds button = skip->contentBounds(), story = h.byName("storyText")->contentBounds();
    const auto& pos = h.game().position();
    EXPECT_EQ(story.xMax > button.xMin, c.narrow);
    // Just under Skip where they share columns, else where it always stood.
    EXPECT_DOUBLE_EQ(story.yMin, c.narrow ? button.yMax : pos.T + 40);
    EXPECT_DOUBLE_EQ(story.xMin, pos.CX - 340);
    EXPECT_DOUBLE_EQ(story.width(), 700);
  }
}

TEST(StoryScreen, OnlyAnEmptyNameIsReplaced) {
  for (const char* stored : {"", "Ace"}) {
    SCOPED_TRACE(stored);
    Hub hub;
    openStory(hub, [&](game::SaveStore& s) { s.update("playerName", stored); });
    const std::string now = hub->savedOptions().at("playerName");
    if (*stored) {
      EXPECT_EQ(now, stored);
    } else {
      EXPECT_EQ(now.rfind("Player", 0), 0u);
    }
  }
}

}  // namespace
