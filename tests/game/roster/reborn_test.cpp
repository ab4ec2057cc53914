// The Reborn screen: its three states, the rebirth saved in one go at
// 4000 ms, and leaving before then, which saves nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "game/roster/reborn_screen.hpp"
#include "tests/game/screens/hub.hpp"

namespace {

using hubtest::Hub;
// Drives the game from the home screen into the Reborn screen and checks what it shows, what it
// writes and when. openReborn seeds a save and taps through, and every test starts with it. The
// tests then compare the objects on screen, the store in memory and the file on disk, with the
// number of saves telling one write from several.
constexpr const char* kReborn = "scene.reborn.reborn";

// Hub::veteran fills the save first, so whatever edit sets wins over it. A failed ASSERT in here
// leaves this helper only; the calling test runs on.
void openReborn(Hub& hub, const std::function<void(game::SaveStore&)>& edit) {
  // The screen's own music, so that it takes its channel.
  std::ofstream(hub.res.path() + "/sounds/bg/rebornBG.wav", std::ios::binary) << testsupport::silentWav(44100);
  hub.home([&](game::SaveStore& s) {
    Hub::veteran(s);
    edit(s);
  });
  // Which way in the home screen offers depends on the save, so the tap takes homeReborn when it
  // exists and finishButton otherwise.
  ASSERT_TRUE(hub->tapName(hub->byName("homeReborn") ? "homeReborn" : "finishButton"));
  ASSERT_TRUE(hub->waitFor(kReborn));
}

void storyWon(game::SaveStore& s) {
  s.update("m_p_l", 121);
  s.update("i_s_r_n", 0);
}

int saves(const testsupport::GameHarness& h) { return h.countPrinted("data saved"); }

}  // namespace

TEST(Reborn, EachStateShowsItsTitlePanelsAndSphere) {
  struct Case {
    const char* label;
    double storyNext, dungeonNext, reborn;
    bool dungeonMode;
    const char* title;
    const char* panel;
    bool sphere, button;
  } cases[] = {
      {"offer", 121, 1, 0, false, "Reborn", "rebornExplanation", true, true},
      {"story again", 121, 1, 1, false, "Finish", "rebornStoryPanel", false, false},
      {"dungeon", 40, 21, 0, true, "Finish", "rebornDungeonPanel", true, false},
      {"dungeon after rebirth", 40, 21, 1, true, "Finish", "rebornDungeonPanel", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Hub hub;
    openReborn(hub, [&](game::SaveStore& s) {
      s.update("m_p_l", c.storyNext);
      s.update("d_m_p_l", c.dungeonNext);
      s.update("i_s_r_n", c.reborn);
      s.update("n_g_l", c.dungeonMode ? 0 : 1);
      s.update("d_g_l", c.dungeonMode ? 1 : 0);
    });
    auto& h = *hub;
    EXPECT_EQ(h.textOf("txt_title"), c.title);
    EXPECT_TRUE(h.byName(c.panel));
    EXPECT_EQ(static_cast<bool>(h.byName("rebornSphere")), c.sphere);
    EXPECT_EQ(static_cast<bool>(h.byName("rebornButton")), c.button);
    EXPECT_EQ(static_cast<bool>(h.byName("rebornGains")), c.button);
    ASSERT_EQ(h.plays("sounds/bg/rebornBG.mp3").size(), 1u);
    EXPECT_EQ(h.plays("sounds/bg/rebornBG.mp3")[0].channel, 2);
    EXPECT_TRUE(h.engine().audio().isChannelPlaying(2));
  }
}

TEST(Reborn, TheRebirthGrantsTheGiftAndRestartsTheStoryInOneSave) {
  Hub hub;
  openReborn(hub, [](game::SaveStore& s) {
    storyWon(s);
    s.update("c_s_2", 5);
    s.update("g_s_3", 0);
    s.update("a_t_4", 7);
    s.update("d_m_p_l", 9);
  });
  auto& h = *hub;
  const int before = saves(h);
  ASSERT_TRUE(h.tapName("rebornButton"));
  h.advance(100);
  EXPECT_TRUE(h.byName("rebornCover"));
  EXPECT_EQ(h.byName("rebornButton")->alpha, 0);
  // 100 + 3850 = 3950 ms after the tap, just short of the 4000 ms mark; the next 100 ms lead to
  // 4050, past it.
  h.advance(3850);
  EXPECT_EQ(saves(h), before);
  EXPECT_EQ(h.savedOptions()["i_s_r_n"], 0);
  h.advance(100);
  EXPECT_EQ(saves(h), before + 1);
  auto o = h.savedOptions();
  // The gift is added to what the player had: 5 becomes 10005 here, and 7 becomes 2007 below.
  EXPECT_EQ(o["c_s_2"], 10005);
  EXPECT_EQ(o["g_s_3"], 1000);
  EXPECT_EQ(o["a_t_4"], 2007);
  EXPECT_EQ(o["i_s_r_n"], 1);
  EXPECT_EQ(o["m_p_l"], 5);
  EXPECT_EQ(o["d_m_p_l"], 1);
  EXPECT_FALSE(h.byName("rebornCover"));
  EXPECT_TRUE(h.waitFor("scene.home"));
  EXPECT_FALSE(h.byName("homeReborn"));
  EXPECT_EQ(saves(h), before + 1);
}

TEST(Reborn, BackDuringTheRebirthAbandonsItAndSavesNothing) {
  Hub hub;
  openReborn(hub, storyWon);
  auto& h = *hub;
  const auto stored = h.savedOptions();
  ASSERT_TRUE(h.tapName("rebornButton"));
  h.advance(2000);
  ASSERT_TRUE(h.tapText("Back"));
  EXPECT_TRUE(h.waitFor("scene.home"));
  // 2000 + 5000 ms is well past 4000, so a timer that outlived the screen would show in the checks
  // below.
  h.advance(5000);
  EXPECT_EQ(h.savedOptions(), stored);
  EXPECT_EQ(h.store().getNumber("m_p_l"), 121);
  EXPECT_FALSE(h.byName("rebornCover"));
  EXPECT_TRUE(h.byName("homeReborn"));
}
