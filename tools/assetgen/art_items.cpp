// Guns, currency, pets and avatars: as sheet frames and as the shapes the
// single images reuse.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.hpp"
#include "tools/assetgen/art_shapes.hpp"
#include "tools/assetgen/draw.hpp"

namespace assetgen {
namespace {

// Draws guns, coins and gems, a key, pets and portraits with cairo, at a place and size given by
// the caller, so that sheet frames and single images can share the shapes. paintItemFrame is the
// way in for sheets: it picks a drawing function by the painter named in the frame's art and
// passes on the frame's number and family, and it returns false when the painter is not one of its
// own. Shapes are layered back to front, so the order of calls decides what covers what. Where a
// function changes the context's transform, it saves and restores it.
const Rgb kEdge = {0.07, 0.07, 0.09, 1};

// Cairo's fill uses up the current path, so a copy is taken before the shading and appended again
// for the outline. The outline is stroked along the rectangle's edge, so half of its 1.3 width
// lies over the fill and half outside the given size.
void part(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& c) {
  roundRectPath(cr, x, y, w, h, r);
  cairo_path_t* path = cairo_copy_path(cr);
  fillVertical(cr, y, y + h, lighter(c, 0.3), darker(c, 0.3));
  cairo_append_path(cr, path);
  strokeColor(cr, kEdge, 1.3);
  cairo_path_destroy(path);
}

}  // namespace

// Gun shapes are plain numbers on the plan, left to the transform, so outlines grow with the gun
// as well. family picks the silhouette, n the tint and the extras; a family that is none of the
// three leaves the box empty. n counts from 1, since 0 would make the heavy gun's tint index -1.
void drawGun(cairo_t* cr, const std::string& family, int n, double x, double y, double w, double h) {
  // Drawn on a 100 x 40 plan, fitted into the box.
  const double k = std::min(w / 104, h / 44);
  cairo_save(cr);
  // The divisors 104 and 44 leave at least two plan units free on each side for the outlines, and
  // this shift centres the plan in what is left. A box of 208 x 88 gives k = 2, a gun area of 200
  // x 80 and a margin of 4 all round.
  cairo_translate(cr, x + (w - 100 * k) / 2, y + (h - 40 * k) / 2);
  cairo_scale(cr, k, k);
  const Rgb tints[] = {hex(0x455a64), hex(0x6d4c41), hex(0x37474f), hex(0x558b2f), hex(0x283593), hex(0x8e24aa),
                       hex(0x00838f), hex(0xc62828), hex(0xef6c00), hex(0x5d4037), hex(0x1565c0), hex(0x9e9d24)};
  if (family == "heavy_gun") {
    const Rgb c = tints[(n - 1) % 12];
    part(cr, 2, 14, 22, 14, 3, darker(c, 0.2));          // stock
    part(cr, 20, 8, 46, 22, 5, c);                        // body
    part(cr, 64, 12, 34, n == 2 ? 14 : 9, 3, hex(0x263238));  // barrel
    if (n == 1) part(cr, 34, 28, 18, 12, 4, hex(0xffb300));    // drum
    if (n == 2) for (int i = 0; i < 3; ++i) part(cr, 66 + i * 10, 10, 3, 18, 1, hex(0x90a4ae));
    if (n == 3) {
      part(cr, 30, 28, 10, 12, 2, hex(0x212121));
      part(cr, 64, 22, 30, 6, 2, hex(0x455a64));
    }
    part(cr, 26, 2, 20, 7, 2, hex(0x212121));             // sight
  } else if (family == "light_gun") {
    // The offsets, 3 here and 7 for pistols, start each family four tints further on: gun 1 takes
    // tint 0 when heavy, 4 when light and 8 as a pistol. The remainder wraps the list, so light
    // gun 9 is back at tint 0.
    const Rgb c = tints[(n + 3) % 12];
    part(cr, 2, 16, 24, 10, 3, darker(c, 0.25));
    part(cr, 22, 12, 40, 14, 4, c);
    part(cr, 60, 15, 38, 6, 2, hex(0x263238));
    part(cr, 34, 24, 9, 14, 2, hex(0x212121));
    if (n == 6 || n == 7) {  // the two scoped rifles
      part(cr, 30, 2, 28, 8, 3, hex(0x212121));
      ellipsePath(cr, 58, 6, 3, 3.5);
      fillColor(cr, n == 6 ? hex(0x4fc3f7) : hex(0xff5252));
    }
    if (n == 8) {
      glow(cr, 80, 18, 12, rgb(140, 220, 255, 0.6));
      part(cr, 64, 13, 20, 10, 4, hex(0x4dd0e1));
    }
    if (n == 3) part(cr, 60, 21, 20, 5, 2, hex(0x795548));
    if (n == 5) part(cr, 88, 13, 10, 10, 2, hex(0xffca28));
    cairo_rectangle(cr, 24, 14, 36, 3);
    fillColor(cr, lighter(c, 0.4));
  } else if (family == "pistol") {
    const Rgb c = tints[(n + 7) % 12];
    part(cr, 22, 8, 52, 14, 4, c);
    part(cr, 70, 10, 14, 8, 2, hex(0x263238));
    polygonPath(cr, {26, 20, 42, 20, 36, 38, 22, 38});
    cairo_path_t* path = cairo_copy_path(cr);
    fillVertical(cr, 20, 38, darker(c, 0.1), darker(c, 0.45));
    cairo_append_path(cr, path);
    strokeColor(cr, kEdge, 1.3);
    cairo_path_destroy(path);
    if (n == 2) part(cr, 40, 2, 12, 7, 2, hex(0xd4af37));
    if (n == 3) for (int i = 0; i < 3; ++i) part(cr, 48 + i * 8, 11, 4, 8, 1, hex(0xffca28));
    if (n == 4) part(cr, 10, 10, 14, 8, 3, hex(0x8d6e63));
  }
  cairo_restore(cr);
}

// squeeze is the visible width of a turning piece, 1 when face on and near 0 when edge on; it
// narrows rx while the height stays at r. A kind that is neither gem nor alienToken comes out as
// the coin.
void drawCurrency(cairo_t* cr, const std::string& kind, double cx, double cy, double r, double squeeze) {
  // The floor of 0.08 keeps a sliver in view however small squeeze gets: with r = 17, a squeeze of
  // 0.12 gives rx = 2.04, and a squeeze of 0 still gives 1.36.
  const double rx = r * std::max(0.08, squeeze);
  if (kind == "gem") {
    polygonPath(cr, {cx - rx, cy - r * 0.3, cx - rx * 0.5, cy - r * 0.8, cx + rx * 0.5, cy - r * 0.8, cx + rx, cy - r * 0.3,
                     cx, cy + r});
    cairo_path_t* path = cairo_copy_path(cr);
    fillVertical(cr, cy - r, cy + r, hex(0x80deea), hex(0x00838f));
    cairo_append_path(cr, path);
    strokeColor(cr, darker(hex(0x006064), 0.2), r * 0.08);
    cairo_path_destroy(path);
    polygonPath(cr, {cx - rx * 0.5, cy - r * 0.3, cx, cy - r * 0.8, cx + rx * 0.5, cy - r * 0.3, cx, cy + r * 0.6});
    fillColor(cr, rgb(255, 255, 255, 0.35));
    return;
  }
  const bool alien = kind == "alienToken";
  const Rgb face = alien ? hex(0x9ccc65) : hex(0xffd54f), rim = alien ? hex(0x33691e) : hex(0xc77800);
  ellipsePath(cr, cx, cy, rx, r);
  cairo_path_t* path = cairo_copy_path(cr);
  fillRadial(cr, cx - rx * 0.3, cy - r * 0.3, r * 1.3, lighter(face, 0.5), face);
  cairo_append_path(cr, path);
  strokeColor(cr, rim, r * 0.12);
  cairo_path_destroy(path);
  // Marks on the face are left out once the piece is nearly edge on: of the spin steps in
  // paintItemFrame, 0.45 still shows them and 0.12 doesn't.
  if (squeeze > 0.35) {
    if (alien) {
      ellipsePath(cr, cx, cy - r * 0.05, rx * 0.42, r * 0.5);
      fillColor(cr, hex(0x33691e));
      for (int s = -1; s <= 1; s += 2) {
        ellipsePath(cr, cx + s * rx * 0.17, cy - r * 0.1, rx * 0.12, r * 0.18);
        fillColor(cr, hex(0xf1f8e9));
      }
    } else {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      // The text can't be given an rx, so the sign is narrowed by scaling x about the coin's
      // centre. Cairo rejects a scale of 0, which can't get here because squeeze is above 0.35 in
      // this branch.
      cairo_scale(cr, squeeze, 1);
      drawText(cr, "$", 0, 0, r * 1.2, darker(face, 0.45), Align::Center);
      cairo_restore(cr);
    }
  }
}

void drawKey(cairo_t* cr, double x, double y, double w, double h) {
  const double s = std::min(w, h);
  const double cx = x + w / 2, cy = y + h / 2;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The key is laid out lengthwise around the origin, from -0.49 s at the round end to 0.48 s at
  // the tip, and turned as a whole. With y pointing down, a negative angle lifts the right-hand
  // end, so the toothed tip points to the upper right at about 40 degrees.
  cairo_rotate(cr, -0.7);
  // bold enough to read at the 32-unit size the counters show it at
  const Rgb gold = hex(0xffca28), edge = hex(0x6d5200);
  ellipsePath(cr, -s * 0.27, 0, s * 0.22, s * 0.22);
  fillStroke(cr, gold, edge, s * 0.06);
  ellipsePath(cr, -s * 0.27, 0, s * 0.085, s * 0.085);
  fillStroke(cr, hex(0x5d4037), edge, s * 0.03);
  roundRectPath(cr, -s * 0.07, -s * 0.075, s * 0.55, s * 0.15, s * 0.04);
  fillStroke(cr, gold, edge, s * 0.05);
  for (double kx : {0.3, 0.4}) {
    cairo_rectangle(cr, s * kx, s * 0.06, s * 0.075, s * 0.13);
    fillStroke(cr, gold, edge, s * 0.035);
  }
  cairo_restore(cr);
}

// n picks both colour and shape by the same remainder, so pet 5 looks like pet 1, and n counts
// from 1. Limbs, wings and antennae are painted before the body and begin inside its outline, so
// that the body hides the joins.
void drawPet(cairo_t* cr, int n, double x, double y, double w, double h) {
  const double s = std::min(w, h), cx = x + w / 2, cy = y + h / 2 + s * 0.04;
  const Rgb colours[] = {hex(0x66bb6a), hex(0xab47bc), hex(0x42a5f5), hex(0xffa726)};
  const Rgb c = colours[(n - 1) % 4];
  auto eyeAt = [&](double ex, double ey, double r) {
    ellipsePath(cr, ex, ey, r, r);
    fillStroke(cr, hex(0xffffff), kEdge, s * 0.015);
    ellipsePath(cr, ex + r * 0.2, ey + r * 0.1, r * 0.5, r * 0.5);
    fillColor(cr, hex(0x111111));
  };
  auto body = [&](double bx, double by, double rx, double ry) {
    ellipsePath(cr, bx, by, rx, ry);
    cairo_path_t* p = cairo_copy_path(cr);
    fillRadial(cr, bx - rx * 0.3, by - ry * 0.4, std::max(rx, ry) * 1.4, lighter(c, 0.45), darker(c, 0.2));
    cairo_append_path(cr, p);
    strokeColor(cr, kEdge, s * 0.02);
    cairo_path_destroy(p);
  };
  switch ((n - 1) % 4) {
    case 0:  // Jo: one-eyed blob with antennae
      for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, cx + i * s * 0.1, cy - s * 0.25);
        cairo_line_to(cr, cx + i * s * 0.2, cy - s * 0.42);
        strokeColor(cr, darker(c, 0.3), s * 0.03);
        ellipsePath(cr, cx + i * s * 0.2, cy - s * 0.43, s * 0.04, s * 0.04);
        fillColor(cr, hex(0xffeb3b));
      }
      body(cx, cy, s * 0.34, s * 0.3);
      eyeAt(cx, cy - s * 0.05, s * 0.13);
      break;
    case 1:  // Al: octopus
      for (int i = 0; i < 5; ++i) {
        const double tx = cx - s * 0.24 + i * s * 0.12;
        cairo_move_to(cr, tx, cy + s * 0.1);
        cairo_curve_to(cr, tx - s * 0.05, cy + s * 0.25, tx + s * 0.06, cy + s * 0.3, tx, cy + s * 0.4);
        strokeColor(cr, darker(c, 0.25), s * 0.06);
      }
      body(cx, cy - s * 0.05, s * 0.3, s * 0.26);
      eyeAt(cx - s * 0.1, cy - s * 0.08, s * 0.07);
      eyeAt(cx + s * 0.1, cy - s * 0.08, s * 0.07);
      break;
    case 2:  // Phi: winged bug
      for (int i = -1; i <= 1; i += 2) {
        ellipsePath(cr, cx + i * s * 0.28, cy - s * 0.12, s * 0.18, s * 0.1);
        fillStroke(cr, rgb(220, 240, 255, 0.75), kEdge, s * 0.015);
      }
      body(cx, cy, s * 0.22, s * 0.3);
      eyeAt(cx - s * 0.08, cy - s * 0.1, s * 0.06);
      eyeAt(cx + s * 0.08, cy - s * 0.1, s * 0.06);
      break;
    default:  // Laki: three-eyed crab-like
      for (int i = -1; i <= 1; i += 2) {
        ellipsePath(cr, cx + i * s * 0.34, cy + s * 0.05, s * 0.1, s * 0.07);
        fillStroke(cr, darker(c, 0.1), kEdge, s * 0.015);
      }
      body(cx, cy + s * 0.02, s * 0.3, s * 0.24);
      for (int i = -1; i <= 1; ++i) eyeAt(cx + i * s * 0.12, cy - s * 0.06 - (i == 0 ? s * 0.05 : 0), s * 0.055);
      break;
  }
  // This mouth is shared by the four pets. The path is cleared first because cairo_arc draws a
  // line from a current point left behind to the start of the arc. With y down, the angles from
  // 0.2 to pi - 0.2 pass through the bottom, which makes a smile.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + s * 0.1, s * 0.08, 0.2, kPi - 0.2);
  strokeColor(cr, kEdge, s * 0.02);
}

// n runs from 1 to 16, and n % 4 sets the kind: 0 is an alien, 3 a robot, 1 and 2 are soldiers.
// Painting goes from things behind the head to shoulders, head, hair, eyes and mouth, then to what
// the switch adds for a single n. Sizes are shares of the shorter side, so in an oblong box only
// the backdrop fills the whole area.
void drawAvatar(cairo_t* cr, int n, double x, double y, double w, double h, bool background) {
  // Sixteen portraits: eight soldiers, four robots and four aliens, each with
  // its own backdrop, head and one thing that is only his (a beret, a visor,
  // a third eye...).
  const double s = std::min(w, h), cx = x + w / 2, cy = y + h / 2;
  const Rgb bg = hsv(n * 22.5, 0.55, 0.55);
  if (background) {
    cairo_rectangle(cr, x, y, w, h);
    fillRadial(cr, cx, cy - s * 0.1, s * 0.75, lighter(bg, 0.3), darker(bg, 0.45));
  }
  const bool alien = n % 4 == 0, robot = n % 4 == 3;
  const Rgb skin = alien ? hsv(90 + n * 10, 0.5, 0.75) : (robot ? hex(0xb0bec5) : hsv(25, 0.35 + 0.05 * (n % 3), 0.85 - 0.1 * (n % 2)));
  const Rgb hair = hsv(n * 53, 0.6, 0.3 + 0.1 * (n % 5));
  // The height of the eyes, used by the eye loop and again by the eye patch, the visor, the
  // sunglasses and the shine in avatar 4's eyes, so these move together when it changes.
  const double ey = cy - s * 0.07;
  // Behind the head: robot antennae and alien feelers.
  if (n == 3 || n == 15) {
    cairo_move_to(cr, cx, cy - s * 0.28);
    cairo_line_to(cr, cx, cy - s * 0.42);
    strokeColor(cr, kEdge, s * 0.02);
    ellipsePath(cr, cx, cy - s * 0.43, s * 0.04, s * 0.04);
    fillStroke(cr, n == 3 ? hex(0xff1744) : hex(0x76ff03), kEdge, s * 0.01);
  }
  if (n == 8) {
    for (int i = -1; i <= 1; i += 2) {
      cairo_move_to(cr, cx + i * s * 0.08, cy - s * 0.3);
      cairo_curve_to(cr, cx + i * s * 0.1, cy - s * 0.4, cx + i * s * 0.2, cy - s * 0.42, cx + i * s * 0.22, cy - s * 0.46);
      strokeColor(cr, darker(skin, 0.3), s * 0.025);
      ellipsePath(cr, cx + i * s * 0.22, cy - s * 0.46, s * 0.035, s * 0.035);
      fillColor(cr, hex(0xffeb3b));
    }
  }
  if (n == 16) {  // a crest of spines
    for (int i = -2; i <= 2; ++i) {
      polygonPath(cr, {cx + i * s * 0.08 - s * 0.04, cy - s * 0.26, cx + i * s * 0.1, cy - s * 0.44 + std::abs(i) * s * 0.05,
                       cx + i * s * 0.08 + s * 0.04, cy - s * 0.26});
      fillStroke(cr, darker(skin, 0.25), kEdge, s * 0.01);
    }
  }
  // Shoulders: plain, with epaulettes or a collar.
  cairo_new_path(cr);
  // Angles from pi to 2 pi lie above the centre when y points down, so this is the upper half of a
  // circle. In a square box the flat side is 0.55 s below the middle while the box ends at 0.5 s,
  // so its outline falls outside the picture.
  cairo_arc(cr, cx, cy + s * 0.55, s * 0.38, kPi, 2 * kPi);
  cairo_close_path(cr);
  const Rgb shirt = hsv(n * 40 + 180, 0.6, 0.5);
  fillStroke(cr, shirt, kEdge, s * 0.015);
  if (n == 1 || n == 10) {
    for (int i = -1; i <= 1; i += 2) {
      roundRectPath(cr, cx + i * s * 0.25 - s * 0.08, cy + s * 0.3, s * 0.16, s * 0.05, s * 0.02);
      fillStroke(cr, hex(0xffca28), kEdge, s * 0.01);
    }
  } else if (robot) {
    roundRectPath(cr, cx - s * 0.1, cy + s * 0.15, s * 0.2, s * 0.06, s * 0.02);
    fillStroke(cr, darker(skin, 0.3), kEdge, s * 0.01);
  }
  // Alien and robot ears behind the head.
  if (n == 11) {
    for (int i = -1; i <= 1; i += 2) {
      roundRectPath(cr, cx + i * s * 0.22 - s * 0.04, cy - s * 0.12, s * 0.08, s * 0.14, s * 0.02);
      fillStroke(cr, hex(0xff7043), kEdge, s * 0.012);
    }
  }
  if (n == 12) {
    for (int i = -1; i <= 1; i += 2) {
      polygonPath(cr, {cx + i * s * 0.18, cy - s * 0.12, cx + i * s * 0.36, cy - s * 0.2, cx + i * s * 0.2, cy});
      fillStroke(cr, darker(skin, 0.15), kEdge, s * 0.012);
    }
  }
  // The head.
  if (robot) {
    if (n == 15) ellipsePath(cr, cx, cy - s * 0.06, s * 0.22, s * 0.23);
    else if (n == 7) polygonPath(cr, {cx - s * 0.2, cy - s * 0.26, cx + s * 0.2, cy - s * 0.26, cx + s * 0.16, cy + s * 0.16,
                                      cx - s * 0.16, cy + s * 0.16});
    else roundRectPath(cr, cx - s * 0.2, cy - s * 0.28, s * 0.4, s * 0.44, s * 0.08);
  } else {
    ellipsePath(cr, cx, cy - s * 0.06, s * (alien ? 0.24 : 0.2), s * (alien ? 0.27 : 0.24));
  }
  fillStroke(cr, skin, kEdge, s * 0.015);
  // Hair.
  if (!robot && !alien && n != 1 && n != 2 && n != 9) {
    cairo_new_path(cr);
    if (n == 13) {  // a mohawk
      roundRectPath(cr, cx - s * 0.05, cy - s * 0.38, s * 0.1, s * 0.2, s * 0.04);
    } else {
      // The flat edge of the hair, 0.1 s above the middle, meets the top of a soldier's eyes (0.07
      // s + 0.03 s). A lower hairline would run behind the eyes, which are painted later.
      cairo_arc(cr, cx, cy - s * 0.1, s * 0.21, kPi, 2 * kPi);
      cairo_close_path(cr);
    }
    fillColor(cr, hair);
  }
  // Eyes.
  for (int i = -1; i <= 1; i += 2) {
    if (robot) {
      if (n == 7) continue;  // one visor instead
      if (n == 15) ellipsePath(cr, cx + i * s * 0.08, ey, s * 0.045, s * 0.045);
      else cairo_rectangle(cr, cx + i * s * 0.09 - s * 0.05, ey - s * 0.02, s * 0.1, s * 0.04);
      fillColor(cr, hsv(n * 30, 0.9, 1));
    } else {
      ellipsePath(cr, cx + i * s * 0.08, ey, s * (alien ? 0.06 : 0.03), s * (alien ? 0.04 : 0.03));
      fillColor(cr, alien ? hex(0x000000) : hex(0x263238));
    }
  }
  // Mouths: a smile, a robot's grille.
  if (!robot) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + s * 0.04, s * 0.06, 0.3, kPi - 0.3);
    strokeColor(cr, kEdge, s * 0.015);
  } else {
    for (int i = -2; i <= 2; ++i) {
      cairo_move_to(cr, cx + i * s * 0.035, cy + s * 0.05);
      cairo_line_to(cr, cx + i * s * 0.035, cy + s * 0.1);
      strokeColor(cr, darker(skin, 0.45), s * 0.012);
    }
  }
  // A domed hat: its crown over the head, then the brim (given from its left end).
  auto hat = [&](double crownY, double radius, const Rgb& c, double brimX, double brimY, double brimW) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, crownY, radius, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillStroke(cr, c, kEdge, s * 0.015);
    // brimX is the left end, so a brim can be lopsided: the helmet's runs from -0.27 s to 0.27 s,
    // the cap's from -0.02 s to 0.26 s, which makes a peak to the right. Coming after the dome,
    // the brim covers its flat edge.
    roundRectPath(cr, brimX, brimY, brimW, s * 0.05, s * 0.02);
    fillStroke(cr, darker(c, 0.25), kEdge, s * 0.012);
  };
  // What only this one wears.
  switch (n) {
    case 1:  // an army helmet
      hat(cy - s * 0.15, s * 0.23, hex(0x558b2f), cx - s * 0.27, cy - s * 0.17, s * 0.54);
      break;
    case 2:  // a beret with a badge
      ellipsePath(cr, cx - s * 0.04, cy - s * 0.24, s * 0.24, s * 0.09);
      fillStroke(cr, hex(0xc62828), kEdge, s * 0.015);
      starPath(cr, cx + s * 0.08, cy - s * 0.24, s * 0.04, s * 0.018, 5);
      fillColor(cr, hex(0xffd54f));
      break;
    case 5:  // a headband
      cairo_rectangle(cr, cx - s * 0.2, cy - s * 0.16, s * 0.4, s * 0.045);
      fillColor(cr, hex(0xe53935));
      break;
    case 6:  // a beard
      cairo_new_path(cr);
      // The beard covers the mouth drawn earlier, so a second one in a lighter tone is stroked
      // over it below.
      cairo_arc(cr, cx, cy + s * 0.0, s * 0.19, 0.1, kPi - 0.1);
      cairo_close_path(cr);
      fillColor(cr, withAlpha(hair, 0.9));
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy + s * 0.05, s * 0.05, 0.3, kPi - 0.3);
      strokeColor(cr, lighter(hair, 0.4), s * 0.012);
      break;
    case 9:  // a cap with its peak
      hat(cy - s * 0.12, s * 0.21, hex(0x1e88e5), cx - s * 0.02, cy - s * 0.15, s * 0.28);
      break;
    case 10:  // an eye patch
      cairo_move_to(cr, cx - s * 0.2, cy - s * 0.16);
      cairo_line_to(cr, cx + s * 0.2, cy - s * 0.02);
      strokeColor(cr, kEdge, s * 0.012);
      ellipsePath(cr, cx + s * 0.08, ey, s * 0.05, s * 0.04);
      fillColor(cr, kEdge);
      break;
    case 13:  // sunglasses
    case 14:  // goggles on the forehead
      for (int i = -1; i <= 1; i += 2) {
        // 13 and 14 share the shape and differ in height and colour. The inner edge of a lens is
        // at 0.085 s - 0.06 s = 0.025 s from the middle, which is where the bridge drawn below
        // starts and ends.
        ellipsePath(cr, cx + i * s * 0.085, n == 13 ? ey : cy - s * 0.19, s * 0.06, s * 0.045);
        fillStroke(cr, n == 13 ? rgb(20, 20, 20) : hex(0x80deea), kEdge, s * 0.012);
      }
      cairo_move_to(cr, cx - s * 0.025, n == 13 ? ey : cy - s * 0.19);
      cairo_line_to(cr, cx + s * 0.025, n == 13 ? ey : cy - s * 0.19);
      strokeColor(cr, kEdge, s * 0.012);
      break;
    case 3:  // bolts at the temples
      for (int i = -1; i <= 1; i += 2) {
        ellipsePath(cr, cx + i * s * 0.2, cy - s * 0.05, s * 0.03, s * 0.03);
        fillStroke(cr, hex(0x78909c), kEdge, s * 0.01);
      }
      break;
    case 7:  // one wide visor
      roundRectPath(cr, cx - s * 0.15, ey - s * 0.035, s * 0.3, s * 0.07, s * 0.03);
      fillStroke(cr, hex(0x00e5ff), kEdge, s * 0.012);
      break;
    case 4:  // big dark eyes with a shine
      for (int i = -1; i <= 1; i += 2) {
        ellipsePath(cr, cx + i * s * 0.08 - s * 0.015, ey - s * 0.015, s * 0.015, s * 0.012);
        fillColor(cr, rgb(255, 255, 255, 0.8));
      }
      break;
    case 12:  // a third eye
      ellipsePath(cr, cx, cy - s * 0.19, s * 0.045, s * 0.035);
      fillStroke(cr, hex(0xffeb3b), kEdge, s * 0.01);
      ellipsePath(cr, cx, cy - s * 0.19, s * 0.015, s * 0.025);
      fillColor(cr, kEdge);
      break;
    default:
      break;
  }
}

bool paintItemFrame(cairo_t* cr, const FrameInfo& f) {
  const std::string& p = f.art->painter;
  if (p == "gunPickups") {
    if (f.family == "ammo") {
      // ammo boxes holding more rounds frame by frame
      roundRectPath(cr, 2, 6, f.w - 4, f.h - 8, 4);
      fillStroke(cr, hex(0x5d4037), kEdge, 1.4);
      const int rounds = std::clamp(f.number, 1, 15), perRow = 5;
      const double step = (f.w - 10) / perRow, rowH = (f.h - 14) / 3;
      for (int i = 0; i < rounds; ++i) {
        // Rounds fill the box from the bottom row up, five to a row and three rows at most, hence
        // the clamp to 15. In a frame of 60 x 44 the step and the row height are both 10, so the
        // seventh round (i = 6) lands in column 1 of row 1, at (20, 24).
        const double bx = 5 + (i % perRow + 0.5) * step, by = f.h - 5 - (i / perRow + 0.5) * rowH;
        roundRectPath(cr, bx - step * 0.28, by - rowH * 0.4, step * 0.56, rowH * 0.8, step * 0.25);
        fillColor(cr, hex(0xffb300));
      }
    } else if (f.family == "oneBullet") {
      const bool spent = f.number == 2;
      roundRectPath(cr, f.w * 0.2, f.h * 0.3, f.w * 0.6, f.h * 0.66, 2);
      fillColor(cr, spent ? hex(0x757575) : hex(0xffb300));
      ellipsePath(cr, f.w / 2, f.h * 0.3, f.w * 0.3, f.h * 0.22);
      fillColor(cr, spent ? hex(0x9e9e9e) : hex(0xd84315));
    } else {
      drawGun(cr, f.family, f.number, 0, 0, f.w, f.h);
    }
    return true;
  }
  if (p == "gunPictures") {
    drawGun(cr, f.family, f.number, 1, 1, f.w - 2, f.h - 2);
    return true;
  }
  if (p == "currency" || p == "currencyNew") {
    const double spins[] = {1.0, 0.8, 0.45, 0.12, 0.45, 0.8};
    // Frames 1 to 6 go from face on to nearly edge on at frame 4 and back, and the step from 0.8
    // to 1.0 closes the loop. A number outside that range takes the nearest end of the list.
    const double sq = spins[std::clamp(f.number - 1, 0, 5)];
    std::string kind = f.family == "Gem" ? "gem" : (f.family == "alienToken" ? "alienToken" : "coin");
    if (p == "currency") {
      // the picture is 42 high; each frame's width follows the spin
      drawCurrency(cr, kind, f.w / 2, 21, 17, sq);
    } else {
      drawCurrency(cr, "coin", f.w / 2, f.h / 2, f.h * 0.42, sq);
    }
    return true;
  }
  if (p == "pets") {
    drawPet(cr, f.number, 10, 10, f.w - 20, f.h - 20);
    return true;
  }
  if (p == "avatars") {
    drawAvatar(cr, f.number, 0, 0, f.w, f.h, true);
    return true;
  }
  return false;
}

}  // namespace assetgen
