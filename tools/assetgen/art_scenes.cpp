// Full-screen backgrounds: fifteen battle maps seen from above, the menu and
// base halls, the armoury, the versus and welcome screens, space.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.hpp"
#include "tools/assetgen/draw.hpp"

namespace assetgen {
namespace {

// Paints a full-screen picture by covering the whole canvas first and then laying translucent or
// opaque shapes over it, so later steps hide earlier ones. paintSceneImage picks the painter from
// the entry's theme and passes it a size, a tint or a variant. The painters for battle maps, halls
// and space scatter their detail with a generator seeded from the variant or a fixed number, so
// adding, removing or moving one random draw changes what is drawn after it. Some themes lay extra
// shapes or rays on top of a finished hall or space.
struct Ground {
  Rgb base, dark, light, detail;
  int kind;  // 0 grass, 1 sand, 2 snow, 3 lava rock, 4 metal deck, 5 alien moss
};

// Picks the ground by the map number, which counts from 1 and wraps every six: map 8 gives (8 - 1)
// % 6 = 1, sand, and map 15 gives 2, snow. A number below 1 would index before the table.
Ground groundOf(int v) {
  const Ground g[] = {
      {hex(0x5d8a3a), hex(0x44692a), hex(0x79a94d), hex(0x8d6e63), 0},
      // sand and ice stay mid-toned: the level's damage numbers and labels are white
      {hex(0xb0905a), hex(0x8f7142), hex(0xcdb27c), hex(0x6d4c41), 1},
      {hex(0x93a6b0), hex(0x71848e), hex(0xb9c8cf), hex(0x5f7481), 2},
      {hex(0x4e342e), hex(0x2d1b17), hex(0x6d4c41), hex(0xff6d00), 3},
      {hex(0x546e7a), hex(0x37474f), hex(0x78909c), hex(0xffb300), 4},
      {hex(0x5e4b8b), hex(0x3f2f66), hex(0x8069b0), hex(0x76ff03), 5},
  };
  return g[(v - 1) % 6];
}

void battleMap(cairo_t* cr, double w, double h, int v) {
  const Ground g = groundOf(v);
  // Seeding by map number gives maps with the same ground their own layout: maps 1 and 7 are both
  // grass but start from 7919 and 55433.
  Rng rng(static_cast<std::uint64_t>(v) * 7919);
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, 0, h, lighter(g.base, 0.05), darker(g.base, 0.12));
  // patches
  for (int i = 0; i < 90; ++i) {
    const double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(20, 90);
    // The ellipses are 0.4 to 0.8 as high as they are wide, so the patches seem to lie flat on the
    // ground.
    ellipsePath(cr, x, y, r, r * rng.range(0.4, 0.8));
    setColor(cr, withAlpha(rng.uniform() < 0.5 ? g.dark : g.light, rng.range(0.15, 0.35)));
    cairo_fill(cr);
  }
  // Plate seams and stripes are for the metal deck alone. The stripes use up random numbers, so
  // changing them also moves the walls and rocks drawn later on that ground.
  if (g.kind == 4) {
    for (double x = 0; x < w; x += 100) {
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, h);
    }
    for (double y = 0; y < h; y += 100) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, w, y);
    }
    strokeColor(cr, withAlpha(g.dark, 0.8), 3);
    for (int i = 0; i < 6; ++i) {
      // A stripe row is ten slanted tiles 30 apart, and the last one ends at x + 300, which is why
      // x stops at w - 300.
      const double x = rng.range(0, w - 300), y = rng.range(h * 0.45, h - 40);
      for (int k = 0; k < 10; ++k) {
        polygonPath(cr, {x + k * 30, y, x + k * 30 + 15, y, x + k * 30 + 30, y + 20, x + k * 30 + 15, y + 20});
        fillColor(cr, withAlpha(g.detail, 0.6));
      }
    }
  }
  // the upper strip is the far side of the arena: a wall or treeline
  cairo_rectangle(cr, 0, 0, w, h * 0.3);
  // The shade fades to zero alpha at 0.3 of the height, so the strip has no hard lower edge.
  fillVertical(cr, 0, h * 0.3, darker(g.dark, 0.35), withAlpha(g.dark, 0.0));
  for (int i = 0; i < 26; ++i) {
    // 26 shapes spaced w / 25 apart put the first at the left edge and the last at the right edge,
    // before a shift of up to 20 either way.
    const double x = i * w / 25 + rng.range(-20, 20), y = h * rng.range(0.05, 0.2), r = rng.range(30, 60);
    // Grass and moss get round crowns; the other grounds get jagged four-cornered blocks.
    if (g.kind == 0 || g.kind == 5) {
      ellipsePath(cr, x, y, r, r * 0.8);
      fillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.2, lighter(g.dark, 0.2), darker(g.dark, 0.4));
    } else {
      polygonPath(cr, {x - r, y + r * 0.6, x - r * 0.4, y - r * 0.5, x + r * 0.3, y - r * 0.7, x + r, y + r * 0.6});
      fillVertical(cr, y - r, y + r, lighter(g.dark, 0.15), darker(g.dark, 0.45));
    }
  }
  // scattered detail: rocks, craters, plants, lava cracks
  for (int i = 0; i < 40; ++i) {
    // Starts at 0.3 of the height to stay below the far strip painted above.
    const double x = rng.range(20, w - 20), y = rng.range(h * 0.3, h - 10);
    const double r = rng.range(6, 22);
    switch (g.kind) {
      case 0:
      case 5:
        for (int k = 0; k < 5; ++k) {
          cairo_move_to(cr, x, y);
          // Five blades share one root, and their tips lean by -8, -4, 0, 4 and 8.
          cairo_line_to(cr, x + (k - 2) * 4, y - r);
        }
        strokeColor(cr, withAlpha(g.kind == 5 ? g.detail : darker(g.dark, 0.2), 0.8), 2);
        break;
      case 3:
        cairo_move_to(cr, x, y);
        // Each step is relative to the last point, so the crack wanders from its start by at most
        // 120 across and 48 up or down.
        for (int k = 0; k < 4; ++k) cairo_rel_line_to(cr, rng.range(-30, 30), rng.range(-12, 12));
        strokeColor(cr, withAlpha(g.detail, 0.8), 3);
        break;
      // Sand, snow and metal deck get flattened round stones, with the gradient centre moved up
      // and left as if lit from there.
      default:
        ellipsePath(cr, x, y, r, r * 0.55);
        fillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.3, withAlpha(g.light, 0.9), withAlpha(darker(g.dark, 0.3), 0.9));
        break;
    }
  }
  for (int i = 0; i < 5; ++i) {
    const double x = rng.range(100, w - 100), y = rng.range(h * 0.4, h - 60), r = rng.range(25, 45);
    ellipsePath(cr, x, y, r, r * 0.45);
    fillRadial(cr, x, y, r, withAlpha(darker(g.dark, 0.5), 0.6), withAlpha(g.dark, 0.0));
  }
  // vignette
  cairo_rectangle(cr, 0, 0, w, h);
  // Clear inside a circle of 0.3 h, then darkening to 45% black at 0.7 w. Beyond the outer circle
  // cairo keeps the last colour, so the corners stay dark.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h * 0.6, h * 0.3, w / 2, h * 0.6, w * 0.7);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.45);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the source, so this only gives up the one taken at
  // creation.
  cairo_pattern_destroy(p);
}

// Paints wall, panels, floor and specks, all as shades of one tint. The lights flag changes
// nothing but the strength of the lamp strips, 0.7 or 0.25 alpha.
void hall(cairo_t* cr, double w, double h, const Rgb& tint, int seed, bool lights) {
  Rng rng(static_cast<std::uint64_t>(seed));
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, 0, h, darker(tint, 0.55), darker(tint, 0.85));
  // back wall panels
  for (int i = 0; i < 12; ++i) {
    const double x = i * w / 12;
    roundRectPath(cr, x + 8, h * 0.08, w / 12 - 16, h * 0.55, 10);
    fillVertical(cr, h * 0.08, h * 0.63, withAlpha(lighter(tint, 0.1), 0.35), withAlpha(darker(tint, 0.6), 0.35));
    cairo_rectangle(cr, x + 20, h * 0.16, w / 12 - 40, 6);
    fillColor(cr, withAlpha(lighter(tint, 0.6), lights ? 0.7 : 0.25));
  }
  // floor
  cairo_rectangle(cr, 0, h * 0.66, w, h * 0.34);
  fillVertical(cr, h * 0.66, h, darker(tint, 0.5), darker(tint, 0.9));
  for (int i = -10; i <= 10; ++i) {
    // The lines are 60 apart where the floor meets the wall and 220 apart at the bottom, which
    // gives the floor its depth. These steps are in pixels and do not grow with the width.
    cairo_move_to(cr, w / 2 + i * 60, h * 0.66);
    cairo_line_to(cr, w / 2 + i * 220, h);
  }
  strokeColor(cr, withAlpha(lighter(tint, 0.3), 0.25), 2);
  for (int i = 0; i < 40; ++i) {
    glow(cr, rng.range(0, w), rng.range(0, h * 0.6), rng.range(6, 20), withAlpha(lighter(tint, 0.6), 0.25));
  }
}

void space(cairo_t* cr, double w, double h, int seed, bool planet) {
  Rng rng(static_cast<std::uint64_t>(seed));
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, 0, h, hex(0x050816), hex(0x1a0f33));
  for (int i = 0; i < 6; ++i) {
    glow(cr, rng.range(0, w), rng.range(0, h), rng.range(150, 400), hsv(rng.range(200, 320), 0.6, 0.5, 0.25));
  }
  for (int i = 0; i < 400; ++i) {
    const double r = rng.range(0.5, 2.2);
    ellipsePath(cr, rng.range(0, w), rng.range(0, h), r, r);
    fillColor(cr, rgb(255, 255, 255, rng.range(0.4, 1.0)));
  }
  if (planet) {
    // The disc runs from 0.26 h to 0.98 h. It is painted after the stars so that it covers those
    // behind it, and its random patches come last, so the planet flag does not move the stars.
    const double cx = w * 0.72, cy = h * 0.62, r = h * 0.36;
    ellipsePath(cr, cx, cy, r, r);
    fillRadial(cr, cx - r * 0.4, cy - r * 0.4, r * 1.6, hex(0x9ccc65), hex(0x1b3a10));
    for (int i = 0; i < 6; ++i) {
      ellipsePath(cr, cx + rng.range(-r * 0.6, r * 0.6), cy + rng.range(-r * 0.6, r * 0.6), rng.range(20, 60), rng.range(10, 30));
      fillColor(cr, rgb(40, 80, 30, 0.5));
    }
    glow(cr, cx, cy, r * 1.15, rgb(160, 255, 120, 0.15));
  }
}

void rays(cairo_t* cr, double w, double h, const Rgb& c) {
  for (int i = 0; i < 24; ++i) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.55);
    // Wedges are 15 degrees apart and about 13.7 degrees wide, which leaves a thin gap between
    // neighbours. Saving and restoring around each one keeps the turns from adding up.
    cairo_rotate(cr, i * kPi / 12);
    polygonPath(cr, {0, 0, w, -w * 0.12, w, w * 0.12});
    setColor(cr, withAlpha(c, i % 2 ? 0.08 : 0.16));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

}  // namespace

// Returns false without drawing when the entry is not a scene. A theme not named below still gets
// plain space and returns true.
bool paintSceneImage(cairo_t* cr, const ImageEntry& e) {
  if (e.draw != "scene") return false;
  const std::string theme = e.str("theme");
  const double w = e.width, h = e.height;
  const int v = e.num("variant", 1);
  if (theme == "map") {
    battleMap(cr, w, h, v);
  } else if (theme == "menu") {
    hall(cr, w, h, hex(0x1e88e5), 11, true);
  } else if (theme == "alienBase") {
    hall(cr, w, h, v == 1 ? hex(0x8e24aa) : hex(0x00897b), 20 + v, true);
    for (int i = 0; i < 5; ++i) {
      // Five pods centred at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width, laid over the finished hall.
      const double x = w * (0.1 + 0.2 * i);
      ellipsePath(cr, x, h * 0.45, 40, 90);
      fillRadial(cr, x, h * 0.4, 90, rgb(140, 255, 140, 0.35), rgb(0, 80, 40, 0.05));
    }
  } else if (theme == "armory") {
    hall(cr, w, h, v == 1 ? hex(0x6d4c41) : hex(0x455a64), 30 + v, false);
    for (int i = 0; i < 8; ++i) {
      const double x = w * 0.06 + i * w * 0.12;
      cairo_rectangle(cr, x, h * 0.2, 8, h * 0.38);
      fillColor(cr, rgb(30, 30, 30, 0.6));
    }
  } else if (theme == "versus") {
    // The two halves share one slanted edge, from 0.58 w at the top to 0.42 w at the bottom;
    // change both polygons together or a gap or overlap opens.
    polygonPath(cr, {0, 0, w * 0.58, 0, w * 0.42, h, 0, h});
    fillVertical(cr, 0, h, hex(0x1565c0), hex(0x0d47a1));
    polygonPath(cr, {w * 0.58, 0, w, 0, w, h, w * 0.42, h});
    fillVertical(cr, 0, h, hex(0xc62828), hex(0x7f0000));
    drawText(cr, e.str("label", "VS"), w / 2, h / 2, h * 0.3, rgb(255, 235, 59), Align::Center, 0, rgb(0, 0, 0), 10);
  } else if (theme == "welcome") {
    // Space must come first because it fills the whole canvas and would wipe out the rays.
    space(cr, w, h, 41, true);
    rays(cr, w, h, rgb(255, 220, 120));
  } else if (theme == "loading") {
    // The backdrop of the whole stage, behind every screen: plain space,
    // since it shows wherever a screen leaves the view uncovered.
    space(cr, w, h, 42, false);
  } else if (theme == "ranking") {
    hall(cr, w, h, hex(0x283593), 50, true);
    rays(cr, w, h, rgb(255, 214, 0));
  } else if (theme == "space") {
    space(cr, w, h, 60, true);
  } else {
    space(cr, w, h, 70, false);
  }
  return true;
}

}  // namespace assetgen
