// The alien-pet roster and detail screens: locks, the rank gate, unlocking
// with alien tokens, the one equipped pet, ten upgrades, music and the ways back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/game_manager.hpp"
#include "game/soldiers/alien_pets.hpp"
#include "tests/game/roster/roster_fixture.hpp"
#include "tests/support/layout_check.hpp"

namespace {

using rostertest::kPetDetail;
using rostertest::kPets;
using rostertest::RosterGame;

TEST(PetRoster, LocksFollowTheOwnedFlagsAndALockedCardOpensToo) {
  RosterGame g;
  g.go(kPets);
  EXPECT_TRUE(g.shows("Alien Pets"));
  const char* names[] = {"Jo", "Al", "Phi", "Laki"};
  for (int n = 1; n <= 4; ++n) {
    const std::string id = std::to_string(n);
    EXPECT_EQ(g.textOf("cardName_" + id), names[n - 1]);
    EXPECT_EQ(g.textOf("cardRarity_" + id), "(Epic)");
    // Nothing is owned at first start, so all four cards carry a lock, with the portrait at 0.4
    // and its ground at 0.1. An owned card has 1 and 0.7, as pet 2 shows further down.
    EXPECT_TRUE(g.byName("cardLock_" + id)) << n;
    EXPECT_DOUBLE_EQ(g.byName("cardPortrait_" + id)->alpha, 0.4);
    EXPECT_DOUBLE_EQ(g.byName("cardBG_" + id)->alpha, 0.1);
  }
  // Through the lock, as the finger goes down.
  g.pressDown(g.byName("cardLock_4"));
  // Read before the scene change is waited for, since the press has to set the pet's number and
  // name by itself.
  EXPECT_EQ(engine::asNumber(g.variable("alienPetsID")), 4);
  EXPECT_EQ(engine::asString(g.variable("alienPetsName")), "Laki");
  ASSERT_TRUE(g.waitFor(kPetDetail));
  EXPECT_FALSE(g.engine().scenes().getScene(kPets));
  EXPECT_EQ(g.petDetail()->pet(), 4);
  EXPECT_TRUE(g.shows("Laki"));

  // Back to the roster: a pet owned meanwhile shows without its lock.
  g.set("a_p_2", true);
  // The roster scene was removed when the detail opened, so going back builds it again and it
  // reads the owned flag set just now.
  ASSERT_TRUE(g.tapName("btn_back"));
  ASSERT_TRUE(g.waitFor(kPets));
  EXPECT_FALSE(g.byName("cardLock_2"));
  EXPECT_DOUBLE_EQ(g.byName("cardPortrait_2")->alpha, 1);
  EXPECT_DOUBLE_EQ(g.byName("cardBG_2")->alpha, 0.7);
  for (int n : {1, 3, 4}) EXPECT_TRUE(g.byName("cardLock_" + std::to_string(n)));

  g.engine().audio().clearCalls();
  ASSERT_TRUE(g.tapName("btn_back"));
  ASSERT_TRUE(g.waitFor("scene.home"));
  g.advance(100);
  EXPECT_FALSE(g.engine().scenes().getScene(kPets));
  // Of channels 1 to 32 only the click's channel 4 may be stopped on the way home.
  const auto stops = g.stopsOf(1, 32);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].first, 4);
}

TEST(PetRoster, AtFullScrollTheLastRowAndTheBarLieWholeOnScreen) {
  RosterGame g;
  g.go(kPets);
  // With three cards to a row, the fourth stands alone in the last one.
  g.expectEndsOnScreen("alienPetList", {"cardBG_4"});
}

TEST(PetDetail, TheRankGateDecidesWhetherALockedPetOffersUnlock) {
  // The two sides of the gate: 39999 is still refused and 40000 itself is enough.
  struct Case {
    double rank;
    bool offered;
  } cases[] = {{39999, false}, {40000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    RosterGame g;
    g.set("s_r_1", c.rank);
    g.openPet(1);
    auto unlock = g.button("unlockButton");
    ASSERT_TRUE(unlock);
    // The button exists in both cases and is only made invisible and disabled, so finding it by
    // name does not mean that the pet is on offer. The rank note shows exactly when the button
    // does not.
    EXPECT_EQ(unlock->isEnabled(), c.offered);
    EXPECT_DOUBLE_EQ(unlock->alpha, c.offered ? 1 : 0);
    EXPECT_DOUBLE_EQ(g.byName("unlockButton_price")->alpha, c.offered ? 1 : 0);
    EXPECT_EQ(g.textOf("unlockButton_price"), "2000");
    EXPECT_EQ(g.shows("Unlock at rank 40 000"), !c.offered);
    // Locked either way: no Equip, a dimmed upgrade with its price, the first damage.
    EXPECT_FALSE(g.byName("btn_equip"));
    auto upgrade = g.button("btn_upgrade");
    EXPECT_FALSE(upgrade->isEnabled());
    EXPECT_DOUBLE_EQ(upgrade->alpha, 0.2);
    EXPECT_DOUBLE_EQ(g.byName("txt_upgradeCaption")->alpha, 0.2);
    // Even while locked, the upgrade shows the price for stored level 1, 250 * 1.
    EXPECT_EQ(upgrade->getLabel(), "250");
    EXPECT_EQ(g.textOf("txt_damage"), "Damage: 5");
  }
}

// The Unlock and upgrade buttons carry two lines each. At 50 high the tops of
// "Unlock" and of "Upgrade to level 1" met the button's top edge.
TEST(PetDetail, TheUnlockAndUpgradeTextsSitInsideTheirButtons) {
  constexpr double kRoom = 6;  // between a text's ink and the button's top edge
  RosterGame g;
  g.set("s_r_1", 40000.0);
  g.openPet(2);
  auto unlock = g.button("unlockButton"), upgrade = g.button("btn_upgrade");
  ASSERT_TRUE(unlock && upgrade);
  struct Case {
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::TextObject> text;
    bool top;  // the upper line
  } cases[] = {
      {unlock, unlock->labelText(), true},
      {unlock, g.as<engine::TextObject>("unlockButton_price"), false},
      {upgrade, g.as<engine::TextObject>("txt_upgradeCaption"), true},
      {upgrade, upgrade->labelText(), false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.text);
    SCOPED_TRACE(c.text->text());
    const engine::Bounds box = c.button->defaultView()->contentBounds();
    engine::Bounds ink = c.text->contentBounds();
    // A text's bounds leave some room above and below its letters. Taking off a share of the font
    // size at each end compares roughly what is drawn, and keeps the share right for texts of
    // different sizes.
    ink.yMin += testsupport::LayoutCheck::kInkTop * c.text->fontSize;
    ink.yMax -= testsupport::LayoutCheck::kInkBottom * c.text->fontSize;
    EXPECT_GE(ink.xMin, box.xMin);
    EXPECT_LE(ink.xMax, box.xMax);
    // Only the upper line of each button must keep the full room. The lower one has the other line
    // above it and need only stay inside the box.
    EXPECT_GE(ink.yMin - box.yMin, c.top ? kRoom : 0);
    EXPECT_LE(ink.yMax, box.yMax);
  }
}

TEST(PetDetail, UnlockingTakesExactlyThePriceThenEquipAndUpgradeWork) {
  RosterGame g;
  g.set("s_r_1", 40000.0);
  // One short of the price of 2000. The 321 coins are there to show that unlocking does not draw
  // on them.
  g.set("a_t_4", 1999.0);
  g.set("c_s_2", 321.0);
  g.openPet(2);
  ASSERT_TRUE(g.tapName("unlockButton"));
  EXPECT_TRUE(g.shows("Not enough alien tokens!"));
  EXPECT_EQ(g.num("a_t_4"), 1999);
  EXPECT_FALSE(g.store().getBool("a_p_2", false));
  // The popup lies over the screen, so it must be closed before Unlock can be pressed again.
  ASSERT_TRUE(g.tapName("noAlienTokens_close"));

  g.set("a_t_4", 2000.0);
  g.engine().audio().clearCalls();
  ASSERT_TRUE(g.tapName("unlockButton"));
  // The saved options are read straight after the press, with no time passed: tokens and ownership
  // must be stored at once, not when the effect ends.
  EXPECT_EQ(g.savedOptions()["a_t_4"], 0);
  EXPECT_EQ(g.savedOptions()["a_p_2"], true);
  EXPECT_EQ(g.num("c_s_2"), 321);
  EXPECT_EQ(g.textOf("txt_alienTokens"), "0");
  // Unlocking takes the button and its price away, unlike the rank gate, which only hides them.
  // Equip appears and the upgrade comes to life without leaving the screen.
  EXPECT_FALSE(g.byName("unlockButton"));
  EXPECT_FALSE(g.byName("unlockButton_price"));
  auto equip = g.button("btn_equip");
  ASSERT_TRUE(equip);
  EXPECT_EQ(equip->getLabel(), "Equip");
  EXPECT_TRUE(equip->isEnabled());
  EXPECT_TRUE(g.button("btn_upgrade")->isEnabled());
  EXPECT_DOUBLE_EQ(g.button("btn_upgrade")->alpha, 1);

  // The unlock effect with the pet's own sound; its circle takes no touches.
  g.advance(50);
  EXPECT_TRUE(g.byName("bgEffect"));
  EXPECT_EQ(g.plays("sounds/sfx/unlockAlienPet.mp3").size(), 1u);
  // Pressed while the effect is still running, which proves that touches pass through it.
  ASSERT_TRUE(g.tapName("btn_equip"));
  EXPECT_EQ(g.plays("sounds/sfx/avatarEquipped.mp3").size(), 1u);
  EXPECT_EQ(g.savedOptions()["a_p_2_e"], 1);
  // This is the button fetched before the press, so Equip must be relabelled in place and not
  // replaced by a new object.
  EXPECT_EQ(equip->getLabel(), "Equipped");
  EXPECT_FALSE(equip->isEnabled());
  EXPECT_DOUBLE_EQ(equip->alpha, 0.5);
  g.advance(2500);
  EXPECT_FALSE(g.byName("bgEffect"));
}

TEST(PetDetail, EquippingOnePetUnequipsEveryOther) {
  RosterGame g;
  for (int n = 1; n <= 4; ++n) g.set("a_p_" + std::to_string(n), true);
  g.set("a_p_1_e", 1.0);
  // Two marks at once, so clearing only the first one found would not be enough.
  g.set("a_p_4_e", 1.0);  // a broken save with two
  g.openPet(3);
  EXPECT_EQ(g.button("btn_equip")->getLabel(), "Equip");
  ASSERT_TRUE(g.tapName("btn_equip"));
  const auto saved = g.savedOptions();
  EXPECT_EQ(saved["a_p_1_e"], 0);
  // Pet 2 was given no mark here and must still read 0.
  EXPECT_EQ(saved["a_p_2_e"], 0);
  EXPECT_EQ(saved["a_p_3_e"], 1);
  EXPECT_EQ(saved["a_p_4_e"], 0);
  // Leaving for the roster and coming back builds the detail screen anew, so the labels below come
  // from the stored marks and not from the last press.
  g.go(kPets);
  g.openPet(1);
  EXPECT_EQ(g.button("btn_equip")->getLabel(), "Equip");
  EXPECT_TRUE(g.button("btn_equip")->isEnabled());
  g.go(kPets);
  g.openPet(3);
  EXPECT_EQ(g.button("btn_equip")->getLabel(), "Equipped");
  EXPECT_FALSE(g.button("btn_equip")->isEnabled());
}

TEST(PetDetail, TenUpgradesWithExactTokensThenMaxLevel) {
  RosterGame g;
  g.set("a_p_4", true);
  g.openPet(4);
  // Entry level - 1 is the damage before the press at that stored level and entry level the damage
  // after it: 5 becomes 6 at the first press and 15 becomes 17 at the tenth.
  const std::vector<int> damage{5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17};
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("stored level " + std::to_string(level));
    EXPECT_EQ(g.button("btn_upgrade")->getLabel(), std::to_string(250 * level));
    EXPECT_EQ(g.textOf("txt_damage"), "Damage: " + std::to_string(damage[level - 1]));
    const double coins = g.num("c_s_2");
    // Tokens are set to the exact price in each round, 250 at level 1 and 2500 at level 10, so the
    // balance must come out at 0 every time.
    g.set("a_t_4", 250.0 * level);
    ASSERT_TRUE(g.tapName("btn_upgrade"));
    const game::RankUpPopup* popup = g.petDetail()->rankUpPopup();
    ASSERT_TRUE(popup && popup->isOpen());
    const auto saved = g.savedOptions();
    EXPECT_EQ(saved["a_t_4"], 0);
    EXPECT_EQ(saved["p_4_l"], level + 1);
    EXPECT_EQ(saved["p_4_d"], damage[level]);
    // The price is paid in tokens while the reward comes in coins, so the coins can only have
    // grown by what the popup shows.
    EXPECT_EQ(saved["c_s_2"], coins + popup->coins());
    EXPECT_EQ(g.textOf("txt_alienTokens"), "0");
    EXPECT_EQ(g.textOf("txt_damage"), "Damage: " + std::to_string(damage[level]));
    // The reward is the soldier copy's: no bonus, the turn in 2200 ms.
    EXPECT_LE(popup->coins(), 100);
    // At 2150 ms the weapon popup, which turns for 2000, could already be closed. That this one
    // cannot tells the two timings apart.
    g.advance(2150);
    EXPECT_FALSE(popup->canClose());
    g.closeRankUp();
  }
  EXPECT_EQ(g.button("btn_upgrade")->getLabel(), "Max level");
  EXPECT_FALSE(g.button("btn_upgrade")->isEnabled());
  EXPECT_EQ(g.textOf("txt_upgradeCaption"), "");
  EXPECT_FALSE(g.byName("upgradeIcon"));
}

TEST(PetDetail, TheLevelBarFollowsTheTableAndStepsOnTheScreen) {
  RosterGame g;
  g.set("a_p_1", true);
  g.set("p_1_l", 7.0);
  g.openPet(1);
  // Stored level 7 opens at 1.7. Set back to 6, the bar opens lower and one press steps it to 1.8,
  // so the step on the screen does not land on the value the next visit shows.
  EXPECT_DOUBLE_EQ(g.petDetail()->levelBar()->scale(), 1.7);
  g.go(kPets);
  g.set("p_1_l", 6.0);
  // Exactly the price at stored level 6, 250 * 6.
  g.set("a_t_4", 1500.0);
  g.openPet(1);
  ASSERT_TRUE(g.tapName("btn_upgrade"));
  EXPECT_NEAR(g.petDetail()->levelBar()->scale(), 1.8, 1e-9);
  EXPECT_FLOAT_EQ(g.petDetail()->levelBar()->fill()->fill.r, 179 / 255.f);
}

TEST(PetDetail, ItsMusicReplacesTheOldAndLeavingMidEffectEndsEverything) {
  RosterGame g;
  g.set("s_r_1", 40000.0);
  g.set("a_t_4", 2000.0);
  // The roster is opened first and the log then cleared, so the stops found below belong to the
  // change to the detail screen.
  g.go(kPets);
  g.engine().audio().clearCalls();
  g.pressDown(g.byName("cardPortrait_1"));
  ASSERT_TRUE(g.waitFor(kPetDetail));
  for (int ch = 1; ch <= 3; ++ch) {
    bool stopped = false;
    // Each of channels 1 to 3 needs one stop carrying 500; other stops on the same channel do not
    // matter.
    for (const auto& s : g.stopsOf(ch, ch)) stopped |= s.second == 500;
    EXPECT_TRUE(stopped) << ch;
  }
  const auto music = g.plays("sounds/bg/alienPetBG.mp3");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].channel, 3);
  EXPECT_EQ(music[0].loops, -1);
  // Waits past those 500. The new music shares channel 3 with what was stopped, and it must still
  // be playing once the old stop has run out.
  g.advance(600);
  EXPECT_TRUE(g.engine().audio().isChannelPlaying(3));

  ASSERT_TRUE(g.tapName("unlockButton"));
  g.advance(100);
  // The effect must be seen running, or the checks after leaving would prove nothing.
  ASSERT_TRUE(g.byName("bgEffect"));
  g.engine().audio().clearCalls();
  ASSERT_TRUE(g.tapName("btn_back"));  // the circle lets Back through
  ASSERT_TRUE(g.waitFor(kPets));
  g.advance(100);
  EXPECT_FALSE(g.engine().scenes().getScene(kPetDetail));
  // The effect's objects go with the screen. Left alone, the effect may last longer than this, as
  // the unlocking test allows it about 2.5 seconds.
  EXPECT_FALSE(g.byName("bgEffect"));
  EXPECT_FALSE(g.byName("unlockEffect"));
  // Leaving stops the pet's own music on channel 3 as well as the 29 channels from 4 to 32, where
  // the weapon screen leaves 1 to 3 alone.
  EXPECT_EQ(g.stopsOf(3, 3).size(), 1u);
  EXPECT_EQ(g.stopsOf(4, 32).size(), 29u);
  // The channel is checked only after another 600 ms, which gives the stop time to finish.
  g.advance(600);
  EXPECT_FALSE(g.engine().audio().isChannelPlaying(3));
}

}  // namespace

namespace {

TEST(PetDetail, ThePetEquippedHereComesIntoTheNextBattle) {
  RosterGame g;
  g.set("f_t_e_t_l", 1.0);  // past the tutorial
  g.set("a_p_1", true);
  // Another pet starts out equipped, so number 3 in the battle shows that the press here replaced
  // it.
  g.set("a_p_1_e", 1.0);
  g.set("a_p_3", true);
  g.openPet(3);
  ASSERT_TRUE(g.tapName("btn_equip"));
  g.go("scene.home");
  ASSERT_TRUE(g.tapName("homeBattle"));
  ASSERT_TRUE(g.waitFor("scene.playGUI"));
  g.advance(100);
  // The cast gives null when no pet came into the level or something else stands there, and the
  // assert ends the test before its spec is read.
  auto* pet = dynamic_cast<game::AlienPetCompanion*>(g.game().gameManager().level().petPresent);
  ASSERT_TRUE(pet);
  EXPECT_EQ(pet->spec().number, 3);
}

}  // namespace
