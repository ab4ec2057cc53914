// The text-fitting helpers and the tests' layout check, over real fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/text_fit.hpp"
#include "tests/engine/render/render_fixtures.hpp"
#include "tests/support/layout_check.hpp"

using namespace engine;
using namespace rendertest;

namespace {

constexpr const char* kFont = "scene/game/font/Helmet";

std::shared_ptr<TextObject> label(Rig& rig, Group* g, const std::string& s, double size, double x, double y,
                                  double w = 0, double h = 0) {
  TextOptions o;
  o.text = s;
  o.fontSize = size;
  o.font = kFont;
  o.x = x;
  o.y = y;
  o.width = w;
  o.height = h;
  return rig.display.newText(g, o);
}

std::vector<std::string> faults(Rig& rig) {
  std::vector<std::string> out;
  for (const auto& f : testsupport::LayoutCheck(rig.display.content()).run(*rig.display.stage()))
    out.push_back(f.describe());
  return out;
}

}  // namespace

TEST(LayoutCheck, NamesTheTextTheBoxAndTheOverflow) {
  struct Case {
    const char* what;
    double size;     // of "Battle" on a 120 x 50 button
    double x, y;     // of the button
    bool whole;
    const char* says;  // a part of the fault
  } cases[] = {
      {"fits its button", 30, 480, 320, true, ""},
      {"too wide for its button", 60, 480, 320, false, "past its image \"button\""},
      {"button half off the screen", 30, 20, 320, false, "past the screen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    ASSERT_TRUE(rig.renderer.open());
    auto g = rig.display.newGroup();
    auto b = rig.display.newImageRect(g.get(), "button.png", 120, 50);
    b->name = "button";
    b->x = c.x;
    b->y = c.y;
    label(rig, g.get(), "Battle", c.size, c.x, c.y);
    const auto f = faults(rig);
    if (c.whole) {
      EXPECT_EQ(f, std::vector<std::string>{});
    } else {
      ASSERT_EQ(f.size(), 1u);
      EXPECT_NE(f[0].find("\"Battle\" reaches "), std::string::npos) << f[0];
      EXPECT_NE(f[0].find(c.says), std::string::npos) << f[0];
    }
  }
}

TEST(LayoutCheck, ATextCutByItsWrapBoxFailsUntilFitted) {
  Rig rig;
  ASSERT_TRUE(rig.renderer.open());
  const std::string bio = "A veteran of the first landing who never leaves a friend behind on the sand.";
  auto t = label(rig, nullptr, bio, 24, 480, 320, 200, 60);
  auto f = faults(rig);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NE(f[0].find("past its wrap box"), std::string::npos) << f[0];
  // Wrapped, then shrunk: the same words, whole, in the same box.
  EXPECT_TRUE(fitText(*t));
  EXPECT_LT(t->fontSize, 24);
  EXPECT_GE(t->fontSize, kMinReadableFontSize);
  EXPECT_EQ(t->text(), bio);
  EXPECT_EQ(t->width, 200);
  EXPECT_EQ(faults(rig), std::vector<std::string>{});
}

TEST(LayoutCheck, ALabelBesideAPictureOrOverAShrunkBarIsWhole) {
  Rig rig;
  ASSERT_TRUE(rig.renderer.open());
  auto g = rig.display.newGroup();
  // A name just above a portrait, on the card that holds both.
  auto card = rig.display.newImageRect(g.get(), "card.png", 200, 340);
  card->x = 200;
  card->y = 300;
  auto portrait = rig.display.newImageRect(g.get(), "portrait.png", 180, 250);
  portrait->x = 200;
  portrait->y = 300;
  label(rig, g.get(), "(Normal)", 18, 200, 175);
  // A health figure past the end of its shrunk bar, on the bar's background.
  auto back = rig.display.newImageRect(g.get(), "back.png", 200, 28);
  back->anchorX = 0;
  back->x = 500;
  back->y = 100;
  auto fill = rig.display.newRect(g.get(), 500, 100, 60, 28);
  fill->anchorX = 0;
  fill->x = 500;
  label(rig, g.get(), "40", 24, 590, 100);
  EXPECT_EQ(faults(rig), std::vector<std::string>{});
}

TEST(FitText, ShrinksALineToItsWidthButNotBelowTheFloor) {
  Rig rig;
  ASSERT_TRUE(rig.renderer.open());
  auto t = label(rig, nullptr, "Unlocks at rank score 1500", 30, 0, 0);
  const double wide = t->width;
  EXPECT_TRUE(fitText(*t, kMinReadableFontSize, wide * 0.7));
  EXPECT_LE(t->width, wide * 0.7);
  EXPECT_FALSE(fitText(*t, 20, 10));
  EXPECT_EQ(t->fontSize, 20);
}

TEST(KeepInside, MovesByTheOverflowAndKeepsTheSize) {
  struct Case {
    double x, y;
    double wantX, wantY;
  } cases[] = {
      {480, 320, 480, 320},   // inside: stays
      {30, 320, 60, 320},     // past the left edge by 30 (margin 10)
      {950, 10, 900, 35},     // past the right and the top
  };
  for (const auto& c : cases) {
    Rig rig;
    ASSERT_TRUE(rig.renderer.open());
    auto parent = rig.display.newGroup();
    parent->x = 100;  // the move is made in the parent's frame
    auto plate = rig.display.newRect(parent.get(), 0, 0, 100, 50);
    plate->x = c.x - 100;
    plate->y = c.y;
    keepInside(*plate, {0, 0, 960, 640}, 10);
    EXPECT_DOUBLE_EQ(plate->x + 100, c.wantX) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(plate->y, c.wantY) << c.x << "," << c.y;
    EXPECT_EQ(plate->width, 100);
  }
}
