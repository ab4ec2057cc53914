#include <gtest/gtest.h>

#include "game/soldiers/alien_pets.hpp"
#include "tests/game/abilities/ability_fixture.hpp"

namespace {

using abilitytest::AbilityFixture;
using abilitytest::Keys;

struct PetFixture : AbilityFixture {
  // Pet n owned and equipped, in a quiet level with soldier 2.
  void enterWithPet(int n, Keys keys = {}) {
    const std::string key = "a_p_" + std::to_string(n);
    // Pet 3 needs both a_p_3 (owned) and a_p_3_e (equipped); a pet that is owned but not equipped
    // does not appear.
    keys.push_back({key, true});
    keys.push_back({key + "_e", 1.0});
    enterQuiet(2, keys);
  }
  // Dereferences petPresent without a check, so call it only after an entry that brings a pet.
  game::AlienPetCompanion& pet() { return static_cast<game::AlienPetCompanion&>(*level().petPresent); }
};

TEST_F(PetFixture, EachPetTrailsTheSoldierAndSpinsItsBarByItsTable) {
  for (const auto& spec : game::kAlienPets) {
    SCOPED_TRACE(spec.number);
    enterWithPet(spec.number);
    ASSERT_NE(level().petPresent, nullptr);
    // Pets are numbered from 1 and stored from 0: pet 1 sits in slot 0.
    EXPECT_EQ(level().petPresent, level().pieces.alienPet[static_cast<std::size_t>(spec.number - 1)].get());
    auto picture = pet().picture();
    auto bar = pet().sweepBar();
    ASSERT_TRUE(picture && bar);
    EXPECT_EQ(bar->getString("myName"), "alienPetArea");
    EXPECT_DOUBLE_EQ(bar->width, spec.barLength);
    EXPECT_DOUBLE_EQ(bar->alpha, 0);
    EXPECT_DOUBLE_EQ(picture->width, 40);

    standClear();
    const double sx = character().x(), sy = character().y();
    h.advance(5000);
    EXPECT_NEAR(picture->x, sx - 40, 2);
    EXPECT_NEAR(picture->y, sy - 40, 2);
    EXPECT_NEAR(bar->x, sx - 40, 6);  // overlapping moves close in more slowly
    EXPECT_NEAR(bar->y, sy - 40, 6);
    // The angle is compared as a plain number, so the check counts on it growing without wrapping
    // back to 0 in this span.
    const double turned = bar->rotation;
    h.advance(spec.followMs);
    EXPECT_GT(bar->rotation, turned + 90) << "the bar keeps turning";
    leaveLevel();
  }
}

TEST_F(PetFixture, PetBulletsTakeTheSavedDamageHalfAgainWithAvatarEight) {
  for (double avatar : {0.0, 1.0}) {
    SCOPED_TRACE(avatar);
    enterWithPet(3, {{"p_3_d", 5.0}, {"a_t_v_8_e", avatar}});
    auto picture = pet().picture();
    // On the pet itself: the bar touches it and the bullet is born on it.
    auto robot = standIn(2, 100, picture->x, picture->y);
    h.advance(200);
    // The saved 5 leaves 95. Half again is 7.5, and 92 means a whole 8 comes off.
    EXPECT_DOUBLE_EQ(robot->currentHealth(), avatar ? 92 : 95);
    // The list still holds a bullet that has hit, and at(0) throws if none was ever fired.
    EXPECT_TRUE(pet().bullets().at(0)->isRemoved());
    leaveLevel();
  }
}

TEST_F(PetFixture, OneTouchOneBulletThatWaitsWhereItWasSentUntilTheSweep) {
  enterWithPet(1);
  h.advance(8000);  // let it settle on him
  standClear();
  h.advance(2000);
  auto picture = pet().picture();
  auto bar = pet().sweepBar();
  // Where the bar's end sweeps past.
  const double rx = bar->x + 180, ry = bar->y;
  auto robot = standIn(2, 100, rx, ry);
  double touched = -1;
  // Stops on the first frame with a bullet; after 120 frames without one, touched stays -1 and the
  // assert below ends the story.
  for (int i = 0; i < 120 && touched < 0; ++i) {
    h.frame();
    if (!pet().bullets().empty()) touched = h.now();
  }
  ASSERT_GT(touched, 0) << "the bar swept the robot";
  ASSERT_EQ(pet().bullets().size(), 1u);
  auto bullet = pet().bullets()[0];
  EXPECT_NEAR(bullet->x, picture->x, 0.5);
  // Out of the way before the bullet reaches it.
  robot->sprite->x = rx + 400;
  // The bullet was aimed at the spot where the robot was touched, so it must arrive there although
  // the robot has gone, and must not follow it.
  h.advance(450);
  EXPECT_EQ(pet().bullets().size(), 1u);
  EXPECT_NEAR(bullet->x, rx, 0.5);
  EXPECT_NEAR(bullet->y, ry, 0.5);
  EXPECT_DOUBLE_EQ(robot->currentHealth(), 100);
  h.advance(1000);
  EXPECT_NEAR(bullet->x, rx, 0.5) << "it stays where it was sent";

  // A robot that walks into it later is hit.
  auto walker = standIn(11, 100, rx, ry + 200);
  walker->sprite->y = ry;
  h.advance(50);
  // No damage key was given on entry, and the bullet then takes 5.
  EXPECT_DOUBLE_EQ(walker->currentHealth(), 95);
  EXPECT_TRUE(bullet->isRemoved());
  // The sweep empties the list every 10 s.
  h.advance(10000);
  // An empty list passes as well; what must not be left is a live bullet.
  for (const auto& b : pet().bullets()) EXPECT_TRUE(b->isRemoved());
}

struct TrialCase {
  double storyLevel;
  const char* mode;
  Keys owned;
  bool trial;  // pet 2 lent with the banner
};

TEST_F(PetFixture, Pet2IsLentOnTheFourTrialLevelsToPlayersWithoutAPet) {
  const TrialCase cases[] = {
      {10, "n_g_l", {}, true},
      {10, "d_g_l", {}, true},
      {10, "r_g_l", {}, true},
      {10, "s_g_l", {}, true},
      {10, "l_g_l", {}, true},
      {8, "n_g_l", {}, true},
      {14, "n_g_l", {}, true},
      {9, "n_g_l", {}, false},
      {15, "n_g_l", {}, false},
      {12, "n_g_l", {{"a_p_4", true}}, false},  // owned, not equipped: no pet at all
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.storyLevel) + " " + k.mode);
    // The chosen mode is listed twice, first as 0 and then as 1, so the later entry has to win.
    Keys keys{{"n_g_l", 0.0}, {"d_g_l", 0.0}, {"r_g_l", 0.0}, {"s_g_l", 0.0}, {"l_g_l", 0.0}, {k.mode, 1.0},
              {"m_p_l", k.storyLevel}};
    keys.insert(keys.end(), k.owned.begin(), k.owned.end());
    enterLevel(2, keys);
    EXPECT_EQ(level().petPresent, k.trial ? level().pieces.alienPet[1].get() : nullptr);
    EXPECT_EQ(h.shows("Try Alien Pet!"), k.trial);
    EXPECT_EQ(static_cast<bool>(h.byName("alienPet")), k.trial);
    if (k.trial) {
      // The banner is still up at 4 s and gone by 5.1 s.
      h.advance(4000);
      EXPECT_TRUE(h.shows("Try Alien Pet!"));
      h.advance(1100);
      EXPECT_FALSE(h.shows("Try Alien Pet!"));
      EXPECT_FALSE(h.byName("trialPetBanner"));
    }
    leaveLevel();
  }
}

TEST_F(PetFixture, AnOwnedPet2OnATrialLevelComesAloneWithoutTheBanner) {
  // Level 8 lends pet 2 to a player without one, so owning it is what keeps the banner away and
  // the count at one.
  enterWithPet(2, {{"m_p_l", 8.0}});
  EXPECT_EQ(level().petPresent, level().pieces.alienPet[1].get());
  EXPECT_EQ(h.allNamed("alienPet").size(), 1u);
  EXPECT_FALSE(h.shows("Try Alien Pet!"));
}

TEST_F(PetFixture, LeavingTheLevelTakesThePetAndItsTimers) {
  enterWithPet(4);
  auto robot = standIn(2, 1000, pet().picture()->x, pet().picture()->y);
  h.advance(1500);
  // Copied now because the level is gone after the scene change; cancelTag returning 0 later shows
  // that nothing was still waiting under this tag.
  const std::string tag = level().tag();
  h.engine().scenes().gotoScene("scene.home");
  ASSERT_TRUE(h.waitFor("scene.home"));
  h.advance(10 * 60 * 1000);
  EXPECT_EQ(h.engine().timers().cancelTag(tag), 0u);
  EXPECT_EQ(h.engine().transitions().cancelTag(tag), 0u);
  for (const char* name : {"alienPet", "alienPetArea", "alienPetBullet"}) EXPECT_FALSE(h.byName(name)) << name;
}

}  // namespace
