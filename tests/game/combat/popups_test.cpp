// The end-of-level popups: what they save, their timelines, the double-coins
// offer with its advert, and the way home.
#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/content/end_level_popup.hpp"
#include "game/level/game_manager.hpp"
#include "tests/game/combat/battle.hpp"

namespace {

using combat::Battle;
using game::EndLevelPopup;

constexpr const char* kComplete = "scene.game.lib.gameCompleteOverlay";
constexpr const char* kDefeat = "scene.game.lib.gameOverOverlay";

// A battle that earned 10 coins, 20 score and one key, then ends with `overlay`.
EndLevelPopup* endWith(Battle& b, const char* overlay) {
  // Earnings come before the overlay, so the popup finds them when it opens. The extra frame lets
  // it start before its pointer is fetched. The result can be null, and it belongs to the overlay
  // scene, so it must not be used once that scene is gone.
  auto& p = b.level().pieces;
  p.updateCoins->earnCoinsKilledRobot(1, *b.level().back);
  p.updateScore->earnScoreKilledRobot(1, *b.level().back);
  p.updateKeys->earnKeysAfterCollection(*b.level().back);
  b.eng->scenes().showOverlay(overlay);
  b.frame();
  return game::endLevelPopupOf(b.eng->scenes().getScene(overlay));
}

// A figure that was never created reads "?", so the comparison fails with a message instead of
// crashing on a null pointer.
std::string text(const std::shared_ptr<engine::TextObject>& t) { return t ? t->text() : "?"; }

TEST(CompletePopup, SavesTheEndAdvancesStoryAndCountsUp) {
  Battle b;
  b.set("m_p_l", 2);
  b.enterLevel();
  b.eng->audio().clearCalls();
  auto* popup = endWith(b, kComplete);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(b.number("g_i_f"), 1);
  EXPECT_EQ(b.number("m_p_l"), 3);
  int stops = 0, jingles = 0;
  for (const auto& c : b.eng->audio().calls()) {
    // The popup's own stops are told apart by the 500 in the volume field and by channel: 4 to 32
    // inclusive makes 29, and lower channels are left out of the count.
    if (c.op == "stopAfter" && c.volume == 500 && c.channel >= 4) ++stops;
    if (c.op == "play" && c.file == "sounds/sfxGame/levelComplete.mp3") ++jingles;
  }
  EXPECT_EQ(stops, 29) << "channels 4 to 32";
  EXPECT_EQ(jingles, 1);
  EXPECT_FALSE(popup->hasOffer()) << "Story progress 3";
  // These two short runs bracket the start of the count-up: at 880 ms the figure still shows its
  // final value, and by 920 ms it has dropped to 0.
  b.run(880);
  EXPECT_EQ(text(popup->coinFigure()), "10") << "its starting value until the count-up";
  b.run(40);
  EXPECT_EQ(text(popup->coinFigure()), "0");
  b.run(2000);
  EXPECT_EQ(text(popup->scoreFigure()), "20");
  EXPECT_EQ(text(popup->coinFigure()), "10");
  EXPECT_EQ(text(popup->keyFigure()), "1");
  EXPECT_FALSE(popup->homeButton()->isEnabled()) << "not before the figures are in (4000 ms)";
  // The runs add up to 4120 ms here, just past the 4000 ms at which the button is enabled; the
  // check before it was at 2920 ms.
  b.run(1200);
  EXPECT_TRUE(popup->homeButton()->isEnabled());
  const auto& pos = b.game->position();
  EXPECT_NEAR(popup->homeButton()->y, pos.CY + 100, 1e-6);
}

// Both progress values are read after the level starts and before the popup opens, so the
// differences come from the win alone.
TEST(CompletePopup, ADungeonWinAdvancesDungeonOnly) {
  Battle b;
  b.set("n_g_l", 0);
  b.set("d_g_l", 1);
  b.enterLevel();
  const double story = b.number("m_p_l"), dungeon = b.number("d_m_p_l");
  endWith(b, kComplete);
  EXPECT_EQ(b.number("m_p_l"), story);
  EXPECT_EQ(b.number("d_m_p_l"), dungeon + 1);
}

TEST(Offer, ShownFromStoryProgressSix) {
  struct Case {
    const char* overlay;
    double storyLevel;
    bool offer;
  } cases[] = {{kComplete, 5, true}, {kDefeat, 5, false}, {kDefeat, 6, true}, {kComplete, 4, false}};
  for (const auto& c : cases) {
    Battle b;
    b.set("m_p_l", c.storyLevel);
    b.enterLevel();
    auto* popup = endWith(b, c.overlay);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->hasOffer(), c.offer) << c.overlay << " at " << c.storyLevel;
  }
}

TEST(Offer, ACompletedAdvertPaysTheCoinsAgainAndTheOfferRestsAMinute) {
  Battle b;
  b.set("m_p_l", 7);
  b.enterLevel();
  auto* popup = endWith(b, kComplete);
  ASSERT_TRUE(popup->hasOffer());
  b.run(1050);
  ASSERT_TRUE(popup->offerReady()) << "a minute has passed since the first start";
  EXPECT_EQ(text(popup->countdown()), "x2");
  b.run(3000);
  // Read after the popup has saved the level's own 10 coins, so the later rise of 10 is the
  // advert's payment alone.
  const double coins = b.number("c_s_2");
  popup->pressOffer();
  ASSERT_EQ(b.ads->shown().size(), 1u);
  EXPECT_EQ(b.ads->shown()[0], "Rewarded_Android");
  // The press stores its wall-clock second, and the minute's rest is measured from it.
  EXPECT_EQ(b.number("d_c_a_d_s"), static_cast<double>(b.eng->clock().wallSeconds()));
  EXPECT_FALSE(popup->offerReady());
  EXPECT_FALSE(popup->offer()->isVisible);
  b.run(1600);  // the advert reports completed; the next look finds it; 500 ms later
  EXPECT_EQ(b.number("c_s_2"), coins + 10);
  EXPECT_FALSE(b.game->globals().adWatchedCompletely()) << "the grant clears the flag";
  b.run(2100);
  EXPECT_EQ(text(popup->coinFigure()), "20") << "the figure shows the doubled coins";
  b.run(30000);
  EXPECT_EQ(b.number("c_s_2"), coins + 10) << "granted once";
  // Since the press 1600 + 2100 + 30000 + 27000 = 60700 ms have passed, just over the minute.
  b.run(27000);
  EXPECT_TRUE(popup->offerReady()) << "ready again 60 s after the press";
}

TEST(Offer, Avatar2AddsFivePercentToTheAdvertsCoins) {
  Battle b;
  b.set("m_p_l", 7);
  b.set("a_t_v_1_e", 0);
  b.set("a_t_v_2_e", 1);
  b.enterLevel();
  auto* popup = endWith(b, kComplete);
  // Earned while the popup is already open: 70 on top of the first 10. The payment covers these
  // too, 80 plus 5 percent being 84, so the amount is not fixed when the popup opens.
  b.level().pieces.updateCoins->earnCoinsKilledRobot(13, *b.level().back);  // 80 in all
  b.run(1100);
  const double coins = b.number("c_s_2");
  popup->pressOffer();
  b.run(1600);
  EXPECT_EQ(b.number("c_s_2"), coins + 84);
}

TEST(Offer, OpenedWithinAMinuteOfTheLastUseItCountsDown) {
  Battle b;
  b.set("m_p_l", 7);
  b.enterLevel();
  // Stamped 30 s back before the popup opens. About one second later 29 s remain, and 29 more
  // seconds complete the minute.
  b.set("d_c_a_d_s", static_cast<double>(b.eng->clock().wallSeconds() - 30));
  auto* popup = endWith(b, kDefeat);
  b.run(1020);
  EXPECT_FALSE(popup->offerReady());
  EXPECT_EQ(text(popup->countdown()), "00:00:29");
  EXPECT_TRUE(popup->offerLabel()->isVisible);
  b.run(29000);
  EXPECT_TRUE(popup->offerReady());
}

TEST(DefeatPopup, ZeroesTheSurviveResultAndGivesTheFlagAfter30s) {
  Battle b;
  b.set("m_p_l", 7);
  b.set("s_g_l_c", 64);
  b.set("s_g_l_s", 128);
  b.enterLevel();
  // Without a loaded advert the press shows nothing, which leaves the popup's 30-second step as
  // the one way to the reward here.
  b.ads->setLoadedByDefault(false);
  auto* popup = endWith(b, kDefeat);
  EXPECT_EQ(b.number("s_g_l_c"), 0);
  EXPECT_EQ(b.number("s_g_l_s"), 0);
  ASSERT_TRUE(popup->hint());
  b.run(2800);
  EXPECT_TRUE(popup->homeButton()->isEnabled()) << "2600 ms on the defeat popup";
  EXPECT_NEAR(popup->homeButton()->y, b.game->position().CY + 160, 1e-6);
  const double coins = b.number("c_s_2");
  popup->pressOffer();
  EXPECT_TRUE(b.ads->shown().empty()) << "nothing loaded, nothing shown";
  // 28.8 s after opening the flag is still false and nothing is paid. The next run passes 30 s,
  // and the wait begun by the press finds the flag, pays the 10 coins and clears it.
  b.run(26000);
  EXPECT_EQ(b.number("c_s_2"), coins);
  b.run(3000);  // past 30 s: the flag turns true and the wait grants
  EXPECT_EQ(b.number("c_s_2"), coins + 10);
  EXPECT_FALSE(b.game->globals().adWatchedCompletely());
}

// Without a press no wait is looking for the flag, so nothing pays out and nothing clears it.
TEST(DefeatPopup, LeftOpenWithoutAPressTheFlagStaysTrue) {
  Battle b;
  b.set("m_p_l", 7);
  b.enterLevel();
  endWith(b, kDefeat);
  b.run(30100);
  EXPECT_TRUE(b.game->globals().adWatchedCompletely());
}

TEST(Popups, HomeLeadsToTheHomeScreenAndNothingOfThePopupRunsOn) {
  Battle b;
  b.set("m_p_l", 7);
  b.enterLevel();
  b.ads->setLoadedByDefault(false);
  auto* popup = endWith(b, kDefeat);
  b.run(2800);
  // Pressed before leaving so that a wait for the reward is pending. Leaving has to end both that
  // wait and the 30-second step, or coins would arrive on the home screen.
  popup->pressOffer();
  auto home = popup->homeButton();
  const double x = home->x, y = home->y;
  // Began and Ended at the same point make a tap, so the way home runs through real touch handling
  // rather than a direct call.
  b.eng->display().touch(engine::Event::Phase::Began, x, y);
  b.eng->display().touch(engine::Event::Phase::Ended, x, y);
  b.run(1500);
  EXPECT_EQ(b.eng->scenes().getSceneName("current"), "scene.home");
  EXPECT_EQ(b.eng->scenes().getSceneName("overlay"), "");
  EXPECT_EQ(b.printed("START AGAIN"), 1);
  EXPECT_EQ(b.number("g_i_f"), 0) << "the level was torn down";
  const double coins = b.number("c_s_2");
  // Long enough to carry the time since the popup opened well past 30 s, when the flag would have
  // turned true.
  b.run(40000);
  EXPECT_FALSE(b.game->globals().adWatchedCompletely()) << "the 30-second step ended with the popup";
  EXPECT_EQ(b.number("c_s_2"), coins) << "no reward after leaving";
}

TEST(Popups, TheLevelBeneathCannotBeTouched) {
  Battle b;
  b.enterLevel();
  endWith(b, kComplete);
  const auto hits = b.eng->display().hitList(b.game->position().CX, b.game->position().B - 40);
  ASSERT_FALSE(hits.empty());
  bool levelHit = false;
  for (const auto& h : hits) {
    // A hit may be nested deep inside the level, so its whole chain of parents is climbed. The
    // walk ends at the backdrop, because whatever comes after it in the list is covered.
    for (auto* p = h->parent(); p; p = p->parent())
      if (p == b.level().back.get() || p == b.level().front.get()) levelHit = true;
    if (h->name == "popupBackdrop") break;
  }
  EXPECT_FALSE(levelHit);
}

TEST(Popups, SurviveWinShowsTheSurviveResultAndPaysItTwiceOnTheOffer) {
  Battle b;
  b.set("n_g_l", 0);
  b.set("s_g_l", 1);
  b.set("m_p_l", 7);
  b.enterLevel();
  b.set("s_g_l_c", 240);
  // The popup adds what the battle earned to this result: 480 + 20 gives the score of 500, and 240
  // + 10 the 250 coins.
  b.set("s_g_l_s", 480);
  auto* popup = endWith(b, kComplete);
  b.run(3000);
  EXPECT_EQ(text(popup->scoreFigure()), "500");
  EXPECT_EQ(text(popup->coinFigure()), "250");
  const double coins = b.number("c_s_2");
  popup->pressOffer();
  b.run(4000);
  // The saved coins rise by 490, which is 240 twice plus the 10 earned, while the figure shows 250
  // doubled.
  EXPECT_EQ(b.number("c_s_2"), coins + 490);
  EXPECT_EQ(text(popup->coinFigure()), "500");
}

}  // namespace
