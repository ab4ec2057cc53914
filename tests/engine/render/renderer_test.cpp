/*
 * Draws small scenes through a headless renderer and compares single pixels of the frame with
 * colours worked out by hand. A typical test writes its pictures into the Rig's folder, opens the
 * renderer, places objects in content units and probes the screenshot in surface pixels,
 * converting by pixelsPerUnit where the two differ. Other tests cover the content area, image
 * sizes read from file headers, the number of draw calls and the release of decoded images.
 * Release is decided by what is on stage when it is asked for, not by who still holds a pointer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/render/image_header.hpp"
#include "engine/render/image_store.hpp"
#include "tests/engine/render/render_fixtures.hpp"

using namespace engine;
using namespace rendertest;

namespace {

constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Anchoring at 0 makes x and y the top left corner, so the edges of a case can be read off its
// arguments. With no parent given, the rectangle goes on the scene layer.
std::shared_ptr<RectObject> cornerRect(Display& d, double x, double y, double w, double h, Color c) {
  auto r = d.newRect(nullptr, x, y, w, h);
  r->anchorX = r->anchorY = 0;
  r->fill = c;
  return r;
}

}  // namespace

TEST(ContentArea, FromPixelsKeepsTheWindowAspectWithOneSideAtTheBase) {
  struct Case {
    int w, h;
    double cw, ch;
    const char* suffix;
  } cases[] = {
      {900, 1200, 720, 960, "@2x"},  // 1.25 pixels per unit
      {640, 960, 640, 960, ""},
      {960, 640, 960, 640, ""},
      {1920, 1280, 960, 640, "@2x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // For 900 x 1200 the height becomes 960, so a unit is 1200 / 960 = 1.25 pixels and the width
    // 900 / 1.25 = 720. At 1920 x 1280 a unit is 2 pixels. Both of these take the "@2x" suffix;
    // the sizes at 1 pixel per unit take none.
    const ContentArea a = ContentArea::fromPixels(c.w, c.h);
    EXPECT_DOUBLE_EQ(a.width, c.cw);
    EXPECT_DOUBLE_EQ(a.height, c.ch);
    EXPECT_EQ(a.imageSuffix, c.suffix);
  }
}

TEST(Renderer, HeadlessOpenSetsTheContentAreaFromTheSurface) {
  Rig rig(900, 1200);
  ASSERT_TRUE(rig.renderer.open());
  EXPECT_DOUBLE_EQ(rig.display.content().width, 720);
  EXPECT_DOUBLE_EQ(rig.display.content().height, 960);
  EXPECT_EQ(rig.display.content().imageSuffix, "@2x");
  EXPECT_EQ(rig.renderer.pixelWidth(), 900);
  EXPECT_EQ(rig.renderer.pixelHeight(), 1200);
}

TEST(Renderer, RectLandsWhereTheLetterboxPutsIt) {
  // Content 720x960 on 900x1200: 1.25 pixels per unit, no bars.
  {
    Rig rig(900, 1200);
    ASSERT_TRUE(rig.renderer.open());
    // At 1.25 pixels per unit the rectangle covers pixels 125 to 225 across and 250 to 300 down.
    // The probes sit a few pixels to either side of those edges.
    cornerRect(rig.display, 100, 200, 80, 40, Color{1, 0, 0, 1});
    auto f = rig.frame();
    ASSERT_TRUE(f);
    EXPECT_TRUE(near(pixel(f.get(), 126, 251), kRed));   // content (100.8, 200.8)
    EXPECT_TRUE(near(pixel(f.get(), 223, 298), kRed));   // content (178.4, 238.4)
    EXPECT_TRUE(near(pixel(f.get(), 122, 260), kBlack));  // just left of it
    EXPECT_TRUE(near(pixel(f.get(), 180, 303), kBlack));  // just below it
  }
  // A portrait content area on a landscape surface: bars left and right in the clear colour.
  {
    Rig rig(960, 640);
    ASSERT_TRUE(rig.renderer.open());
    // Comes after open(), which sets the content area from the surface and would otherwise
    // overwrite this one.
    rig.display.setContent(ContentArea::fromPixels(640, 960));
    // Blue bars can be told from the black content beside them.
    rig.renderer.setClearColor(Color{0, 0, 1, 1});
    cornerRect(rig.display, 0, 0, 640, 960, Color{0, 0, 0, 1});
    cornerRect(rig.display, 0, 0, 60, 60, Color{1, 0, 0, 1});
    auto f = rig.frame();
    ASSERT_TRUE(f);
    // Scale 2/3, the content starts at x = (960 - 640 * 2/3) / 2 = 266.7.
    EXPECT_TRUE(near(pixel(f.get(), 250, 20), kBlue));
    // The red square is 60 units, which is 40 pixels at scale 2/3, so it covers 266.7 to 306.7:
    // 305 is still red and 310 is not. The content ends at 266.7 + 426.7 = 693.3, so 700 lies in
    // the right bar.
    EXPECT_TRUE(near(pixel(f.get(), 270, 5), kRed));
    EXPECT_TRUE(near(pixel(f.get(), 305, 38), kRed));
    EXPECT_TRUE(near(pixel(f.get(), 310, 20), kBlack));
    EXPECT_TRUE(near(pixel(f.get(), 700, 320), kBlue));
  }
}

TEST(Renderer, ScreenshotWritesAPngOfTheSurfaceSize) {
  Rig rig(320, 480);
  ASSERT_TRUE(rig.renderer.open());
  const std::string file = rig.dir.file("shot.png");
  ASSERT_TRUE(rig.renderer.screenshot(file));
  std::ifstream in(file, std::ios::binary);
  // Filled with zeros beforehand, so a missing or short file fails the comparison with the PNG
  // signature.
  std::string head(8, '\0');
  in.read(head.data(), 8);
  EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8));
  auto s = loadArgb(file);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->w, 320);
  EXPECT_EQ(s->h, 480);
  // The screenshot does not create missing folders; it reports failure.
  EXPECT_FALSE(rig.renderer.screenshot(rig.dir.file("no/such/folder/shot.png")));
}

TEST(Renderer, NotOpenedDoesNothingAndFailsScreenshots) {
  Rig rig;
  // Before open() there is nothing to draw to, and the call must return quietly.
  rig.renderer.draw();
  EXPECT_FALSE(rig.renderer.screenshot(rig.dir.file("x.png")));
  EXPECT_TRUE(rig.renderer.pollInput().empty());
}

TEST(Renderer, MissingImageIsAPlaceholderWithOneConsoleLine) {
  Rig rig(960, 640);
  ASSERT_TRUE(rig.renderer.open());
  // Through the factory (which reports it) and made by hand (the renderer reports it).
  auto viaFactory = rig.display.newImageRect(nullptr, "img/gone.png", 100, 100);
  viaFactory->x = 100;
  viaFactory->y = 100;
  // Built without the display's factory, so nobody has looked for its file until the renderer
  // comes to draw it.
  auto byHand = std::make_shared<ImageObject>();
  byHand->path = "img/lost.png";
  byHand->width = byHand->height = 100;
  byHand->x = 400;
  byHand->y = 100;
  rig.display.sceneLayer()->insert(byHand);
  // One draw here and another for the frame below, so the counts of one also show that a missing
  // image is not reported again with each frame.
  rig.renderer.draw();
  auto f = rig.frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(rig.linesWith("img/gone.png"), 1);
  EXPECT_EQ(rig.linesWith("img/lost.png"), 1);
  for (int x : {100, 400}) {
    // The box reaches 50 units from its centre, so 35 above is still inside it.
    const Rgb p = pixel(f.get(), x, 100 - 35);  // off the cross
    EXPECT_GT(p.r, 180);
    EXPECT_LT(p.g, 60);
    EXPECT_GT(p.b, 180);
  }
}

TEST(Renderer, DoubleResolutionTwinIsUsedFromOnePointOnePixelsPerUnit) {
  struct Case {
    int w, h;
    // 900 x 1200 gives 1.25 pixels per unit, past the threshold, and takes the green twin; 640 x
    // 960 gives exactly 1 and stays with the red plain file.
    Rgb expect;
  } cases[] = {{900, 1200, kGreen}, {640, 960, kRed}};
  for (const auto& c : cases) {
    Rig rig(c.w, c.h);
    ASSERT_TRUE(writePng(rig.dir.file("img/a.png"), 10, 10, [](int, int) { return 0xFFFF0000u; }));
    ASSERT_TRUE(writePng(rig.dir.file("img/a@2x.png"), 20, 20, [](int, int) { return 0xFF00FF00u; }));
    ASSERT_TRUE(rig.renderer.open());
    auto img = rig.display.newImage(nullptr, "img/a.png", 50, 50);
    EXPECT_EQ(img->width, 10);  // the plain size, whichever file is drawn
    EXPECT_EQ(img->height, 10);
    auto f = rig.frame();
    ASSERT_TRUE(f);
    const double k = rig.display.content().pixelsPerUnit;
    // Content 50 is pixel 62 on the larger surface and pixel 50 on the smaller one, the middle of
    // the image in both.
    EXPECT_TRUE(near(pixel(f.get(), static_cast<int>(50 * k), static_cast<int>(50 * k)), c.expect)) << c.w;
  }
}

TEST(Renderer, TwinOnlyImageCountsAtHalfItsPixels) {
  Rig rig(640, 960);
  ASSERT_TRUE(writePng(rig.dir.file("img/b@2x.png"), 40, 30, [](int, int) { return 0xFFFFFFFFu; }));
  ASSERT_TRUE(rig.renderer.open());
  int w = 0, h = 0;
  // At 1 pixel per unit the twin would not be preferred, but as the one file present it still sets
  // the size: 40 x 30 pixels count as 20 x 15 units.
  EXPECT_TRUE(rig.renderer.size("img/b.png", w, h));
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 15);
}

TEST(Renderer, TrimmedSheetFrameDrawsAtItsSourceOffsetOnPlainAndTwinImages) {
  // Left half red, right half green (blue in the twin, to tell them apart).
  auto halves = [](int w, Uint32 right) {
    // Captures by value, because w and right are gone by the time writePng calls the returned
    // function.
    return [w, right](int x, int) { return x < w / 2 ? 0xFFFF0000u : right; };
  };
  struct Case {
    int w, h;
    Rgb right;
  } cases[] = {{640, 960, kGreen}, {900, 1200, kBlue}};
  for (const auto& c : cases) {
    Rig rig(c.w, c.h);
    ASSERT_TRUE(writePng(rig.dir.file("img/sheet.png"), 40, 20, halves(40, 0xFF00FF00u)));
    ASSERT_TRUE(writePng(rig.dir.file("img/sheet@2x.png"), 80, 40, halves(80, 0xFF0000FFu)));
    ASSERT_TRUE(rig.renderer.open());
    auto sheet = std::make_shared<ImageSheet>();
    sheet->path = "img/sheet.png";
    // The sheet's size in content units. Frames are given in these units too, so the same
    // rectangle fits both files: 20 units are 20 pixels in the plain sheet and 40 in the twin.
    sheet->sheetContentWidth = 40;
    sheet->sheetContentHeight = 20;
    sheet->frames.push_back(SheetFrame{0, 0, 20, 20});
    // The green half, cut from a 40x20 picture at 10 from its left edge.
    sheet->frames.push_back(SheetFrame{20, 0, 20, 20, true, 10, 0, 40, 20});
    // Frame numbers start at 1, so 2 picks the trimmed frame pushed last. Its width counts as the
    // 40 of the source picture, not the 20 that are stored.
    auto img = rig.display.newImage(nullptr, sheet, 2);
    EXPECT_EQ(img->width, 40);
    img->anchorX = img->anchorY = 0;
    img->x = 100;
    img->y = 100;
    rig.renderer.setClearColor(Color{1, 1, 1, 1});
    auto f = rig.frame();
    ASSERT_TRUE(f);
    const double k = rig.display.content().pixelsPerUnit;
    // Takes a place in content units and reads the pixel there, so one set of probes serves both
    // surface sizes. The image starts at 100 and the stored half is offset by 10, so colour is
    // expected from 110 to 130 and the clear colour on either side of it.
    auto at = [&](double cx, double cy) { return pixel(f.get(), static_cast<int>(cx * k), static_cast<int>(cy * k)); };
    EXPECT_TRUE(near(at(105, 110), kWhite)) << "trimmed margin stays empty";
    EXPECT_TRUE(near(at(112, 110), c.right));
    EXPECT_TRUE(near(at(128, 110), c.right));
    EXPECT_TRUE(near(at(135, 110), kWhite));
  }
}

TEST(Renderer, TintAlphaFlipAndRotation) {
  Rig rig(400, 400);  // content 960x960 at 5/12 pixels per unit
  ASSERT_TRUE(writePng(rig.dir.file("img/w.png"), 10, 10, [](int, int) { return 0xFFFFFFFFu; }));
  ASSERT_TRUE(writePng(rig.dir.file("img/rg.png"), 20, 10, [](int x, int) { return x < 10 ? 0xFFFF0000u : 0xFF00FF00u; }));
  ASSERT_TRUE(rig.renderer.open());
  const double k = rig.display.content().pixelsPerUnit;
  auto tinted = rig.display.newImageRect(nullptr, "img/w.png", 100, 100);
  tinted->x = tinted->y = 100;
  // The fill multiplies the picture's colours, so a white picture shows the fill itself.
  tinted->fill = Color{0, 0, 1, 1};
  auto group = rig.display.newGroup();
  // Set on the group and not on the image: the child must take it over. White at half strength
  // over black gives about 128 on each channel.
  group->alpha = 0.5;
  auto half = rig.display.newImageRect(group.get(), "img/w.png", 100, 100);
  half->x = 300;
  half->y = 100;
  auto flipped = rig.display.newImageRect(nullptr, "img/rg.png", 200, 100);
  flipped->x = 200;
  flipped->y = 300;
  // A negative scale mirrors the picture about its centre anchor, so it keeps its place and its
  // halves change sides.
  flipped->xScale = -1;
  auto turned = rig.display.newImageRect(nullptr, "img/rg.png", 200, 100);
  turned->x = 200;
  turned->y = 500;
  // Half a turn about the centre also swaps left and right, so the probes expect the same colours
  // as for the mirrored picture.
  turned->rotation = 180;
  auto f = rig.frame();
  ASSERT_TRUE(f);
  auto at = [&](double cx, double cy) { return pixel(f.get(), static_cast<int>(cx * k), static_cast<int>(cy * k)); };
  EXPECT_TRUE(near(at(100, 100), kBlue));
  EXPECT_TRUE(near(at(300, 100), Rgb{128, 128, 128}));
  EXPECT_TRUE(near(at(150, 300), kGreen)) << "flipped: the right half shows on the left";
  EXPECT_TRUE(near(at(250, 300), kRed));
  EXPECT_TRUE(near(at(150, 500), kGreen));
  EXPECT_TRUE(near(at(250, 500), kRed));
}

TEST(Renderer, HiddenTransparentAndRemovedObjectsAreNotDrawn) {
  Rig rig(640, 960);
  ASSERT_TRUE(rig.renderer.open());
  cornerRect(rig.display, 0, 0, 100, 100, Color{1, 0, 0, 1})->isVisible = false;
  cornerRect(rig.display, 100, 0, 100, 100, Color{1, 0, 0, 1})->alpha = 0;
  auto g = rig.display.newGroup();
  g->isVisible = false;
  cornerRect(rig.display, 200, 0, 100, 100, Color{1, 0, 0, 1});
  // The rectangle just made is the last child of the scene layer, which is how it is found here
  // without a pointer kept to it.
  rig.display.sceneLayer()->child(rig.display.sceneLayer()->numChildren() - 1)->removeSelf();
  // Visible in itself, but its parent group is hidden. It is placed by its centre, so it covers
  // 300 to 400 and the probe at 350 falls in its middle.
  auto inHidden = rig.display.newRect(g.get(), 350, 50, 100, 100);
  inHidden->fill = Color{1, 0, 0, 1};
  auto f = rig.frame();
  ASSERT_TRUE(f);
  for (int x : {50, 150, 250, 350}) EXPECT_TRUE(near(pixel(f.get(), x, 50), kBlack)) << x;
}

TEST(Renderer, CirclesAndRoundedRectsFillTheirShapeOnly) {
  Rig rig(640, 960);
  ASSERT_TRUE(rig.renderer.open());
  auto c = rig.display.newCircle(nullptr, 100, 100, 50);
  c->fill = Color{1, 0, 0, 1};
  c->strokeWidth = 6;
  c->strokeColor = Color{0, 1, 0, 1};
  auto r = rig.display.newRoundedRect(nullptr, 400, 100, 200, 100, 30);
  r->fill = Color{0, 0, 1, 1};
  r->strokeWidth = 6;
  r->strokeColor = Color{0, 1, 0, 1};
  auto line = rig.display.newLine(nullptr, {50, 300, 350, 300});
  line->strokeWidth = 6;
  line->strokeColor = Color{1, 1, 1, 1};
  auto f = rig.frame();
  ASSERT_TRUE(f);
  EXPECT_TRUE(near(pixel(f.get(), 100, 100), kRed));
  // The stroke is centred on the outline: with radius 50 and width 6 it runs from 47 to 53 from
  // the centre. The probe at 50 hits its middle, with a wider tolerance than usual.
  EXPECT_TRUE(near(pixel(f.get(), 100, 100 - 50), kGreen, 40)) << "stroke on the edge";
  EXPECT_TRUE(near(pixel(f.get(), 100 - 45, 100 - 45), kBlack)) << "box corner outside the circle";
  EXPECT_TRUE(near(pixel(f.get(), 400, 100), kBlue));
  EXPECT_TRUE(near(pixel(f.get(), 400, 50), kGreen)) << "stroke along the top edge";
  EXPECT_TRUE(near(pixel(f.get(), 400, 58), kBlue)) << "fill just inside the stroke";
  EXPECT_TRUE(near(pixel(f.get(), 303, 100), kBlue)) << "fill just inside the left stroke";
  // The corner's arc has its centre at (330, 80) and radius 30. The point (304, 54) is about 37
  // away, outside the stroke's reach of 33, while (325, 75) below is about 7 away and well inside
  // the fill.
  EXPECT_TRUE(near(pixel(f.get(), 300 + 4, 50 + 4), kBlack)) << "rounded corner";
  EXPECT_TRUE(near(pixel(f.get(), 300 + 25, 50 + 25), kBlue));
  EXPECT_TRUE(near(pixel(f.get(), 200, 300), kWhite));
  // The line is 6 wide, so it ends at 303.
  EXPECT_TRUE(near(pixel(f.get(), 200, 310), kBlack));
}

TEST(Renderer, ColourFiltersRecolourTheImage) {
  Rig rig(640, 960);
  ASSERT_TRUE(writePng(rig.dir.file("img/red.png"), 10, 10, [](int, int) { return 0xFFC00000u; }));
  ASSERT_TRUE(rig.renderer.open());
  // The picture's red is 0xC0, or 192. Inverted that is 255 - 192 = 63; the grey is 0.299 * 192 =
  // 57; brightness 0.25 adds about 64 to each channel and caps red at 255; contrast 2 pushes the
  // channels away from the middle until they hit 255 and 0. A hue turn of 0 changes nothing.
  struct Case {
    Filter filter;
    Rgb expect;
  } cases[] = {
      {{Filter::Kind::None, 0}, {192, 0, 0}},
      {{Filter::Kind::Invert, 0}, {63, 255, 255}},
      {{Filter::Kind::Grayscale, 0}, {57, 57, 57}},
      {{Filter::Kind::Brightness, 0.25}, {255, 64, 64}},
      {{Filter::Kind::Contrast, 2}, {255, 0, 0}},
      {{Filter::Kind::HueRotate, 0}, {192, 0, 0}},
  };
  double x = 40;
  for (const auto& c : cases) {
    auto img = rig.display.newImageRect(nullptr, "img/red.png", 40, 40);
    img->x = x;
    img->y = 40;
    img->filter = c.filter;
    x += 60;
  }
  auto f = rig.frame();
  ASSERT_TRUE(f);
  // Walks the same places again: the pictures are 40 wide and 60 apart, so each probe hits the
  // middle of its own picture.
  x = 40;
  for (const auto& c : cases) {
    const Rgb p = pixel(f.get(), static_cast<int>(x), 40);
    EXPECT_TRUE(near(p, c.expect, 3)) << static_cast<int>(c.filter.kind) << ": " << p.r << "," << p.g << "," << p.b;
    x += 60;
  }
  // A hue turn of 120 degrees takes red most of the way to green.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(s);
  *static_cast<Uint32*>(s->pixels) = 0xFFFF0000u;
  // Works on the surface in place, which allows a test on a single pixel without a renderer.
  applyFilter(s, Filter{Filter::Kind::HueRotate, 120});
  const Rgb turned = pixel(s, 0, 0);
  SDL_FreeSurface(s);
  EXPECT_GT(turned.g, turned.r);
  EXPECT_GT(turned.g, turned.b);
}

TEST(Renderer, SpritesOfOneSheetShareOneDrawCall) {
  Rig rig(640, 960);
  ASSERT_TRUE(writePng(rig.dir.file("img/s.png"), 64, 32, [](int x, int) { return x < 32 ? 0xFFFF0000u : 0xFF00FF00u; }));
  ASSERT_TRUE(rig.renderer.open());
  auto sheet = std::make_shared<ImageSheet>();
  sheet->path = "img/s.png";
  sheet->sheetContentWidth = 64;
  sheet->sheetContentHeight = 32;
  sheet->frames = {SheetFrame{0, 0, 32, 32}, SheetFrame{32, 0, 32, 32}};
  SpriteSequence run;
  run.name = "run";
  run.start = 1;
  run.count = 2;
  run.time = 200;
  for (int i = 0; i < 200; ++i) {
    auto s = rig.display.newSprite(nullptr, sheet, {run});
    // Twenty to a row and ten rows, 30 units apart, so all 200 lie within the 640 x 960 content.
    s->x = (i % 20) * 30;
    s->y = (i / 20) * 30;
    s->rotation = i;
    s->play();
  }
  rig.display.updateSprites(0);
  // Two frames in 200 ms make 100 ms each, so at 150 the sprites have moved on to their second
  // frame. Neither that nor their different rotations may split the batch.
  rig.display.updateSprites(150);
  rig.renderer.draw();
  EXPECT_EQ(rig.renderer.drawCalls(), 1);
  // A plain rectangle does not draw from the sheet, so it needs a call of its own.
  cornerRect(rig.display, 0, 0, 10, 10, Color{1, 1, 1, 1});
  rig.renderer.draw();
  EXPECT_EQ(rig.renderer.drawCalls(), 2);
  // The sheet alone takes 64 * 32 pixels at 4 bytes, which sets the lower bound.
  EXPECT_GE(rig.renderer.textureBytes(), std::size_t{64 * 32 * 4});
}

TEST(ImageHeader, ReadsPngAndJpegSizesAndRejectsDamagedFiles) {
  testsupport::TempDir dir("drelvik-header");
  // Two different, odd sides, so that swapped or rounded values would show.
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(s);
  ASSERT_EQ(IMG_SavePNG(s.get(), dir.file("a.png").c_str()), 0);
  ASSERT_EQ(IMG_SaveJPG(s.get(), dir.file("a.jpg").c_str(), 80), 0);
  for (const char* name : {"a.png", "a.jpg"}) {
    int w = 0, h = 0;
    EXPECT_TRUE(readImageHeaderSize(dir.file(name), w, h)) << name;
    EXPECT_EQ(w, 37) << name;
    EXPECT_EQ(h, 21) << name;
  }
  const std::string png = dir.read("a.png");
  // Twenty bytes hold the 8-byte signature, the first chunk's length and type, and the width, but
  // end before the height.
  ASSERT_TRUE(dir.write("cut.png", png.substr(0, 20)));
  // Six bytes end before the JPEG segment that carries the size.
  ASSERT_TRUE(dir.write("cut.jpg", dir.read("a.jpg").substr(0, 6)));
  ASSERT_TRUE(dir.write("text.png", "not an image at all"));
  int w = 0, h = 0;
  for (const char* name : {"cut.png", "cut.jpg", "text.png", "absent.png"})
    EXPECT_FALSE(readImageHeaderSize(dir.file(name), w, h)) << name;
}

TEST(Renderer, ClippedGroupsDrawOnlyInsideTheirBoxAndNestedClipsIntersect) {
  Rig rig(640, 960);
  ASSERT_TRUE(rig.renderer.open());
  auto outer = rig.display.newGroup();
  outer->clip = Bounds{0, 0, 200, 200};
  auto inner = rig.display.newGroup(outer.get());
  inner->clip = Bounds{100, 0, 400, 400};
  // Covers 0 to 300 both ways, more than the clips leave open. They share x 100 to 200 and y 0 to
  // 200, and the probes lie inside that part, to the left of it and to the right.
  auto r = rig.display.newRect(inner.get(), 150, 150, 300, 300);
  r->fill = Color{1, 0, 0, 1};
  auto after = rig.display.newRect(nullptr, 300, 300, 40, 40);  // outside both, drawn after
  after->fill = Color{1, 0, 0, 1};
  auto f = rig.frame();
  ASSERT_TRUE(f);
  EXPECT_FALSE(near(pixel(f.get(), 150, 150), kBlack));  // inside both clips
  EXPECT_TRUE(near(pixel(f.get(), 50, 150), kBlack));    // left of the inner clip
  EXPECT_TRUE(near(pixel(f.get(), 250, 150), kBlack));   // right of the outer clip
  EXPECT_FALSE(near(pixel(f.get(), 300, 300), kBlack));  // the clip is lifted afterwards
}

TEST(Renderer, ImagesNoObjectHoldsAreReleasedAndDrawAgainWhenUsed) {
  // Declared outside the block so that it outlasts the rig and its renderer.
  ObjectPtr outlives;  // a game member that keeps its object past the renderer
  {
    Rig rig(640, 960);
    for (const char* n : {"kept", "hidden", "gone", "tinted", "member"})
      ASSERT_TRUE(writePng(rig.dir.file(std::string("img/") + n + ".png"), 8, 8, [](int, int) { return 0xFF0000FFu; }));
    ASSERT_TRUE(rig.renderer.open());
    auto place = [&](const char* n, double x) {
      auto img = rig.display.newImageRect(nullptr, std::string("img/") + n + ".png", 40, 40);
      img->x = x;
      img->y = 40;
      return img;
    };
    auto kept = place("kept", 40), hidden = place("hidden", 100), gone = place("gone", 160);
    auto tinted = place("tinted", 220), member = place("member", 280), missing = place("nowhere", 340);
    // The filtered picture is recoloured from its file, and its release has to cover that case as
    // well.
    tinted->filter = Filter{Filter::Kind::Invert, 0};
    rig.renderer.draw();
    for (const char* n : {"kept", "hidden", "gone", "tinted", "member", "nowhere"})
      EXPECT_TRUE(rig.renderer.holdsImage(std::string("img/") + n + ".png")) << n;

    // A screen goes: its objects are removed, whoever still points at them.
    hidden->isVisible = false;  // not drawn now, still on stage
    gone->removeSelf();
    gone.reset();
    tinted->removeSelf();
    // Like tinted, this one is off the stage while the local pointer still holds it. Being held
    // must not keep its image.
    member->removeSelf();
    missing->removeSelf();
    // The four are gone, tinted, member and the placeholder kept for the missing file. The hidden
    // one stays because it is still on stage.
    EXPECT_EQ(rig.renderer.releaseUnusedImages(), 4u);
    EXPECT_TRUE(rig.renderer.holdsImage("img/kept.png"));
    EXPECT_TRUE(rig.renderer.holdsImage("img/hidden.png"));
    for (const char* n : {"gone", "tinted", "member", "nowhere"})
      EXPECT_FALSE(rig.renderer.holdsImage(std::string("img/") + n + ".png")) << n;
    EXPECT_EQ(rig.renderer.releaseUnusedImages(), 0u);

    // The next screen draws them again: decoded anew, the missing one with no
    // line from the renderer (the factory has its own).
    auto again = place("gone", 160);
    auto tintedAgain = place("tinted", 220);
    tintedAgain->filter = Filter{Filter::Kind::Invert, 0};
    place("nowhere", 340);
    // Counted after place(), so the factory's own line is already included and a later increase
    // could come only from the renderer.
    const int lines = rig.linesWith("img/nowhere.png");
    auto f = rig.frame();
    ASSERT_TRUE(f);
    EXPECT_TRUE(rig.renderer.holdsImage("img/gone.png"));
    EXPECT_TRUE(near(pixel(f.get(), 160, 40), kBlue));
    // Inverted blue is yellow, which shows that the filter was applied again to the newly decoded
    // picture.
    EXPECT_TRUE(near(pixel(f.get(), 220, 40), Rgb{255, 255, 0}));
    EXPECT_EQ(rig.linesWith("img/nowhere.png"), lines);
    // Still on the stage and drawn when the rig ends, so it holds on to an image whose texture
    // goes with the renderer.
    outlives = kept;
  }
  // The renderer took its texture with it; the object lets go of an empty image.
  ASSERT_TRUE(outlives->drawnImage);
  EXPECT_FALSE(outlives->drawnImage->texture);
  // Lets go of the object after the renderer is gone, which must work without it.
  outlives.reset();
}

TEST(Renderer, ReleaseKeepsWhatANewScreenShowsBeforeItIsFirstDrawn) {
  Rig rig(640, 960);
  for (const char* n : {"shared", "old"})
    ASSERT_TRUE(writePng(rig.dir.file(std::string("img/") + n + ".png"), 8, 8, [](int, int) { return 0xFF00FF00u; }));
  ASSERT_TRUE(rig.renderer.open());
  auto sheet = std::make_shared<ImageSheet>();
  sheet->path = "img/shared.png";
  sheet->frames = {SheetFrame{0, 0, 8, 8}};
  auto oldShared = rig.display.newImageRect(nullptr, "img/shared.png", 40, 40);
  auto oldOwn = rig.display.newImageRect(nullptr, "img/old.png", 40, 40);
  rig.renderer.draw();
  // A weak pointer, so that the test does not itself keep the decoded image alive.
  const std::weak_ptr<const ImageTexture> decoded = oldShared->drawnImage;

  // The old screen goes with a change that has no effect: the new one is
  // built and not drawn yet when the images are released.
  oldShared->removeSelf();
  oldOwn->removeSelf();
  SpriteSequence still;
  still.name = "still";
  // Not drawn yet, so it has had no image handed to it; the release has to recognise what it needs
  // from its sheet's path.
  auto newShared = rig.display.newSprite(nullptr, sheet, {still});
  // The one released is old.png. The shared picture stays, although the object that first drew it
  // has left the stage.
  EXPECT_EQ(rig.renderer.releaseUnusedImages(), 1u);
  EXPECT_FALSE(rig.renderer.holdsImage("img/old.png"));
  rig.renderer.draw();
  EXPECT_EQ(newShared->drawnImage, decoded.lock());  // the same decoding, never dropped
}
