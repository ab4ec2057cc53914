/*
 * Checks the vector helpers against worked values, with y growing downward, so up is (0, -1) and
 * angles run clockwise from there.
 */
#include "engine/core/vec2.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vec2, AngleIsWholeDegreesRoundedUpClockwiseFromUp) {
  struct Case {
    Vec2 v;
    int degrees;
  };
  const Case cases[] = {
      {{0, -1}, 0},     {{1, 0}, 90},      {{0, 1}, 180},     {{-1, 0}, 270},
      {{1, -1}, 45},    {{5, 5}, 135},     {{-2, 2}, 225},    {{-3, -3}, 315},
      {{3, -4}, 37},    // 36.87 rounds up
      {{1, -1000}, 1},  // just right of up
      {{-1, -1000}, 0}, // 359.94 rounds up to a full turn, which is up
      {{0, 0}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(angleDegrees(c.v), c.degrees) << c.v.x << ", " << c.v.y;
}

TEST(Vec2, UnitVectorOfAnAngleRoundTrips) {
  // Since angles round up, a tiny floating-point excess in the unit vector could turn 37 into 38;
  // the round trip must absorb it.
  for (int deg : {0, 1, 37, 90, 180, 269, 270, 359}) {
    const Vec2 u = unitFromAngle(deg);
    EXPECT_NEAR(length(u), 1, 1e-12);
    EXPECT_EQ(angleDegrees(u), deg);
  }
  const Vec2 step = scale(unitFromAngle(90), 25);
  EXPECT_NEAR(step.x, 25, 1e-12);
  EXPECT_NEAR(step.y, 0, 1e-12);
  // Subtracts the second from the first: (10 - 13, 20 - 24) = (-3, -4), whose length is exactly 5.
  const Vec2 d = sub({10, 20}, {13, 24});
  EXPECT_EQ(d.x, -3);
  EXPECT_EQ(d.y, -4);
  EXPECT_EQ(length(d), 5);
}

}  // namespace
}  // namespace engine
