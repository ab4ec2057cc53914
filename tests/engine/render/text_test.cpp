/*
 * Measures and draws text through a real renderer, and separately resolves font names to files on
 * disk. The drawing tests open a Rig's renderer, create text through its display, then compare
 * measured sizes or scan the pixels of a rendered frame. Sizes are checked as ratios between two
 * texts, so they do not depend on exact glyph widths. The last test needs no renderer and works on
 * a temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/font_table.hpp"
#include "tests/engine/render/render_fixtures.hpp"

using namespace engine;
using namespace rendertest;

namespace {

// A wrap of 0 means no box: the text keeps its natural width and breaks at explicit newlines.
TextOptions opts(const std::string& text, double size = 24, double wrap = 0, const std::string& align = "left",
                 const std::string& font = "scene/game/font/Helmet") {
  TextOptions o;
  o.text = text;
  o.fontSize = size;
  o.width = wrap;
  o.align = align;
  o.font = font;
  return o;
}

// Leftmost and rightmost columns with ink (non-background) inside a pixel band.
std::pair<int, int> inkColumns(const SDL_Surface* s, int x0, int x1, int y0, int y1) {
  // Both stay -1 when the band holds no ink, so callers must check for that before comparing
  // positions.
  int lo = -1, hi = -1;
  // Going column by column makes the first hit the leftmost and the last hit the rightmost; one
  // inked pixel settles a column. The red channel is read because the text under test is drawn
  // red, and the threshold skips faint edge pixels.
  for (int x = x0; x < x1; ++x)
    for (int y = y0; y < y1; ++y)
      if (pixel(s, x, y).r > 100) {
        if (lo < 0) lo = x;
        hi = x;
        break;
      }
  return {lo, hi};
}

}  // namespace

TEST(Text, MeasuresWithTheFontMetrics) {
  Rig rig(640, 960);
  ASSERT_TRUE(rig.renderer.open());
  auto shortText = rig.display.newText(nullptr, opts("Coins"));
  auto longText = rig.display.newText(nullptr, opts("Coins and gems"));
  auto bigText = rig.display.newText(nullptr, opts("Coins", 48));
  EXPECT_GT(shortText->width, 20);
  // 14 characters against 5 is 2.8 times as many; 1.8 leaves room for narrow letters and spaces.
  EXPECT_GT(longText->width, shortText->width * 1.8);
  EXPECT_GT(bigText->width, shortText->width * 1.8);
  EXPECT_GT(bigText->height, shortText->height * 1.8);
  // The condensed Helmet stand-in runs narrower than the plain system face.
  auto plain = rig.display.newText(nullptr, opts("Coins", 24, 0, "left", ""));
  EXPECT_LT(shortText->width, plain->width);
}

TEST(Text, WrapWidthBreaksIntoLinesThatFitTheBox) {
  Rig rig(640, 960);
  ASSERT_TRUE(rig.renderer.open());
  const std::string words = "the robots are coming from the north gate tonight";
  auto one = rig.display.newText(nullptr, opts(words));
  auto wrapped = rig.display.newText(nullptr, opts(words, 24, 150));
  // A wrapped text reports the box width, not the width of its longest line.
  EXPECT_DOUBLE_EQ(wrapped->width, 150);
  EXPECT_GT(wrapped->height, one->height * 3);
  // A word longer than the box is cut between characters, never dropped or overflowing.
  TextMeasurer& m = rig.renderer;
  // The probe goes straight to the measurer, without a display object around it.
  TextObject probe;
  probe.font = "scene/game/font/Helmet";
  probe.fontSize = 24;
  probe.wrapWidth = 40;
  probe.setText("Supercalifragilistic");
  double w = 0, h = 0;
  m.measure(probe, w, h);
  EXPECT_LE(w, 40);
  // The single line above has the same font and size, so its height serves as the unit: 20 letters
  // in a 40 wide box need more than three lines.
  EXPECT_GT(h, one->height * 3);
  // Explicit line breaks count without a box too.
  auto lines = rig.display.newText(nullptr, opts("one\ntwo\nthree"));
  EXPECT_GT(lines->height, one->height * 2.5);
}

TEST(Text, AlignmentPlacesTheInkInsideTheWrapBox) {
  Rig rig(640, 960);
  ASSERT_TRUE(rig.renderer.open());
  struct Case {
    const char* align;
    double y;
  } cases[] = {{"left", 100}, {"center", 200}, {"right", 300}};
  for (const auto& c : cases) {
    auto t = rig.display.newText(nullptr, opts("Go", 30, 300, c.align));
    // With the anchor at 0, x and y are the top-left corner, so each box spans 100 to 400 across.
    t->anchorX = t->anchorY = 0;
    t->x = 100;
    t->y = c.y;
    t->fill = Color{1, 0, 0, 1};
  }
  auto f = rig.frame();
  ASSERT_TRUE(f);
  // The scan reaches ten pixels past the box on both sides, so ink that spills out is noticed.
  const auto left = inkColumns(f.get(), 90, 410, 100, 130);
  const auto center = inkColumns(f.get(), 90, 410, 200, 230);
  const auto right = inkColumns(f.get(), 90, 410, 300, 330);
  // An empty band gives -1, which would pass the "less than 110" check below.
  ASSERT_GE(left.first, 0);
  ASSERT_GE(center.first, 0);
  ASSERT_GE(right.first, 0);
  EXPECT_LT(left.first, 110);
  // The middle of the box is 100 + 300 / 2 = 250.
  EXPECT_NEAR((center.first + center.second) / 2.0, 250, 8);
  EXPECT_GT(right.second, 390);
  EXPECT_LE(right.second, 400);
  // Red fill tints the white glyphs.
  const Rgb ink = pixel(f.get(), (center.first + center.second) / 2, 215);
  EXPECT_EQ(ink.g, 0);
}

TEST(Text, UnknownFontFallsBackWithOneConsoleLine) {
  Rig rig(640, 960);
  ASSERT_TRUE(rig.renderer.open());
  auto a = rig.display.newText(nullptr, opts("Hello", 24, 0, "left", "scene/game/font/Nowhere"));
  auto b = rig.display.newText(nullptr, opts("Hello again", 24, 0, "left", "scene/game/font/Nowhere"));
  // Two texts and two draws use the missing font repeatedly, yet it is reported once per name.
  rig.renderer.draw();
  rig.renderer.draw();
  EXPECT_EQ(rig.linesWith("scene/game/font/Nowhere"), 1);
  EXPECT_GT(a->width, 0);
  // Neither the empty name nor the system font name is a missing font.
  rig.display.newText(nullptr, opts("x", 24, 0, "left", ""));
  rig.display.newText(nullptr, opts("x", 24, 0, "left", "native.systemFont"));
  // The earlier report contains "font" in its path, so a total of 1 means these two texts added
  // nothing.
  EXPECT_EQ(rig.linesWith("font"), 1);
}

TEST(FontTable, GameFontsMapToSystemFacesAndResourceFontsWin) {
  const std::string sys = kSystemFontDir;
  struct Case {
    const char* name;
    const char* file;
    bool fallback;
  } cases[] = {
      {"scene/game/font/Helmet", "roboto/unhinted/RobotoCondensed-Bold.ttf", false},
      {"scene/game/font/TheCalling", "dejavu/DejaVuSerif-Bold.ttf", false},
      {"", "dejavu/DejaVuSans.ttf", false},
      {"native.systemFont", "dejavu/DejaVuSans.ttf", false},
      {"scene/game/font/Unknown", "dejavu/DejaVuSans.ttf", true},
  };
  for (const auto& c : cases) {
    // With a resource root that does not exist, the system mapping has to answer.
    const FontFile f = resolveFont(c.name, "/nonexistent");
    EXPECT_EQ(f.path, sys + "/" + c.file) << c.name;
    EXPECT_EQ(f.fallback, c.fallback) << c.name;
  }
  testsupport::TempDir dir("drelvik-fonts");
  // copy_file does not create parent directories.
  std::filesystem::create_directories(dir.file("scene/game/font"));
  std::filesystem::copy_file(sys + "/dejavu/DejaVuSansMono.ttf", dir.file("scene/game/font/Helmet.ttf"));
  EXPECT_EQ(resolveFont("scene/game/font/Helmet", dir.path()).path, dir.file("scene/game/font/Helmet.ttf"));
  // The directory holds no file for this name, so the choice between resource and system is made
  // font by font.
  EXPECT_EQ(resolveFont("scene/game/font/TheCalling", dir.path()).path, sys + "/dejavu/DejaVuSerif-Bold.ttf");
}
