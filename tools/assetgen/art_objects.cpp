// Level objects and projectiles as single images: fence, barrels, stones,
// chests, ability objects, robot and player bullets, pets, the alien.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.hpp"
#include "tools/assetgen/art_shapes.hpp"
#include "tools/assetgen/draw.hpp"

namespace assetgen {
namespace {

const Rgb kEdge = {0.07, 0.07, 0.09, 1};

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
    cairo_pattern_destroy(p);
  } else if (d == "cartridge") {
    roundRectPath(cr, w * 0.2, h * 0.32, w * 0.6, h * 0.64, 2);
    fillStroke(cr, hex(0xffb300), kEdge, 1);
    ellipsePath(cr, w / 2, h * 0.3, w * 0.3, h * 0.24);
    fillStroke(cr, hex(0xd84315), kEdge, 1);
  } else if (d == "fence") {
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
    Rng rng(static_cast<std::uint64_t>(e.num("variant", 1)) * 31);
    const Rgb c = hsv(20 + rng.range(0, 30), rng.range(0.05, 0.3), rng.range(0.45, 0.7));
    std::vector<double> pts;
    for (int i = 0; i < 10; ++i) {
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
    const int v = e.num("variant", 1);
    glow(cr, w / 2, h / 2, w * 0.5, hsv(v * 36, 0.7, 1, 0.35));
    cairo_save(cr);
    const double r = w * 0.36;
    const Rgb wood = hsv(v * 36, 0.55, 0.5), band = hex(0xffca28);
    roundRectPath(cr, w / 2 - r, h / 2, r * 2, r * 1.0, r * 0.12);
    fillStroke(cr, wood, kEdge, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2 - r, h / 2);
    cairo_curve_to(cr, w / 2 - r, h / 2 - r * 0.9, w / 2 + r, h / 2 - r * 0.9, w / 2 + r, h / 2);
    cairo_close_path(cr);
    fillStroke(cr, lighter(wood, 0.15), kEdge, 4);
    for (double bx : {-0.6, 0.6}) {
      cairo_rectangle(cr, w / 2 + bx * r - r * 0.1, h / 2 - r * 0.68, r * 0.2, r * 1.68);
      fillColor(cr, band);
    }
    roundRectPath(cr, w / 2 - r * 0.18, h / 2 - r * 0.15, r * 0.36, r * 0.4, 6);
    fillStroke(cr, band, kEdge, 3);
    drawText(cr, std::to_string(v), w / 2, h / 2 + r * 0.72, r * 0.3, rgb(255, 255, 255), Align::Center, 0, kEdge, 3);
    cairo_restore(cr);
  } else if (d == "missile") {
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
    fillColor(cr, hex(0x7cb342));
    ellipsePath(cr, cx, h * 0.3, w * 0.3, h * 0.25);
    fillRadial(cr, cx - w * 0.1, h * 0.22, w * 0.4, hex(0xaed581), hex(0x33691e));
    for (int s = -1; s <= 1; s += 2) {
      cairo_save(cr);
      cairo_translate(cr, cx + s * w * 0.12, h * 0.32);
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
