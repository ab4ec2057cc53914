// Sequences cut from descriptors, played on the manual clock the way the
// engine plays every sprite.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/clock.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace {

// Loads the catalogue on the first call and keeps it for the whole run, so the descriptors handed
// out below stay valid. Load errors are dropped here.
const game::Sheets& catalogue() {
  static const game::Sheets sheets =
      game::Sheets::load(std::string(DRELVIK_SOURCE_DIR) + "/assets/data/sheets.json").sheets;
  return sheets;
}

const game::SheetDescriptor& sheet(const std::string& module) {
  const auto* d = catalogue().find(module);
  EXPECT_NE(d, nullptr) << module;
  return *d;
}

// Plays one sequence and reads the sheet frame shown at each of `times` (ms).
std::vector<int> play(const game::SheetDescriptor& d, const engine::SpriteSequence& seq, const std::vector<double>& times) {
  // Time moves only when the test says so, which makes the frame at an exact millisecond
  // repeatable.
  engine::ManualClock clock;
  auto sprite = std::make_shared<engine::SpriteObject>();
  sprite->sheet = d.getSheet();
  sprite->sequences = {seq};
  sprite->setSequence(seq.name);
  sprite->play();
  // Gives the sprite the starting time before the first sample is taken.
  sprite->advance(clock.nowMs());
  std::vector<int> shown;
  for (double t : times) {
    // The times are absolute, so each step is the difference to the clock and the list must
    // ascend: 0, 199, 200 become steps of 0, 199 and 1.
    clock.advance(t - clock.nowMs());
    sprite->advance(clock.nowMs());
    shown.push_back(sprite->sheetFrame());
  }
  return shown;
}

TEST(SheetSequences, PoisonSmokeRunsThroughTheExtraFrameAndEndsOnSmoke10) {
  const auto& robot12 = sheet("scene.game.lib.sprites.enemies.robot_12_sprite");
  // Twelve frames are needed for smoke_0 to smoke_10, because smoke_7_1 sits among those eleven
  // names. From 65 the run ends on 65 + 12 - 1 = 76.
  auto seq = game::makeSequence(robot12, "robot_1_PosionSmoke", "smoke_0", 12, 2400, 0);
  ASSERT_TRUE(seq.has_value());
  EXPECT_EQ(seq->start, 65);
  // 200 ms a frame: frame 73 is "smoke_7_1", frame 76 "smoke_10"; then it loops.
  EXPECT_EQ(play(robot12, *seq, {0, 199, 200, 1599, 1600, 2200, 2399, 2400}),
            (std::vector<int>{65, 65, 66, 72, 73, 76, 76, 65}));
  // Frame numbers count from 1 and the name list from 0, hence the - 1.
  EXPECT_EQ(robot12.frameNames()[76 - 1], "smoke_10");
}

TEST(SheetSequences, SoldierDeathPlaysOnceAndRestsOnItsLastFrame) {
  const auto& s1 = sheet("scene.game.lib.sprites.soldier_1_sprite");
  // 600 ms over 5 frames is 120 ms each, so 480 ms shows 11 + 4 = 15. With a loop count of 1 the
  // sprite stays there, even at 5000 ms.
  auto dead = game::makeSequence(s1, "soldier_1_deadSide", "dead_side_1", 5, 600, 1);
  ASSERT_TRUE(dead);
  EXPECT_EQ(play(s1, *dead, {0, 119, 120, 480, 599, 600, 5000}), (std::vector<int>{11, 11, 12, 15, 15, 15, 15}));
  auto thr = game::makeSequence(s1, "soldier_1_sideThrow", "throw_side_3", 2, 100, 1);
  ASSERT_TRUE(thr);
  EXPECT_EQ(play(s1, *thr, {0, 49, 50, 100, 400}), (std::vector<int>{61, 61, 62, 62, 62}));
}

TEST(SheetSequences, PortraitLoopShowsRepeatedPicturesAsFourFrames) {
  const auto& s1 = sheet("scene.home.soldier_1_front");
  auto seq = game::makeSequence(s1, "soldier_1_front", "idle_front_1", 4, 2500, 0);
  ASSERT_TRUE(seq);
  // 2500 ms over 4 frames is 625 ms each, so the samples fall exactly on the frame changes, and
  // 2500 is the start of the second round.
  const auto shown = play(s1, *seq, {0, 625, 1250, 1875, 2500});
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 1}));
  // Frames 2 and 4 carry one rectangle, so the pictures run 1, 2, 3, 2.
  const auto& f = s1.getSheetRecord().frames;
  EXPECT_EQ(f[3].x, f[1].x);
  EXPECT_EQ(f[3].y, f[1].y);
  // Folds the corner into one number, so the check holds if either x or y differs.
  EXPECT_NE(f[2].x * 10000 + f[2].y, f[1].x * 10000 + f[1].y);
}

TEST(SheetSequences, OneFrameStillOfDurationZeroStaysOnItsFrame) {
  const auto& guns = sheet("scene.game.lib.sprites.guns_sprite");
  // The time per frame is zero here, so the player must neither divide by it nor step off frame
  // 23.
  auto seq = game::makeSequence(guns, "light_gun_6", "light_gun_6", 1, 0, 1);
  ASSERT_TRUE(seq);
  EXPECT_EQ(play(guns, *seq, {0, 16, 1000, 60000}), (std::vector<int>{23, 23, 23, 23}));
}

TEST(SheetSequences, RefusesUnknownFirstFramesAndRunsPastTheSheet) {
  const auto& robot10 = sheet("scene.game.lib.sprites.enemies.robot_10_sprite");
  // bomb_001 is frame 87 of 93, so 7 frames end exactly on the last one, 87 + 7 - 1 = 93. Eight
  // would need a frame 94 and are refused, as are a name in the wrong case and a run of zero
  // frames.
  EXPECT_TRUE(game::makeSequence(robot10, "mineBlow", "bomb_001", 7, 700, 1));
  EXPECT_FALSE(game::makeSequence(robot10, "mineBlow", "bomb_001", 8, 700, 1));
  EXPECT_FALSE(game::makeSequence(robot10, "x", "Bomb_001", 1, 100, 1));
  EXPECT_FALSE(game::makeSequence(robot10, "x", "bomb_000", 0, 100, 1));
}

}  // namespace
