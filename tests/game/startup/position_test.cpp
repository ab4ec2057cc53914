#include "game/startup/position.hpp"

#include <gtest/gtest.h>

namespace {

// The content area from the window's pixels, in portrait terms.
TEST(ContentArea, FromDevicePixels) {
  struct Case {
    int pw, ph;
    double w, h;
    const char* suffix;
  };
  const Case cases[] = {
      {900, 1200, 720, 960, "@2x"},        // 1.25 pixels per unit
      {640, 960, 640, 960, ""},            // one pixel per unit
      {960, 640, 960, 640, ""},            // the desktop window: wider than high
      {1280, 720, 1280 * 640.0 / 720, 640, "@2x"},  // 16:9 landscape, 1.125 pixels per unit
      {1920, 1080, 1920 * 640.0 / 1080, 640, "@2x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pw) + "x" + std::to_string(c.ph));
    const auto a = engine::ContentArea::fromPixels(c.pw, c.ph);
    EXPECT_NEAR(a.width, c.w, 1e-9);
    EXPECT_NEAR(a.height, c.h, 1e-9);
    EXPECT_EQ(a.imageSuffix, c.suffix);

    // Same aspect as the window: no bars, the edges are the content's.
    const auto p = game::Position::compute(a, c.pw, c.ph);
    EXPECT_NEAR(p.CX, c.w / 2, 1e-9);
    EXPECT_NEAR(p.CY, c.h / 2, 1e-9);
    EXPECT_NEAR(p.CW, c.w, 1e-9);
    EXPECT_NEAR(p.CH, c.h, 1e-9);
    EXPECT_NEAR(p.CWA, p.CW, 1e-6);
    EXPECT_NEAR(p.CHA, p.CH, 1e-6);
    EXPECT_NEAR(p.T, 0, 1e-6);
    EXPECT_NEAR(p.L, 0, 1e-6);
    EXPECT_NEAR(p.R, p.CW, 1e-6);
    EXPECT_NEAR(p.B, p.CH, 1e-6);
  }
}

TEST(Position, BarsOfAWindowOfAnotherShape) {
  engine::ContentArea a;  // 960 x 640
  // Wider window: bars left and right.
  auto p = game::Position::compute(a, 1200, 640);
  EXPECT_DOUBLE_EQ(p.CWA, 1200);
  EXPECT_DOUBLE_EQ(p.CHA, 640);
  EXPECT_DOUBLE_EQ(p.L, -120);
  EXPECT_DOUBLE_EQ(p.R, 1080);
  EXPECT_DOUBLE_EQ(p.T, 0);
  EXPECT_DOUBLE_EQ(p.B, 640);
  // Taller window at twice the scale: bars above and below.
  p = game::Position::compute(a, 1920, 1600);
  EXPECT_DOUBLE_EQ(p.CHA, 800);
  EXPECT_DOUBLE_EQ(p.T, -80);
  EXPECT_DOUBLE_EQ(p.B, 720);
  EXPECT_DOUBLE_EQ(p.L, 0);
  EXPECT_DOUBLE_EQ(p.R, 960);
}

}  // namespace
