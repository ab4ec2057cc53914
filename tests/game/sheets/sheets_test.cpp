// The game's sheet catalogue: the frame numbers, orders, pinned rectangles,
// repeats and trims that levels and screens rely on.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/sheets/sheet_descriptor.hpp"

namespace {

// Common start of most module names below. It ends in a dot, so the rest is simply appended.
const std::string kSprites = "scene.game.lib.sprites.";

// Shares one loaded catalogue among the tests of the suite, since reading the whole file for each
// would be repeated work. The tests must only read it, or the result of one would depend on which
// ran before.
class GameSheets : public ::testing::Test {
 protected:
  // gtest calls this once, before the first test of the suite. The errors are kept instead of
  // checked here, so that a single test reports them.
  static void SetUpTestSuite() {
    auto r = game::Sheets::load(std::string(DRELVIK_SOURCE_DIR) + "/assets/data/sheets.json");
    errors = std::make_unique<std::vector<std::string>>(r.errors);
    // Moves the catalogue out of the load result, so r.sheets must not be used after this line.
    sheets = std::make_unique<game::Sheets>(std::move(r.sheets));
  }
  static void TearDownTestSuite() {
    sheets.reset();
    errors.reset();
  }
  // Finds a sheet or throws with its name. An exception fails the running test with a readable
  // message, where a null descriptor would bring down the whole program. The reference is good
  // until the suite is torn down.
  static const game::SheetDescriptor& get(const std::string& module) {
    const auto* d = sheets->find(module);
    if (!d) throw std::runtime_error("no sheet " + module);
    return *d;
  }
  // Held by pointer so that it can stay empty until the suite is set up and be released at its
  // end.
  static std::unique_ptr<game::Sheets> sheets;
  static std::unique_ptr<std::vector<std::string>> errors;
};
std::unique_ptr<game::Sheets> GameSheets::sheets;
std::unique_ptr<std::vector<std::string>> GameSheets::errors;

// The count covers plain sheets and twins together, 56 + 54 = 110, so a sheet left out for a fault
// shows up here as well as in the error list.
TEST_F(GameSheets, LoadsAllFiftySixSheetsAndTheirTwinsWithoutFaults) {
  // The streamed text is evaluated only on failure, when the list has at least one entry.
  EXPECT_TRUE(errors->empty()) << (*errors)[0];
  // 56 sheets; every one but the two weapon-screen gun sheets has a twin.
  EXPECT_EQ(sheets->size(), 56u + 54u);
  // Asking for a twin that does not exist gives null and does not fall back to the plain sheet.
  EXPECT_EQ(sheets->find("scene.guns.gunsBig_sprite@2x"), nullptr);
  EXPECT_EQ(sheets->find("scene.guns.gunsSmall_sprite@2x"), nullptr);
}

// Frame numbers count from 1 and follow the natural order of the names, so adding or renaming a
// frame shifts the numbers after it. The rows pin first frames, last frames and the places where
// the order is easy to get wrong.
TEST_F(GameSheets, FrameNumbersOfNamedFrames) {
  struct Row {
    std::string module;
    const char* name;
    int frame;
  };
  const std::string e = kSprites + "enemies.";
  // Examples of what the rows guard: Coin1 is 7 and comes after alienToken1 although a capital C
  // sorts before a small a in plain text; magnetEffect_10 is 11, right after magnetEffect_9;
  // smoke_7_1 takes 73 and so pushes smoke_8 to 74. The number in a name is no guide to the frame:
  // barrel_5 is frame 4 and heavy_gun_1 is 15 on one sheet but 1 on another.
  const Row rows[] = {
      {kSprites + "coins_sprite", "alienToken1", 1},  {kSprites + "coins_sprite", "Coin1", 7},
      {kSprites + "coins_sprite", "Gem1", 13},        {kSprites + "coins_sprite", "Gem6", 18},
      {"scene.avatars.avatarsSprite", "avatar_2", 2}, {"scene.avatars.avatarsSprite", "avatar_10", 10},
      {"scene.avatars.avatarsSprite", "avatar_16", 16},
      {kSprites + "rebornSphere.rebornSphere_sprite", "rebornSphereRed-0", 1},
      {kSprites + "rebornSphere.rebornSphere_sprite", "rebornSphereRed-19", 20},
      {kSprites + "rebornBadge.rebornBadge_sprite", "efx_1_blue_01", 1},
      {"scene.alienPets.alienPetsSprite", "pet4", 4},
      {"scene.guns.gunsBig_sprite", "heavy_gun_1", 1},  {"scene.guns.gunsBig_sprite", "light_gun_6", 9},
      {"scene.guns.gunsBig_sprite", "pistol_2", 13},    {"scene.guns.gunsSmall_sprite", "light_gun_7", 10},
      {"scene.soldiers.soldiersSprite", "10", 10},      {"scene.home.soldier_7_front", "idle_front_1", 1},
      {e + "robot_12_sprite", "smoke_0", 65},           {e + "robot_12_sprite", "smoke_7", 72},
      {e + "robot_12_sprite", "smoke_7_1", 73},         {e + "robot_12_sprite", "smoke_8", 74},
      {e + "robot_12_sprite", "smoke_10", 76},          {e + "robot_12_sprite", "smoke_11", 77},
      {e + "robot_1_sprite", "Run_Attack_000", 51},     {e + "robot_1_sprite", "Walk_011", 76},
      {e + "robot_3_sprite", "Fire2_000", 17},          {e + "robot_4_sprite", "Idle_014", 87},
      {e + "robot_5_sprite", "Flight_fast_000", 19},    {e + "robot_6_sprite", "Shot_round_000", 61},
      {e + "robot_7_sprite", "16Run_000", 44},          {e + "robot_8_sprite", "16Run_000", 44},
      {e + "robot_7_sprite", "23Death_020", 79},        {e + "robot_8_sprite", "23Death_020", 79},
      {e + "robot_9_sprite", "12Shot3_000", 13},        {e + "robot_9_sprite", "23Death_020", 62},
      {e + "robot_13_sprite", "13_Death_000", 60},      {e + "robot_10_sprite", "bomb_000", 86},
      {e + "robot_10_sprite", "bomb_001", 87},          {e + "robot_11_sprite", "13_Death_000", 62},
      {kSprites + "gameObjects.gameObjects_sprite", "barrel_5", 4},
      {kSprites + "gameObjects.gameObjects_sprite", "botTrap_1", 7},
      {kSprites + "gameObjects.gameObjects_sprite", "fire_1", 16},
      {kSprites + "gameObjects.gameObjects_sprite", "jumpad_1", 24},
      {kSprites + "gameObjects.gameObjects_sprite", "movingThorns_1", 27},
      {kSprites + "gameObjects.gameObjects_sprite", "saw_1", 30},
      {kSprites + "gameObjects.gameObjects_sprite", "teleporter_1", 33},
      {kSprites + "gameObjects.gameObjects_sprite", "thorns_1", 36},
      {kSprites + "lightning.lightning_sprite", "lightning_01", 1},
      {kSprites + "robotPillar.robotPillar_sprite", "robotPillar_0", 1},
      {kSprites + "rocket.rocket_sprite", "rocket_01", 1},  {kSprites + "sphere.sphere_sprite", "sphere_01", 1},
      {kSprites + "guns_sprite", "heavy_gun_1", 15},      {kSprites + "guns_sprite", "light_gun_6", 23},
      {kSprites + "guns_sprite", "light_gun_7", 24},      {kSprites + "guns_sprite", "pistol_4", 31},
      {kSprites + "objects_sprite", "grenade_1", 8},      {kSprites + "objects_sprite", "horizontal_10", 22},
      {kSprites + "bombEffect.bombEffect_sprite", "bomb_001", 2},
      {kSprites + "dmgRobotEffect.dmgRobotEffect_sprite", "zap_12_blue_42", 42},
      {kSprites + "insect.insect_sprite", "moskito_01", 1}, {kSprites + "insect.insect_sprite", "moskito_56", 56},
      {kSprites + "magnet.magnet_sprite", "magnetEffect_0", 1},
      {kSprites + "magnet.magnet_sprite", "magnetEffect_9", 10},
      {kSprites + "magnet.magnet_sprite", "magnetEffect_10", 11},
      {kSprites + "portal.portal_sprite", "portal_14", 15}, {kSprites + "shield.shield_sprite", "shield-0", 1},
      {kSprites + "shield.shield_sprite", "shield-14", 15},
  };
  for (const Row& r : rows) EXPECT_EQ(get(r.module).getFrameIndex(r.name), r.frame) << r.module << " " << r.name;
}

// Lookup by name is exact, even though the ordering of the names is lenient about case and reads
// digits as numbers.
TEST_F(GameSheets, UnknownAndCaseMismatchedNamesFindNothing) {
  // Near misses of real names: other case for Coin1, a missing zero for moskito_01, an underscore
  // in place of the hyphen in shield-0. None may be matched by a helpful guess, since a caller
  // would then get a frame it did not ask for.
  const std::pair<std::string, const char*> misses[] = {
      {kSprites + "coins_sprite", "coin1"},           {kSprites + "coins_sprite", "COIN1"},
      {kSprites + "enemies.robot_6_sprite", "Run_000"}, {kSprites + "enemies.robot_3_sprite", "Fire1_000"},
      {kSprites + "soldier_4_sprite", "shoot_back_4"}, {kSprites + "gameObjects.gameObjects_sprite", "barrel_1"},
      {kSprites + "insect.insect_sprite", "moskito_1"}, {kSprites + "shield.shield_sprite", "shield_0"},
      {"scene.soldiers.soldiersSprite", "01"},        {"scene.soldiers.soldiersSprite", ""},
      {kSprites + "soldier_1_sprite", "Walk_side_1"},
  };
  // A miss is an empty optional, so there is no special number that could be mistaken for a frame.
  for (const auto& [module, name] : misses) EXPECT_FALSE(get(module).getFrameIndex(name).has_value()) << module << " " << name;
}

// Because the names agree, one frame number means the same pose on each soldier sheet at either
// scale, and a sequence can be set up for any soldier from the same first frame and count.
TEST_F(GameSheets, EverySoldierSheetHoldsTheSame86NamesAsItsTwin) {
  // Soldier 1 is the yardstick. Its size is asserted first, so the comparisons below cannot pass
  // on lists that are equal but empty.
  const auto& first = get(kSprites + "soldier_1_sprite").frameNames();
  ASSERT_EQ(first.size(), 86u);
  for (int n = 1; n <= 10; ++n) {
    for (const std::string suffix : {"", "@2x"}) {
      const auto& s = get(kSprites + "soldier_" + std::to_string(n) + "_sprite" + suffix);
      EXPECT_EQ(s.frameNames(), first) << n << suffix;
      // These are the first frames of common sequences. Pinning the numbers as well as the names
      // catches a change made to all the sheets at once, which the comparison with soldier 1 alone
      // would miss.
      EXPECT_EQ(s.getFrameIndex("walk_side_1"), 83);
      EXPECT_EQ(s.getFrameIndex("idle_side_1"), 36);
      EXPECT_EQ(s.getFrameIndex("throw_side_3"), 61);
      EXPECT_EQ(s.getFrameIndex("dead_side_1"), 11);
      EXPECT_EQ(s.getFrameIndex("shoot_back_3"), 42);
    }
  }
  // Content widths of soldiers 1 to 10 in order, so soldier n is at n - 1. The sheets differ in
  // width, although their names agree.
  const int contents[] = {825, 835, 855, 790, 850, 840, 805, 785, 800, 800};
  for (int n = 1; n <= 10; ++n) {
    const auto& plain = get(kSprites + "soldier_" + std::to_string(n) + "_sprite").getSheetRecord();
    const auto& twin = get(kSprites + "soldier_" + std::to_string(n) + "_sprite@2x").getSheetRecord();
    EXPECT_EQ(plain.sheetContentWidth, contents[n - 1]);
    // For soldier 1 this is 2 * 825 = 1650.
    EXPECT_EQ(twin.sheetContentWidth, 2 * contents[n - 1]);
    for (std::size_t i = 0; i < plain.frames.size(); ++i) {
      // Position and width of a rectangle are exact doubles in the twin, with no rounding allowed.
      EXPECT_EQ(twin.frames[i].x, 2 * plain.frames[i].x);
      EXPECT_EQ(twin.frames[i].width, 2 * plain.frames[i].width);
      // Only soldier 1 is trimmed.
      EXPECT_EQ(plain.frames[i].trimmed, n == 1) << n << " frame " << i + 1;
    }
  }
}

// Literal rectangles, written out here as well as in the data, so that a repacked image or a
// changed reader is noticed even if the sheet still loads without faults.
TEST_F(GameSheets, PinnedRectanglesAreExactlyAsGiven) {
  // The frames vector counts from 0, so s10[0] is frame 1.
  const auto& s10 = get(kSprites + "soldier_10_sprite").getSheetRecord().frames;
  EXPECT_FALSE(s10[0].trimmed);
  EXPECT_EQ((std::vector<int>{s10[0].x, s10[0].y, s10[0].width, s10[0].height}), (std::vector<int>{2, 2, 61, 97}));
  // Two frames of soldier 10 that show one picture and must therefore hold the same numbers.
  for (int f : {21, 23}) {
    const auto& r = s10[f - 1];
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.width, r.height}), (std::vector<int>{164, 212, 54, 101})) << f;
  }
  // Puts a frame's rectangle and its trim into one list, so that a failed comparison prints all
  // eight numbers side by side.
  auto trimmedRow = [](const engine::SheetFrame& r) {
    return std::vector<int>{r.x, r.y, r.width, r.height, r.sourceX, r.sourceY, r.sourceWidth, r.sourceHeight};
  };
  const auto& s1 = get(kSprites + "soldier_1_sprite").getSheetRecord().frames[0];
  EXPECT_TRUE(s1.trimmed);
  // The packed part is 63x103 and sits at 79,3 inside an untrimmed picture of 221x123.
  EXPECT_EQ(trimmedRow(s1), (std::vector<int>{2, 2, 63, 103, 79, 3, 221, 123}));
  const auto& t1 = get(kSprites + "soldier_1_sprite@2x").getSheetRecord().frames[0];
  // Most numbers are doubles, such as 63 to 126 and 79 to 158. The untrimmed size is not: 221 and
  // 123 would give 442 and 246, while the twin has 443 and 245. Computing these two from the plain
  // sheet would fail here.
  EXPECT_EQ(trimmedRow(t1), (std::vector<int>{4, 4, 126, 206, 158, 6, 443, 245}));
  // Soldier 1's death poses draw at their untrimmed size.
  const auto& plain = get(kSprites + "soldier_1_sprite").getSheetRecord().frames;
  // These fifteen frames share one draw size although their packed rectangles may differ, so a
  // soldier does not change size from pose to pose.
  for (int f = 1; f <= 15; ++f) {
    EXPECT_EQ(plain[f - 1].drawWidth(), 221) << f;
    EXPECT_EQ(plain[f - 1].drawHeight(), 123) << f;
  }
  const auto& coin = get(kSprites + "coins_sprite").getSheetRecord().frames[0];
  // The rectangle, 40x45, is larger than the untrimmed picture, 36x42, and this has to survive
  // loading unchanged.
  EXPECT_EQ((std::vector<int>{coin.width, coin.height, coin.sourceX, coin.sourceY, coin.sourceWidth, coin.sourceHeight}),
            (std::vector<int>{40, 45, 0, 0, 36, 42}));
}

// Checks the loaded records themselves and not the loader's error list, so it holds independently
// of the checks made while reading.
TEST_F(GameSheets, EveryRectangleLiesInsideItsSheet) {
  for (const auto& module : sheets->moduleNames()) {
    const auto& s = get(module).getSheetRecord();
    for (std::size_t i = 0; i < s.frames.size(); ++i) {
      const auto& f = s.frames[i];
      // A rectangle may touch the right or bottom edge, since x + width is the first unit past it,
      // but it may not be empty.
      EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.width > 0 && f.height > 0 && f.x + f.width <= s.sheetContentWidth &&
                  f.y + f.height <= s.sheetContentHeight)
          << module << " frame " << i + 1;
    }
  }
}

// Compares the trim as well as the rectangle. Two frames cut from the same pixels but placed
// differently in their untrimmed pictures are therefore not the same.
bool sameRect(const engine::SheetFrame& a, const engine::SheetFrame& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.trimmed == b.trimmed &&
         a.sourceX == b.sourceX && a.sourceY == b.sourceY && a.sourceWidth == b.sourceWidth &&
         a.sourceHeight == b.sourceHeight;
}

// Frames with the same picture point at one place in the image instead of holding a copy each. The
// test checks known repeats, known non-repeats and the rough number of repeats on the soldier
// sheets.
TEST_F(GameSheets, RepeatedPicturesShareOneRectangle) {
  struct Repeat {
    std::string module;
    int frame, sameAs;
  };
  const std::string e = kSprites + "enemies.";
  // Each row reads: this frame repeats that earlier one. On the game object sheet, for example,
  // frame 23 has the rectangle of frame 17.
  std::vector<Repeat> repeats = {
      {e + "robot_1_sprite", 19, 18},  {e + "robot_2_sprite", 24, 23},
      {kSprites + "gameObjects.gameObjects_sprite", 23, 17}, {kSprites + "bullets.bullets_sprite", 7, 3},
      {kSprites + "soldier_10_sprite", 23, 21},
  };
  // On both sheets frames 14, 15 and 16 all repeat frame 13, which adds six rows.
  for (const char* k : {"robot_2_sprite", "robot_3_sprite"})
    for (int f = 14; f <= 16; ++f) repeats.push_back({e + k, f, 13});
  // These portraits run 1, 2, 3, 2, returning through the second picture.
  for (int n : {1, 5, 6, 10}) repeats.push_back({"scene.home.soldier_" + std::to_string(n) + "_front", 4, 2});
  // These two go back to the first picture instead, so their fourth frame repeats frame 1.
  for (int n : {2, 3}) repeats.push_back({"scene.home.soldier_" + std::to_string(n) + "_front", 4, 1});
  for (const auto& r : repeats)
    for (const std::string suffix : {"", "@2x"}) {
      // The twin must share the rectangle too. An override given for the earlier frame alone would
      // otherwise pull the pair apart.
      const auto& frames = get(r.module + suffix).getSheetRecord().frames;
      EXPECT_TRUE(sameRect(frames[r.frame - 1], frames[r.sameAs - 1])) << r.module << suffix << " " << r.frame;
    }
  // Soldiers 4, 7, 8 and 9 show four different portrait pictures.
  for (int n : {4, 7, 8, 9}) {
    const auto& f = get("scene.home.soldier_" + std::to_string(n) + "_front").getSheetRecord().frames;
    // Compares each of the six pairs of the four frames once, as b starts after a.
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b) EXPECT_FALSE(sameRect(f[a], f[b])) << n << ": " << a + 1 << " " << b + 1;
  }
  // Soldiers 2 to 10 repeat between 8 and 11 rectangles of earlier frames.
  for (int n = 2; n <= 10; ++n) {
    const auto& f = get(kSprites + "soldier_" + std::to_string(n) + "_sprite").getSheetRecord().frames;
    // Counts frames that repeat some earlier frame, not the number of equal pairs.
    int repeatsFound = 0;
    for (std::size_t i = 0; i < f.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (sameRect(f[i], f[j])) {
          ++repeatsFound;
          // Stops at the first match, so a frame counts once however many earlier ones it equals.
          // Three equal frames make two repeats; without the break they would make three.
          break;
        }
    EXPECT_GE(repeatsFound, 8) << n;
    EXPECT_LE(repeatsFound, 11) << n;
  }
  // The magnet and portal images share one packing layout.
  const auto& m = get(kSprites + "magnet.magnet_sprite").getSheetRecord().frames;
  const auto& p = get(kSprites + "portal.portal_sprite").getSheetRecord().frames;
  // An ASSERT, because the loop runs over the length of m and indexes p with it.
  ASSERT_EQ(m.size(), p.size());
  for (std::size_t i = 0; i < m.size(); ++i) EXPECT_TRUE(sameRect(m[i], p[i])) << i + 1;
}

// Pins which frames carry a trim, since that decides whether a frame is drawn at its rectangle's
// size or at that of a larger untrimmed picture. Short lists are given in full, and for longer
// ones the number of untrimmed frames is enough.
TEST_F(GameSheets, TrimmedFramesAreTheOnesTheSheetsTrim) {
  // Lists the frames without a trim by their number from 1, so the lists below can be compared
  // with the frame numbers used elsewhere.
  auto untrimmed = [&](const std::string& module) {
    std::vector<int> out;
    const auto& f = get(module).getSheetRecord().frames;
    for (std::size_t i = 0; i < f.size(); ++i)
      if (!f[i].trimmed) out.push_back(static_cast<int>(i) + 1);
    return out;
  };
  EXPECT_EQ(untrimmed(kSprites + "insect.insect_sprite"), (std::vector<int>{10, 11, 12, 22, 23, 56}));
  // The plain sheet has six untrimmed frames and its twin none, so the trim flag of a twin cannot
  // simply be copied from the plain frame. The rocket sheet below behaves the same way.
  EXPECT_TRUE(untrimmed(kSprites + "insect.insect_sprite@2x").empty());
  EXPECT_EQ(untrimmed(kSprites + "rocket.rocket_sprite"), (std::vector<int>{1, 2, 11, 12, 21}));
  EXPECT_TRUE(untrimmed(kSprites + "rocket.rocket_sprite@2x").empty());
  EXPECT_EQ(untrimmed(kSprites + "sphere.sphere_sprite"), (std::vector<int>{2, 3, 10, 11, 12}));
  EXPECT_EQ(untrimmed(kSprites + "bullets.bullets_sprite"), (std::vector<int>{1, 2, 3, 5, 7}));
  EXPECT_EQ(untrimmed(kSprites + "guns_sprite").size(), 31u);
  // The opposite of its plain sheet: there all 31 frames are untrimmed, here only frame 27 is.
  EXPECT_EQ(untrimmed(kSprites + "guns_sprite@2x"), (std::vector<int>{27}));
  EXPECT_EQ(untrimmed("scene.guns.gunsBig_sprite").size(), 14u);
  // Index 12 is frame 13, which is pistol_2 on this sheet.
  EXPECT_EQ(get("scene.guns.gunsBig_sprite").getSheetRecord().frames[12].sourceWidth, 160);
  EXPECT_EQ(untrimmed("scene.avatars.avatarsSprite").size(), 16u);
  for (const auto& f : get(kSprites + "coins_sprite").getSheetRecord().frames) {
    EXPECT_TRUE(f.trimmed);
    // The coin pictures are trimmed at no offset, so only the untrimmed size separates them from
    // plain frames.
    EXPECT_EQ(f.sourceX, 0);
    EXPECT_EQ(f.sourceY, 0);
    EXPECT_EQ(f.sourceHeight, 42);
  }
  // A constant draw width keeps the picture from changing size while its frames play. The
  // lightning frames below are held to this in both directions.
  for (const auto& f : get(kSprites + "shield.shield_sprite").getSheetRecord().frames) EXPECT_EQ(f.drawWidth(), 240);
  for (const auto& f : get(kSprites + "lightning.lightning_sprite").getSheetRecord().frames) {
    EXPECT_EQ(f.drawWidth(), 85);
    EXPECT_EQ(f.drawHeight(), 252);
  }
  for (const auto& f : get(kSprites + "rebornBadge.rebornBadge_sprite").getSheetRecord().frames) {
    // These frames need no trim to keep an even size, because the rectangles themselves are all
    // 75x78.
    EXPECT_FALSE(f.trimmed);
    EXPECT_EQ(f.width, 75);
    EXPECT_EQ(f.height, 78);
  }
}

// Checks a sample of sheets at both scales for the same names under the same numbers and for the
// declared content widths.
TEST_F(GameSheets, TwinsKeepTheIndexAndDoubleTheContent) {
  struct Row {
    std::string module;
    int plain, twin;
  };
  // The widths are written out and not computed, because a twin need not be exactly twice as wide:
  // the reborn sphere sheet goes from 960 to 1900, not 1920. The width comes from the twin's own
  // entry.
  const Row rows[] = {
      {kSprites + "coins_sprite", 216, 432},
      {kSprites + "rebornSphere.rebornSphere_sprite", 960, 1900},
      {kSprites + "enemies.robot_12_sprite", 1500, 3000},
      {kSprites + "insect.insect_sprite", 474, 948},
      {"scene.home.soldier_3_front", 526, 1052},
      {"scene.avatars.avatarsSprite", 920, 1840},
  };
  for (const Row& r : rows) {
    const auto& p = get(r.module);
    const auto& t = get(r.module + "@2x");
    EXPECT_EQ(p.getSheetRecord().sheetContentWidth, r.plain);
    EXPECT_EQ(t.getSheetRecord().sheetContentWidth, r.twin);
    // Compares the whole index from name to number, so code can look a name up on one scale and
    // use the number on the other.
    EXPECT_EQ(t.frameIndex(), p.frameIndex()) << r.module;
  }
}

// A descriptor hands out one shared sheet record and does not build a new one per call, so sprites
// on the same sheet can share it and comparing pointers tells whether two use the same sheet.
TEST_F(GameSheets, GetSheetReturnsTheSameRecordEveryTime) {
  const auto& d = get(kSprites + "enemies.robot_1_sprite");
  const engine::SheetPtr a = d.getSheet();
  const engine::SheetPtr b = d.getSheet();
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(a->path, "scene/game/img/sprites/enemies/robot_1_sprite.png");
  EXPECT_EQ(a->frames.size(), 76u);
  // Finding a module again gives the very same descriptor, so references from get() and later
  // lookups agree.
  EXPECT_EQ(sheets->find(kSprites + "enemies.robot_1_sprite"), &d);
  // The extension belongs to the path as listed, .jpg here and .png elsewhere, so it must not be
  // assumed.
  EXPECT_EQ(get("scene.avatars.avatarsSprite").imagePath(), "scene/avatars/img/avatarsSprite.jpg");
  // A twin names its own image file and not that of the plain sheet.
  EXPECT_EQ(get(kSprites + "soldier_1_sprite@2x").imagePath(), "scene/game/img/sprites/soldier_1_sprite@2x.png");
}

// Pins the length of each sheet listed, because a sequence is refused when it runs past the last
// frame. A sheet that loses a frame would otherwise show up only where its final sequence is made.
TEST_F(GameSheets, FrameCountsOfEverySheet) {
  // The names leave out kSprites, which the loop puts in front of each of them.
  const std::pair<std::string, int> counts[] = {
      {"enemies.robot_1_sprite", 76},   {"enemies.robot_2_sprite", 56},  {"enemies.robot_3_sprite", 52},
      {"enemies.robot_4_sprite", 87},   {"enemies.robot_5_sprite", 79},  {"enemies.robot_6_sprite", 82},
      {"enemies.robot_7_sprite", 79},   {"enemies.robot_8_sprite", 79},  {"enemies.robot_9_sprite", 62},
      {"enemies.robot_10_sprite", 93},  {"enemies.robot_11_sprite", 83}, {"enemies.robot_12_sprite", 77},
      {"enemies.robot_13_sprite", 81},  {"gameObjects.gameObjects_sprite", 38}, {"lightning.lightning_sprite", 44},
      {"robotPillar.robotPillar_sprite", 10}, {"rocket.rocket_sprite", 21}, {"sphere.sphere_sprite", 16},
      {"guns_sprite", 31},              {"bullets.bullets_sprite", 7},   {"objects_sprite", 32},
      {"bombEffect.bombEffect_sprite", 8}, {"dmgRobotEffect.dmgRobotEffect_sprite", 42}, {"coins_sprite", 18},
      {"coins_sprite_new", 6},          {"rebornBadge.rebornBadge_sprite", 32}, {"rebornSphere.rebornSphere_sprite", 20},
      {"insect.insect_sprite", 56},     {"magnet.magnet_sprite", 15},    {"portal.portal_sprite", 15},
      {"shield.shield_sprite", 15},
  };
  for (const auto& [m, n] : counts) EXPECT_EQ(get(kSprites + m).frameCount(), n) << m;
  EXPECT_EQ(get("scene.soldiers.soldiersSprite").frameCount(), 10);
  // The small and big gun sheets list the same names in the same order, so one frame number picks
  // the same gun from either.
  EXPECT_EQ(get("scene.guns.gunsSmall_sprite").frameNames(), get("scene.guns.gunsBig_sprite").frameNames());
  // Four frames on each portrait, including those whose fourth frame repeats an earlier picture:
  // repeats count as frames of their own.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(get("scene.home.soldier_" + std::to_string(n) + "_front").frameCount(), 4);
}

}  // namespace
