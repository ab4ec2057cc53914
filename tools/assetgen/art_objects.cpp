// Level objects and projectiles as single images: fence, barrels, stones,
// chests, ability objects, robot and player bullets, pets, the alien.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tools/assetgen/art.hpp"
#include "tools/assetgen/art_shapes.hpp"
#include "tools/assetgen/draw.hpp"

namespace assetgen {
namespace {

// Paints level objects and projectiles as single images, in the size given by the ImageEntry.
// paintObjectImage compares the entry's draw name with the kinds it knows: many are painted in
// place, projectiles go on to projectile, which branches again on the style, and chests to
// treasureChest, which looks up a variant. Pets and symbols come from shared drawing functions.
// Within a picture the order of calls is the order of layers. An unknown draw name paints nothing
// and returns false; an unknown projectile style also paints nothing, yet the result is true.
const Rgb kEdge = {0.07, 0.07, 0.09, 1};

// Reads an optional list of red, green and blue from the entry's params; a missing key, a value
// that isn't a list or a list of another length gives the fallback. The three elements are read as
// ints with no check of their own, so they have to be numbers, on the 0 to 255 scale of rgb.
Rgb colourOf(const ImageEntry& e, const Rgb& fallback) {
  auto it = e.params.find("color");
  if (it == e.params.end() || !it->is_array() || it->size() != 3) return fallback;
  return rgb((*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>());
}

void projectile(cairo_t* cr, const ImageEntry& e) {
  const std::string st = e.str("style");
  const double w = e.width, h = e.height, cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  const Rgb c = colourOf(e, hex(0xff5252));
  if (st == "slash") {
    cairo_new_path(cr);
    cairo_arc(cr, cx - w * 0.3, cy + h * 0.9, w * 0.75, -1.3, -0.5);
    strokeColor(cr, rgb(255, 255, 255, 0.6), h * 0.25);
  } else if (st == "orb") {
    glow(cr, cx, cy, r, withAlpha(c, 0.6));
    ellipsePath(cr, cx, cy, r * 0.55, r * 0.55);
    fillRadial(cr, cx - r * 0.15, cy - r * 0.15, r * 0.6, rgb(255, 255, 255), c);
  } else if (st == "bolt" || st == "plasma") {
    const double len = w * 0.9, th = st == "bolt" ? h * 0.45 : h * 0.55;
    glow(cr, cx, cy, r * 1.4, withAlpha(c, 0.35));
    roundRectPath(cr, (w - len) / 2, cy - th / 2, len, th, th / 2);
    fillRadial(cr, w * 0.7, cy, len * 0.6, rgb(255, 255, 255), withAlpha(c, 0.8));
  } else if (st == "radioactive") {
    glow(cr, cx, cy, r, rgb(150, 255, 60, 0.6));
    ellipsePath(cr, cx, cy, r * 0.55, r * 0.55);
    fillStroke(cr, hex(0xffeb3b), kEdge, 1.5);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, cx, cy);
      // Starting at the centre makes cairo join it to the arc by a line, and closing the path
      // gives a wedge. A wedge is 1 radian wide and a third of a turn from the next: the first
      // spans -0.5 to 0.5, the second about 1.59 to 2.59.
      cairo_arc(cr, cx, cy, r * 0.48, i * 2 * kPi / 3 - 0.5, i * 2 * kPi / 3 + 0.5);
      cairo_close_path(cr);
      fillColor(cr, kEdge);
    }
  } else if (st == "shuriken") {
    starPath(cr, cx, cy, r * 0.95, r * 0.3, 4, 0);
    fillStroke(cr, c, kEdge, 2);
    ellipsePath(cr, cx, cy, r * 0.15, r * 0.15);
    fillColor(cr, kEdge);
  } else if (st == "magnet") {
    for (int i = 0; i < 3; ++i) {
      ellipsePath(cr, cx, cy, r * (0.4 + 0.2 * i), r * (0.4 + 0.2 * i));
      strokeColor(cr, withAlpha(c, 0.8 - 0.2 * i), 3);
    }
    drawSymbol(cr, "magnet", cx, cy, r * 0.8);
  } else if (st == "missile") {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The missile is drawn around the origin with its nose towards positive x. The flame comes
    // first and ends where the hull begins, at -0.55 r, so the hull's outline lies over the join.
    polygonPath(cr, {-r * 0.9, 0, -r * 0.55, -r * 0.12, -r * 0.55, r * 0.12});
    fillVertical(cr, -r * 0.2, r * 0.2, rgb(255, 240, 140), rgb(255, 90, 0, 0.6));
    roundRectPath(cr, -r * 0.55, -r * 0.16, r * 1.1, r * 0.32, r * 0.12);
    fillStroke(cr, hex(0xeceff1), kEdge, 1.5);
    polygonPath(cr, {r * 0.55, -r * 0.16, r * 0.85, 0, r * 0.55, r * 0.16});
    fillStroke(cr, c, kEdge, 1.5);
    cairo_restore(cr);
  } else if (st == "telekinesis") {
    for (int i = 0; i < 4; ++i) {
      ellipsePath(cr, cx, cy, r * (0.3 + 0.18 * i), r * (0.3 + 0.18 * i));
      strokeColor(cr, withAlpha(c, 0.8 - 0.18 * i), 4);
    }
    glow(cr, cx, cy, r * 0.5, withAlpha(lighter(c, 0.5), 0.8));
  } else if (st == "ring") {
    ellipsePath(cr, cx, cy, r * 0.7, r * 0.7);
    strokeColor(cr, withAlpha(c, 0.9), r * 0.25);
    glow(cr, cx, cy, r, withAlpha(c, 0.35));
  } else if (st == "petShot") {
    const Rgb pc = hsv(120 + e.num("variant", 1) * 60, 0.7, 1);
    glow(cr, cx, cy, r, withAlpha(pc, 0.6));
    starPath(cr, cx, cy, r * 0.6, r * 0.3, 5);
    fillColor(cr, lighter(pc, 0.4));
  }
}

// The Alien Chest's ten pictures: told apart by the lid, the metalwork, the
// lock and what crowns the lid, and by colour.
void treasureChest(cairo_t* cr, int v, double w, double h) {
  enum Lid { dome, flat, peak };
  enum Trim { twoBands, centreBand, corners, studs };
  enum Lock { padlock, gem, eye, skull, keyhole, star };
  enum Crown { none, spikes, crystals, antennae };
  struct Look {
    Lid lid;
    Trim trim;
    Lock lock;
    Crown crown;
  };
  // A row lists lid, trim, lock and crown, in the order of the fields of Look. The row number is
  // the variant less 1, so moving a row changes what a variant looks like; variants outside 1 to
  // 10 get the nearest row.
  static const Look looks[10] = {
      {dome, twoBands, padlock, none},   {flat, corners, gem, none},         {peak, centreBand, eye, antennae},
      {dome, studs, keyhole, none},      {flat, twoBands, gem, crystals},    {dome, corners, skull, spikes},
      {peak, studs, padlock, none},      {flat, centreBand, eye, crystals},  {dome, centreBand, gem, antennae},
      {peak, twoBands, star, spikes},
  };
  const Look& k = looks[(std::clamp(v, 1, 10) - 1)];
  const Rgb metals[3] = {hex(0xffca28), hex(0xcfd8dc), hex(0xd08a4a)};  // gold, silver, bronze
  // Colours use v as it came, not clamped: steps of 36 degrees give ten different wood hues, the
  // glow is 140 degrees on from the wood, and the metal goes round with v % 3, so chest 1 is
  // silver, 2 bronze and 3 gold. As v indexes metals, it must not be negative.
  const Rgb wood = hsv(v * 36, 0.55, 0.5), metal = metals[v % 3], glowing = hsv(v * 36 + 140, 0.7, 1);
  // The layout hangs on top, the seam between lid and body at half the height, and on r, which
  // comes from the width. At 200 x 200, r is 72 and the body covers x from 28 to 172 and y from
  // 100 to 172.
  const double cx = w / 2, top = h / 2, r = w * 0.36;  // body from top to top + r
  const double left = cx - r, right = cx + r, bottom = top + r;

  glow(cr, cx, h / 2, w * 0.5, hsv(v * 36, 0.7, 1, 0.35));
  // What crowns the lid stands behind it.
  const double lidTop = k.lid == dome ? top - r * 0.68 : (k.lid == flat ? top - r * 0.5 : top - r * 0.85);
  if (k.crown == spikes) {
    for (int i = -2; i <= 2; ++i) {
      // Spikes away from the middle stand lower, to follow the lid. The peaked lid falls 0.4 r
      // over 0.88 r, which is about 0.15 r for a step of 0.32 r, close to the 0.16 used here. The
      // feet reach 0.12 r further down and are covered when the lid is painted.
      const double sx = cx + i * r * 0.32, base = lidTop + (k.lid == peak ? std::abs(i) * r * 0.16 : std::abs(i) * r * 0.06);
      polygonPath(cr, {sx - r * 0.09, base + r * 0.12, sx, base - r * 0.28, sx + r * 0.09, base + r * 0.12});
      fillStroke(cr, lighter(metal, 0.3), kEdge, 2.5);
    }
  } else if (k.crown == crystals) {
    const double tilt[3] = {-0.35, 0, 0.35}, tall[3] = {0.35, 0.5, 0.35};
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr);
      // With the origin at its foot, a crystal leans about that foot, and the save and restore
      // keep the three shifts and turns from adding up. The feet are 0.1 r below the lid's top,
      // where the lid will cover them.
      cairo_translate(cr, cx + (i - 1) * r * 0.42, lidTop + r * 0.1);
      cairo_rotate(cr, tilt[i]);
      polygonPath(cr, {-r * 0.1, 0, -r * 0.07, -r * tall[i], 0, -r * (tall[i] + 0.1), r * 0.07, -r * tall[i], r * 0.1, 0});
      fillStroke(cr, withAlpha(lighter(glowing, 0.3), 0.9), kEdge, 2);
      cairo_restore(cr);
    }
  } else if (k.crown == antennae) {
    for (int i = -1; i <= 1; i += 2) {
      cairo_move_to(cr, cx + i * r * 0.3, lidTop + r * 0.1);
      cairo_curve_to(cr, cx + i * r * 0.35, lidTop - r * 0.15, cx + i * r * 0.55, lidTop - r * 0.2, cx + i * r * 0.6,
                     lidTop - r * 0.3);
      strokeColor(cr, kEdge, 5);
      ellipsePath(cr, cx + i * r * 0.6, lidTop - r * 0.33, r * 0.075, r * 0.075);
      fillStroke(cr, glowing, kEdge, 2);
    }
  }

  // bodyPath and lidPath lay down outlines without painting them, because the same shapes are
  // needed three times: to fill, to clip the metalwork and to stroke the outline again. A change
  // to either shape therefore reaches all three uses.
  auto bodyPath = [&] { roundRectPath(cr, left, top, r * 2, r, r * 0.12); };
  auto lidPath = [&] {
    if (k.lid == dome) {
      cairo_move_to(cr, left, top);
      // A Bezier curve with both control points 0.9 r up rises to three quarters of that, 0.675 r,
      // which is where the 0.68 r for the dome in lidTop comes from. The crown and the bands rely
      // on lidTop, so the two must change together.
      cairo_curve_to(cr, left, top - r * 0.9, right, top - r * 0.9, right, top);
      cairo_close_path(cr);
    } else if (k.lid == flat) {
      polygonPath(cr, {left - r * 0.06, top, left + r * 0.08, lidTop, right - r * 0.08, lidTop, right + r * 0.06, top});
    } else {
      polygonPath(cr, {left - r * 0.04, top, left + r * 0.12, top - r * 0.45, cx, lidTop, right - r * 0.12,
                       top - r * 0.45, right + r * 0.04, top});
    }
  };
  // The body, with its planks.
  bodyPath();
  fillStroke(cr, wood, kEdge, 4);
  for (double f : {0.36, 0.68}) {
    cairo_move_to(cr, left + 4, top + r * f);
    cairo_line_to(cr, right - 4, top + r * f);
    strokeColor(cr, darker(wood, 0.3), 2);
  }
  // The lid.
  cairo_new_path(cr);
  lidPath();
  fillStroke(cr, lighter(wood, 0.15), kEdge, 4);

  // Metalwork, held inside the chest's outline.
  cairo_save(cr);
  cairo_new_path(cr);
  bodyPath();
  lidPath();
  // The clip is the chest's own shape, so the metal can be drawn too long and is cut at the edge.
  // cairo_clip can only narrow the region, so the saved state has to come back before the outline
  // is stroked, as half of that lies outside the shape.
  cairo_clip(cr);
  if (k.trim == twoBands || k.trim == centreBand) {
    const std::vector<double> at = k.trim == twoBands ? std::vector<double>{-0.6, 0.6} : std::vector<double>{0};
    const double bw = k.trim == twoBands ? r * 0.2 : r * 0.34;
    for (double bx : at) {
      cairo_rectangle(cr, cx + bx * r - bw / 2, lidTop - 4, bw, bottom - lidTop + 8);
      fillStroke(cr, metal, darker(metal, 0.45), 2);
    }
  } else if (k.trim == corners) {
    for (double sx : {-1.0, 1.0}) {
      for (double cy : {top, bottom}) {
        const double x0 = sx < 0 ? left : right, dy = cy < bottom ? 1 : -1;
        polygonPath(cr, {x0, cy, x0 - sx * r * 0.38, cy, x0, cy + dy * r * 0.38});
        fillStroke(cr, metal, darker(metal, 0.45), 2);
      }
    }
    cairo_rectangle(cr, left - 6, top - 5, r * 2 + 12, 10);
    fillStroke(cr, metal, darker(metal, 0.45), 2);
  } else {
    for (int i = 0; i < 7; ++i)
      for (double y : {top + r * 0.14, bottom - r * 0.14}) {
        ellipsePath(cr, left + r * 0.2 + i * r * 0.266, y, r * 0.05, r * 0.05);
        fillStroke(cr, metal, kEdge, 1.5);
      }
    cairo_rectangle(cr, left - 6, top - 5, r * 2 + 12, 10);
    fillStroke(cr, metal, darker(metal, 0.45), 2);
  }
  cairo_restore(cr);
  // The outline again, over the metal's ends.
  cairo_new_path(cr);
  // The metal was cut along the middle of the 4-unit outline and so covers its inner half;
  // stroking the same shapes again brings that half back.
  bodyPath();
  lidPath();
  strokeColor(cr, kEdge, 4);

  // The seam glows: something alien inside.
  cairo_move_to(cr, left + 6, top);
  cairo_line_to(cr, right - 6, top);
  strokeColor(cr, withAlpha(glowing, 0.85), 3);

  // The lock, on the seam.
  const double ly = top + r * 0.05, lr = r * 0.2;
  // The lock comes last, over the bands and the glowing seam. Its shapes are measured in lr, so
  // they grow with the chest, while line widths are fixed units.
  switch (k.lock) {
    case padlock:
      cairo_new_path(cr);
      cairo_arc(cr, cx, ly - lr * 0.35, lr * 0.6, kPi, 2 * kPi);
      strokeColor(cr, darker(metal, 0.35), 5);
      roundRectPath(cr, cx - lr, ly - lr * 0.35, lr * 2, lr * 1.6, 6);
      fillStroke(cr, metal, kEdge, 3);
      ellipsePath(cr, cx, ly + lr * 0.3, lr * 0.2, lr * 0.2);
      fillColor(cr, kEdge);
      break;
    case gem:
      polygonPath(cr, {cx, ly - lr * 1.1, cx + lr, ly, cx, ly + lr * 1.1, cx - lr, ly});
      fillStroke(cr, glowing, kEdge, 3);
      polygonPath(cr, {cx, ly - lr * 0.6, cx + lr * 0.35, ly, cx, ly + lr * 0.2, cx - lr * 0.35, ly});
      fillColor(cr, rgb(255, 255, 255, 0.55));
      break;
    case eye:
      ellipsePath(cr, cx, ly, lr * 1.2, lr * 0.8);
      fillStroke(cr, rgb(240, 255, 220), kEdge, 3);
      ellipsePath(cr, cx, ly, lr * 0.45, lr * 0.6);
      fillColor(cr, glowing);
      ellipsePath(cr, cx, ly, lr * 0.15, lr * 0.45);
      fillColor(cr, kEdge);
      break;
    case skull:
      ellipsePath(cr, cx, ly - lr * 0.15, lr * 0.9, lr * 0.85);
      fillStroke(cr, rgb(245, 245, 235), kEdge, 3);
      // The jaw starts 0.4 lr below the centre, above the cranium's lowest point at 0.7 lr, so its
      // fill covers that piece of outline and the two read as one skull.
      roundRectPath(cr, cx - lr * 0.5, ly + lr * 0.4, lr, lr * 0.55, 3);
      fillStroke(cr, rgb(245, 245, 235), kEdge, 2.5);
      for (int i = -1; i <= 1; i += 2) {
        ellipsePath(cr, cx + i * lr * 0.38, ly - lr * 0.2, lr * 0.24, lr * 0.28);
        fillColor(cr, kEdge);
      }
      break;
    case keyhole:
      roundRectPath(cr, cx - lr, ly - lr * 1.1, lr * 2, lr * 2.3, 8);
      fillStroke(cr, metal, kEdge, 3);
      ellipsePath(cr, cx, ly - lr * 0.25, lr * 0.3, lr * 0.3);
      fillColor(cr, kEdge);
      polygonPath(cr, {cx - lr * 0.15, ly - lr * 0.1, cx + lr * 0.15, ly - lr * 0.1, cx + lr * 0.25, ly + lr * 0.7,
                       cx - lr * 0.25, ly + lr * 0.7});
      fillColor(cr, kEdge);
      break;
    case star:
      ellipsePath(cr, cx, ly, lr * 1.05, lr * 1.05);
      fillStroke(cr, darker(wood, 0.35), metal, 4);
      starPath(cr, cx, ly, lr * 0.85, lr * 0.38, 5);
      fillStroke(cr, metal, kEdge, 2);
      break;
  }
}

}  // namespace

bool paintObjectImage(cairo_t* cr, const ImageEntry& e) {
  const std::string& d = e.draw;
  const double w = e.width, h = e.height;
  if (d == "projectile") {
    projectile(cr, e);
  } else if (d == "playerBullet") {
    // Nose up: the level turns a bullet by 90 degrees for sideways shots and
    // leaves it as it is for shots up and down.
    const std::string fam = e.str("family");
    const Rgb c = fam == "heavy_gun" ? hex(0xff6d00) : (fam == "pistol" ? hex(0xffd600) : hsv(180 + e.num("variant") * 20, 0.7, 1));
    glow(cr, w / 2, h * 0.4, w * 0.9, withAlpha(c, 0.45));
    roundRectPath(cr, w * 0.25, 1, w * 0.5, h - 2, w * 0.25);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern set as its source, so this releases only
    // the one from the create call; without it the pattern would leak.
    cairo_pattern_destroy(p);
  } else if (d == "cartridge") {
    roundRectPath(cr, w * 0.2, h * 0.32, w * 0.6, h * 0.64, 2);
    fillStroke(cr, hex(0xffb300), kEdge, 1);
    ellipsePath(cr, w / 2, h * 0.3, w * 0.3, h * 0.24);
    fillStroke(cr, hex(0xd84315), kEdge, 1);
  } else if (d == "fence") {
    // Posts and hatching are spaced in fixed units, so a wider fence gets more of them instead of
    // stretched ones: at w = 200 the posts start at 10, 80 and 150. The test is on the left edge,
    // so the last post may be cut by the picture's side.
    for (double x = 10; x < w; x += 70) {
      roundRectPath(cr, x, h * 0.1, 14, h * 0.85, 3);
      fillStroke(cr, hex(0x616161), kEdge, 1.5);
    }
    for (double y : {0.3, 0.62}) {
      cairo_rectangle(cr, 0, h * y, w, 8);
      fillVertical(cr, h * y, h * y + 8, hex(0x9e9e9e), hex(0x424242));
      for (double x = 0; x < w; x += 24) {
        cairo_move_to(cr, x, h * y - 4);
        cairo_line_to(cr, x + 12, h * y + 12);
      }
      strokeColor(cr, hex(0xbdbdbd), 1.5);
    }
  } else if (d == "barrel") {
    roundRectPath(cr, w * 0.12, h * 0.06, w * 0.76, h * 0.88, 8);
    fillVertical(cr, 0, h, hex(0xa1887f), hex(0x5d4037));
    roundRectPath(cr, w * 0.12, h * 0.06, w * 0.76, h * 0.88, 8);
    strokeColor(cr, kEdge, 2);
    for (double y : {0.25, 0.5, 0.75}) {
      cairo_rectangle(cr, w * 0.12, h * y, w * 0.76, 4);
      fillColor(cr, hex(0x424242));
    }
  } else if (d == "shadow") {
    ellipsePath(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
    fillRadial(cr, w / 2, h / 2, w / 2, rgb(0, 0, 0, 0.55), rgb(0, 0, 0, 0));
  } else if (d == "stone") {
    // The seed depends on the variant alone. Colour, corners and cracks draw their numbers from
    // this one generator, so a call added or removed changes the parts of the stone that come
    // after it.
    Rng rng(static_cast<std::uint64_t>(e.num("variant", 1)) * 31);
    const Rgb c = hsv(20 + rng.range(0, 30), rng.range(0.05, 0.3), rng.range(0.45, 0.7));
    std::vector<double> pts;
    for (int i = 0; i < 10; ++i) {
      // Ten corners stand 36 degrees apart, between 0.38 and 0.48 of the width from the middle. In
      // a square picture the upper limit leaves 0.02 w at the edge for the outline.
      const double a = i * 2 * kPi / 10, r = w * rng.range(0.38, 0.48);
      pts.push_back(w / 2 + std::cos(a) * r);
      pts.push_back(h / 2 + std::sin(a) * r);
    }
    polygonPath(cr, pts);
    cairo_path_t* path = cairo_copy_path(cr);
    fillRadial(cr, w * 0.38, h * 0.35, w * 0.7, lighter(c, 0.35), darker(c, 0.45));
    cairo_append_path(cr, path);
    strokeColor(cr, kEdge, 2);
    cairo_path_destroy(path);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, w * rng.range(0.3, 0.7), h * rng.range(0.3, 0.7));
      cairo_rel_line_to(cr, rng.range(-10, 10), rng.range(-10, 10));
      strokeColor(cr, darker(c, 0.5), 1.5);
    }
  } else if (d == "chest") {
    treasureChest(cr, e.num("variant", 1), w, h);
  } else if (d == "missile") {
    // This missile points up, unlike the projectile style of the same name, whose nose is to the
    // right.
    polygonPath(cr, {w * 0.3, h * 0.15, w / 2, 0, w * 0.7, h * 0.15, w * 0.7, h * 0.8, w * 0.3, h * 0.8});
    fillStroke(cr, hex(0xeceff1), kEdge, 1.5);
    polygonPath(cr, {w * 0.3, h * 0.65, 0, h * 0.85, w * 0.3, h * 0.85});
    fillColor(cr, hex(0xe53935));
    polygonPath(cr, {w * 0.7, h * 0.65, w, h * 0.85, w * 0.7, h * 0.85});
    fillColor(cr, hex(0xe53935));
    polygonPath(cr, {w * 0.35, h * 0.8, w / 2, h, w * 0.65, h * 0.8});
    fillColor(cr, hex(0xff9800));
  } else if (d == "magnetObject") {
    drawSymbol(cr, "magnet", w / 2, h / 2, std::min(w, h) * 0.95);
  } else if (d == "healCross") {
    drawSymbol(cr, "heal", w / 2, h / 2, std::min(w, h) * 0.95);
  } else if (d == "mineObject") {
    ellipsePath(cr, w / 2, h * 0.6, w * 0.46, h * 0.34);
    fillStroke(cr, hex(0x455a64), kEdge, 1.5);
    ellipsePath(cr, w / 2, h * 0.45, w * 0.14, h * 0.2);
    fillRadial(cr, w / 2, h * 0.45, w * 0.2, rgb(255, 200, 200), hex(0xd50000));
  } else if (d == "hugeRocket") {
    polygonPath(cr, {0, h * 0.4, w * 0.18, h * 0.35, w * 0.18, h * 0.65, 0, h * 0.6});
    fillVertical(cr, h * 0.3, h * 0.7, rgb(255, 240, 140), rgb(255, 90, 0, 0.7));
    roundRectPath(cr, w * 0.15, h * 0.3, w * 0.62, h * 0.4, h * 0.12);
    fillVertical(cr, h * 0.3, h * 0.7, hex(0xeceff1), hex(0x78909c));
    roundRectPath(cr, w * 0.15, h * 0.3, w * 0.62, h * 0.4, h * 0.12);
    strokeColor(cr, kEdge, 3);
    polygonPath(cr, {w * 0.77, h * 0.3, w * 0.99, h * 0.5, w * 0.77, h * 0.7});
    fillStroke(cr, hex(0xd32f2f), kEdge, 3);
    for (int s = -1; s <= 1; s += 2) {
      // s mirrors the fin about the rocket's axis: its root lies on the hull's edge at 0.3 h or
      // 0.7 h, and its tip reaches 0.02 h or 0.98 h.
      polygonPath(cr, {w * 0.18, h * 0.5 + s * h * 0.2, w * 0.05, h * 0.5 + s * h * 0.48, w * 0.35, h * 0.5 + s * h * 0.2});
      fillStroke(cr, hex(0xd32f2f), kEdge, 2);
    }
    drawText(cr, "BOOM", w * 0.46, h / 2, h * 0.2, hex(0xd32f2f));
  } else if (d == "spiderWeb") {
    drawSymbol(cr, "web", w / 2, h / 2, std::min(w, h) * 0.98);
  } else if (d == "buffPickup") {
    const Rgb c = colourOf(e, hex(0xff9800));
    ellipsePath(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    fillRadial(cr, w / 2, h * 0.35, w * 0.6, lighter(c, 0.4), darker(c, 0.3));
    ellipsePath(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    strokeColor(cr, rgb(255, 255, 255), 2.5);
    drawSymbol(cr, e.str("symbol"), w / 2, h / 2, w * 0.62);
  } else if (d == "lightningCap") {
    glow(cr, w / 2, h / 2, w / 2, rgb(120, 180, 255, 0.7));
    drawSymbol(cr, "lightning", w / 2, h / 2, w * 0.8);
  } else if (d == "pet") {
    drawPet(cr, e.num("variant", 1), 0, 0, w, h);
  } else if (d == "skull") {
    ellipsePath(cr, w / 2, h * 0.42, w * 0.42, h * 0.36);
    fillStroke(cr, hex(0xeceff1), kEdge, 2.5);
    roundRectPath(cr, w * 0.28, h * 0.62, w * 0.44, h * 0.28, 6);
    fillStroke(cr, hex(0xeceff1), kEdge, 2.5);
    for (int s = -1; s <= 1; s += 2) {
      ellipsePath(cr, w / 2 + s * w * 0.17, h * 0.45, w * 0.11, h * 0.1);
      fillColor(cr, hex(0x1a237e));
    }
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, w * (0.38 + 0.12 * i), h * 0.72);
      cairo_line_to(cr, w * (0.38 + 0.12 * i), h * 0.88);
    }
    strokeColor(cr, kEdge, 2);
  } else if (d == "alien") {
    const double cx = w / 2;
    cairo_new_path(cr);
    cairo_arc(cr, cx, h * 0.98, w * 0.42, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillVertical(cr, h * 0.55, h, hex(0x4a148c), hex(0x1a0033));
    cairo_move_to(cr, cx - w * 0.09, h * 0.5);
    cairo_line_to(cr, cx - w * 0.06, h * 0.62);
    cairo_line_to(cr, cx + w * 0.06, h * 0.62);
    cairo_line_to(cr, cx + w * 0.09, h * 0.5);
    // The neck's path is left open at the top, which is enough because cairo closes open paths
    // when it fills. The head comes next and hides that top edge, as it reaches down to 0.55 h and
    // the neck starts at 0.5 h.
    fillColor(cr, hex(0x7cb342));
    ellipsePath(cr, cx, h * 0.3, w * 0.3, h * 0.25);
    fillRadial(cr, cx - w * 0.1, h * 0.22, w * 0.4, hex(0xaed581), hex(0x33691e));
    for (int s = -1; s <= 1; s += 2) {
      cairo_save(cr);
      cairo_translate(cr, cx + s * w * 0.12, h * 0.32);
      // Turning by s * 0.5 mirrors the eyes: with y down, the outer corner of both hangs lower.
      // The shine is drawn in the same turned frame, but its offset isn't multiplied by s, so it
      // sits in the left part of both eyes.
      cairo_rotate(cr, s * 0.5);
      ellipsePath(cr, 0, 0, w * 0.09, h * 0.05);
      fillColor(cr, hex(0x000000));
      ellipsePath(cr, -w * 0.02, -h * 0.012, w * 0.02, h * 0.012);
      fillColor(cr, rgb(255, 255, 255, 0.8));
      cairo_restore(cr);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace assetgen
