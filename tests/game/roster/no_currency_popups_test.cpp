// The three not-enough popups: built once above every scene, then only shown
// and hidden; while shown nothing beneath them reacts.
#include "game/roster/no_currency_popups.hpp"

#include <gtest/gtest.h>

#include "tests/game/roster/roster_fixture.hpp"

namespace {

using rostertest::kDetail;
using rostertest::RosterGame;

TEST(NoCurrencyPopups, BuiltHiddenOnTheTopLayerTakingNoTouches) {
  RosterGame g;
  g.openSoldier(1);
  auto dimmer = g.byName("noCoins_dimmer");
  ASSERT_TRUE(dimmer);
  EXPECT_EQ(dimmer->parent(), g.engine().display().topLayer().get());
  EXPECT_TRUE(g.byName("noGems_dimmer"));
  EXPECT_FALSE(g.shows("Not enough coins!"));
  // The screen beneath works from the first moment.
  ASSERT_TRUE(g.tapName("btn_back"));
  EXPECT_TRUE(g.waitFor("scene.home"));
}

TEST(NoCurrencyPopups, ShownPopupBlocksBackUntilClosedOnPress) {
  RosterGame g;
  g.openSoldier(1);
  ASSERT_TRUE(g.tapName("btn_upgrade"));  // no coins at first start
  ASSERT_TRUE(g.shows("Not enough coins!"));

  ASSERT_TRUE(g.tapName("btn_back"));
  g.advance(800);
  EXPECT_EQ(g.scene(), kDetail);

  // The close button hides it as it is pressed down; no sound of its own.
  const auto soundsBefore = g.soundCalls().size();
  g.pressDown(g.byName("noCoins_close"));
  EXPECT_FALSE(g.shows("Not enough coins!"));
  EXPECT_EQ(g.soundCalls().size(), soundsBefore);
  g.release(g.byName("noCoins_close"));

  ASSERT_TRUE(g.tapName("btn_back"));
  EXPECT_TRUE(g.waitFor("scene.home"));
}

TEST(NoCurrencyPopups, TheSameObjectsServeEveryVisit) {
  RosterGame g;
  g.openSoldier(1);
  auto first = g.byName("noCoins_dimmer");
  g.go("scene.home");
  g.openSoldier(2);
  ASSERT_TRUE(g.tapName("unlockButton"));
  EXPECT_TRUE(g.shows("Not enough coins!"));
  EXPECT_EQ(g.byName("noCoins_dimmer"), first);
  EXPECT_EQ(g.countNamed("noCoins_dimmer"), 1);
  EXPECT_EQ(g.countNamed("noGems_dimmer"), 1);
}

TEST(NoCurrencyPopups, ShowTwiceHideOnceAndEachMessage) {
  RosterGame g;
  game::NoCurrencyPopups popups(g.game());
  struct Case {
    game::NoCurrencyPopup& popup;
    const char* message;
  } cases[] = {{popups.coins(), "Not enough coins!"},
               {popups.gems(), "Not enough gems!"},
               {popups.alienTokens(), "Not enough alien tokens!"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.message);
    c.popup.hide();  // hiding a popup never shown changes nothing
    EXPECT_FALSE(c.popup.isShown());
    const auto warnings = g.plays("sounds/sfx/noValutaWarning.mp3").size();
    c.popup.show();
    c.popup.show();
    EXPECT_EQ(g.plays("sounds/sfx/noValutaWarning.mp3").size(), warnings + 2);
    EXPECT_TRUE(g.shows(c.message));
    c.popup.hide();
    EXPECT_FALSE(g.shows(c.message));
    c.popup.hide();
    EXPECT_FALSE(c.popup.isShown());
  }
}

}  // namespace
