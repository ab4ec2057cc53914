// keepClear: an object steps the shortest straight way off an obstacle,
// staying on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/display.hpp"
#include "engine/display/text_fit.hpp"
#include "tests/support/display_stage.hpp"

using namespace engine;

// With a margin of 10, a plate centred at x 280 has its left end at 180. To clear the picture's
// right side at 200 that end must reach 210, so the centre moves 30 to 310. At x 60 the plate
// sticks out on the left at -40, so neither a move up or down nor one to the left puts it on the
// screen, and it goes right by 250.
TEST(KeepClear, TakesTheShortestMoveThatStaysOnTheScreen) {
  const Bounds screen{0, 0, 960, 640}, cramped{0, 180, 300, 420};
  const Bounds obstacle{100, 200, 200, 400};  // a picture 100 x 200
  struct Case {
    const char* what;
    double x, y;  // centre of a 200 x 40 plate
    Bounds area;
    double wantX, wantY;
    bool clear;
  } cases[] = {
      {"already clear", 500, 300, screen, 500, 300, true},
      {"within the margin counts as touching", 306, 300, screen, 310, 300, true},
      {"its left end on the picture's right side: right", 280, 300, screen, 310, 300, true},
      {"its top on the picture's bottom end: down", 150, 390, screen, 150, 430, true},
      {"the short way is off the screen: the next one", 60, 300, screen, 310, 300, true},
      {"no way off inside the area", 150, 300, cramped, 150, 300, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::DisplayStage stage;
    auto parent = stage.display.newGroup();
    parent->x = 50;  // the move is made in the parent's frame
    // The case gives screen positions, so the parent's offset of 50 comes off here and is added
    // again in the check.
    auto plate = stage.display.newRect(parent.get(), c.x - 50, c.y, 200, 40);
    EXPECT_EQ(keepClear(*plate, obstacle, c.area, 10), c.clear);
    EXPECT_DOUBLE_EQ(plate->x + 50, c.wantX);
    EXPECT_DOUBLE_EQ(plate->y, c.wantY);
    EXPECT_EQ(plate->width, 200);
  }
}

// In the second case the plate covers y 220 to 260. Moving down to 260 would clear the first
// obstacle but land on the second, which starts at 256; clearing both takes 96 down, against 70 up
// to a centre of 170. The diagonal case moves 160 right and 50 up, which leaves exactly 10 to two
// of its neighbours.
TEST(KeepClear, StepsOffSeveralObstaclesWithoutLandingOnAnother) {
  const Bounds screen{0, 0, 960, 640};
  const Bounds left{100, 200, 300, 250}, below{100, 256, 300, 306};  // two plates 200 x 50, one under the other
  struct Case {
    const char* what;
    double x, y;  // centre of a 200 x 40 plate
    std::vector<Bounds> obstacles;
    Bounds area;
    double wantX, wantY;
    bool clear;
  } cases[] = {
      {"clear of both", 600, 300, {left, below}, screen, 600, 300, true},
      {"down off the first would land on the second: up", 200, 240, {left, below}, screen, 200, 170, true},
      {"every straight move lands on another: the least one along both axes",
       250, 290,
       {Bounds{150, 270, 350, 310}, Bounds{100, 200, 300, 260}, Bounds{360, 275, 560, 330}, Bounds{0, 330, 960, 640},
        Bounds{0, 0, 960, 190}},
       screen, 410, 240, true},
      {"hemmed in: stays", 200, 240, {left, below}, Bounds{0, 180, 400, 330}, 200, 240, false},
      {"one obstacle: as the single step", 280, 300, {Bounds{100, 200, 200, 400}}, screen, 310, 300, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::DisplayStage stage;
    auto plate = stage.display.newRect(nullptr, c.x, c.y, 200, 40);
    EXPECT_EQ(keepClear(*plate, c.obstacles, c.area, 10), c.clear);
    EXPECT_DOUBLE_EQ(plate->x, c.wantX);
    EXPECT_DOUBLE_EQ(plate->y, c.wantY);
  }
}
