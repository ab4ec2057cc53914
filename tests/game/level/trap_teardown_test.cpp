/*
 * Fills a level with traps and buff effects, then leaves it and checks that no timer, transition,
 * frame listener or sound loop stays behind. The loop channels are asked from the spawners
 * themselves, so the test does not fix their numbers.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "game/content/attack_buffs.hpp"
#include "game/content/obstacle_spawner.hpp"
#include "tests/game/level/level_fixture.hpp"

namespace {

using leveltest::LevelFixture;

// The trap-heaviest row with all three buffs: after the battle nothing of
// the spawners or the effects runs on, and no trap loop plays.
TEST_F(LevelFixture, LeavingATrapFieldWithBuffEffectsLeavesNothingRunning) {
  h.advance(1000);
  auto& eng = h.engine();
  const Running before = running();
  // The million health keeps the soldier alive among the traps for the whole run.
  enterLevel(1, {{"m_p_l", 119.0}, {"s_1_l", 11.0}, {"s_1_h", 1e6}});
  h.advance(20000);
  auto& p = level().pieces;
  for (auto& b : p.spawningBuff) {
    auto& buff = dynamic_cast<game::AttackBuffSpawner&>(*b);
    ASSERT_TRUE(buff.placeOne());
    buff.createEffect(*level().back, 300, 450);
  }
  h.advance(1000);
  std::set<int> channels;
  auto collect = [&](game::ObstacleSpawner* s) {
    // The cast to a reference throws when a spawner is of another type, so none is passed over
    // silently.
    for (int ch : dynamic_cast<game::ObstacleSpawnerModule&>(*s).loopChannels()) channels.insert(ch);
  };
  for (auto& s : p.spawningObjects) collect(s.get());
  collect(p.generateStones.get());
  collect(p.spawningCrates.get());
  EXPECT_GE(channels.size(), 3u) << "moving thorns, saws and stones loop";
  for (int ch : channels) EXPECT_TRUE(eng.audio().isChannelPlaying(ch)) << ch;

  const std::string tag = level().tag();
  leaveLevel();
  // Checked at once and again after ten minutes, so a loop that a leftover timer starts late is
  // found too.
  for (int ch : channels) EXPECT_FALSE(eng.audio().isChannelPlaying(ch)) << ch;
  EXPECT_FALSE(eng.audio().isChannelPlaying(19)) << "the spheres' bolts";
  h.advance(10 * 60 * 1000);
  expectNothingLeftOf(tag, before);
  for (int ch : channels) EXPECT_FALSE(eng.audio().isChannelPlaying(ch)) << ch;
}

}  // namespace
