// Looks at the generated pictures the way a player meets them: animations
// that move, a backdrop that stays out of the way, bullets that fly nose
// first, labels that can be read.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/sdl_handles.hpp"
#include "game/content/gun_table.hpp"
#include "game/screens/home_layout.hpp"
#include "game/sheets/sheet_catalogue.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

const std::string kAssets = DRELVIK_TEST_ASSET_DIR;

// A generated image as 32-bit ARGB.
struct Picture {
  engine::SurfacePtr surface;
  int width() const { return surface ? surface->w : 0; }
  int height() const { return surface ? surface->h : 0; }
  const char* row(int y) const { return static_cast<const char*>(surface->pixels) + y * surface->pitch; }
  std::uint32_t at(int x, int y) const {
    std::uint32_t v;
    std::memcpy(&v, row(y) + x * 4, 4);
    return v;
  }
  double alpha(int x, int y) const { return (at(x, y) >> 24) / 255.0; }
};

Picture loadFile(const std::string& file) {
  engine::SurfacePtr raw(IMG_Load(file.c_str()));
  return {engine::toArgb(raw.get())};
}

Picture load(const std::string& path) { return loadFile(kAssets + "/" + path); }

// The mean colour (0..255 each) of the part (fx0..fx1, fy0..fy1, in shares)
// of the rectangle (x0, y0, w, h) of a picture; pixels count over black, as
// the tutorial's cover lies behind its pictures.
std::array<double, 3> meanColour(const Picture& pic, double x0, double y0, double w, double h, double fx0, double fx1,
                                 double fy0, double fy1) {
  std::array<double, 3> sum{0, 0, 0};
  int n = 0;
  for (int y = static_cast<int>(y0 + fy0 * h); y < static_cast<int>(y0 + fy1 * h); ++y)
    for (int x = static_cast<int>(x0 + fx0 * w); x < static_cast<int>(x0 + fx1 * w); ++x, ++n) {
      const std::uint32_t v = pic.at(x, y);
      for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += ((v >> (16 - 8 * c)) & 255) * pic.alpha(x, y);
    }
  for (double& c : sum) c /= std::max(n, 1);
  return sum;
}

// WCAG relative luminance of an sRGB colour given on 0..1.
double luminance(double r, double g, double b) {
  auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double luminanceAt(const Picture& pic, int x, int y) {
  const std::uint32_t v = pic.at(x, y);
  return luminance(((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0);
}

// "walk_side_3" and "Walk_003" belong to "walk_side" and "Walk".
std::string familyOf(const std::string& name) {
  std::size_t end = name.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
  while (end > 0 && (name[end - 1] == '_' || name[end - 1] == '-')) --end;
  return name.substr(0, end);
}

class GeneratedArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
};

TEST_F(GeneratedArt, EveryFrameRunShowsMoreThanOnePicture) {
  // A sequence whose frames all hold the same pixels stands still on screen.
  auto read = game::readCatalogueFile(std::string(DRELVIK_SOURCE_DIR) + "/assets/data/sheets.json");
  ASSERT_TRUE(read.ok());
  for (const auto& sheet : read.sheets) {
    const Picture pic = load(sheet.image);
    ASSERT_TRUE(pic.surface) << sheet.image;
    std::map<std::string, std::set<std::string>> looks;  // family -> distinct pictures
    std::map<std::string, int> counts;
    for (const auto& f : sheet.frames) {
      std::string key = std::to_string(f.sourceX) + "," + std::to_string(f.sourceY) + "," + std::to_string(f.width) +
                        "x" + std::to_string(f.height) + ":";
      ASSERT_LE(f.x + f.width, pic.width()) << sheet.module << " " << f.name;
      ASSERT_LE(f.y + f.height, pic.height()) << sheet.module << " " << f.name;
      for (int y = f.y; y < f.y + f.height; ++y)
        key.append(pic.row(y) + f.x * 4, static_cast<std::size_t>(f.width) * 4);
      const std::string fam = familyOf(f.name);
      looks[fam].insert(std::move(key));
      ++counts[fam];
    }
    for (const auto& [fam, n] : counts) {
      if (n < 2) continue;
      EXPECT_GT(looks[fam].size(), 1u) << sheet.module << ": the " << n << " frames of \"" << fam << "\" are one picture";
    }
  }
}

TEST_F(GeneratedArt, StageBackdropIsPlainAndDark) {
  // The backdrop lies behind every screen and shows through wherever a
  // screen leaves the view open (the soldier list, the game-mode screen):
  // a title or anything bright baked into it shows through those screens.
  const Picture pic = load("scene/game/img/gui/bg_LoadingPage.jpg");
  ASSERT_TRUE(pic.surface);
  const int block = 16;
  double brightest = 0;
  for (int by = 0; by + block <= pic.height(); by += block)
    for (int bx = 0; bx + block <= pic.width(); bx += block) {
      double sum = 0;
      for (int y = by; y < by + block; ++y)
        for (int x = bx; x < bx + block; ++x) {
          const std::uint32_t v = pic.at(x, y);
          sum += luminance(((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0);
        }
      brightest = std::max(brightest, sum / (block * block));
    }
  EXPECT_LT(brightest, 0.2) << "a bright patch in the stage backdrop";
}

TEST_F(GeneratedArt, PlayerBulletsPointUpAtRest) {
  // The level turns a player bullet by 90 degrees for sideways shots and
  // not at all for shots up or down, so the picture must lie upright.
  for (const auto& gun : game::kGuns) {
    const std::string path = game::bulletImage(gun.name);
    const Picture pic = load(path);
    ASSERT_TRUE(pic.surface) << path;
    EXPECT_GT(pic.height(), pic.width()) << path;
    // the bright nose is in the upper half
    double top = 0, bottom = 0;
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x) (y < pic.height() / 2 ? top : bottom) += pic.alpha(x, y);
    EXPECT_GT(top, bottom) << path;
  }
}

TEST_F(GeneratedArt, GunLabelReadsOnTheAmmoPanel) {
  // The ammo panel prints the gun's name in RGB (5, 70, 107) on this image.
  const Picture pic = load("scene/game/img/bg_effect1.jpg");
  ASSERT_TRUE(pic.surface);
  double r = 0, g = 0, b = 0;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const std::uint32_t v = pic.at(x, y);
      r += ((v >> 16) & 255) / 255.0;
      g += ((v >> 8) & 255) / 255.0;
      b += (v & 255) / 255.0;
    }
  const double n = static_cast<double>(pic.width()) * pic.height();
  const double panel = luminance(r / n, g / n, b / n), label = luminance(5 / 255.0, 70 / 255.0, 107 / 255.0);
  const double contrast = (std::max(panel, label) + 0.05) / (std::min(panel, label) + 0.05);
  EXPECT_GE(contrast, 4.5);
}

TEST_F(GeneratedArt, WhiteLevelTextReadsOnEveryBattleMap) {
  // Damage numbers float up in plain white over the ground the fight is on
  // (below the far wall, which takes the top 30 % of the map).
  for (int n = 1; n <= 15; ++n) {
    const std::string path = "scene/game/img/bg/mapBG/bg_" + std::to_string(n) + ".jpg";
    const Picture pic = load(path);
    ASSERT_TRUE(pic.surface) << path;
    double sum = 0;
    int count = 0;
    for (int y = pic.height() * 3 / 10; y < pic.height(); y += 2)
      for (int x = 0; x < pic.width(); x += 2, ++count) {
        const std::uint32_t v = pic.at(x, y);
        sum += luminance(((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0);
      }
    EXPECT_GE(1.05 / (sum / count + 0.05), 3.0) << path;
  }
}

TEST_F(GeneratedArt, ModeCardsArePlainWhereTheirTextsGo) {
  // The game-mode screen prints a card's name, its text and a locked card's
  // lock text over all but the bottom fifth of it: an emblem there runs under
  // the words. Each row of that part keeps close to its own middle tone.
  for (int n = 1; n <= 6; ++n) {
    const std::string path = "scene/gameMode/img/gameMode" + std::to_string(n) + ".jpg";
    const Picture pic = load(path);
    ASSERT_TRUE(pic.surface) << path;
    const int edge = 8;  // the frame
    double worst = 0;
    for (int y = edge; y < pic.height() * 0.78; ++y) {
      std::vector<double> row;
      for (int x = edge; x < pic.width() - edge; ++x) row.push_back(luminanceAt(pic, x, y));
      std::vector<double> sorted = row;
      std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
      const double middle = sorted[sorted.size() / 2];
      for (double l : row) worst = std::max(worst, std::abs(l - middle));
    }
    EXPECT_LT(worst, 0.03) << path;
  }
}

TEST_F(GeneratedArt, TheClockPlateKeepsItsStopwatchAboveTheDigits) {
  // Survive and Luck print their seconds in size 40 five above the plate's
  // middle; the digits reach up to 0.4 of the size above their middle.
  const Picture pic = load("scene/gameMode/img/clockBG.png");
  ASSERT_TRUE(pic.surface);
  const double scale = pic.height() / 90.0;  // the level draws it 80 x 90
  const int digitsTop = static_cast<int>((45 - 5 - 0.4 * 40) * scale);
  int above = 0, among = 0;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const std::uint32_t v = pic.at(x, y);
      const bool white = pic.alpha(x, y) > 0.5 && ((v >> 16) & 255) > 200 && ((v >> 8) & 255) > 200 && (v & 255) > 200;
      if (white) ++(y < digitsTop ? above : among);
    }
  EXPECT_GT(above, 0) << "no stopwatch";
  EXPECT_EQ(among, 0) << "the stopwatch reaches down among the digits";
}

TEST_F(GeneratedArt, TheSeasonBarsHintPictureLooksLikeTheBarOnHome) {
  // Tutorial hint 6 lays its picture over the season reward bar: it shows
  // what home draws there. Compared strip by strip across the bar's middle
  // band, clear of its rounded ends: each word's place and the room beside.
  testsupport::GameHarness h;
  h.start();
  h.store().update("f_t_g_l", 1);
  h.store().update("f_t_e_t_l", 1);  // no tutorial over the bar
  h.store().save();
  h.engine().scenes().gotoScene("scene.home");
  ASSERT_TRUE(h.waitFor("scene.home"));
  h.advance(600);
  testsupport::TempDir dir("drelvik-hint-picture");
  const std::string shot = dir.file("home.png");
  ASSERT_TRUE(h.engine().screenshot(shot));
  const Picture frame = loadFile(shot), picture = load("scene/intro/exp_6.png");
  ASSERT_TRUE(frame.surface && picture.surface);

  // The bar's frame, 300 x 50, in the frame's pixels.
  const double k = frame.width() / h.engine().display().content().width;
  const auto bar = game::HomeLayout::from(h.game().position()).seasonBar;
  const double bx = (bar.x - 150) * k, by = (bar.y - 25) * k, bw = 300 * k, bh = 50 * k;
  constexpr int kStrips = 5;
  for (int i = 0; i < kStrips; ++i) {
    SCOPED_TRACE("strip " + std::to_string(i + 1) + " of " + std::to_string(kStrips));
    const double fx0 = 0.08 + 0.84 * i / kStrips, fx1 = 0.08 + 0.84 * (i + 1) / kStrips;
    const auto want = meanColour(frame, bx, by, bw, bh, fx0, fx1, 0.3, 0.7);
    const auto got = meanColour(picture, 0, 0, picture.width(), picture.height(), fx0, fx1, 0.3, 0.7);
    for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 40) << "channel " << c;
  }
}

}  // namespace
