// The text-fitting helpers and the tests' layout check, over real fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/text_fit.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/transition/transitions.hpp"
#include "engine/widgets/widgets.hpp"
#include "tests/engine/render/render_fixtures.hpp"
#include "tests/support/layout_check.hpp"
#include "tests/support/picture_ink.hpp"

using namespace engine;
using namespace rendertest;

namespace {

constexpr const char* kFont = "scene/game/font/Helmet";

// A width and height of 0 leave the text without a wrap box; the tests that need one pass both.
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

// Runs the check over the whole stage and returns the faults as sentences. An empty list means a
// clean layout, and comparing against an empty list rather than testing empty() makes a failing
// test print the sentences.
std::vector<std::string> faults(Rig& rig, const testsupport::LayoutSenses* senses = nullptr,
                                testsupport::LayoutOptions options = {}) {
  std::vector<std::string> out;
  for (const auto& f : testsupport::LayoutCheck(rig.display.content(), senses, options).run(*rig.display.stage()))
    out.push_back(f.describe());
  return out;
}

// The controls of a screen: buttons and lists over the rig's display.
struct Controls {
  explicit Controls(Rig& rig) : transitions(rig.clock), widgets(rig.display, transitions, rig.console) {}
  // The id doubles as the label, so a fault that quotes "Battle" can be matched to the button made
  // under that id.
  std::shared_ptr<Button> button(Group* g, const std::string& id, double x, double y, double w = 120,
                                 double h = 50) {
    ButtonOptions o;
    o.id = id;
    o.label = id;
    o.font = kFont;
    o.fontSize = 20;
    o.defaultFile = "button.png";
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    return widgets.newButton(g, o);
  }
  // Must stay declared before widgets: members are built in this order, and widgets is given
  // transitions in its constructor.
  Transitions transitions;
  Widgets widgets;
};

// The name is what faults quote. No test here writes the file behind it, so the box comes from w
// and h alone.
std::shared_ptr<ImageObject> picture(Rig& rig, Group* g, const std::string& name, double x, double y, double w,
                                     double h) {
  auto i = rig.display.newImageRect(g, name + ".png", w, h);
  i->name = name;
  i->x = x;
  i->y = y;
  return i;
}

// For tests where one misplaced thing may raise several faults and just one of them is of
// interest.
bool anyHas(const std::vector<std::string>& all, const std::string& part) {
  for (const auto& f : all)
    if (f.find(part) != std::string::npos) return true;
  return false;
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
  // A new rig for each row, so nothing from an earlier stage can add a fault. The button is 120
  // wide: at x = 480 it covers 420 to 540, at x = 20 it covers -40 to 80 and so crosses the
  // screen's left edge.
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
      // Exactly one fault, even for the button half off the screen: the text is reported once, and
      // the picture under it adds nothing of its own.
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
  // The wrap box is 200 by 60, too low at size 24 for the lines this sentence breaks into, so part
  // of the text is cut.
  auto t = label(rig, nullptr, bio, 24, 480, 320, 200, 60);
  auto f = faults(rig);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NE(f[0].find("past its wrap box"), std::string::npos) << f[0];
  // Wrapped, then shrunk: the same words, whole, in the same box.
  EXPECT_TRUE(fitText(*t));
  // The size must really have gone down, but not below the readable floor. The next two checks pin
  // what fitting may not touch: the words and the wrap width.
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
  // The card covers y 130 to 470 and the portrait 175 to 425, so this label is centred on the
  // portrait's top edge. Crossing that edge is no fault, because the card behind both holds the
  // whole text.
  label(rig, g.get(), "(Normal)", 18, 200, 175);
  // A health figure past the end of its shrunk bar, on the bar's background.
  auto back = rig.display.newImageRect(g.get(), "back.png", 200, 28);
  back->anchorX = 0;
  back->x = 500;
  back->y = 100;
  auto fill = rig.display.newRect(g.get(), 500, 100, 60, 28);
  fill->anchorX = 0;
  fill->x = 500;
  // The background runs from x = 500 to 700 and the fill ends at 560. The figure is centred at
  // 590, past the fill but well within the background, so it must be measured against the
  // background and not against the shrunk bar.
  label(rig, g.get(), "40", 24, 590, 100);
  EXPECT_EQ(faults(rig), std::vector<std::string>{});
}

TEST(FitText, ShrinksALineToItsWidthButNotBelowTheFloor) {
  Rig rig;
  ASSERT_TRUE(rig.renderer.open());
  auto t = label(rig, nullptr, "Unlocks at rank score 1500", 30, 0, 0);
  // The natural width at size 30, taken before fitting. The limit below is a share of it, so the
  // test does not depend on the font's exact measures.
  const double wide = t->width;
  EXPECT_TRUE(fitText(*t, kMinReadableFontSize, wide * 0.7));
  EXPECT_LE(t->width, wide * 0.7);
  // No readable size brings this line down to 10 units. The call reports failure and leaves the
  // text at the floor of 20 instead of restoring the earlier size.
  EXPECT_FALSE(fitText(*t, 20, 10));
  EXPECT_EQ(t->fontSize, 20);
}

TEST(KeepInside, MovesByTheOverflowAndKeepsTheSize) {
  // The plate is 100 by 50 and the margin 10, so its centre may lie between 60 and 900 across and
  // 35 and 605 down. In the second row the left edge is at 30 - 50 = -20, which is 30 short of 10,
  // so x becomes 60. In the third the right edge is at 1000, 50 past 950, and the top at -15, 25
  // short of 10.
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
    // The wanted place is given on the screen; taking off the parent's 100 turns it into the
    // parent's frame, and the check below adds it back.
    plate->x = c.x - 100;
    plate->y = c.y;
    keepInside(*plate, {0, 0, 960, 640}, 10);
    EXPECT_DOUBLE_EQ(plate->x + 100, c.wantX) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(plate->y, c.wantY) << c.x << "," << c.y;
    EXPECT_EQ(plate->width, 100);
  }
}

TEST(LayoutCheck, ATextHalfUnderSomethingDrawnAboveItFails) {
  struct Case {
    const char* what;
    std::function<void(Rig&, Group*)> above;  // drawn after the text "Battle" at (480, 320)
    const char* says;                          // empty: no fault
  } cases[] = {
      {"a picture over its right half",
       [](Rig& rig, Group* g) { picture(rig, g, "hint", 520, 320, 60, 60); }, "\"Battle\" lies "},
      {"a shape over its top",
       [](Rig& rig, Group* g) { rig.display.newRect(g, 480, 305, 200, 20)->name = "bar"; }, "under the rect \"bar\""},
      {"a picture beside it", [](Rig& rig, Group* g) { picture(rig, g, "hint", 600, 320, 60, 60); }, ""},
      {"a picture at alpha 0",
       [](Rig& rig, Group* g) { picture(rig, g, "hint", 520, 320, 60, 60)->alpha = 0; }, ""},
      {"a faint shade", [](Rig& rig, Group* g) { rig.display.newRect(g, 520, 320, 60, 60)->alpha = 0.3; }, ""},
      {"a hidden hit area",
       [](Rig& rig, Group* g) {
         // Covers x 490 to 550, over the right part of the text, but paints nothing. It still
         // takes touches, so being hit-testable must not count as covering.
         auto r = rig.display.newRect(g, 520, 320, 60, 60);
         r->isVisible = false;
         r->isHitTestable = true;
       },
       ""},
      {"a modal popup over a dimmer",
       [](Rig& rig, Group* g) {
         // Order matters: the dimmer goes over the text first, then the popup over both. The
         // dimmer fills the 960 by 640 screen, and a text beneath such a shade is not reported,
         // although the popup covers x 410 to 710 and so reaches over it.
         rig.display.newRect(g, 480, 320, 960, 640)->fill = Color::rgb(0, 0, 0, 0.6f);
         picture(rig, g, "popup", 560, 320, 300, 200);
       },
       ""},
      {"particles",
       [](Rig& rig, Group* g) {
         // The spark is a child of an Emitter, which is what sets it apart from the picture in the
         // first row. It covers x 480 to 520 and y 300 to 340, right over the text, and is still
         // no fault.
         auto e = std::make_shared<Emitter>(nullptr, nullptr, 0);
         g->insert(e);
         auto spark = rig.display.newImageRect(e.get(), "spark.png", 40, 40);
         spark->x = 500;
         spark->y = 320;
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    ASSERT_TRUE(rig.renderer.open());
    auto g = rig.display.newGroup();
    // The text is added first, since later children of a group are drawn above earlier ones;
    // whatever the row adds then lies over it.
    label(rig, g.get(), "Battle", 30, 480, 320);
    c.above(rig, g.get());
    const auto f = faults(rig);
    // Tests the first character, so an empty string stands for "no fault expected".
    if (!*c.says) {
      EXPECT_EQ(f, std::vector<std::string>{});
    } else {
      ASSERT_EQ(f.size(), 1u);
      EXPECT_NE(f[0].find(c.says), std::string::npos) << f[0];
    }
  }
}

TEST(LayoutCheck, AControlOnAControlFails) {
  // The button "Battle" covers x 420 to 540 and y 295 to 345. The first badge covers y 284 to 316
  // and so lies 316 - 295 = 21 over it. "Shield" at y = 365 starts at 340, which gives the 5 px;
  // at 370 it starts at 345 and just touches; at 390 it leaves a gap of 20.
  struct Case {
    const char* what;
    std::function<void(Rig&, Controls&, Group*)> add;  // beside the button "Battle" at (480, 320), 120 x 50
    const char* says;                                   // empty: no fault
  } cases[] = {
      {"a badge over the button",
       [](Rig& rig, Controls&, Group* g) { picture(rig, g, "badge", 470, 300, 32, 32); },
       "the image \"badge\" lies 21 px over the button \"Battle\""},
      {"a badge pinned on its corner",
       [](Rig& rig, Controls&, Group* g) { picture(rig, g, "badge", 540, 295, 32, 32); }, ""},
      {"an icon on its face", [](Rig& rig, Controls&, Group* g) { picture(rig, g, "coin", 440, 320, 30, 30); }, ""},
      {"a button overlapping it",
       [](Rig&, Controls& c, Group* g) { c.button(g, "Shield", 480, 365); },
       "the button \"Shield\" reaches 5 px into the button \"Battle\""},
      {"a button touching it", [](Rig&, Controls& c, Group* g) { c.button(g, "Shield", 480, 370); },
       "the button \"Shield\" touches the button \"Battle\""},
      {"a button apart from it", [](Rig&, Controls& c, Group* g) { c.button(g, "Shield", 480, 390); }, ""},
      {"a text across its top edge",
       [](Rig& rig, Controls&, Group* g) { label(rig, g, "Upgrade to level 1", 16, 480, 296); },
       "\"Upgrade to level 1\" reaches "},
      {"a badge of a hidden button over it",
       [](Rig& rig, Controls& c, Group* g) {
         // The hidden button covers x 340 to 460 and y 235 to 285, the badge x 439 to 471 and y
         // 219 to 251. They share 21 across and 16 down, and the fault names the smaller figure.
         // The button is hidden by alpha while its badge stays visible, which is the mistake being
         // caught.
         c.button(g, "Game Mode", 400, 260)->alpha = 0;
         picture(rig, g, "badge", 455, 235, 32, 32);
       },
       "the image \"badge\" shows 16 px on the button \"Game Mode\", which is hidden"},
      {"buttons under a dimmer, the popup's button over them",
       [](Rig& rig, Controls& c, Group* g) {
         // "Close" covers x 440 to 560 and y 305 to 355, so it overlaps "Battle". The dimmer drawn
         // between the two puts them on different levels, and the overlap is no fault.
         rig.display.newRect(g, 480, 320, 960, 640)->fill = Color::rgb(0, 0, 0, 0.6f);
         c.button(g, "Close", 500, 330);
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    ASSERT_TRUE(rig.renderer.open());
    Controls controls(rig);
    auto g = rig.display.newGroup();
    controls.button(g.get(), "Battle", 480, 320);
    c.add(rig, controls, g.get());
    const auto f = faults(rig);
    if (!*c.says) {
      EXPECT_EQ(f, std::vector<std::string>{});
    } else {
      // Searches the list instead of comparing it, so a row may raise further faults beside the
      // one it names.
      EXPECT_TRUE(anyHas(f, c.says)) << ::testing::PrintToString(f);
    }
  }
}

TEST(LayoutCheck, AListWhoseEndLiesPastTheBottomEdgeFails) {
  // The window is 560 high, so at y = 320 it covers 40 to 600, and at y = 410 it covers 130 to
  // 690, which is 50 past the screen's 640. That holds however far the rows are scrolled, so the
  // list's last part can't be brought into view.
  struct Case {
    const char* what;
    double y, height;  // of the window, 600 wide, at the screen's centre line
    bool bar;          // the scroll bar shows
    std::vector<std::string> says;
  } cases[] = {
      {"whole on the screen", 320, 560, true, {}},
      {"its window runs 50 px past the bottom",
       410,
       560,
       true,
       {"the list \"guns\" ends 50 px past the bottom edge, scrolled to its end",
        "the scroll bar of \"guns\" reaches 50 px past the bottom edge, scrolled to its end"}},
      {"rows below the fold and no bar",
       320,
       560,
       false,
       {"the list \"guns\" has 335 px below the fold, and no scroll bar shows"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    ASSERT_TRUE(rig.renderer.open());
    Controls controls(rig);
    ScrollViewOptions o;
    o.id = "guns";
    o.x = 480;
    o.y = c.y;
    o.width = 600;
    o.height = c.height;
    // Leaves vertical scrolling alone, which is the direction the faults about the bottom edge and
    // the fold speak of.
    o.horizontalScrollDisabled = true;
    o.hideBackground = true;
    o.scrollBar.topFile = "top.png";
    o.scrollBar.middleFile = "middle.png";
    o.scrollBar.bottomFile = "bottom.png";
    auto list = controls.widgets.newScrollView(nullptr, o);
    // Three rows of cards, 300 apart: 900 tall.
    for (int row = 0; row < 3; ++row) {
      // Each card is 290 high in a row of 300. The last one is centred at 750 and ends at 895, so
      // with a window of 560 there are 895 - 560 = 335 px below the fold, the figure in the third
      // row of the table.
      auto card = rig.display.newImageRect(nullptr, "card.png", 200, 290);
      card->x = 150;
      card->y = 150 + 300 * row;
      // Moves the card from its default parent into the list, where its position counts from the
      // list's content.
      list->insert(card);
    }
    // Hiding the bar takes away the sign that there is more to scroll to; the rows themselves stay
    // the same as in the first case.
    if (!c.bar) list->scrollBarGroup()->isVisible = false;
    // Compares whole lists, so the number of faults, their wording and their order all count.
    EXPECT_EQ(faults(rig), c.says);
  }
}

// With the pictures' pixels, only what the art covers counts: a picture whose
// corner is clear may stand over a text's end.
TEST(LayoutCheck, OnlyThePicturesOwnPixelsCover) {
  Rig rig;
  ASSERT_TRUE(rig.renderer.open());
  // A disc on a clear square.
  ASSERT_TRUE(writePng(rig.dir.file("disc.png"), 60, 60, [](int x, int y) {
    const int dx = x - 30, dy = y - 30;
    // Opaque within 20 pixels of the centre and fully clear elsewhere, which leaves clear columns
    // along both sides of the 60-pixel square.
    return dx * dx + dy * dy < 20 * 20 ? 0xFF2060A0u : 0x00000000u;
  }));
  // Gives the check the pictures' pixels by turning a resource path into a file in this rig's
  // folder.
  testsupport::PictureInk ink([&](const std::string& p) { return rig.dir.file(p); }, nullptr, nullptr);
  auto g = rig.display.newGroup();
  auto t = label(rig, g.get(), "Battle", 30, 480, 320);
  const Bounds b = t->contentBounds();
  // The square reaches over the text's right end; the disc stops short of it.
  auto disc = rig.display.newImageRect(g.get(), "disc.png", 60, 60);
  // The square's left edge is at xMax + 18 - 30, 12 units inside the text. Its first 11 columns
  // are clear, so the painted disc takes next to nothing of the text.
  disc->x = b.xMax + 18;
  disc->y = 320;
  // The same layout judged twice: by boxes alone the picture covers the text's end, by its pixels
  // it does not.
  EXPECT_FALSE(faults(rig).empty());
  EXPECT_EQ(faults(rig, &ink), std::vector<std::string>{});
  // Moved left by 18, the disc itself now reaches almost 20 units into the text, so knowing the
  // pixels no longer excuses it.
  disc->x = b.xMax;
  EXPECT_TRUE(anyHas(faults(rig, &ink), "\"Battle\" lies "));
}

// A text's plate: an icon painted into it under the text, or a decoration
// drawn across its edge, is a fault; a plain plate with an icon on its face is not.
TEST(LayoutCheck, WhatCrossesATextsPlateFails) {
  Rig rig;
  ASSERT_TRUE(rig.renderer.open());
  // A grey plate, and the same plate with a white ring painted at its middle.
  ASSERT_TRUE(writePng(rig.dir.file("plate.png"), 200, 60, [](int, int) { return 0xFF505050u; }));
  ASSERT_TRUE(writePng(rig.dir.file("ringed.png"), 200, 60, [](int x, int y) {
    // d2 is the squared distance from the plate's centre, so the ring lies between radius 14 and
    // 18. A label centred on the plate runs right across it.
    const int dx = x - 100, dy = y - 30, d2 = dx * dx + dy * dy;
    return d2 > 14 * 14 && d2 < 18 * 18 ? 0xFFFFFFFFu : 0xFF505050u;
  }));
  ASSERT_TRUE(writePng(rig.dir.file("line.png"), 80, 6, [](int, int) { return 0xFFE0A020u; }));
  testsupport::PictureInk ink([&](const std::string& p) { return rig.dir.file(p); }, nullptr, nullptr);
  struct Case {
    const char* what;
    const char* plate;
    double lineX;  // a decoration's middle; 0: none
    const char* says;
  } cases[] = {
      {"a plain plate", "plate.png", 0, ""},
      {"an icon painted under the text", "ringed.png", 0, "\"Weapons\" runs 29 px over a shape in the image \"plate\""},
      {"a decoration beside the plate", "plate.png", 340, ""},
      {"a decoration across its edge", "plate.png", 360,
       "the image \"line\" lies 20 px over the image \"plate\", the plate of \"Weapons\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The stage under test belongs to this rig, while the ink reads the pictures from the outer
    // rig's folder. The outer rig therefore has to last through the loop.
    Rig local;
    ASSERT_TRUE(local.renderer.open());
    auto g = local.display.newGroup();
    auto plate = local.display.newImageRect(g.get(), c.plate, 200, 60);
    plate->name = "plate";
    plate->x = 480;
    plate->y = 30;
    // The plate covers x 380 to 580 and the line is 80 wide. Centred at 340 it ends at 380, just
    // at the plate's edge; centred at 360 it ends at 400, the 20 px named in the fault.
    if (c.lineX > 0) {
      auto line = local.display.newImageRect(g.get(), "line.png", 80, 6);
      line->name = "line";
      line->x = c.lineX;
      line->y = 30;
    }
    label(local, g.get(), "Weapons", 30, 480, 30);
    const auto f = faults(local, &ink);
    if (!*c.says) EXPECT_EQ(f, std::vector<std::string>{});
    else EXPECT_EQ(f, std::vector<std::string>{c.says});
  }
}

namespace {

// A counter of a battle's head-up display: a plate with its figure, at (480, y).
void counter(Rig& rig, Group* g, double y) {
  rig.display.newRect(g, 480, y, 100, 30)->name = "counter";
  label(rig, g, "3", 24, 480, y);
}

}  // namespace

// A battle's hint: a plate with a text that wobbles on it. The text is read
// at its widest, another hint laid on it hides it, and in a battle's field
// it is held to the controls as well, where a still text is play. Nothing
// that stands still lies on its plate, under it or across its edge (the
// head-up display's counters), where two still plates are the screen's
// panels.
TEST(LayoutCheck, AWobblingHintIsReadAtItsWidestAndOverTheControls) {
  struct Case {
    const char* what;
    double spare;  // the plate's width beyond the text's at rest
    bool wobbles;
    std::function<void(Rig&, Controls&, Group*)> over;  // drawn after the hint at (480, 200)
    const char* says;                                    // empty: no fault
    std::function<void(Rig&, Group*)> under = nullptr;   // drawn before it
  } cases[] = {
      {"at rest, just inside its plate", 6, false, nullptr, ""},
      {"wobbling past its plate", 6, true, nullptr, "px past its roundedRect \"hintBox\""},
      {"wobbling inside a plate with room", 40, true, nullptr, ""},
      {"a second hint laid on it", 40, true,
       [](Rig& rig, Controls&, Group* g) {
         auto plate = rig.display.newRoundedRect(g, 480, 200, 380, 50, 10);
         plate->name = "later";
         plate->fill = Color::rgb(0, 0, 0, 0.5f);
         label(rig, g, "Shoot", 40, 480, 200);
       },
       "px under the roundedRect \"later\""},
      {"a popup's panel over all of it", 40, true,
       [](Rig& rig, Controls&, Group* g) {
         rig.display.newRect(g, 480, 220, 600, 300)->name = "panel";
         label(rig, g, "Level complete", 40, 480, 200);
       },
       ""},
      {"a control over its end", 40, true, [](Rig&, Controls& c, Group* g) { c.button(g, "Fire", 640, 200); },
       "\"You have 10 bullets\" lies "},
      // A still text there is play, as a robot's taunt where the robot stands.
      {"at rest, a control over its end", 40, false, [](Rig&, Controls& c, Group* g) { c.button(g, "Fire", 640, 200); },
       ""},
      {"a counter across its plate's top", 40, true, [](Rig& rig, Controls&, Group* g) { counter(rig, g, 165); },
       "the rect \"counter\" lies 5 px over the roundedRect \"hintBox\""},
      {"at rest, a counter across its plate's top", 40, false,
       [](Rig& rig, Controls&, Group* g) { counter(rig, g, 165); }, ""},
      {"a counter clear of it", 40, true, [](Rig& rig, Controls&, Group* g) { counter(rig, g, 155); }, ""},
      {"an icon laid under its plate", 40, true, nullptr,
       "the rect \"icon\" lies 20 px under the roundedRect \"hintBox\"",
       [](Rig& rig, Group* g) { rig.display.newRect(g, 480, 200, 20, 20)->name = "icon"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    ASSERT_TRUE(rig.renderer.open());
    Controls controls(rig);
    testsupport::PictureInk ink([&](const std::string& p) { return rig.dir.file(p); }, &controls.transitions, nullptr);
    auto g = rig.display.newGroup();
    if (c.under) c.under(rig, g.get());
    auto plate = rig.display.newRoundedRect(g.get(), 480, 200, 100, 50, 10);
    plate->name = "hintBox";
    plate->fill = Color::rgb(0, 0, 0, 0.5f);
    auto text = label(rig, g.get(), "You have 10 bullets", 40, 480, 200);
    plate->width = text->measuredWidth() + c.spare;
    if (c.wobbles) {
      TweenParams p;
      p.xScale = 1.05;
      p.yScale = 0.95;
      p.time = 500;
      p.iterations = 10;
      p.easing = Easing::outElastic;
      controls.transitions.to(text, p);
    }
    if (c.over) c.over(rig, controls, g.get());
    testsupport::LayoutOptions battle;
    battle.playField = true;
    const auto f = faults(rig, &ink, battle);
    if (!*c.says) EXPECT_EQ(f, std::vector<std::string>{});
    else EXPECT_TRUE(anyHas(f, c.says)) << ::testing::PrintToString(f);
  }
}
