// The soldier detail screen: unlocking behind rank gates, ten upgrades with the
// rank-up reward popup, the popup's timings, and the way back home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/roster/roster_fixture.hpp"

namespace {

using rostertest::kDetail;
using rostertest::RosterGame;

// Plays the soldier detail screen through real taps in a headless game and checks each result in
// the store, in the saved file and on screen. The usual path is to seed balances with set, which
// saves, then open a soldier, tap a button and compare. An upgrade opens the rank-up popup, which
// blocks the screen beneath, so closeRankUp has to run before the next upgrade or Back. Timed
// checks measure from the tap, with the time already spent taken off each advance.
std::string upgradeLabel(RosterGame& g) { return g.button("btn_upgrade")->getLabel(); }

TEST(SoldierDetail, TenUpgradesOfSoldierOneThenMaxLevel) {
  RosterGame g;
  g.set("g_s_3", 5.0);
  g.openSoldier(1);
  // Each value is the one before times 1.25, rounded before it is used again: 125 gives 156.25, so
  // 156, and 156 gives 195. Rounding only at the end would drift, to 596 instead of 595 at stored
  // level 10.
  const std::vector<int> health{80, 100, 125, 156, 195, 244, 305, 381, 476, 595, 744};
  // Indexed by stored level - 1. The steps are not even, so the table and the on-the-spot growth
  // part ways: after the sixth upgrade the bar stands at 0.01 + 0.3 * 6 = 1.81, while the table
  // has 1.7 for level 7.
  const double barScale[] = {0.01, 0.3, 0.6, 0.9, 1.2, 1.5, 1.7, 2, 2.3, 2.6, 3};
  double gems = 5;
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("stored level " + std::to_string(level));
    // The label counts upgrades, not levels held: stored level 1 offers "Upgrade to level 1" for
    // 250, and stored level 10 the last upgrade for 2500.
    const int cost = 250 * level;
    EXPECT_EQ(upgradeLabel(g), std::to_string(cost));
    EXPECT_TRUE(g.shows("Upgrade to level " + std::to_string(level)));
    EXPECT_EQ(g.textOf("txt_health"), "Health: " + std::to_string(health[level - 1]));

    g.set("c_s_2", static_cast<double>(cost));  // exactly enough
    ASSERT_TRUE(g.tapName("btn_upgrade"));
    const game::RankUpPopup* popup = g.detail()->rankUpPopup();
    ASSERT_TRUE(popup && popup->isOpen());
    // The reward differs from run to run within these ranges, so the later checks use the amounts
    // read from the popup.
    const int c = popup->coins(), gem = popup->gems();
    EXPECT_GE(c, 60);
    EXPECT_LE(c, 100);
    EXPECT_GE(gem, 8);
    EXPECT_LE(gem, 15);
    // Gems are not spent on upgrades, so they pile up over all ten rounds, while the coins are set
    // afresh in each.
    gems += gem;

    // Paid to 0, then the reward on top, saved at once; the bar shows it already.
    EXPECT_EQ(g.num("c_s_2"), c);
    EXPECT_EQ(g.num("g_s_3"), gems);
    const auto saved = g.savedOptions();
    EXPECT_EQ(saved["c_s_2"], c);
    EXPECT_EQ(saved["g_s_3"], gems);
    EXPECT_EQ(saved["s_1_l"], level + 1);
    EXPECT_EQ(saved["s_1_h"], health[level]);
    EXPECT_EQ(g.textOf("txt_coins"), std::to_string(c));
    EXPECT_EQ(g.textOf("txt_rankUpCoins"), " +" + std::to_string(c));
    EXPECT_EQ(g.textOf("txt_health"), "Health: " + std::to_string(health[level]));
    // The bar grows a step on the spot (the table applies on the next visit).
    EXPECT_NEAR(g.detail()->levelBar()->yScale, barScale[0] + 0.3 * level, 1e-9);
    g.closeRankUp();
    EXPECT_FALSE(g.detail()->rankUpPopup()->isOpen());
  }
  EXPECT_EQ(upgradeLabel(g), "Max level");
  EXPECT_FALSE(g.button("btn_upgrade")->isEnabled());
  EXPECT_EQ(g.textOf("txt_upgradeCaption"), "");
  EXPECT_EQ(g.detail()->upgradeControls()->icon(), nullptr);
  EXPECT_EQ(g.plays("sounds/sfx/upgradeObjects.mp3").size(), 10u);
  EXPECT_EQ(g.plays("sounds/sfx/coinsCollected.mp3").size(), 10u);

  // The next visit shows the fully upgraded state at once, the bar full.
  g.go("scene.home");
  // Leaving and coming back builds the screen from the store, which is the only way to see the
  // table's value of 3 instead of the stepped 0.01 + 0.3 * 10 = 3.01.
  g.openSoldier(1);
  EXPECT_EQ(upgradeLabel(g), "Max level");
  EXPECT_FALSE(g.button("btn_upgrade")->isEnabled());
  EXPECT_FALSE(g.byName("upgradeIcon"));
  EXPECT_DOUBLE_EQ(g.detail()->levelBar()->yScale, 3);
  EXPECT_EQ(g.textOf("txt_health"), "Health: 744");
}

TEST(SoldierDetail, LevelBarFollowsTheStoredLevelWhenBuilt) {
  RosterGame g;
  const double scale[] = {0.01, 0.3, 0.6, 0.9, 1.2, 1.5, 1.7, 2, 2.3, 2.6, 3};
  // The two ends and level 7, where the table's 1.7 differs from the 1.81 that equal steps would
  // give.
  for (int level : {1, 7, 11}) {
    g.set("s_10_l", static_cast<double>(level));
    g.openSoldier(10);
    EXPECT_DOUBLE_EQ(g.detail()->levelBar()->yScale, scale[level - 1]) << level;
    g.go("scene.home");
  }
}

TEST(SoldierDetail, RankUpPopupCountsUpAndBlocksUntilClosed) {
  RosterGame g;
  g.openSoldier(1);
  // Stored after the screen was built, so the upgrade has to read the balance at the tap and not
  // when the screen opens.
  g.set("c_s_2", 250.0);
  ASSERT_TRUE(g.tapName("btn_upgrade"));
  const game::RankUpPopup* popup = g.detail()->rankUpPopup();
  ASSERT_TRUE(popup);
  const int c = popup->coins(), gems = popup->gems();
  // The texts expected at k percent of the count. Adding 50 before the integer division rounds
  // halves up: 75 coins at 50 percent give (3750 + 50) / 100 = 38.
  auto shown = [&](int k) {
    return std::make_pair(" +" + std::to_string((c * k + 50) / 100), " +" + std::to_string((gems * k + 50) / 100));
  };

  EXPECT_EQ(g.textOf("txt_rankUp"), "Rank up");
  EXPECT_EQ(std::make_pair(g.textOf("txt_rankUpCoins"), g.textOf("txt_rankUpGems")), shown(100));
  // One flying object for each coin and each gem of the reward, all present as soon as the popup
  // opens.
  EXPECT_EQ(g.countNamed("flying_coins"), c);
  EXPECT_EQ(g.countNamed("flying_gems"), gems);
  const double opened = g.now();

  // The full amount shows on opening, then the count starts over from 1. It gains one percent
  // every 20 ms: 1 at 20 ms, 50 at 1000 ms and 100 at 2000 ms.
  g.advance(20);
  EXPECT_EQ(std::make_pair(g.textOf("txt_rankUpCoins"), g.textOf("txt_rankUpGems")), shown(1));
  g.advance(980);
  EXPECT_EQ(std::make_pair(g.textOf("txt_rankUpCoins"), g.textOf("txt_rankUpGems")), shown(50));

  // Nothing beneath reacts: neither Back nor a second upgrade.
  g.set("c_s_2", 100000.0);
  // tapName reports that the touch was sent, not that the button acted. The proof is below: the
  // scene is unchanged and the level still 2, though 100000 coins would have paid for another
  // upgrade.
  EXPECT_TRUE(g.tapName("btn_back"));
  EXPECT_TRUE(g.tapName("btn_upgrade"));
  g.advance(600);
  EXPECT_EQ(g.scene(), kDetail);
  EXPECT_EQ(g.num("s_1_l"), 2);
  EXPECT_EQ(g.countNamed("flying_coins"), 0);  // every flight is over by 1600 ms

  // Taps may take time of their own, so the wait is worked out from the opening moment instead of
  // adding up the advances.
  g.advance(2005 - (g.now() - opened));
  EXPECT_EQ(std::make_pair(g.textOf("txt_rankUpCoins"), g.textOf("txt_rankUpGems")), shown(100));

  // The close button is dead until the turn ends at 2200 ms...
  g.advance(2150 - (g.now() - opened));
  auto close = g.byName("btn_rankUpClose");
  ASSERT_TRUE(close);
  g.pressDown(close);
  g.release(close);
  EXPECT_TRUE(popup->isOpen());
  EXPECT_FALSE(popup->canClose());
  // ...then acts on the press itself, before the finger lifts.
  g.advance(2250 - (g.now() - opened));
  EXPECT_TRUE(popup->canClose());
  g.pressDown(close);
  EXPECT_FALSE(popup->isOpen());
  EXPECT_FALSE(g.byName("txt_rankUp"));
  EXPECT_FALSE(g.byName("rankUpBackdrop"));
  EXPECT_EQ(g.plays("sounds/sfx/closeButtonClick.mp3").size(), 1u);
  // The finger still has to lift, so that the tap on Back starts as a touch of its own.
  g.release(close);

  EXPECT_TRUE(g.tapName("btn_back"));
  EXPECT_TRUE(g.waitFor("scene.home"));
}

TEST(SoldierDetail, TooFewCoinsForAnUpgradeChangesNothing) {
  RosterGame g;
  g.openSoldier(1);
  g.set("c_s_2", 249.0);
  // Taken after set, which saves too. Comparing the whole file then catches a change to any key,
  // not just the ones checked below.
  const std::string before = g.savedOptions().dump();
  ASSERT_TRUE(g.tapName("btn_upgrade"));
  EXPECT_TRUE(g.shows("Not enough coins!"));
  EXPECT_EQ(g.plays("sounds/sfx/noValutaWarning.mp3").size(), 1u);
  EXPECT_EQ(g.savedOptions().dump(), before);
  EXPECT_EQ(g.num("s_1_l"), 1);
  EXPECT_EQ(g.num("s_1_h"), 80);
  EXPECT_EQ(upgradeLabel(g), "250");
  EXPECT_TRUE(g.button("btn_upgrade")->isEnabled());
  EXPECT_FALSE(g.detail()->rankUpPopup());
}

// A balance of eight digits shrinks between its icon and its plate's end; one
// that gets shorter takes the full size again.
TEST(SoldierDetail, ALongBalanceShrinksIntoItsPlateAndAShorterOneGrowsBack) {
  RosterGame g;
  g.set("c_s_2", 10000000.0);
  g.openSoldier(1);
  auto coins = g.as<engine::TextObject>("txt_coins");
  ASSERT_TRUE(coins);
  // Reads the bounds anew at each call, so it can be used before and after the text changes. One
  // unit of space has to remain between the icon and the number.
  auto clear = [&] {
    const auto text = coins->contentBounds(), icon = g.byName("valutaIcon_coins")->contentBounds(),
               plate = g.byName("valutaBG_coins")->contentBounds();
    EXPECT_GE(text.xMin, icon.xMax + 1);
    EXPECT_LE(text.xMax, plate.xMax);
  };
  EXPECT_EQ(coins->text(), "10000000");
  EXPECT_LT(coins->fontSize, 25);
  clear();
  ASSERT_TRUE(g.tapName("btn_upgrade"));  // 250 paid, the rank-up reward on top: seven digits
  // 10000000 - 250 leaves 9999750, and a reward of 60 to 100 coins brings it to 9999850 at most,
  // so the length does not depend on the draw.
  EXPECT_EQ(coins->text().size(), 7u);
  EXPECT_EQ(coins->fontSize, 25);
  clear();
}

// The disk is full while the player upgrades; Battle then reloads the store
// (the level runtime's start). What the screen showed must survive and reach
// the file once saves work again.
TEST(SoldierDetail, AnUpgradeOnAFullDiskSurvivesTheBattleReload) {
  RosterGame g;
  g.set("c_s_2", 250.0);
  g.openSoldier(1);
  bool diskFull = true;
  // Put in after the 250 coins were saved, so the file holds the state before the upgrade. The
  // lambda refers to diskFull itself, so clearing the flag later makes writes work again without a
  // new writer.
  g.store().setWriter([&](const std::string& path, const nlohmann::json& value) {
    if (diskFull) return engine::WriteResult{false, "No space left on device"};
    return engine::writeJsonFileAtomic(path, value);
  });
  ASSERT_TRUE(g.tapName("btn_upgrade"));
  const int reward = g.detail()->rankUpPopup()->coins();
  // Read after the upgrade, so it includes the gem reward that has to survive the reload.
  const double gems = g.num("g_s_3");
  EXPECT_EQ(g.textOf("txt_coins"), std::to_string(reward));
  EXPECT_EQ(g.savedOptions()["s_1_l"], 1);  // not on disk
  g.closeRankUp();

  g.engine().scenes().setVariable("varSoldierID", 1.0);
  g.engine().scenes().gotoScene("scene.playGUI");
  ASSERT_TRUE(g.waitFor("scene.playGUI"));
  // The file still holds level 1 here, so a reload that simply took its contents would bring back
  // the old level and balance.
  EXPECT_EQ(g.num("s_1_l"), 2);
  EXPECT_EQ(g.num("c_s_2"), reward);
  EXPECT_EQ(g.num("g_s_3"), gems);

  diskFull = false;
  // Nothing has changed since the failed save, yet this one must write: the store may not take the
  // earlier attempt as done.
  ASSERT_TRUE(g.store().save());
  const auto saved = g.savedOptions();
  EXPECT_EQ(saved["s_1_l"], 2);
  EXPECT_EQ(saved["s_1_h"], 100);
  EXPECT_EQ(saved["c_s_2"], reward);
  EXPECT_EQ(saved["g_s_3"], gems);
}

// The unlock offer of each locked soldier, by rank score.
TEST(SoldierDetail, UnlockOffersFollowPricesAndRankGates) {
  // Gated soldiers come in pairs, one point below the gate and exactly on it, as with 8999 and
  // 9000 for soldier 4. Soldier 6 is tried only above any gate it may have.
  struct Case {
    int soldier;
    double rank;
    std::string gate;       // "" when the offer shows
    std::string coinPrice;  // "" when there is no coin button
    std::string gemPrice;
  } cases[] = {
      {2, 0, "", "3000", ""},
      {3, 0, "", "5000", ""},
      {4, 8999, "Unlock at rank 9 000", "", ""},
      {4, 9000, "", "10000", "400"},
      {5, 18999, "Unlock at rank 19 000", "", ""},
      {5, 19000, "", "9000", ""},
      {6, 31000, "", "11000", ""},
      {7, 41999, "Unlock at rank 42 000", "", ""},
      {7, 42000, "", "15000", "800"},
      {8, 53999, "Unlock at rank 54 000", "", ""},
      {8, 54000, "", "20000", ""},
      {9, 65999, "Unlock at rank 66 000", "", ""},
      {9, 66000, "", "", "2000"},
  };
  // One game serves all cases. Nothing is bought, so every soldier stays locked and only the rank
  // score changes between visits.
  RosterGame g;
  const double cx = g.game().position().CX;
  for (const auto& c : cases) {
    SCOPED_TRACE("soldier " + std::to_string(c.soldier) + " at rank " + std::to_string(c.rank));
    g.set("s_r_1", c.rank);
    g.openSoldier(c.soldier);
    auto coin = g.button("unlockButton");
    auto gem = g.button("unlockButtonGem");
    if (!c.gate.empty()) {
      auto gate = g.visibleText(c.gate);
      ASSERT_TRUE(gate);
      EXPECT_EQ(gate->fontSize, 40);
      // Colour parts are stored from 0 to 1; half a step of 255 is allowed for rounding.
      EXPECT_NEAR(gate->fill.r * 255, 221, 0.5);
      EXPECT_NEAR(gate->fill.g * 255, 87, 0.5);
      EXPECT_NEAR(gate->fill.b * 255, 12, 0.5);
      // Below the gate a button may be missing or merely hidden. Both pass, but a hidden one must
      // also be disabled.
      for (auto& b : {coin, gem}) {
        if (b) {
          EXPECT_FALSE(b->isEffectivelyVisible());
          EXPECT_FALSE(b->isEnabled());
        }
      }
    } else {
      EXPECT_FALSE(g.byName("txt_rankGate"));
      EXPECT_EQ(coin != nullptr, !c.coinPrice.empty());
      EXPECT_EQ(gem != nullptr, !c.gemPrice.empty());
      // Coins on the left and gems on the right when there are both, else the centre.
      const bool both = coin && gem;
      if (coin) {
        EXPECT_EQ(g.textOf("unlockButton_price"), c.coinPrice);
        // Soldier 4 has both prices, so its buttons sit 75 units either side of the centre;
        // soldier 2 has only coins and soldier 9 only gems, and theirs sit in the middle.
        EXPECT_DOUBLE_EQ(coin->x, both ? cx - 75 : cx);
      }
      if (gem) {
        EXPECT_EQ(g.textOf("unlockButtonGem_price"), c.gemPrice);
        EXPECT_DOUBLE_EQ(gem->x, both ? cx + 75 : cx);
      }
      for (auto& b : {coin, gem}) {
        if (b) {
          EXPECT_TRUE(b->isEnabled() && b->isEffectivelyVisible());
        }
      }
    }
    // Locked: the first upgrade offered, dimmed and dead.
    auto up = g.button("btn_upgrade");
    EXPECT_EQ(up->getLabel(), "250");
    EXPECT_EQ(g.textOf("txt_upgradeCaption"), "Upgrade to level 1");
    EXPECT_DOUBLE_EQ(up->alpha, 0.2);
    EXPECT_DOUBLE_EQ(g.byName("upgradeIcon")->alpha, 0.2);
    EXPECT_FALSE(up->isEnabled());
    g.go("scene.home");
  }
  // Soldiers 1 and 10 are open from the start, with no unlock stored by this test.
  for (int open : {1, 10}) {
    g.openSoldier(open);
    EXPECT_FALSE(g.byName("unlockButton"));
    EXPECT_FALSE(g.byName("unlockButtonGem"));
    EXPECT_TRUE(g.button("btn_upgrade")->isEnabled());
    EXPECT_DOUBLE_EQ(g.button("btn_upgrade")->alpha, 1);
    g.go("scene.home");
  }
}

TEST(SoldierDetail, UnlockWithGemsThenUpgradeAtOnce) {
  RosterGame g;
  g.set("s_r_1", 9000.0);
  g.set("g_s_3", 400.0);
  g.set("c_s_2", 12345.0);
  g.openSoldier(4);
  // Held from before the unlock, so the pop at the end is checked on the very object that was on
  // screen at the time.
  auto portrait = g.detail()->portrait();
  ASSERT_TRUE(g.tapName("unlockButtonGem"));
  const double unlocked = g.now();

  // Gems exactly spent, coins untouched, both offers gone, saved.
  EXPECT_EQ(g.num("g_s_3"), 0);
  EXPECT_EQ(g.num("c_s_2"), 12345);
  EXPECT_EQ(g.savedOptions()["s_l_4"], true);
  EXPECT_EQ(g.savedOptions()["g_s_3"], 0);
  EXPECT_EQ(g.textOf("txt_gems"), "0");
  EXPECT_FALSE(g.byName("unlockButton"));
  EXPECT_FALSE(g.byName("unlockButtonGem"));
  EXPECT_FALSE(g.byName("unlockButton_price"));
  auto up = g.button("btn_upgrade");
  // The same screen takes up the new state at once, without a second visit.
  EXPECT_TRUE(up->isEnabled());
  EXPECT_DOUBLE_EQ(up->alpha, 1);

  // The effect: black-out and burst at 10 ms, over at 2500 ms, then the pop.
  EXPECT_FALSE(g.byName("bgEffect"));
  g.advance(20);
  ASSERT_TRUE(g.byName("bgEffect"));
  EXPECT_TRUE(g.byName("unlockEffect"));
  EXPECT_EQ(g.plays("sounds/sfx/unlock.mp3").size(), 1u);
  EXPECT_EQ(g.plays("sounds/sfx/unlockSoldier.mp3").size(), 1u);

  // The circle takes no touches: the upgrade works under it.
  g.set("c_s_2", 250.0);
  // This opens the rank-up popup, which stays open to the end of the test; the unlock effect must
  // still finish on time behind it.
  ASSERT_TRUE(g.tapName("btn_upgrade"));
  EXPECT_EQ(g.num("s_4_l"), 2);
  EXPECT_EQ(g.num("s_4_h"), 106);  // 85 * 1.25 = 106.25

  g.advance(2500 - (g.now() - unlocked) + 20);
  EXPECT_FALSE(g.byName("bgEffect"));
  EXPECT_FALSE(g.byName("unlockEffect"));
  // About 2710 ms after the unlock, some 200 ms into the pop, the portrait is near its largest.
  // The tolerance is there because the scale is still moving.
  g.advance(190);
  EXPECT_NEAR(portrait->xScale, 2.5, 0.05);
  g.advance(400);
  EXPECT_DOUBLE_EQ(portrait->xScale, 1);
  EXPECT_DOUBLE_EQ(portrait->yScale, 1);
}

TEST(SoldierDetail, TooFewCoinsOrGemsKeepsTheSoldierLocked) {
  struct Case {
    int soldier;
    const char* balanceKey;
    double balance;
    const char* button;
    const char* warning;
  } cases[] = {
      {2, "c_s_2", 2999, "unlockButton", "Not enough coins!"},
      {9, "g_s_3", 1999, "unlockButtonGem", "Not enough gems!"},
  };
  for (const auto& c : cases) {
    // A new game for each case, so a warning or balance from the first cannot make the second
    // pass.
    RosterGame g;
    g.set("s_r_1", 100000.0);
    g.set(c.balanceKey, c.balance);
    g.openSoldier(c.soldier);
    const std::string before = g.savedOptions().dump();
    ASSERT_TRUE(g.tapName(c.button));
    EXPECT_TRUE(g.shows(c.warning));
    EXPECT_EQ(g.savedOptions().dump(), before);
    EXPECT_EQ(g.store().getBool("s_l_" + std::to_string(c.soldier)), false);
    EXPECT_TRUE(g.byName(c.button));
    // The effect would begin 10 ms after an unlock, so 100 ms is long enough to see that none was
    // started.
    g.advance(100);
    EXPECT_FALSE(g.byName("bgEffect"));
  }
}

TEST(SoldierDetail, BackLeadsHomeAndTheAmbienceEnds) {
  RosterGame g;
  g.openSoldier(3);
  EXPECT_TRUE(g.shows("Amelia Quin"));
  EXPECT_TRUE(g.shows("Ability"));
  EXPECT_TRUE(g.shows("Self-healing for 25% of total health. (CD: 15 sec)"));
  g.advance(500);
  auto ambience = g.plays("sounds/sfx/soldiersCave.mp3");
  ASSERT_EQ(ambience.size(), 1u);
  EXPECT_EQ(ambience[0].channel, 6);
  EXPECT_EQ(ambience[0].loops, -1);

  ASSERT_TRUE(g.tapName("btn_back"));
  EXPECT_EQ(g.plays("sounds/sfx/buttonClick2.mp3").size(), 1u);
  ASSERT_TRUE(g.waitFor("scene.home"));
  g.advance(100);
  EXPECT_FALSE(g.engine().scenes().getScene(kDetail));  // removed: the next visit builds anew
  // The channel is given this second to fall silent, since the sound may outlast the screen that
  // started it.
  g.advance(1000);
  EXPECT_FALSE(g.engine().audio().isChannelPlaying(6));
}

TEST(SoldierDetail, BiosAndAbilitiesOfAllTen) {
  RosterGame g;
  // Locked soldiers are visited as well, so the bio, ability and name must show whether or not the
  // soldier is owned.
  for (const auto& s : game::soldierTable()) {
    SCOPED_TRACE(s.name);
    const std::string bio = s.bio;
    EXPECT_GE(bio.size(), 100u);
    EXPECT_LE(bio.size(), 180u);
    g.openSoldier(s.id);
    EXPECT_TRUE(g.shows(bio));
    EXPECT_TRUE(g.shows(s.ability));
    EXPECT_TRUE(g.shows(s.name));
    g.go("scene.home");
  }
}

}  // namespace
