// The game-mode screen: which cards open, choosing a mode, and the ticket
// claims with their countdown.
#include <gtest/gtest.h>

#include "engine/widgets/widgets.hpp"
#include "game/screens/game_mode_screen.hpp"
#include "tests/game/screens/hub.hpp"

namespace {

using engine::Event;
using hubtest::Hub;
using testsupport::GameHarness;

constexpr std::int64_t kStart = 1'700'000'000;

// Home with the save edited, then the game-mode screen; the game time at
// which the screen was built.
double openModes(Hub& hub, const std::function<void(game::SaveStore&)>& edit = {}) {
  // The caller's edit runs last, so it can override both the veteran values and the level. Level 6
  // is the lowest at which the home screen shows its Game Mode button. At 5 the button is hidden,
  // and the tap below would have nothing to press.
  hub.home([&](game::SaveStore& s) {
    Hub::veteran(s);
    s.update("m_p_l", 6);
    if (edit) edit(s);
  });
  EXPECT_TRUE(hub->tapName("homeGameMode"));
  auto& h = *hub;
  // Frames are stepped singly so that the loop ends in the frame where the view first exists. The
  // cap of 100 frames keeps a screen that never opens from hanging the test.
  for (int i = 0; i < 100 && !h.engine().scenes().hasView("scene.gameMode.gameMode"); ++i) h.frame();
  // Read before waitFor, which may let more game time pass. The claim test measures its first
  // second from this value.
  const double built = h.now();
  EXPECT_TRUE(h.waitFor("scene.gameMode.gameMode"));
  return built;
}

// Scrolls the list so the object is in its window, then touches it.
void touchInList(GameHarness& h, const std::string& name, Event::Phase phase = Event::Phase::Began) {
  auto list = h.as<engine::ScrollView>("gameModeList");
  auto o = h.byName(name);
  // A failed ASSERT here leaves just this helper. The calling test runs on and fails at its own
  // next check.
  ASSERT_NE(o, nullptr) << name;
  // An object at y 900 scrolls the list to -700, and one at y 150 gives 0, so the list is not
  // pulled past its start. The centre is taken after the scroll because the scroll moves the
  // object.
  list->scrollToPosition(std::nullopt, -std::max(0.0, o->y - 200), 0);
  double x, y;
  GameHarness::centre(*o, x, y);
  h.touch(phase, x, y);
  // A Began is completed with an Ended at the same point, making a full press. Another phase is
  // sent alone.
  if (phase == Event::Phase::Began) h.touch(Event::Phase::Ended, x, y);
}

TEST(GameModes, CardsOpenByRankScoreAndRebirth) {
  struct Case {
    double score, reborn;
    bool dungeon, run, survive, luck;
  };
  // The rows stand in pairs on either side of a threshold: 1499 and 1500 for Dungeon, 2999 and
  // 3000 for Run, 8999 and 9000 for Luck. Survive follows the rebirth and not the score, so it is
  // open in both of the last rows.
  const Case cases[] = {
      {1499, 0, false, false, false, false}, {1500, 0, true, false, false, false},
      {2999, 0, true, false, false, false},  {3000, 0, true, true, false, false},
      {8999, 1, true, true, true, false},    {9000, 1, true, true, true, true},
  };
  const char* lockTexts[] = {"Unlocks at rank score 1500", "Unlocks at rank score 3 000", "Unlocks after Reborn",
                             "Unlocks at rank score 9 000"};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + (c.reborn ? " reborn" : ""));
    Hub hub;
    openModes(hub, [&](game::SaveStore& s) {
      s.update("s_r_1", c.score);
      s.update("i_s_r_n", c.reborn);
    });
    auto& h = *hub;
    const bool open[] = {c.dungeon, c.run, c.survive, c.luck};
    // Cards 2 to 5 map to open[0] to open[3]: card 2 is Dungeon and card 5 is Luck. Cards 1 and 6
    // look the same in all six cases and are checked after the loop.
    for (int id = 2; id <= 5; ++id) {
      SCOPED_TRACE(id);
      const std::string n = std::to_string(id);
      EXPECT_EQ(h.byName("gameModeLock_" + n) == nullptr, open[id - 2]);
      EXPECT_EQ(h.textOf("gameModeLockText_" + n), open[id - 2] ? "" : lockTexts[id - 2]);
      EXPECT_DOUBLE_EQ(h.byName("gameModeCard_" + n)->alpha, open[id - 2] ? 0.7 : 0.2);
      EXPECT_DOUBLE_EQ(h.byName("gameModeDescription_" + n)->alpha, open[id - 2] ? 1 : 0.1);
      if (id >= 3) {
        EXPECT_EQ(h.byName("gameModeStock_" + n) != nullptr, open[id - 2]);
      }
    }
    EXPECT_EQ(h.byName("gameModeStock_2"), nullptr);  // Dungeon costs nothing
    EXPECT_DOUBLE_EQ(h.byName("gameModeCard_1")->alpha, 0.7);
    // Card 6 is dimmed like a locked card but has no lock, and no score in the table opens it.
    EXPECT_DOUBLE_EQ(h.byName("gameModeCard_6")->alpha, 0.2);
    EXPECT_EQ(h.byName("gameModeLock_6"), nullptr);
    EXPECT_EQ(h.textOf("gameModeDescription_6"), "Coming soon.");
  }
}

TEST(GameModes, AClaimIsOpenOneSecondAfterTheFirstVisitAndFillsTheStock) {
  Hub hub;
  const double built = openModes(hub, [](game::SaveStore& s) {
    s.update("s_r_1", 9000);
    s.update("r_g_l_e", 1);
  });
  auto& h = *hub;
  EXPECT_EQ(h.textOf("gameModeStock_3"), "1/2");
  EXPECT_EQ(h.textOf("gameModeStock_5"), "0/3");
  EXPECT_EQ(h.textOf("gameModeClaimText_3"), "checking...");
  EXPECT_EQ(h.byName("gameModeClaim_3")->alpha, 0);
  // The wait is counted from the build, not from now, because opening the screen has already used
  // some of the second. If now is built + 400, this advances 550. At 950 ms the first tick is
  // still to come, and the next 100 ms carry the clock past it.
  h.advance(built + 950 - h.now());
  EXPECT_EQ(h.textOf("gameModeClaimText_3"), "checking...");
  h.advance(100);
  EXPECT_EQ(h.textOf("gameModeClaimText_3"), "CLAIM");
  EXPECT_EQ(h.byName("gameModeClaim_3")->alpha, 1);

  h.engine().audio().clearCalls();
  // Taken directly before the touch, because the saved claim time is compared with it for
  // equality.
  const auto claimedAt = h.engine().clock().wallSeconds();
  touchInList(h, "gameModeClaim_3");
  EXPECT_EQ(h.savedOptions().at("r_g_l_e"), 2);  // to full, not one more
  EXPECT_EQ(h.savedOptions().at("r_g_l_e_t"), claimedAt);
  ASSERT_EQ(h.plays("sounds/sfx/claimTickets.mp3").size(), 1u);
  // One frame is enough for the screen to be rebuilt with the new stock. The rebuilt claim starts
  // at "checking..." again until its own first tick.
  h.frame();
  EXPECT_EQ(h.textOf("gameModeStock_3"), "2/2");
  EXPECT_EQ(h.textOf("gameModeClaimText_3"), "checking...");
  EXPECT_EQ(h.scene(), "scene.gameMode.gameMode");
  h.advance(1000);
  // A Run claim waits 30 minutes, 1800 seconds. One second after the claim 1799 are left, which
  // reads 00:29:59.
  EXPECT_EQ(h.textOf("gameModeClaimText_3"), "00:29:59");
  EXPECT_EQ(h.byName("gameModeClaim_3")->alpha, 0);
  EXPECT_EQ(h.textOf("gameModeClaimText_5"), "CLAIM");  // Luck's claim is its own

  touchInList(h, "gameModeClaim_5");
  // 1100 ms covers one tick but not two, so Luck's 45 minutes (2700 seconds) read 00:44:59 and not
  // 00:44:58.
  h.advance(1100);
  // Going from 0 to 3 in a single claim shows that the stock is filled. Run's step from 1 to 2
  // would look the same if one ticket had been added.
  EXPECT_EQ(h.textOf("gameModeStock_5"), "3/3");
  EXPECT_EQ(h.textOf("gameModeClaimText_5"), "00:44:59");
  // The claim's sound plays on through the rebuild.
  for (const auto& c : h.soundCalls()) EXPECT_NE(c.op, "stopAfter");
}

TEST(GameModes, TheCountdownReadsTheStoredClaimTime) {
  struct Case {
    const char* what;
    double claimTime;  // relative to the clock at the build
    const char* afterOneSecond;
  };
  // Claim times are set against Run's 1800 seconds, and the first tick adds one second. With -1799
  // the elapsed time is 1800 and the claim opens; with -1798 it is 1799 and one second remains. A
  // time in the future must give the full wait, not a longer one.
  const Case cases[] = {
      {"due exactly at the first tick", -1799, "CLAIM"},
      {"one second to go", -1798, "00:00:01"},
      {"claimed long ago", -1e6, "CLAIM"},
      {"a claim time ahead of the clock counts from now", 5000, "00:30:00"},
      {"an absurd claim time", 1e300, "00:30:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Hub hub;
    // The home is opened without openModes because the claim time depends on the clock. It has to
    // be written after the home is up and just before the game-mode screen is built.
    hub.home([&](game::SaveStore& s) {
      Hub::veteran(s);
      s.update("m_p_l", 6);
      s.update("s_r_1", 3000);
    });
    auto& h = *hub;
    h.store().update("r_g_l_e_t", static_cast<double>(h.engine().clock().wallSeconds()) + c.claimTime);
    h.store().save();
    h.tapName("homeGameMode");
    for (int i = 0; i < 100 && !h.engine().scenes().hasView("scene.gameMode.gameMode"); ++i) h.frame();
    // The first tick, one second after the build.
    h.advance(1000 + GameHarness::kFrameMs);
    EXPECT_EQ(h.textOf("gameModeClaimText_3"), c.afterOneSecond);
  }
}

TEST(GameModes, ChoosingAModeWritesAllSixFlagsAndReturnsHome) {
  struct Case {
    int card;
    const char* flag;
    const char* seen;  // "" for Story
  };
  const Case cases[] = {{1, "n_g_l", ""}, {2, "d_g_l", "d_g_l_s_o"}, {3, "r_g_l", "r_g_l_s_o"},
                        {4, "s_g_l", "s_g_l_s_o"}, {5, "l_g_l", "l_g_l_s_o"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    Hub hub;
    // Score 9000 together with the rebirth opens cards 1 to 5, so no case fails on a lock.
    openModes(hub, [](game::SaveStore& s) {
      s.update("s_r_1", 9000);
      s.update("i_s_r_n", 1);
    });
    auto& h = *hub;
    h.engine().audio().clearCalls();
    touchInList(h, "gameModeCard_" + std::to_string(c.card));
    EXPECT_FALSE(h.plays("sounds/sfx/avatarEquipped.mp3").empty());
    const auto o = h.savedOptions();
    // For card 3, r_g_l must be 1 and the other flags 0. Checking the zeros matters because two
    // modes chosen at once would leave the home screen with no single answer.
    for (const char* f : game::GameModeScreen::kFlags) EXPECT_EQ(o.at(f), std::string(f) == c.flag ? 1 : 0) << f;
    for (const char* seen : {"d_g_l_s_o", "r_g_l_s_o", "s_g_l_s_o", "l_g_l_s_o", "c_g_l_s_o"})
      EXPECT_EQ(o.at(seen), std::string(seen) == c.seen ? 1 : 0) << seen;
    ASSERT_TRUE(h.waitFor("scene.home"));
    // The game-mode module is unloaded on leaving, so the next visit builds it afresh.
    EXPECT_EQ(h.engine().scenes().getScene("scene.gameMode.gameMode"), nullptr);

    // Chosen again: the seen flag stays, all six are written again, home again.
    h.tapName("homeGameMode");
    ASSERT_TRUE(h.waitFor("scene.gameMode.gameMode"));
    const int savesBefore = h.countPrinted("data saved");
    touchInList(h, "gameModeCard_" + std::to_string(c.card));
    // One save for the whole choice: the flags are written together, not with a save after each.
    EXPECT_EQ(h.countPrinted("data saved"), savesBefore + 1);
    if (*c.seen) {
      EXPECT_EQ(h.savedOptions().at(c.seen), 1);
    }
    EXPECT_TRUE(h.waitFor("scene.home"));
  }
}

TEST(GameModes, LockedCardsCoOpAndBackChangeNothing) {
  Hub hub;
  openModes(hub);
  auto& h = *hub;
  const auto before = h.savedOptions();
  h.engine().audio().clearCalls();
  touchInList(h, "gameModeCard_6");
  touchInList(h, "gameModeCard_2");
  // 400 ms is longer than the 300 ms cross-fade, so a choice taken by mistake would already have
  // changed the scene.
  h.advance(400);
  EXPECT_TRUE(h.plays("sounds/sfx/avatarEquipped.mp3").empty());
  EXPECT_EQ(h.scene(), "scene.gameMode.gameMode");
  EXPECT_EQ(h.savedOptions(), before);

  ASSERT_TRUE(h.tapText("Back"));
  EXPECT_EQ(h.plays("sounds/sfx/buttonClick2.mp3").size(), 1u);
  ASSERT_TRUE(h.waitFor("scene.home"));
  int stops = 0;
  for (const auto& c : h.soundCalls())
    if (c.op == "stopAfter") {
      ++stops;
      // The stops begin at channel 4, which leaves the music on channel 1 playing across the
      // change of screen.
      EXPECT_GE(c.channel, 4);
      EXPECT_EQ(c.volume, 500 + 300);  // 500 ms after the 300 ms cross-fade
    }
  EXPECT_EQ(stops, 29);
  EXPECT_EQ(h.savedOptions(), before);
  EXPECT_EQ(h.engine().scenes().getScene("scene.gameMode.gameMode"), nullptr);
}

TEST(GameModes, CountdownText) {
  // 2699 is 44 minutes and 59 seconds, 3600 carries into the hours, and a negative rest is shown
  // as zero.
  const std::pair<long long, const char*> cases[] = {
      {0, "00:00:00"}, {59, "00:00:59"}, {1799, "00:29:59"}, {2699, "00:44:59"}, {3600, "01:00:00"}, {-5, "00:00:00"}};
  for (const auto& [s, text] : cases) EXPECT_EQ(game::GameModeScreen::countdownText(s), text) << s;
}

}  // namespace
