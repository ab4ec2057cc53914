/*
 * Follows a hit from updateHealth to everything it changes: the bar's health, width and colour,
 * the text, the pain sound, the looping alarm and, at zero, the death steps. Damage is ignored
 * once he is dead or once g_i_f is 1, and the tests show this by sending large hits and finding
 * nothing changed. Death itself sets g_i_f to 1 and saves it, and leaving the level sets it back
 * to 0. Sounds are read from the recorded audio calls, so tests clear those first when earlier
 * hits would spoil the count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.hpp"
#include "tests/game/level/level_fixture.hpp"

namespace {

using leveltest::LevelFixture;

// The width follows the unrounded health on a full width of 200, while health and text are
// rounded. With 85 at most and 25.5 damage, 59.5 is left: the width is 200 * 59.5 / 85 = 140 and
// the text is 60.
struct HealthCase {
  const char* what;
  double maximum, before;  // health when the hit lands
  double damage;
  double health;           // the bar's `health` afterwards
  double width;
  const char* colour;      // "green", "yellow", "red"
  bool alarm;
  const char* text;
};

// The channels are compared exactly, and a mix that is none of the three gives "other", which
// matches no row and so fails the check.
std::string colourOf(const engine::Color& c) {
  if (c.r == 0 && c.g == 1 && c.b == 0) return "green";
  if (c.r == 1 && c.g == 1 && c.b == 0) return "yellow";
  if (c.r == 1 && c.g == 0 && c.b == 0) return "red";
  return "other";
}

TEST_F(LevelFixture, HealthBarColoursWidthsAndTheAlarm) {
  // Half counts as yellow but a fifth does not yet count as red: of 80, 41 is green and 40 yellow,
  // 16 is still yellow, and 15 is red and starts the alarm.
  const HealthCase cases[] = {
      {"half is yellow", 80, 80, 40, 40, 100, "yellow", false, "40"},
      {"just above half stays green", 80, 80, 39, 41, 102.5, "green", false, "41"},
      {"exactly a fifth keeps the colour", 80, 20, 4, 16, 40, "yellow", false, "16"},
      {"below a fifth is red with the alarm", 80, 20, 5, 15, 37.5, "red", true, "15"},
      {"fractions round upward", 85, 85, 25.5, 60, 140, "green", false, "60"},
      {"0.4 left lives on", 80, 1, 0.6, 0, 1, "red", true, "0"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    enterLevel(1, {{"s_1_h", k.maximum}});
    auto& bar = *soldier().healthBar();
    if (k.before != k.maximum) {
      // Bring him to the starting health with one unrounded hit of the difference.
      soldier().updateHealth(k.maximum - k.before);
    }
    // The preparing hit makes its own pain sound, and at 1 of 80 its own alarm, so both are
    // dropped before the hit that is tested.
    h.engine().audio().clearCalls();
    soldier().updateHealth(k.damage);
    EXPECT_DOUBLE_EQ(bar.getNumber("health"), k.health);
    EXPECT_NEAR(bar.width, k.width, 1e-9);
    EXPECT_EQ(colourOf(bar.fill), k.colour);
    EXPECT_EQ(h.textOf("healthText"), k.text);
    EXPECT_EQ(playsOn("malePain", 18).size(), 1u);
    const auto alarms = playsOn("lowPlayerHealth", 20);
    EXPECT_EQ(alarms.size(), k.alarm ? 1u : 0u);
    if (k.alarm) {
      EXPECT_EQ(alarms[0].loops, -1);
    }
    // Death goes by the unrounded health: with 0.4 left the text already shows 0 and he still
    // lives.
    EXPECT_FALSE(character().isDead);
    leaveLevel();
  }
}

TEST_F(LevelFixture, EveryHitBelowAFifthRestartsTheAlarm) {
  enterLevel(1);
  // The hits leave 10 and then 9, both below 16, a fifth of 80, so each one must start the alarm
  // again.
  soldier().updateHealth(70);
  soldier().updateHealth(1);
  EXPECT_EQ(playsOn("lowPlayerHealth", 20).size(), 2u);
  int stops = 0;
  for (const auto& c : h.soundCalls()) stops += c.op == "stop" && c.channel == 20;
  // At least two, because other steps of the level may stop this channel as well.
  EXPECT_GE(stops, 2);
}

TEST_F(LevelFixture, DeathRunsItsStepsOnceAndLaterDamageDoesNothing) {
  enterLevel(1);
  auto& c = character();
  h.engine().console().clear();
  soldier().updateHealth(80);  // exactly 0 kills
  EXPECT_TRUE(c.isDead);
  EXPECT_TRUE(soldier().chracterIsDead);
  EXPECT_EQ(c.sprite->sequence(), "soldier_1_deadSide");
  EXPECT_FALSE(c.hasID());
  EXPECT_EQ(c.ID2(), "character_ID2");
  EXPECT_DOUBLE_EQ(soldier().healthBar()->width, 0);
  EXPECT_EQ(h.textOf("healthText"), "");
  EXPECT_EQ(h.store().getNumber("g_i_f"), 1);
  EXPECT_EQ(h.savedOptions()["g_i_f"], 1);
  EXPECT_EQ(h.countPrinted("===== Player died. GAME IS FINISHED =====\t1"), 1);
  // The overlay is given one frame to open before its name is asked for.
  h.frame();
  EXPECT_EQ(h.engine().scenes().getSceneName("overlay"), "scene.game.lib.gameOverOverlay");

  // The guard: no pain, no second commit, no second line.
  h.engine().audio().clearCalls();
  soldier().updateHealth(10);
  soldier().updateHealth(500);
  EXPECT_TRUE(playsOn("malePain", 18).empty());
  EXPECT_EQ(h.countPrinted("===== Player died. GAME IS FINISHED =====\t1"), 1);

  // The purge sets the module flag back.
  leaveLevel();
  EXPECT_FALSE(soldier().chracterIsDead);
  EXPECT_EQ(h.savedOptions()["g_i_f"], 0);
}

TEST_F(LevelFixture, DeathLineAloneForSoldiersFourNineAndTen) {
  // These three are checked for the line without the tab and the 1, soldier 3 below for the line
  // with them. The huge damage kills at whatever health each one starts with.
  for (int n : {4, 9, 10}) {
    enterLevel(n);
    soldier().updateHealth(100000);
    EXPECT_TRUE(h.printed("===== Player died. GAME IS FINISHED =====")) << n;
    leaveLevel();
  }
  enterLevel(3);
  soldier().updateHealth(100000);
  EXPECT_TRUE(h.printed("===== Player died. GAME IS FINISHED =====\t1"));
  EXPECT_EQ(playsOn("femalePain", 18).size(), 1u);
}

TEST_F(LevelFixture, NoDamageOnceTheLevelIsWon) {
  enterLevel(1);
  h.store().update("g_i_f", 1.0);  // what the level-complete popup saves
  h.engine().audio().clearCalls();
  // More than six times his health, so a hit that got through could not go unnoticed.
  soldier().updateHealth(500);
  EXPECT_DOUBLE_EQ(soldier().healthBar()->getNumber("health"), 80);
  EXPECT_FALSE(character().isDead);
  EXPECT_TRUE(playsOn("malePain", 18).empty());
  EXPECT_FALSE(h.printed("===== Player died. GAME IS FINISHED =====\t1"));
}

TEST_F(LevelFixture, HitFlashLastsTwoHundredMilliseconds) {
  enterLevel(1);
  soldier().showCharacterHit();
  EXPECT_DOUBLE_EQ(character().sprite->alpha, 0.5);
  // The two reads fall at 150 ms and 250 ms, on either side of the 200 ms flash.
  h.advance(150);
  EXPECT_DOUBLE_EQ(character().sprite->alpha, 0.5);
  h.advance(100);
  EXPECT_DOUBLE_EQ(character().sprite->alpha, 1);
}

}  // namespace
