// The soldier roster: ten cards with rarity and lock, and the way to the
// detail screen of the soldier touched.
#include <gtest/gtest.h>

#include "tests/game/roster/roster_fixture.hpp"

namespace {

using rostertest::kDetail;
using rostertest::kRoster;
using rostertest::RosterGame;

// Ids in the soldier table run from 1, so rarity[s.id - 1] picks the word for each card, and the
// loop compares every card with its table row.
TEST(SoldierRoster, FirstStartCards) {
  RosterGame g;
  g.go(kRoster);
  EXPECT_TRUE(g.shows("Soldiers"));
  const char* rarity[] = {"(Normal)", "(Normal)", "(Normal)", "(Rare)", "(Rare)",
                          "(Rare)",   "(Rare)",   "(Epic)",   "(Epic)", "(Epic)"};
  auto first = g.byName("cardPortrait_1");
  // The loop measures each portrait against this one, so a missing first card has to stop the test
  // here, before it is dereferenced.
  ASSERT_TRUE(first);
  for (const auto& s : game::soldierTable()) {
    const std::string n = std::to_string(s.id);
    SCOPED_TRACE(s.name);
    EXPECT_EQ(g.textOf("cardName_" + n), s.name);
    EXPECT_EQ(g.textOf("cardRarity_" + n), rarity[s.id - 1]);
    // Open means soldiers 1 and 10 after a first start. The lock's presence and the three alphas
    // below all follow from this one flag.
    const bool open = s.id == 1 || s.id == 10;
    EXPECT_EQ(g.byName("cardLock_" + n) != nullptr, !open);
    auto portrait = g.byName("cardPortrait_" + n);
    EXPECT_DOUBLE_EQ(portrait->alpha, open ? 1 : 0.4);
    EXPECT_DOUBLE_EQ(g.byName("cardName_" + n)->alpha, open ? 1 : 0.4);
    EXPECT_DOUBLE_EQ(g.byName("cardBG_" + n)->alpha, open ? 0.7 : 0.1);
    EXPECT_EQ(portrait->filter.kind, engine::Filter::Kind::Contrast);
    // Three to a line, 220 apart, lines 360 apart: soldier 10 alone on the fourth.
    EXPECT_DOUBLE_EQ(portrait->x - first->x, 220.0 * ((s.id - 1) % 3));
    // Integer division gives the line: soldier 5 has (5 - 1) / 3 = 1 and (5 - 1) % 3 = 1, so he
    // stands 360 down and 220 across; soldier 10 stands 1080 down and 0 across.
    EXPECT_DOUBLE_EQ(portrait->y - first->y, 360.0 * ((s.id - 1) / 3));
  }
}

TEST(SoldierRoster, TouchBeginningOnALockedCardOpensItsDetail) {
  RosterGame g;
  g.go(kRoster);
  // Through the lock drawn over the portrait, and without lifting the finger.
  g.pressDown(g.byName("cardLock_3"));
  // Checked before the release, so the click and both variables must come from the touch going
  // down.
  EXPECT_EQ(g.plays("sounds/sfx/buttonClick2.mp3").size(), 1u);
  EXPECT_EQ(engine::asNumber(g.variable("soldierID")), 3);
  EXPECT_EQ(engine::asString(g.variable("soldierName")), "Amelia Quin");
  g.release(g.byName("cardLock_3"));
  ASSERT_TRUE(g.waitFor(kDetail));
  EXPECT_EQ(g.detail()->soldier(), 3);
  EXPECT_TRUE(g.shows("Amelia Quin"));
  EXPECT_TRUE(g.shows("5000"));
  g.advance(100);
  // The roster scene itself must be gone shortly after the detail screen arrives, not just hidden.
  EXPECT_FALSE(g.engine().scenes().getScene(kRoster));

  // Back from the detail screen goes home, not to the roster.
  ASSERT_TRUE(g.tapName("btn_back"));
  EXPECT_TRUE(g.waitFor("scene.home"));
}

TEST(SoldierRoster, TheScrollBarShowsOnArrivalAtTheTop) {
  RosterGame g;
  g.go(kRoster);
  auto list = dynamic_cast<game::SoldierRosterScreen*>(g.engine().scenes().getScene(kRoster))->scrollView();
  const auto& bar = list->scrollBarGroup();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isEffectivelyVisible());
  // Its length is the window's share of four card lines, from the window's top.
  ASSERT_TRUE(list->clip);
  const auto b = bar->contentBounds();
  EXPECT_NEAR(b.yMin, list->y + list->clip->yMin, 1);
  // Four lines of 360 make 1440, so by that share the bar stays under three quarters while the
  // window is lower than 1080.
  EXPECT_LT(b.height(), list->clip->height() * 0.75);
}

TEST(SoldierRoster, LowerCardsAfterScrolling) {
  RosterGame g;
  g.go(kRoster);
  auto list = dynamic_cast<game::SoldierRosterScreen*>(g.engine().scenes().getScene(kRoster))->scrollView();
  // No x is given, so only the height changes. The fourth line starts 1080 below the first; moved
  // up by 900 it lies 180 below the first line's old place.
  list->scrollToPosition(std::nullopt, -900, 0);
  g.frame();
  g.pressDown(g.byName("cardPortrait_10"));
  ASSERT_TRUE(g.waitFor(kDetail));
  EXPECT_EQ(g.detail()->soldier(), 10);
}

TEST(SoldierRoster, AnUnlockShowsOnTheNextVisitAndBackGoesHome) {
  RosterGame g;
  // Written before the roster opens, because the cards are expected to show the save as it is on
  // arrival. Soldier 4 stays locked for comparison.
  g.set("s_l_5", true);
  g.go(kRoster);
  EXPECT_FALSE(g.byName("cardLock_5"));
  EXPECT_DOUBLE_EQ(g.byName("cardPortrait_5")->alpha, 1);
  EXPECT_TRUE(g.byName("cardLock_4"));
  ASSERT_TRUE(g.tapName("btn_back"));
  EXPECT_TRUE(g.waitFor("scene.home"));
  g.advance(100);
  EXPECT_FALSE(g.engine().scenes().getScene(kRoster));
}

TEST(SoldierRoster, FromTheHomeScreenToASoldierAndBack) {
  RosterGame g;
  g.set("f_t_e_t_l", 1.0);  // past the tutorial
  g.go("scene.home");
  if (!g.byName("homeSoldiers")) GTEST_SKIP() << "the home screen has no soldiers button here";
  ASSERT_TRUE(g.tapName("homeSoldiers"));
  ASSERT_TRUE(g.waitFor(kRoster));
  g.pressDown(g.byName("cardPortrait_4"));
  ASSERT_TRUE(g.waitFor(kDetail));
  EXPECT_EQ(g.detail()->soldier(), 4);
  EXPECT_TRUE(g.shows("Brannoc Jr."));
  // Soldier 4 is locked at first start, so his detail screen names the rank that unlocks him.
  EXPECT_TRUE(g.shows("Unlock at rank 9 000"));
  ASSERT_TRUE(g.tapName("btn_back"));
  EXPECT_TRUE(g.waitFor("scene.home"));
}

}  // namespace
