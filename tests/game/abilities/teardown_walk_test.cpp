/*
 * Starts the ability of soldiers 1 to 10 and breaks the level off 120 ms later, once by leaving
 * and once by losing first. Back at home, it looks for timers, transitions, frame listeners,
 * sounds and named objects that outlived the level.
 */
#include <gtest/gtest.h>

#include "engine/system/system.hpp"
#include "tests/game/abilities/ability_fixture.hpp"

namespace {

using abilitytest::AbilityFixture;

// Names of what the abilities and their soldier put up.
const char* const kAbilityObjects[] = {
    "grenade", "healingEffect", "abilityCountdown", "abilityShield", "mineObject", "char_5_MineCircle",
    "mineBlow", "magnetEffect", "electroMagnetObject", "char_6_electroMagnetArea", "departurePortal",
    "arrivalPortal", "char_8_spiderWebObject", "rocketObject", "rocketFlameEffect", "char_9_hugeRocketArea",
    "airStrikeObject", "char_10_airStrikeArea", "character",
};

TEST_F(AbilityFixture, LosingOrLeavingInTheMiddleOfEveryAbilityLeavesNothing) {
  auto& eng = h.engine();
  for (int n = 1; n <= 10; ++n) {
    for (bool lose : {false, true}) {
      SCOPED_TRACE(std::to_string(n) + (lose ? " lost" : " left"));
      enterQuiet(n, {{"m_p_l", 3.0}});
      press();
      h.advance(120);
      // Copied while the level is still the current one, because the checks below need the tag
      // after the scene has changed.
      const std::string tag = level().tag();
      if (lose) {
        soldier().updateHealth(10000);
        h.advance(300);
      }
      h.engine().scenes().gotoScene("scene.home");
      ASSERT_TRUE(h.waitFor("scene.home"));
      // Ten minutes of game time let a forgotten delayed callback fire at home, where an object it
      // puts up would be found by name below.
      h.advance(10 * 60 * 1000);
      EXPECT_EQ(eng.timers().cancelTag(tag), 0u);
      EXPECT_EQ(eng.transitions().cancelTag(tag), 0u);
      EXPECT_EQ(eng.frames().removeTag(tag), 0u);
      for (int ch : {15, 16, 20}) EXPECT_FALSE(eng.audio().isChannelPlaying(ch)) << ch;
      for (const char* name : kAbilityObjects) EXPECT_FALSE(h.byName(name)) << name;
    }
  }
}

}  // namespace
