/*
 * Leaves levels in the middle of play and checks that nothing of them goes on running, then that
 * the next level starts fresh and draws its controls. The teardown tests count timers and frame
 * listeners before entering, start as much as they can, leave for the menu and let ten minutes
 * pass before comparing. The level's tag links the two halves, since its timers, transitions and
 * listeners are looked up by it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/system/system.hpp"
#include "tests/game/level/level_fixture.hpp"

namespace {

using leveltest::LevelFixture;
using Phase = engine::Event::Phase;

TEST_F(LevelFixture, LeavingALevelLeavesNothingRunning) {
  h.advance(1000);
  auto& eng = h.engine();
  // Taken before the level is entered. running() may move the clock on until the early start-up
  // job has ended, so that job cannot upset the comparison at the end.
  const auto [timersBefore, framesBefore] = running();
  const auto keysBefore = eng.system().keyListenerCount();

  enterLevel(10, {{"i_s_r_n", 1.0}, {"m_p_l", 5.0}});
  // Ten bullets make sure the first press really fires and leaves a bullet behind.
  auto& mag = useFakeMagazine(10);
  // Start everything a soldier can have going: walking, a shot, grenades,
  // both cooldowns, the shield and its countdown, a hit flash, the alarm.
  h.touch(Phase::Began, padX() + 90, padY(), 1);
  h.touch(Phase::Began, fireX(), fireY(), 2);
  ASSERT_TRUE(mag.bullets);
  ASSERT_TRUE(h.tapObject(soldier().bombButton()->button()));
  ASSERT_TRUE(h.tapObject(soldier().abilityButton()->button()));
  controls().tapRebornAbility();
  soldier().showCharacterHit();
  soldier().updateHealth(90);
  h.advance(300);

  // Copied while the level still stands, because it is needed after leaving.
  const std::string tag = level().tag();
  leaveLevel();
  // Far longer than the cooldowns, so a leftover timer has time to fire and start something that
  // the checks would find.
  h.advance(10 * 60 * 1000);

  // These calls return how many entries they took out, so 0 means that nothing with the tag was
  // left.
  EXPECT_EQ(eng.timers().cancelTag(tag), 0u);
  EXPECT_EQ(eng.transitions().cancelTag(tag), 0u);
  EXPECT_EQ(eng.frames().removeTag(tag), 0u);
  EXPECT_EQ(eng.afterPhysics().removeTag(tag), 0u);
  EXPECT_EQ(eng.timers().count(), timersBefore);
  EXPECT_EQ(eng.frames().count(), framesBefore);
  EXPECT_EQ(eng.system().keyListenerCount(), keysBefore);
  EXPECT_EQ(eng.transitions().count(), 0u);
  EXPECT_FALSE(eng.audio().isChannelPlaying(15));
  EXPECT_FALSE(eng.audio().isChannelPlaying(20));
  EXPECT_TRUE(h.printed("purging"));
  EXPECT_EQ(h.savedOptions()["g_i_f"], 0);
  EXPECT_FALSE(h.byName("character"));
}

TEST_F(LevelFixture, LeavingARunWithRobotsOnTheFieldLeavesNothingRunning) {
  h.advance(1000);
  const Running before = running();
  enterLevel(1, {{"n_g_l", 0.0}, {"r_g_l", 1.0}});
  h.advance(9000);
  ASSERT_FALSE(level().robots.empty()) << "robots have come out of their pillars";
  const std::string tag = level().tag();
  leaveLevel();
  h.advance(10 * 60 * 1000);
  expectNothingLeftOf(tag, before);
}

TEST_F(LevelFixture, TheNextBattleBuildsIntoTheNewView) {
  enterLevel(3);
  // Holding the old view keeps its address in use, so the new view cannot get the same one and the
  // comparison below means something.
  const auto first = level().view;
  leaveLevel();
  enterLevel(3);
  EXPECT_NE(level().view, first);
  EXPECT_EQ(level().view, h.engine().scenes().getScene("scene.playGUI")->view());
  EXPECT_EQ(h.allNamed("character").size(), 1u);
  EXPECT_EQ(h.store().getNumber("g_i_f"), 0);
}

TEST_F(LevelFixture, ScreenshotShowsTheSoldierTheControlsAndTheHealthBar) {
  enterLevel(1, {{"m_p_l", 3.0}});
  h.advance(500);
  const std::string png = h.documents() + "/level.png";
  ASSERT_TRUE(h.engine().screenshot(png));
  EXPECT_GT(std::filesystem::file_size(png), 10'000u);
  // Keep a copy beside the test program for a person to look at.
  std::error_code ec;
  // The error code is passed so that a failed copy neither throws nor fails the test.
  std::filesystem::copy_file(png, "level_screenshot.png", std::filesystem::copy_options::overwrite_existing, ec);

  for (const char* name : {"character", "pad", "fireButton", "bomb", "ability", "healthBar", "healthText"}) {
    auto o = h.byName(name);
    ASSERT_TRUE(o) << name;
    EXPECT_TRUE(o->isEffectivelyVisible()) << name;
    const auto b = o->contentBounds();
    // Overlapping the content area is enough; a control may reach over its edge.
    EXPECT_TRUE(b.xMax > 0 && b.xMin < pos().CW && b.yMax > 0 && b.yMin < pos().CH) << name;
  }
  EXPECT_EQ(h.textOf("healthText"), "80");
}

}  // namespace
