// The soldier carousel: locks, insignia and upgrade icons as the save has
// them; choosing a soldier by a touch that ends on him; a sideways drag that
// belongs to the strip; and the way to a soldier's detail screen.
#include <gtest/gtest.h>

#include "engine/widgets/widgets.hpp"
#include "tests/game/screens/hub.hpp"

namespace {

using engine::Event;
using hubtest::Hub;
using testsupport::GameHarness;

// Object names and save keys end in a plain whole number, as in soldierSprite_3 or h_s_c_3; the
// int parameter keeps decimals out of them.
std::string num(int n) { return std::to_string(n); }

// Scrolls the strip so soldier n stands on screen, then touches him down and up.
void touchSoldier(GameHarness& h, int n, double dx = 0) {
  auto strip = h.as<engine::ScrollView>("soldierCarousel");
  // Soldiers are taken as 200 apart. Soldier 3 gives 600 - 480 = 120, so the strip moves to -120,
  // and soldier 10 gives -1520. For soldiers 1 and 2 the difference is negative, and the max holds
  // the strip at its start instead of pushing it to the right.
  strip->scrollToPosition(-std::max(0.0, 200.0 * n - 480), std::nullopt, 0);
  auto s = h.byName("soldierSprite_" + num(n));
  double x, y;
  // Measured after the scroll, so that the touch lands where the soldier stands now.
  GameHarness::centre(*s, x, y);
  h.touch(Event::Phase::Began, x, y);
  // A drag comes in two steps, so dx = -120 moves to -60 and then to -120 before the finger lifts.
  // With dx 0 no Moved event is sent at all, which makes it a plain tap.
  if (dx != 0) {
    h.touch(Event::Phase::Moved, x + dx / 2, y);
    h.touch(Event::Phase::Moved, x + dx, y);
  }
  h.touch(Event::Phase::Ended, x + dx, y);
}

TEST(SoldierCarousel, FirstStartLocksTheMiddleEightAndMarksSoldierOne) {
  Hub hub;
  hub.home(Hub::veteran);
  auto& h = *hub;
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    const bool locked = n >= 2 && n <= 9;
    auto padlock = h.byName("soldierPadlock_" + num(n));
    // A padlock may be missing or merely hidden on an open soldier; both count as unlocked. The
    // unlock control below is stricter and must not exist for him.
    EXPECT_EQ(padlock != nullptr && padlock->isEffectivelyVisible(), locked);
    EXPECT_EQ(h.byName("soldierUnlock_" + num(n)) != nullptr, locked);
    EXPECT_DOUBLE_EQ(h.byName("soldierSprite_" + num(n))->alpha, locked ? 0.3 : 1);
    EXPECT_DOUBLE_EQ(h.byName("soldierName_" + num(n))->alpha, locked ? 0.3 : 1);
    EXPECT_EQ(h.byName("soldierRank_" + num(n)), nullptr);
    auto icon = h.byName("soldierUpgrade_" + num(n));
    EXPECT_TRUE(!icon || icon->alpha == 0);
  }
  EXPECT_EQ(h.textOf("soldierName_4"), "Brannoc Jr.");
  auto marker = h.allNamed("soldierSelected");
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_DOUBLE_EQ(marker[0]->x, h.byName("soldierSprite_1")->x);
  // The chosen soldier is animated while his neighbour stands still, so the animation marks the
  // choice as well as the marker does.
  EXPECT_TRUE(h.as<engine::SpriteObject>("soldierSprite_1")->isPlaying());
  EXPECT_FALSE(h.as<engine::SpriteObject>("soldierSprite_2")->isPlaying());
  // Soldier 1 plays his four idle frames from the front sheet.
  EXPECT_EQ(h.as<engine::SpriteObject>("soldierSprite_1")->sequence(), "soldier_1_front");
  EXPECT_EQ(h.as<engine::SpriteObject>("soldierSprite_1")->numFrames(), 4);
}

// The cases follow the price of 250 times the level: level 3 needs 750, so 749 hides the icon, and
// level 10 needs 2500. The insignia is numbered one below the level, so level 1 has none and level
// 11 shows rank_10. The last four rows hold 1e9 coins, so there a hidden icon cannot be put down
// to the price.
TEST(SoldierCarousel, TheUpgradeIconShowsWhenTheNextUpgradeIsAffordable) {
  struct Case {
    double level, coins;
    bool icon;
    const char* insignia;  // "" for none
  };
  const Case cases[] = {
      {1, 250, true, ""},
      {1, 249, false, ""},
      {3, 750, true, "scene/game/img/soldierRank/rank_2.png"},
      {3, 749, false, "scene/game/img/soldierRank/rank_2.png"},
      {10, 2500, true, "scene/game/img/soldierRank/rank_9.png"},
      {11, 1e9, false, "scene/game/img/soldierRank/rank_10.png"},
      // Values no game writes: no picture is named from them.
      {12, 1e9, false, ""},
      {2.5, 1e9, false, ""},
      {-3, 1e9, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.coins));
    Hub hub;
    // The level and coins are written before the home screen is built, and each case gets its own
    // Hub, so no case sees the save of another.
    hub.home([&](game::SaveStore& s) {
      Hub::veteran(s);
      s.update("s_10_l", c.level);
      s.update("c_s_2", c.coins);
    });
    auto& h = *hub;
    auto icon = h.as<engine::Button>("soldierUpgrade_10");
    ASSERT_NE(icon, nullptr);
    // For soldier 10 the button must exist in every case; it is hidden through its alpha, together
    // with the backing behind it.
    EXPECT_EQ(icon->alpha, c.icon ? 1 : 0);
    EXPECT_DOUBLE_EQ(h.byName("soldierUpgradeBacking_10")->alpha, c.icon ? 0.6 : 0);
    auto rank = h.as<engine::ImageObject>("soldierRank_10");
    // A missing picture is read as an empty path, so the rows with "" pass when no insignia object
    // exists.
    EXPECT_EQ(rank ? rank->path : "", c.insignia);
    if (c.icon) {
      h.advance(250);
      EXPECT_NE(icon->xScale, 1.0);  // pulsing
    }
  }
}

TEST(SoldierCarousel, ChoosingSoldiersSavesTheChoiceAndLeavesBubbles) {
  Hub hub;
  hub.home([](game::SaveStore& s) {
    Hub::veteran(s);
    s.update("s_l_3", true);
    s.update("s_l_5", true);
  });
  auto& h = *hub;
  // Drops the sounds made while the home screen was built, so the voice counts below belong to the
  // two touches.
  h.engine().audio().clearCalls();
  touchSoldier(h, 3);
  touchSoldier(h, 5);

  const auto saved = h.savedOptions();
  // Exactly one of the ten flags may be 1: choosing soldier 5 has to clear the flag that soldier 3
  // set just before.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(saved.at("h_s_c_" + num(n)), n == 5 ? 1 : 0) << n;
  EXPECT_EQ(h.variable("varSoldierID"), engine::Value{5.0});
  auto marker = h.allNamed("soldierSelected");
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_DOUBLE_EQ(marker[0]->x, h.byName("soldierSprite_5")->x);
  // The second choice does not remove the first one's bubble, and the phrases are expected in the
  // order of choosing, soldier 3's first.
  EXPECT_EQ(h.allNamed("soldierBubble").size(), 2u);
  std::vector<std::string> phrases;
  for (auto& p : h.allNamed("soldierPhrase")) phrases.push_back(static_cast<engine::TextObject&>(*p).text());
  EXPECT_EQ(phrases, (std::vector<std::string>{"Okey dokey", "Copy that"}));
  EXPECT_TRUE(h.as<engine::SpriteObject>("soldierSprite_5")->isPlaying());
  // Each voice line on a free sound-effect channel.
  for (const char* voice : {"sounds/voices/ameliaOkeyDokey.mp3", "sounds/voices/blueCopyThat.mp3"}) {
    auto p = h.plays(voice);
    ASSERT_EQ(p.size(), 1u) << voice;
    EXPECT_GE(p[0].channel, 4);
  }

  // The same soldier again: one more bubble.
  touchSoldier(h, 5);

  EXPECT_EQ(h.allNamed("soldierBubble").size(), 3u);

  // The next visit shows only the marker, on soldier 5.
  hub.reenterHome();
  EXPECT_TRUE(h.allNamed("soldierBubble").empty());
  // Looked up again after the rebuild, since the earlier list refers to the marker of the previous
  // visit.
  marker = h.allNamed("soldierSelected");
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_DOUBLE_EQ(marker[0]->x, h.byName("soldierSprite_5")->x);
  EXPECT_EQ(h.variable("varSoldierID"), engine::Value{5.0});
}

TEST(SoldierCarousel, TheStripOpensOnTheChosenSoldierAndKeepsHisBubbleOnScreen) {
  struct Case {
    int chosen;
    bool scrolled;  // the strip's start already shows him: it stays there
  } cases[] = {{1, false}, {3, false}, {4, true}, {10, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    Hub hub;
    hub.home([&](game::SaveStore& s) {
      Hub::veteran(s);
      s.update("s_l_" + num(c.chosen), true);
      // Exactly one flag is set, as a real choice would leave it, and the soldier is unlocked
      // above so that he can be touched later on.
      for (int n = 1; n <= 10; ++n) s.update("h_s_c_" + num(n), n == c.chosen ? 1 : 0);
    });
    auto& h = *hub;
    const auto& pos = h.game().position();
    auto strip = h.as<engine::ScrollView>("soldierCarousel");
    // The first coordinate is the horizontal one: 0 at the strip's start and negative once it has
    // moved left.
    EXPECT_EQ(strip->getContentPosition().first < 0, c.scrolled);
    const engine::Bounds marker = h.byName("soldierSelected")->contentBounds();
    EXPECT_GE(marker.xMin, pos.L);
    EXPECT_LE(marker.xMax, pos.R);

    // Chosen again, his bubble lies whole on screen: the last one's at the strip's end too.
    touchSoldier(h, c.chosen);
    auto bubbles = h.allNamed("soldierBubble");
    ASSERT_EQ(bubbles.size(), 1u);
    // touchSoldier has scrolled the strip by its own rule since the marker was checked, so the
    // bubble is measured at that position: -1520 for soldier 10, and not wherever the strip
    // opened.
    const engine::Bounds bubble = bubbles[0]->contentBounds();
    EXPECT_GE(bubble.xMin, pos.L);
    EXPECT_LE(bubble.xMax, pos.R);
  }
}

TEST(SoldierCarousel, ASidewaysDragScrollsAndALockedSoldierCannotBeChosen) {
  Hub hub;
  hub.home([](game::SaveStore& s) {
    Hub::veteran(s);
    s.update("s_l_2", true);
  });
  auto& h = *hub;
  auto strip = h.as<engine::ScrollView>("soldierCarousel");
  touchSoldier(h, 2, -120);
  // touchSoldier puts the strip at 0 for soldier 2, so a position below 0 can only come from the
  // drag. The choice must then stay with soldier 1, without a bubble.
  EXPECT_LT(strip->getContentPosition().first, 0);
  EXPECT_EQ(h.savedOptions().at("h_s_c_1"), 1);
  EXPECT_TRUE(h.allNamed("soldierBubble").empty());

  // A small wobble is still a choice.
  touchSoldier(h, 2, 4);
  EXPECT_EQ(h.savedOptions().at("h_s_c_2"), 1);

  // A touch on a locked soldier goes to the strip.
  touchSoldier(h, 4);
  EXPECT_EQ(h.savedOptions().at("h_s_c_2"), 1);
  EXPECT_EQ(h.savedOptions().at("h_s_c_4"), 0);
  // The one bubble is from the wobble above; neither the drag nor the locked soldier added
  // another.
  EXPECT_EQ(h.allNamed("soldierBubble").size(), 1u);
}

TEST(SoldierCarousel, UnlockAndTheUpgradeIconOpenTheSoldiersDetailScreen) {
  struct Case {
    const char* control;
    int soldier;
    const char* name;
  };
  // One way in for each state: the unlock control of a locked soldier, and the upgrade icon of an
  // open one.
  const Case cases[] = {{"soldierUnlock_4", 4, "Brannoc Jr."}, {"soldierUpgrade_1", 1, "Luc Hunter"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    Hub hub;
    hub.stub("scene.soldiers.soldiersBig");
    hub.home([](game::SaveStore& s) {
      Hub::veteran(s);
      // Soldier 1's first upgrade costs 250, so 1000 coins are enough for his icon to show and be
      // tapped.
      s.update("c_s_2", 1000);
    });
    auto& h = *hub;
    auto strip = h.as<engine::ScrollView>("soldierCarousel");
    // The same offset as in touchSoldier, so the control is on screen before the tap: soldier 4
    // gives 800 - 480 = 320, soldier 1 stays at 0.
    strip->scrollToPosition(-std::max(0.0, 200.0 * c.soldier - 480), std::nullopt, 0);
    h.engine().audio().clearCalls();
    ASSERT_TRUE(h.tapName(c.control));
    // Both variables are checked before the wait for the next scene, so they have to be set by the
    // tap itself.
    EXPECT_EQ(h.variable("soldierID"), engine::Value{static_cast<double>(c.soldier)});
    EXPECT_EQ(h.variable("soldierName"), engine::Value{std::string(c.name)});
    auto clicks = h.plays("sounds/sfx/buttonClick2.mp3");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_GE(clicks[0].channel, 4);
    ASSERT_TRUE(h.waitFor("scene.soldiers.soldiersBig"));
    EXPECT_FALSE(h.engine().scenes().hasView("scene.home"));
  }
}

}  // namespace
