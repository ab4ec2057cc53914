// The weapon roster and detail screens: fifteen fixed cards, ten upgrades of a
// gun with the rank-up reward (raised while avatar 3 is equipped), and the
// ways back.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/roster/gun_roster_screen.hpp"
#include "tests/game/roster/roster_fixture.hpp"

namespace {

using rostertest::kGunDetail;
using rostertest::kGuns;
using rostertest::RosterGame;

// Finds an object by name and casts it to an image. The result is null both when no object has the
// name and when it is not an image, so callers that read a field straight away count on the card
// or frame being there.
std::shared_ptr<engine::ImageObject> image(RosterGame& g, const std::string& name) {
  return std::dynamic_pointer_cast<engine::ImageObject>(g.byName(name));
}

TEST(WeaponRoster, FifteenFixedCardsWhateverTheLevels) {
  RosterGame g;
  // Stored levels begin at 1 and go up by one with each upgrade, so 11 is the level after all ten.
  g.set("g_4_l", 11.0);  // a fully upgraded gun looks like a new one
  g.go(kGuns);
  EXPECT_TRUE(g.shows("Weapons"));
  struct Row {
    const char* label;
    const char* rarity;
    const char* bg;
  };
  const char* normal = "scene/game/img/gui/bgNormal.png";
  const char* rare = "scene/game/img/gui/bgRare.png";
  const char* epic = "scene/game/img/gui/bgEpic.png";
  // Entry n - 1 belongs to gun n. The order is part of the check, since the same number also picks
  // the card's objects and the sprite frame.
  const Row rows[] = {
      {"Dreamhunter", "(Normal)", normal},    {"Protector", "(Rare)", rare},        {"The Judge", "(Epic)", epic},
      {"Twisted rifle", "(Rare)", rare},      {"Punisher", "(Normal)", normal},     {"Tremor rifle", "(Epic)", epic},
      {"Deathbringer", "(Rare)", rare},       {"Dash blaster", "(Rare)", rare},     {"Cataclysm scoped", "(Epic)", epic},
      {"Veteran scoped", "(Epic)", epic},     {"Spectral rifle", "(Normal)", normal}, {"Allegiance", "(Normal)", normal},
      {"Old Betsy", "(Normal)", normal},      {"Salvo", "(Rare)", rare},            {"Amigo", "(Epic)", epic},
  };
  // Positions are measured from the first portrait, so the test holds wherever the list itself
  // begins.
  auto first = g.byName("cardPortrait_1");
  ASSERT_TRUE(first);
  for (int n = 1; n <= 15; ++n) {
    const std::string id = std::to_string(n);
    const Row& r = rows[n - 1];
    SCOPED_TRACE(r.label);
    EXPECT_EQ(g.textOf("cardName_" + id), r.label);
    EXPECT_EQ(g.textOf("cardRarity_" + id), r.rarity);
    EXPECT_EQ(image(g, "cardBG_" + id)->path, r.bg);
    EXPECT_FALSE(g.byName("cardLock_" + id));
    auto picture = image(g, "cardPortrait_" + id);
    ASSERT_TRUE(picture && picture->sheet);
    EXPECT_EQ(picture->sheet->path, "scene/guns/img/gunsSmall_sprite.png");
    EXPECT_EQ(picture->frameIndex, n);
    EXPECT_DOUBLE_EQ(picture->alpha, 1);
    // Three cards to a row, 220 apart across and 340 down. Gun 5 has column 4 % 3 = 1 and row 4 /
    // 3 = 1, so it stands 220 right of the first and 340 below it. The row relies on integer
    // division being done before the product.
    EXPECT_DOUBLE_EQ(picture->x - first->x, 220.0 * ((n - 1) % 3));
    EXPECT_DOUBLE_EQ(picture->y - first->y, 340.0 * ((n - 1) / 3));
  }
}

TEST(WeaponRoster, ATouchBeginningOnAPictureOpensThatGunAtOnce) {
  RosterGame g;
  g.go(kGuns);
  auto list = dynamic_cast<game::GunRosterScreen*>(g.engine().scenes().getScene(kGuns))->scrollView();
  // Card 13 begins the fifth row, 4 * 340 = 1360 below the first, so the list has to be scrolled
  // before a finger can land on it.
  list->scrollToPosition(std::nullopt, -1400, 0);
  g.frame();
  // Drops the sounds of getting here, so the single click counted below can only come from the
  // press.
  g.engine().audio().clearCalls();
  // The finger goes down and moves as if to scroll: the gun opens all the same.
  auto picture = g.byName("cardPortrait_13");
  g.pressDown(picture);
  ASSERT_EQ(g.plays("sounds/sfx/buttonClick2.mp3").size(), 1u);
  EXPECT_EQ(g.plays("sounds/sfx/buttonClick2.mp3")[0].channel, 4);
  // Both variables are read before the scene change is waited for: the press itself must set them,
  // not the release.
  EXPECT_EQ(engine::asNumber(g.variable("gunID")), 13);
  EXPECT_EQ(engine::asString(g.variable("gunName")), "Old Betsy");
  double x, y;
  // The finger moves 120 up and is never lifted. Were the press treated as the start of a scroll,
  // the detail scene would not come and the wait would fail.
  g.centre(*picture, x, y);
  g.touch(engine::Event::Phase::Moved, x, y - 120);
  ASSERT_TRUE(g.waitFor(kGunDetail));
  EXPECT_FALSE(g.engine().scenes().getScene(kGuns));
  EXPECT_EQ(g.gunDetail()->gun(), 13);
  EXPECT_TRUE(g.shows("Old Betsy"));
  EXPECT_EQ(image(g, "gunFrame")->path, "scene/game/img/gui/bgNormal.png");
  auto big = std::dynamic_pointer_cast<engine::ImageObject>(g.gunDetail()->picture());
  ASSERT_TRUE(big && big->sheet);
  EXPECT_EQ(big->sheet->path, "scene/guns/img/gunsBig_sprite.png");
  EXPECT_EQ(big->frameIndex, 13);
  EXPECT_EQ(g.textOf("txt_damage"), "Damage (each bullet): 12");
}

TEST(WeaponRoster, AtFullScrollTheLastRowAndTheBarLieWholeOnScreen) {
  RosterGame g;
  g.go(kGuns);
  // Fifteen cards, three to a row, make 13 to 15 the fifth and last row.
  g.expectEndsOnScreen("gunList", {"cardBG_13", "cardBG_14", "cardBG_15"});
}

TEST(WeaponRoster, BackGoesHomeAndStopsTheClickChannel) {
  RosterGame g;
  g.go(kGuns);
  g.engine().audio().clearCalls();
  ASSERT_TRUE(g.tapName("btn_back"));
  ASSERT_TRUE(g.waitFor("scene.home"));
  g.advance(100);
  EXPECT_FALSE(g.engine().scenes().getScene(kGuns));
  EXPECT_EQ(g.plays("sounds/sfx/buttonClick2.mp3").at(0).channel, 4);
  // Looks at channels 1 to 32, so a stop on one other channel would fail the count. Only the
  // click's channel 4 may be stopped on the way home.
  const auto stops = g.stopsOf(1, 32);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].first, 4);
}

// Ten upgrades from the first start with coins to spare: the prices, the
// damage texts, the bar, the rewards and the stored maximum.
TEST(WeaponDetail, TenUpgradesEndOnTheStoredMaximum) {
  // Eleven damages for ten upgrades: entry level - 1 is shown before the press at that stored
  // level, entry level after it. Gun 1 goes from 30 to 34 at stored level 1, and the last entry is
  // the stored maximum.
  struct Case {
    int gun;
    std::vector<int> damage;
  } cases[] = {
      {1, {30, 34, 38, 43, 48, 54, 60, 67, 75, 84, 94}},
      {15, {16, 18, 20, 22, 25, 28, 31, 35, 39, 44, 49}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("gun " + std::to_string(c.gun));
    RosterGame g;
    // The ten prices are 125 times 1 to 10, together 125 * 55 = 6875. With 7 more the coins
    // suffice even if the rewards gave nothing.
    const double start = 55 * 125 + 7;
    g.set("c_s_2", start);
    g.openGun(c.gun);
    const std::string n = std::to_string(c.gun);
    EXPECT_DOUBLE_EQ(g.gunDetail()->levelBar()->scale(), 0.01);
    double rewards = 0, paid = 0;
    for (int level = 1; level <= 10; ++level) {
      SCOPED_TRACE("stored level " + std::to_string(level));
      // The price grows by 125 with the stored level: 125 at level 1, 500 at level 4. The caption
      // counts upgrades instead, so "Upgrade to level 1" is what takes the stored level from 1 to
      // 2.
      EXPECT_EQ(g.button("btn_upgrade")->getLabel(), std::to_string(125 * level));
      EXPECT_EQ(g.textOf("txt_upgradeCaption"), "Upgrade to level " + std::to_string(level));
      EXPECT_EQ(g.textOf("txt_damage"), "Damage (each bullet): " + std::to_string(c.damage[level - 1]));
      ASSERT_TRUE(g.tapName("btn_upgrade"));
      paid += 125 * level;
      const game::RankUpPopup* popup = g.gunDetail()->rankUpPopup();
      ASSERT_TRUE(popup && popup->isOpen());
      // The reward is read from the popup rather than expected as a fixed sum, so the balance
      // below holds for whatever it gives. A first reward of 80 would leave 6882 - 125 + 80 =
      // 6837.
      rewards += popup->coins();
      // Everything is in the store after the one press.
      const auto saved = g.savedOptions();
      EXPECT_EQ(saved["c_s_2"], start - paid + rewards);
      EXPECT_EQ(saved["g_" + n + "_l"], level + 1);
      EXPECT_EQ(saved["g_" + n + "_d"], c.damage[level]);
      EXPECT_EQ(g.textOf("txt_coins"), std::to_string(static_cast<long long>(start - paid + rewards)));
      // Each press adds 0.3 to the opening 0.01, giving 0.31 after the first. These sums are not
      // exact in binary, hence the tolerance.
      EXPECT_NEAR(g.gunDetail()->levelBar()->scale(), 0.01 + 0.3 * level, 1e-9);
      // The popup covers the buttons, so it must be closed before the next round can press
      // upgrade.
      g.closeRankUp();
    }
    EXPECT_EQ(g.button("btn_upgrade")->getLabel(), "Max level");
    EXPECT_FALSE(g.button("btn_upgrade")->isEnabled());
    EXPECT_EQ(g.textOf("txt_upgradeCaption"), "");
    EXPECT_EQ(g.num("g_" + n + "_d"), g.num("g_" + n + "_d_m"));

    // The next visit: "Max level" at once and a full bar.
    g.go(kGuns);
    g.openGun(c.gun);
    EXPECT_EQ(g.button("btn_upgrade")->getLabel(), "Max level");
    EXPECT_FALSE(g.button("btn_upgrade")->isEnabled());
    EXPECT_FALSE(g.byName("upgradeIcon"));
    // A newly opened screen shows exactly 3 for the full bar, while the presses above ended on
    // 0.01 + 10 * 0.3 = 3.01.
    EXPECT_DOUBLE_EQ(g.gunDetail()->levelBar()->scale(), 3);
  }
}

TEST(WeaponDetail, OneCoinShortShowsOnlyTheNotEnoughPopup) {
  RosterGame g;
  // The first upgrade costs 125. The refusal must leave coins, level and damage as they were and
  // the button ready for another try.
  g.set("c_s_2", 124.0);
  g.openGun(2);
  ASSERT_TRUE(g.tapName("btn_upgrade"));
  EXPECT_TRUE(g.shows("Not enough coins!"));
  EXPECT_FALSE(g.gunDetail()->rankUpPopup());
  EXPECT_EQ(g.num("c_s_2"), 124);
  EXPECT_EQ(g.num("g_2_l"), 1);
  EXPECT_EQ(g.num("g_2_d"), 32);
  EXPECT_TRUE(g.button("btn_upgrade")->isEnabled());
}

TEST(WeaponDetail, TheBarWidensAStepAndTheTableHoldsOnTheNextVisit) {
  RosterGame g;
  g.set("g_5_l", 6.0);
  // Exactly the price at stored level 6, 750 coins, which must be enough.
  g.set("c_s_2", 6 * 125.0);
  g.openGun(5);
  EXPECT_DOUBLE_EQ(g.gunDetail()->levelBar()->scale(), 1.5);
  ASSERT_TRUE(g.tapName("btn_upgrade"));
  // Opened at level 6 the bar is 1.5 and the press adds 0.3, making 1.8. Reopened at level 7 it is
  // 1.7, so a bar stepped on the screen and one built on entry are expected to differ.
  EXPECT_NEAR(g.gunDetail()->levelBar()->scale(), 1.8, 1e-9);
  g.closeRankUp();
  g.go(kGuns);
  g.openGun(5);
  EXPECT_DOUBLE_EQ(g.gunDetail()->levelBar()->scale(), 1.7);
}

TEST(WeaponDetail, AvatarThreeRaisesTheRewardAndThePopupTurnsIn2000Ms) {
  RosterGame g;
  std::set<int> coinValues, gemValues;
  // The reward range raised by a fifth and rounded to the nearest whole in integers: 63 gives
  // (7560 + 50) / 100 = 76, for 75.6. A set is needed because the rounded values have gaps.
  for (int c = 60; c <= 100; ++c) coinValues.insert((c * 120 + 50) / 100);
  for (int c = 8; c <= 15; ++c) gemValues.insert((c * 120 + 50) / 100);
  // Twelve gems become 14 and thirteen become 16, so a reward of 15 would show that the bonus was
  // not applied this way.
  EXPECT_EQ(gemValues.count(15), 0u);
  g.set("a_t_v_1_e", 0.0);
  g.set("a_t_v_3_e", 1.0);
  g.set("c_s_2", 55 * 125.0);
  g.openGun(7);
  // Four rewards are sampled. Their prices add up to 125 * 10 = 1250, well within the coins given.
  for (int i = 0; i < 4; ++i) {
    const double coins = g.num("c_s_2"), gems = g.num("g_s_3");
    const double cost = 125.0 * (i + 1);
    ASSERT_TRUE(g.tapName("btn_upgrade"));
    const game::RankUpPopup* popup = g.gunDetail()->rankUpPopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(coinValues.count(popup->coins())) << popup->coins();
    EXPECT_TRUE(gemValues.count(popup->gems())) << popup->gems();
    EXPECT_EQ(g.num("c_s_2"), coins - cost + popup->coins());
    EXPECT_EQ(g.num("g_s_3"), gems + popup->gems());
    // One flying object is made for each coin of the reward.
    EXPECT_EQ(g.countNamed("flying_coins"), popup->coins());
    // Closes in on the 2000 ms from both sides: still locked at 1990, free at 2020.
    g.advance(1990);
    EXPECT_FALSE(popup->canClose());
    g.advance(30);
    EXPECT_TRUE(popup->canClose());
    g.closeRankUp();
  }
}

TEST(WeaponDetail, BackReturnsToTheRosterAndEndsTheAmbience) {
  RosterGame g;
  g.go(kGuns);
  g.pressDown(g.byName("cardPortrait_2"));
  ASSERT_TRUE(g.waitFor(kGunDetail));
  const auto ambience = g.plays("sounds/sfx/gunsCave.mp3");
  ASSERT_EQ(ambience.size(), 1u);
  EXPECT_EQ(ambience[0].channel, 6);
  EXPECT_EQ(ambience[0].loops, -1);
  g.set("c_s_2", 125.0);
  ASSERT_TRUE(g.tapName("btn_upgrade"));
  // The popup's cover keeps Back from working until it is closed.
  g.tapName("btn_back");
  // Long enough for a scene change to show, had the press got through the cover.
  g.advance(600);
  EXPECT_EQ(g.scene(), kGunDetail);
  g.closeRankUp();
  g.engine().audio().clearCalls();
  ASSERT_TRUE(g.tapName("btn_back"));
  ASSERT_TRUE(g.waitFor(kGuns));
  g.advance(100);
  EXPECT_FALSE(g.engine().scenes().getScene(kGunDetail));
  // Channels 4 to 32 are 29 channels, the ambience's 6 among them. Channels 1 to 3 must see no
  // stop at all when this screen is left.
  EXPECT_EQ(g.stopsOf(4, 32).size(), 29u);
  EXPECT_TRUE(g.stopsOf(1, 3).empty());

  // Another gun shows its own name, frame and damage.
  g.pressDown(g.byName("cardPortrait_3"));
  ASSERT_TRUE(g.waitFor(kGunDetail));
  EXPECT_TRUE(g.shows("The Judge"));
  EXPECT_EQ(image(g, "gunFrame")->path, "scene/game/img/gui/bgEpic.png");
  EXPECT_EQ(g.textOf("txt_damage"), "Damage (each bullet): 34");
}

}  // namespace

namespace {

TEST(WeaponRoster, FromTheHomeScreensGunsButton) {
  RosterGame g;
  g.set("f_t_e_t_l", 1.0);  // past the tutorial
  g.go("scene.home");
  ASSERT_TRUE(g.tapName("homeGuns"));
  ASSERT_TRUE(g.waitFor(kGuns));
  EXPECT_TRUE(g.shows("Weapons"));
  int cards = 0;
  // Tries one number more than there are guns, so a sixteenth card would be noticed. Each card
  // found adds 1.
  for (int n = 1; n <= 16; ++n) cards += g.byName("cardPortrait_" + std::to_string(n)) != nullptr;
  EXPECT_EQ(cards, 15);
}

}  // namespace
