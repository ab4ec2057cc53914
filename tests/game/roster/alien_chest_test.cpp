// The Alien Chest: ten keys for a reward granted with the keys in one save at
// 3 s, nothing spent when the opening is cut short, and the free keys only for
// the chest's own advert, once every two hours.
#include <gtest/gtest.h>

#include <string>

#include "game/roster/alien_chest_screen.hpp"
#include "tests/game/roster/roster_fixture.hpp"

namespace {

using game::AlienChestScreen;
using rostertest::RosterGame;

// Runs the chest screen on a clock moved by hand. Tests seed saved values, enter the screen, press
// its buttons, advance time and then compare labels, stored numbers and the count of saves. Keys
// have to be stored before the scene is entered, which is the order open keeps. One second after
// entry the screen looks at its free-keys offer and may save on its own, so tests that compare
// save counts let that moment pass before taking their starting count. The opening and the free
// keys run on separate delays, and several tests cut one short or overlap the two.
struct ChestGame : RosterGame {
  void open(double keys) {
    set("k_c_1", keys);
    go(AlienChestScreen::kName);
  }
  // Looked up afresh on each call, so no pointer is held across a scene change. The result is null
  // when the scene is absent or is of another type.
  AlienChestScreen* chest() {
    return dynamic_cast<AlienChestScreen*>(engine().scenes().getScene(AlienChestScreen::kName));
  }
  // Counts printed save messages over the whole run, so tests compare it with an earlier count and
  // not with a fixed number.
  int saves() const { return countPrinted("data saved"); }
  // Presses and lifts with no time between, and does not ask whether the button is enabled, so the
  // tests can also try a dimmed one.
  void releaseOpen() {
    auto b = byName("btn_open");
    pressDown(b);
    release(b);
  }
  // Sends raw touches at the button's centre, as a finger would. The button must exist, though it
  // may be at alpha 0.
  void touchFreeKeys() {
    double x, y;
    centre(*byName("btn_freeKeys"), x, y);
    touch(engine::Event::Phase::Began, x, y);
    touch(engine::Event::Phase::Ended, x, y);
  }
  // False both when no cover was made and when one was found but is already removed.
  bool covered() {
    auto c = byName("bgEffect");
    return c && !c->isRemoved();
  }
};

// Time after the release adds up as 100 + 2800 = 2900 ms, just before the reward, then 3050 ms,
// just after it, then 3650 ms, past the end of the fade.
TEST(AlienChest, TenKeysOpenItAndTheRewardComesWithTheKeysInOneSaveAtThreeSeconds) {
  ChestGame g;
  g.open(10);
  EXPECT_EQ(g.textOf("txt_keys"), "10/10");
  EXPECT_TRUE(g.button("btn_open")->isEnabled());
  EXPECT_FALSE(g.shows("Collect more keys!"));
  g.advance(1100);  // the free keys' first look saves them ready
  const int saves = g.saves();
  g.releaseOpen();
  g.advance(100);
  EXPECT_TRUE(g.covered());
  g.advance(2800);  // 2.9 s: nothing yet
  EXPECT_EQ(g.num("k_c_1"), 10);
  EXPECT_EQ(g.saves(), saves);
  g.advance(150);
  const game::RankUpPopup* popup = g.chest()->popup();
  ASSERT_TRUE(popup && popup->isOpen());
  EXPECT_TRUE(g.shows("Alien chest cracked"));
  // The amounts are only known to lie in a range, so the popup's own figures become the reference
  // for what the save must hold. The token range of 80 to 120 is the one without an avatar bonus.
  const int coins = popup->amount(game::Currency::coins), gems = popup->amount(game::Currency::gems),
            tokens = popup->amount(game::Currency::alienTokens);
  EXPECT_GE(coins, 220);
  EXPECT_LE(coins, 300);
  EXPECT_GE(gems, 11);
  EXPECT_LE(gems, 16);
  EXPECT_GE(tokens, 80);
  EXPECT_LE(tokens, 120);
  // Exactly one more save, holding both the zero keys and all three rewards, means no save exists
  // with the keys spent but the reward missing.
  EXPECT_EQ(g.saves(), saves + 1);
  const auto saved = g.savedOptions();
  EXPECT_EQ(saved["k_c_1"], 0);
  EXPECT_EQ(saved["c_s_2"], coins);
  EXPECT_EQ(saved["g_s_3"], gems);
  EXPECT_EQ(saved["a_t_4"], tokens);
  EXPECT_EQ(g.textOf("txt_keys"), "0/10");
  // One flying object is made for each token granted, not a fixed number.
  EXPECT_EQ(g.allNamed("flying_alienTokens").size(), static_cast<std::size_t>(tokens));
  EXPECT_TRUE(g.covered());  // over the popup until the fade ends at 3.5 s
  g.advance(600);
  EXPECT_FALSE(g.covered());

  g.closeRankUp();
  EXPECT_FALSE(g.chest()->popup()->isOpen());
  EXPECT_FALSE(g.button("btn_open")->isEnabled());
  EXPECT_EQ(g.button("btn_open")->alpha, 0.5);
  EXPECT_TRUE(g.shows("Collect more keys!"));
}

// Each opening takes ten keys: 25 leaves 15, enough for a second one, and 15 leaves 5, which dims
// the button. Each wait of 3100 ms passes the reward step at 3 s.
TEST(AlienChest, TwentyFiveKeysOpenTwiceAndLeaveFive) {
  ChestGame g;
  g.open(25);
  g.releaseOpen();
  g.advance(3100);
  g.closeRankUp();
  EXPECT_TRUE(g.button("btn_open")->isEnabled());
  g.releaseOpen();
  g.advance(3100);
  g.closeRankUp();
  EXPECT_EQ(g.num("k_c_1"), 5);
  EXPECT_FALSE(g.button("btn_open")->isEnabled());
}

// Avatar four adds a tenth and avatar seven a fifth, with halves rounded up: 85 gives 93.5 and so
// 94, 115 gives 126.5 and so 127. With both set the bonuses do not add up; four's wins, so 100
// gives 110.
TEST(AlienChest, TokenBonusOfAvatarsFourAndSeven) {
  struct Case {
    int drawn;
    bool a4, a7;
    int granted;
  } cases[] = {{85, true, false, 94},  {115, true, false, 127}, {80, false, true, 96},
               {120, false, true, 144}, {100, true, true, 110},  {100, false, false, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(AlienChestScreen::tokensWithBonus(c.drawn, c.a4, c.a7), c.granted) << c.drawn << c.a4 << c.a7;

  ChestGame g;
  // Avatar 1 is taken off first so that seven is the one equipped. The bounds are the plain range
  // times 1.2: 80 becomes 96 and 120 becomes 144. The popup shows the figure with the bonus in it,
  // and the same figure is stored.
  g.set("a_t_v_1_e", 0.0);
  g.set("a_t_v_7_e", 1.0);
  g.open(10);
  g.releaseOpen();
  g.advance(3100);
  const int tokens = g.chest()->popup()->amount(game::Currency::alienTokens);
  EXPECT_GE(tokens, 96);
  EXPECT_LE(tokens, 144);
  EXPECT_EQ(g.num("a_t_4"), tokens);
}

TEST(AlienChest, FewerThanTenKeysDimOpen) {
  ChestGame g;
  g.open(9);
  EXPECT_EQ(g.textOf("txt_keys"), "9/10");
  EXPECT_FALSE(g.button("btn_open")->isEnabled());
  EXPECT_EQ(g.button("btn_open")->alpha, 0.5);
  EXPECT_TRUE(g.shows("Collect more keys!"));
  g.releaseOpen();
  // Waits beyond the 3 s reward step, so an opening wrongly started by the dimmed button would
  // show up as spent keys or a popup.
  g.advance(3500);
  EXPECT_EQ(g.num("k_c_1"), 9);
  EXPECT_FALSE(g.chest()->popup());
}

// The count stands beside its key, however long: clear of the key and of
// the free-keys button on its right.
TEST(AlienChest, TheKeyCountStandsClearOfItsKey) {
  // The eight-digit count is the hard case: its left edge must stay 4 to 16 units from the key, so
  // the text can only grow to the right, and it must still end 4 units before the button.
  for (double keys : {0.0, 10.0, 99999999.0}) {
    SCOPED_TRACE(keys);
    ChestGame g;
    g.open(keys);
    const auto text = g.byName("txt_keys")->contentBounds(), key = g.byName("alienChestKeyIcon")->contentBounds(),
               free = g.byName("btn_freeKeys")->contentBounds();
    EXPECT_GE(text.xMin, key.xMax + 4);
    EXPECT_LE(text.xMin, key.xMax + 16);  // still beside it
    EXPECT_LE(text.xMax, free.xMin - 4);
  }
}

TEST(AlienChest, LeavingDuringTheOpeningSpendsAndGrantsNothing) {
  ChestGame g;
  g.open(10);
  g.advance(1100);
  const int saves = g.saves();
  g.releaseOpen();
  g.advance(2000);
  ASSERT_TRUE(g.tapName("btn_back"));
  ASSERT_TRUE(g.waitFor("scene.home"));
  // Two seconds of the opening had passed, so three more carry the clock beyond its reward step. A
  // timer that outlived the screen would have spent the keys by now.
  g.advance(3000);
  EXPECT_EQ(g.num("k_c_1"), 10);
  EXPECT_EQ(g.num("c_s_2"), 0);
  EXPECT_EQ(g.saves(), saves);
  EXPECT_FALSE(g.covered());
}

// Ten keys at the release are not enough on their own. At 3 s the step finds four, so it spends
// and grants nothing, opens no popup and dims the button to match the new count.
TEST(AlienChest, TheKeysAreReadAgainAtTheRewardStep) {
  ChestGame g;
  g.open(10);
  g.releaseOpen();
  g.advance(1000);
  g.set("k_c_1", 4.0);  // spent elsewhere meanwhile
  g.advance(2500);
  EXPECT_EQ(g.num("k_c_1"), 4);
  EXPECT_EQ(g.num("c_s_2"), 0);
  EXPECT_FALSE(g.chest()->popup());
  EXPECT_FALSE(g.button("btn_open")->isEnabled());
  EXPECT_TRUE(g.shows("Collect more keys!"));
}

// The button is present from the start but hidden by alpha 0 until the look at one second, which
// also saves the offer as ready.
TEST(AlienChest, TheFirstVisitOffersFreeKeysAfterOneSecond) {
  ChestGame g;
  g.open(0);
  EXPECT_EQ(g.textOf("txt_freeKeysCountdown"), "checking...");
  EXPECT_EQ(g.byName("btn_freeKeys")->alpha, 0);
  g.advance(1000);
  EXPECT_EQ(g.textOf("txt_freeKeysCountdown"), "Free");
  EXPECT_EQ(g.byName("btn_freeKeys")->alpha, 1);
  EXPECT_EQ(g.byName("freeKeysAdIcon")->alpha, 1);
  EXPECT_EQ(g.savedOptions()["a_c_a_r"], 1);
}

TEST(AlienChest, TheFreeKeysBadgeShowsOnlyWithItsButton) {
  ChestGame g;
  g.set("a_c_a_r", 1.0);
  g.open(0);
  engine::ObjectPtr badge;
  // Several objects can share this badge name, so the right one is picked by having the same
  // parent as the free-keys button.
  for (auto& b : g.allNamed("markItems"))
    if (b->parent() == g.byName("btn_freeKeys")->parent()) badge = b;
  ASSERT_TRUE(badge);
  g.frame();
  EXPECT_FALSE(badge->isEffectivelyVisible());  // "checking...": the button is not there yet
  g.advance(1000);
  ASSERT_EQ(g.textOf("txt_freeKeysCountdown"), "Free");
  EXPECT_TRUE(badge->isEffectivelyVisible());
  g.ads().setLoadedByDefault(true);
  g.ads().script({"displayed", "skipped"});
  g.touchFreeKeys();  // skipped: the button goes for this visit, the offer stays ready
  g.advance(2000);
  EXPECT_EQ(g.num("a_c_a_r"), 1);
  EXPECT_FALSE(badge->isEffectivelyVisible());
}

// Of the 7200 s between uses 1800 are gone, leaving 5400, or 01:30:00. The label is first filled
// in one second after entry, hence 01:29:59.
TEST(AlienChest, HalfAnHourAfterAUseTheOfferCountsDown) {
  ChestGame g;
  g.set("a_b_a_d_s", static_cast<double>(g.engine().clock().wallSeconds() - 1800));
  g.open(0);
  g.advance(1000);
  EXPECT_EQ(g.textOf("txt_freeKeysCountdown"), "01:29:59");
  EXPECT_EQ(g.byName("btn_freeKeys")->alpha, 0);
  g.advance(1000);
  EXPECT_EQ(g.textOf("txt_freeKeysCountdown"), "01:29:58");
}

TEST(AlienChest, TheChestsOwnAdvertGivesTwoKeysAndTheScreenReloads) {
  ChestGame g;
  g.open(3);
  g.advance(1000);
  const std::int64_t touched = g.engine().clock().wallSeconds();
  g.touchFreeKeys();
  EXPECT_EQ(g.ads().shown().size(), 1u);
  // The time of use is saved at the touch, before the advert has ended, so the two hours count
  // from the ask and not from the reward.
  EXPECT_EQ(g.savedOptions()["a_b_a_d_s"], touched);
  EXPECT_EQ(g.byName("btn_freeKeys")->alpha, 0);
  EXPECT_EQ(g.byName("txt_freeKeysCountdown")->alpha, 0);
  g.advance(1600);
  EXPECT_TRUE(g.shows("Free 2 keys received!"));
  EXPECT_EQ(g.num("k_c_1"), 5);
  EXPECT_EQ(g.savedOptions()["a_c_a_r"], 0);
  EXPECT_EQ(g.textOf("txt_keys"), "5/10");
  // The completion flag is down again after the keys are paid, so it cannot pay a second time.
  EXPECT_FALSE(g.game().globals().adWatchedCompletely());
  EXPECT_EQ(g.plays("sounds/sfx/keysCollected.mp3").size(), 1u);
  EXPECT_EQ(g.byName("txt_rankUpCoins"), nullptr);  // no amounts on this one

  // Closing this popup reloads the chest, which is why the countdown starts over from
  // "checking...".
  g.closeRankUp();
  g.frame();
  EXPECT_EQ(g.scene(), AlienChestScreen::kName);
  EXPECT_FALSE(g.shows("Free 2 keys received!"));
  EXPECT_EQ(g.textOf("txt_freeKeysCountdown"), "checking...");
  g.advance(1000);
  EXPECT_EQ(g.byName("btn_freeKeys")->alpha, 0);
  // Searching back from position 0 can match only at the start, so this asks for a label beginning
  // with 01:59: and leaves the seconds open.
  EXPECT_NE(g.textOf("txt_freeKeysCountdown").rfind("01:59:", 0), std::string::npos);
}

// In all four cases no keys come. Only the case with no advert loaded leaves the time of use alone
// and the button showing; once an advert is shown, the wait is used up even without a reward.
TEST(AlienChest, OnlyTheChestsOwnCompletedAdvertCounts) {
  struct Case {
    const char* what;
    bool loaded;
    bool staleFlag;
    std::vector<std::string> outcome;
    const char* alsoReported;  // another placement's completion after the ask, or null
    bool cooldownUsed;
  } cases[] = {
      {"no advert loaded", false, false, {}, nullptr, false},
      {"a flag left true by another offer", true, true, {}, nullptr, true},
      {"skipped", true, false, {"displayed", "skipped"}, nullptr, true},
      {"an interstitial completes meanwhile", true, false, {"displayed"}, "Interstitial_Android", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChestGame g;
    g.open(0);
    g.advance(1000);
    const double lastUse = g.num("a_b_a_d_s");
    g.ads().setLoadedByDefault(c.loaded);
    g.ads().script(c.outcome);
    if (c.staleFlag) g.game().globals().AD_WATCHED_COMPLETLY = true;
    g.touchFreeKeys();
    g.frame();
    // Reported a frame after the touch, while the chest is already waiting for its own advert, so
    // the placement has to be told apart.
    if (c.alsoReported) g.ads().report("completed", c.alsoReported);
    g.advance(4000);
    EXPECT_EQ(g.num("k_c_1"), 0);
    EXPECT_FALSE(g.shows("Free 2 keys received!"));
    EXPECT_EQ(g.num("a_b_a_d_s") != lastUse, c.cooldownUsed);
    // Until the keys come, the offer stays marked ready.
    EXPECT_EQ(g.num("a_c_a_r"), 1);
    EXPECT_EQ(g.byName("btn_freeKeys")->alpha, c.cooldownUsed ? 0 : 1);
  }
}

TEST(AlienChest, LeavingOrReloadingDuringAnOpeningCancelsIt) {
  ChestGame g;
  g.open(10);
  g.advance(1000);
  g.touchFreeKeys();  // the advert completes on the next tick; the keys come 1.5 s later
  g.advance(1400);
  g.releaseOpen();    // its reward step would come at 4.4 s
  g.advance(300);
  ASSERT_TRUE(g.shows("Free 2 keys received!"));
  g.closeRankUp();  // at 4.0 s: reloads before the opening's reward step
  g.advance(3000);
  // Ten keys untouched plus two free ones. Had the opening gone through, two keys and some coins
  // would be left.
  EXPECT_EQ(g.num("k_c_1"), 12);
  EXPECT_EQ(g.num("c_s_2"), 0);
  EXPECT_FALSE(g.covered());
  EXPECT_FALSE(g.chest()->isOpening());
}

TEST(AlienChest, TheCooldownRunsOnAfterTheChestIsLeftAndOnlyOnce) {
  ChestGame g;
  // Sets the last use so that ten seconds of the two hours remain, and the ready flag to 0 so that
  // its change can be seen.
  g.set("a_b_a_d_s", static_cast<double>(g.engine().clock().wallSeconds() - 7200 + 10));
  g.set("a_c_a_r", 0.0);
  // Built three times: still one ticker.
  for (int i = 0; i < 3; ++i) {
    g.go(AlienChestScreen::kName);
    g.go("scene.home");
  }
  EXPECT_EQ(g.num("a_c_a_r"), 0);
  const int saves = g.saves();
  g.advance(10000);
  EXPECT_EQ(g.num("a_c_a_r"), 1);
  // Three tickers left by the three visits would be expected to save more than once; a single
  // extra save shows that one did the work, away from the chest.
  EXPECT_EQ(g.saves(), saves + 1);
}

}  // namespace
