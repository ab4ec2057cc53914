/*
 * Checks how a level is put together and taken down: the order of its groups and children, the
 * soldier's start, the music and ambience, which buttons a soldier gets, and what a destroy keeps
 * or clears. Most tests enter through the fixture, which saves the keys, sets varSoldierID and
 * changes to the play scene; a few call create and destroy on the game manager directly to see a
 * single step. Both ways end in the same level context, whose fields the tests read. A plain
 * destroy keeps that state, while destroy(true) is the purge that clears it and saves g_i_f as 0.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/audio/audio.hpp"
#include "engine/core/timers.hpp"
#include "tests/game/level/level_fixture.hpp"

namespace {

using leveltest::Keys;
using leveltest::LevelFixture;

// Names in child order, which is also the drawing order: a later child lies above an earlier one.
std::vector<std::string> childNames(const engine::Group& g) {
  std::vector<std::string> out;
  for (const auto& c : g.getChildren()) out.push_back(c->name);
  return out;
}

TEST_F(LevelFixture, BuildsTheLevelInOrderAroundTheSoldier) {
  enterLevel(1, {{"m_p_l", 3.0}});
  auto& lv = level();
  ASSERT_TRUE(lv.view && lv.back && lv.front);
  // The back group first, the front group last: the soldier is above everything.
  const auto& kids = lv.view->getChildren();
  // A group that is not among the children gives kids.size(), which makes one of the two checks
  // below fail.
  auto at = [&](const engine::GroupPtr& g) { return std::find(kids.begin(), kids.end(), g) - kids.begin(); };
  EXPECT_LT(at(lv.back), at(lv.front));
  EXPECT_EQ(at(lv.front), static_cast<long>(kids.size()) - 1);

  // Map background (one of fifteen) first, then the fence.
  const auto back = childNames(*lv.back);
  ASSERT_GE(back.size(), 2u);
  EXPECT_EQ(back[0], "mapBG");
  EXPECT_EQ(back[1], "fence");
  const auto& bg = static_cast<engine::ImageObject&>(*lv.back->child(0));
  // The picture differs from level to level, so the pattern takes bg_1 to bg_15 and refuses bg_0
  // or bg_16.
  EXPECT_TRUE(std::regex_match(bg.path, std::regex("scene/game/img/bg/mapBG/bg_([1-9]|1[0-5])\\.jpg"))) << bg.path;
  EXPECT_DOUBLE_EQ(bg.width, 1500);
  EXPECT_DOUBLE_EQ(bg.height, 779);
  EXPECT_DOUBLE_EQ(lv.fence->y, pos().CY + 32);

  // The soldier first in the front group, then pad, fire, grenade, bar, ability.
  const auto front = childNames(*lv.front);
  auto index = [&](const std::string& n) { return std::find(front.begin(), front.end(), n) - front.begin(); };
  EXPECT_EQ(index("character"), 0);
  EXPECT_LT(index("pad"), index("fire"));
  EXPECT_LT(index("fire"), index("bomb"));
  EXPECT_LT(index("bomb"), index("healthBarBG"));
  EXPECT_LT(index("healthText"), index("ability"));
  // A name that is not found gives front.size(), which would still pass as greater than the
  // others; this line makes sure the last of the chain is really there.
  EXPECT_LT(index("ability"), static_cast<long>(front.size()));

  // He stands at the content centre, idle, facing right, with both tags.
  auto& c = character();
  EXPECT_DOUBLE_EQ(c.sprite->xScale, 1);
  EXPECT_EQ(c.sprite->sequence(), "soldier_1_sideIdle");
  EXPECT_TRUE(c.sprite->isPlaying());
  EXPECT_EQ(c.ID(), "character_ID");
  EXPECT_EQ(c.ID2(), "character_ID2");
  EXPECT_EQ(c.myName, "Luc Hunter");
  EXPECT_DOUBLE_EQ(c.characterHealth, 80);
  EXPECT_FALSE(c.isDead);
  EXPECT_TRUE(h.engine().physics().hasBody(*c.sprite));
  EXPECT_TRUE(h.engine().physics().isRunning());
}

TEST_F(LevelFixture, SoldierStartsAtTheContentCentre) {
  // Checked in the frame the level is built, before anything moves him.
  h.store().update("m_p_l", 1.0);
  h.engine().scenes().setVariable("varSoldierID", 1.0);
  // Called directly and not through a scene change, so no frame runs between the building and the
  // checks.
  runtime().create(nullptr);
  EXPECT_DOUBLE_EQ(character().x(), pos().CX);
  EXPECT_DOUBLE_EQ(character().y(), pos().CY);
  // Copied before the purge and removed by hand afterwards, because create(nullptr) was given no
  // scene whose view would take the groups along.
  const auto back = level().back, front = level().front;
  runtime().destroy(true);
  back->removeSelf();
  front->removeSelf();
}

TEST_F(LevelFixture, ResetLineOnceAndMusicStopsAfterHalfASecond) {
  // The first entry finds a saved 1, sets it to 0 and prints the line. The second entry finds 0,
  // so the count must stay at one.
  h.store().update("g_i_f", 1.0);
  h.store().save();
  enterLevel();
  EXPECT_EQ(h.countPrinted("===== GAME IS RESET ON START =====\t0"), 1);
  EXPECT_EQ(h.store().getNumber("g_i_f"), 0);
  std::set<int> stopped;
  // A recorded stopAfter call carries its delay in the volume field, so 500 here is milliseconds
  // and not loudness.
  for (const auto& c : h.soundCalls())
    if (c.op == "stopAfter" && c.volume == 500) stopped.insert(c.channel);
  EXPECT_TRUE(stopped.count(1) && stopped.count(2) && stopped.count(3));

  leaveLevel();
  enterLevel();
  EXPECT_EQ(h.countPrinted("===== GAME IS RESET ON START =====\t0"), 1);
}

TEST_F(LevelFixture, AmbiencePlaysOneOfNineEveryFiveSeconds) {
  enterLevel();
  std::set<std::string> ambience;
  for (auto name : game::SfxGame::kAmbience) ambience.insert(game::sfxGameFile(name));
  // The set gives 0 or 1 for a file, so a play of an ambience file adds one and other calls add
  // nothing.
  auto count = [&] {
    int n = 0;
    for (const auto& c : h.soundCalls()) n += c.op == "play" && ambience.count(c.file);
    return n;
  };
  // Taken after entering, so a sound played while the level was being built is not counted.
  const int before = count();
  // Four periods and 100 ms over: enough for the fourth sound and well short of a fifth.
  h.advance(5000 * 4 + 100);
  EXPECT_EQ(count() - before, 4);
}

// In these rows only soldier 1 depends on the story level: neither button at 1, the grenade from
// 2, the ability as well from 3. Soldiers 2, 5 and 10 have both at story level 1.
struct ButtonCase {
  int soldier;
  double storyLevel;
  bool bomb, ability;
};

TEST_F(LevelFixture, GrenadeAndAbilityButtonsBySoldierAndStoryLevel) {
  const ButtonCase cases[] = {
      {1, 1, false, false}, {1, 2, true, false}, {1, 3, true, true}, {1, 40, true, true},
      {2, 1, true, true},   {5, 1, true, true},  {10, 1, true, true},
  };
  for (const auto& k : cases) {
    enterLevel(k.soldier, {{"m_p_l", k.storyLevel}});
    SCOPED_TRACE("soldier " + std::to_string(k.soldier) + " m_p_l " + std::to_string(k.storyLevel));
    EXPECT_EQ(soldier().bombButton() != nullptr, k.bomb);
    EXPECT_EQ(soldier().abilityButton() != nullptr, k.ability);
    // The button pointer is null when the row expects no button, so its place is read only in rows
    // that have one.
    if (k.bomb) {
      EXPECT_DOUBLE_EQ(soldier().bombButton()->button()->x, pos().CW - 160);
      EXPECT_DOUBLE_EQ(soldier().bombButton()->button()->y, pos().CH - 100);
    }
    if (k.ability) {
      EXPECT_DOUBLE_EQ(soldier().abilityButton()->button()->x, pos().CW - 60);
      EXPECT_DOUBLE_EQ(soldier().abilityButton()->button()->y, pos().CH - 180);
      // Compared with the soldier's own data, so a change to that table needs no change here.
      EXPECT_DOUBLE_EQ(soldier().abilityButton()->waitTime(), game::soldierData(k.soldier)->abilityCooldown);
    }
    leaveLevel();
  }
}

TEST_F(LevelFixture, SoldierOutsideOneToTenPlaysSoldierOne) {
  // 0 and 11 lie just outside the two ends, -3 is negative, and 2.5 is within the range but not a
  // whole number.
  for (double id : {0.0, 11.0, -3.0, 2.5}) {
    enterLevel(1);
    leaveLevel();
    h.engine().console().clear();
    // Set by hand because enterLevel takes an int and could not pass 2.5 on.
    h.engine().scenes().setVariable("varSoldierID", id);
    h.engine().scenes().gotoScene("scene.playGUI");
    ASSERT_TRUE(h.waitFor("scene.playGUI"));
    EXPECT_EQ(level().soldierNumber, 1) << id;
    EXPECT_EQ(character().myName, "Luc Hunter");
    EXPECT_TRUE(h.printed("varSoldierID is not a soldier from 1 to 10: soldier 1 plays")) << id;
    leaveLevel();
  }
}

TEST_F(LevelFixture, ReadsTheChosenSoldiersStoredLevel) {
  // The number inside the key picks the soldier: s_7_l is read as his level and s_7_h as his
  // health.
  enterLevel(7, {{"s_7_l", 9.0}, {"s_7_h", 120.0}});
  EXPECT_EQ(level().soldierNumber, 7);
  EXPECT_EQ(level().soldierLevel, 9);
  EXPECT_EQ(character().myName, "Cora Virus");
  EXPECT_DOUBLE_EQ(character().characterHealth, 120);
  EXPECT_EQ(h.textOf("healthText"), "120");
}

TEST_F(LevelFixture, DestroyWithoutPurgeKeepsStateAndAPurgeClearsIt) {
  enterLevel();
  auto& lv = level();
  // Three entries put in by hand give the plain destroy something to keep and the purge something
  // to clear.
  lv.robotsLeft = {1, 1, 1};
  // The timer id and the view are copied now, because the purge clears the view and the old timer
  // must still be asked about by its id.
  const engine::TimerId ambience = lv.ambienceTimer;
  const auto view = lv.view;
  h.store().update("g_i_f", 1.0);

  runtime().destroy();
  EXPECT_EQ(lv.robotsLeft.size(), 3u);
  EXPECT_TRUE(h.engine().timers().isActive(ambience));
  EXPECT_EQ(lv.view, view);
  EXPECT_EQ(h.store().getNumber("g_i_f"), 1);

  // A second create without a purge builds into the same view.
  runtime().create(nullptr);
  EXPECT_EQ(lv.view, view);
  EXPECT_EQ(lv.back->parent(), view.get());

  h.engine().console().clear();
  runtime().destroy(true);
  EXPECT_TRUE(lv.robotsLeft.empty());
  EXPECT_FALSE(h.engine().timers().isActive(ambience));
  EXPECT_EQ(lv.view, nullptr);
  EXPECT_FALSE(soldier().chracterIsDead);
  EXPECT_TRUE(h.printed("purging"));
  // Read from the saved options and not from the store in memory, so the purge has to have written
  // the 0 out.
  EXPECT_EQ(h.savedOptions()["g_i_f"], 0);
}

TEST_F(LevelFixture, APurgeBeforeAnyLevelStillSavesAndPrints) {
  h.store().update("g_i_f", 1.0);
  // No level has been entered here, so the purge has to get through without a built view and still
  // do its saving.
  runtime().destroy(true);
  EXPECT_TRUE(h.printed("purging"));
  EXPECT_EQ(h.savedOptions()["g_i_f"], 0);
}

}  // namespace
