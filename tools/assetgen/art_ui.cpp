// Interface images: icons, buttons, panels, plates, badges and cards. Buttons
// whose screen puts no text on them carry their own label.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.hpp"
#include "tools/assetgen/art_shapes.hpp"
#include "tools/assetgen/draw.hpp"

namespace assetgen {
namespace {

// Paints interface pictures with cairo into a box of the entry's width and height, starting at the
// origin of the current transform. The entry's draw string selects one branch of paintUiImage, and
// a second set of strings selects the emblem that drawSymbol puts on icons, buttons and cards.
// Composite pictures loop back: inset scales the drawing of an entry built in memory into a
// rectangle, so a hint shows a control with the same code that paints it alone. No state is held
// here between calls except in the cairo context, so backgrounds must be painted before what lies
// on them.
const Rgb kEdge = {0.07, 0.07, 0.09, 1};
const Rgb kWhite = {1, 1, 1, 1};

// Falls back when "color" is missing, is not an array or does not hold exactly three values. The
// three are read as integers on the 0 to 255 scale used by the rgb() calls below. The elements
// themselves are not checked, so a string among them makes get<int>() throw.
Rgb colourOf(const ImageEntry& e, const Rgb& fallback) {
  auto it = e.params.find("color");
  if (it == e.params.end() || !it->is_array() || it->size() != 3) return fallback;
  return rgb((*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>());
}

// Builds the outline from 16 steps of 22.5 degrees: even steps lie at radius r and odd ones at
// 0.78 r, which gives eight teeth. Each step adds two points 0.18 radians either side of its
// angle. That fills 0.36 of the 0.39 radians in a step, so the flanks between tooth and gap are
// steep.
void gear(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
  // With no current point left, the first cairo_line_to acts as a move, so the loop needs no
  // special first step.
  cairo_new_path(cr);
  for (int i = 0; i < 16; ++i) {
    const double a0 = i * kPi / 8, rr = i % 2 ? r * 0.78 : r;
    cairo_line_to(cr, cx + std::cos(a0 - 0.18) * rr, cy + std::sin(a0 - 0.18) * rr);
    cairo_line_to(cr, cx + std::cos(a0 + 0.18) * rr, cy + std::sin(a0 + 0.18) * rr);
  }
  cairo_close_path(cr);
  fillStroke(cr, c, kEdge, r * 0.08);
  ellipsePath(cr, cx, cy, r * 0.32, r * 0.32);
  fillStroke(cr, darker(c, 0.5), kEdge, r * 0.06);
}

// The cup's rim is 1.2 r wide, and the two curves meet at its foot, 0.25 r below the centre. The
// stem starts at 0.2 r, slightly inside the cup, and ends at 0.55 r where the base begins.
// Painting cup, stem and base in that order hides the joints.
void trophy(cairo_t* cr, double cx, double cy, double r) {
  const Rgb gold = hex(0xffc107);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.6, cy - r * 0.8);
  cairo_line_to(cr, cx + r * 0.6, cy - r * 0.8);
  cairo_curve_to(cr, cx + r * 0.6, cy + r * 0.1, cx + r * 0.2, cy + r * 0.2, cx, cy + r * 0.25);
  cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.2, cx - r * 0.6, cy + r * 0.1, cx - r * 0.6, cy - r * 0.8);
  cairo_close_path(cr);
  fillStroke(cr, gold, kEdge, r * 0.08);
  for (int s = -1; s <= 1; s += 2) {
    // Clearing the path matters before cairo_arc: with a current point present it would first draw
    // a straight line to the start of the ring. The rings are centred 0.62 r to the side, just
    // outside the rim's end at 0.6 r, so about half of each lies over the cup.
    cairo_new_path(cr);
    cairo_arc(cr, cx + s * r * 0.62, cy - r * 0.45, r * 0.25, 0, 2 * kPi);
    strokeColor(cr, gold, r * 0.1);
  }
  cairo_rectangle(cr, cx - r * 0.1, cy + r * 0.2, r * 0.2, r * 0.35);
  fillColor(cr, darker(gold, 0.2));
  roundRectPath(cr, cx - r * 0.45, cy + r * 0.55, r * 0.9, r * 0.3, r * 0.06);
  fillStroke(cr, hex(0x6d4c41), kEdge, r * 0.06);
}

// An even variant gives brown wood and an odd one purple. The body reaches from 0.2 r above cy to
// 0.8 r below it, so the chest is not centred on cy; drawSymbol moves it down by 0.15 r to balance
// the lid.
void chestShape(cairo_t* cr, double cx, double cy, double r, int variant) {
  const Rgb wood = variant % 2 ? hex(0x6a1b9a) : hex(0x8d6e63), band = hex(0xffca28);
  roundRectPath(cr, cx - r, cy - r * 0.2, r * 2, r * 1.0, r * 0.12);
  fillStroke(cr, wood, kEdge, r * 0.07);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r, cy - r * 0.2);
  // A cubic does not reach its control points: with the ends at 0.2 r and the controls at 0.95 r
  // above cy, the lid's top is at 0.25 * 0.2 + 0.75 * 0.95, about 0.76 r.
  cairo_curve_to(cr, cx - r, cy - r * 0.95, cx + r, cy - r * 0.95, cx + r, cy - r * 0.2);
  cairo_close_path(cr);
  fillStroke(cr, lighter(wood, 0.15), kEdge, r * 0.07);
  for (double bx : {-0.6, 0.6}) {
    // The straps start near the top of the lid and are 1.55 r high, so they end at 0.8 r, exactly
    // on the lower edge of the body.
    cairo_rectangle(cr, cx + bx * r - r * 0.1, cy - r * 0.75, r * 0.2, r * 1.55);
    fillColor(cr, band);
  }
  roundRectPath(cr, cx - r * 0.2, cy - r * 0.35, r * 0.4, r * 0.4, r * 0.06);
  fillStroke(cr, band, kEdge, r * 0.05);
  glow(cr, cx, cy - r * 0.2, r * 0.5, rgb(140, 255, 120, 0.35));
}

}  // namespace

// Draws the emblem centred on (cx, cy) in a square of side size; the branches work in fractions of
// r, half that side. A name that matches nothing gives a plain grey disc, so a misspelt symbol
// shows up in the picture instead of failing. Save and restore keep colour, line width, dash and
// transform from reaching the caller. They do not cover the current path, and some branches start
// with cairo_move_to, so the caller must not leave an unfinished path behind.
void drawSymbol(cairo_t* cr, const std::string& s, double cx, double cy, double size) {
  const double r = size / 2;
  cairo_save(cr);
  // drawCurrency is given the centre of the emblem, while the key, gun and pet helpers are given
  // the top left corner of a box and its size, hence the cx - r and cy - r in those calls.
  if (s == "coin") drawCurrency(cr, "coin", cx, cy, r * 0.92, 1);
  else if (s == "gem") drawCurrency(cr, "gem", cx, cy + r * 0.05, r * 0.95, 1);
  else if (s == "alienToken") drawCurrency(cr, "alienToken", cx, cy, r * 0.92, 1);
  else if (s == "key") drawKey(cr, cx - r, cy - r, size, size);
  else if (s == "score") {
    starPath(cr, cx, cy + r * 0.05, r * 0.95, r * 0.42, 5);
    fillStroke(cr, hex(0xffd54f), darker(hex(0xff8f00), 0.2), r * 0.1);
  } else if (s == "lock") {
    cairo_new_path(cr);
    // With y pointing down, angles from pi to 2 pi run over the upper half of the circle. The
    // shackle's ends stop at cy - 0.2 r, the top edge of the body, which is painted next and hides
    // the joint.
    cairo_arc(cr, cx, cy - r * 0.2, r * 0.42, kPi, 2 * kPi);
    strokeColor(cr, hex(0x9e9e9e), r * 0.16);
    roundRectPath(cr, cx - r * 0.65, cy - r * 0.2, r * 1.3, r * 1.05, r * 0.15);
    fillStroke(cr, hex(0xffb300), kEdge, r * 0.07);
    ellipsePath(cr, cx, cy + r * 0.25, r * 0.14, r * 0.14);
    fillColor(cr, kEdge);
  } else if (s == "robot") {
    roundRectPath(cr, cx - r * 0.7, cy - r * 0.55, r * 1.4, r * 1.15, r * 0.25);
    fillStroke(cr, hex(0x90a4ae), kEdge, r * 0.08);
    for (int i = -1; i <= 1; i += 2) {
      ellipsePath(cr, cx + i * r * 0.32, cy - r * 0.05, r * 0.17, r * 0.17);
      fillColor(cr, hex(0xff1744));
    }
    cairo_rectangle(cr, cx - r * 0.35, cy + r * 0.3, r * 0.7, r * 0.12);
    fillColor(cr, kEdge);
    cairo_move_to(cr, cx, cy - r * 0.55);
    cairo_line_to(cr, cx, cy - r * 0.85);
    strokeColor(cr, kEdge, r * 0.08);
    ellipsePath(cr, cx, cy - r * 0.9, r * 0.1, r * 0.1);
    fillColor(cr, hex(0xffeb3b));
  } else if (s == "gun") {
    // The gun gets a box twice as wide as high, size by r, and starting it at cy - r / 2 centres
    // it vertically.
    drawGun(cr, "light_gun", 2, cx - r, cy - r * 0.5, size, r);
  } else if (s == "soldier") {
    ellipsePath(cr, cx, cy - r * 0.35, r * 0.32, r * 0.32);
    fillStroke(cr, hex(0xe0ac7e), kEdge, r * 0.07);
    cairo_new_path(cr);
    // The helmet is the upper half of a circle slightly larger than the head, 0.36 r against 0.32
    // r, and closing the path gives it a straight brim. The shoulders below use the same half
    // circle with their flat side at the bottom of the picture.
    cairo_arc(cr, cx, cy - r * 0.42, r * 0.36, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillColor(cr, hex(0x4b6b2e));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.75, r * 0.62, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillStroke(cr, hex(0x5c7f3c), kEdge, r * 0.07);
  } else if (s == "pet") {
    drawPet(cr, 1, cx - r, cy - r, size, size);
  } else if (s == "rank") {
    trophy(cr, cx, cy, r);
  } else if (s == "chest") {
    chestShape(cr, cx, cy + r * 0.15, r * 0.85, 0);
  } else if (s == "settings") {
    gear(cr, cx, cy, r * 0.85, hex(0xb0bec5));
  } else if (s == "coinsBag") {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.25, cy - r * 0.55);
    cairo_curve_to(cr, cx - r * 0.95, cy - r * 0.1, cx - r * 0.9, cy + r * 0.85, cx, cy + r * 0.85);
    cairo_curve_to(cr, cx + r * 0.9, cy + r * 0.85, cx + r * 0.95, cy - r * 0.1, cx + r * 0.25, cy - r * 0.55);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xa1887f), kEdge, r * 0.07);
    // The neck overlaps the sack's opening by 0.05 r and is painted after it, which covers the
    // straight edge where the sack's outline closes.
    polygonPath(cr, {cx - r * 0.35, cy - r * 0.85, cx + r * 0.35, cy - r * 0.85, cx + r * 0.2, cy - r * 0.5, cx - r * 0.2, cy - r * 0.5});
    fillStroke(cr, hex(0x8d6e63), kEdge, r * 0.06);
    drawCurrency(cr, "coin", cx, cy + r * 0.25, r * 0.38, 1);
  } else if (s == "gift") {
    roundRectPath(cr, cx - r * 0.75, cy - r * 0.3, r * 1.5, r * 1.1, r * 0.1);
    fillStroke(cr, hex(0xe53935), kEdge, r * 0.07);
    roundRectPath(cr, cx - r * 0.85, cy - r * 0.5, r * 1.7, r * 0.3, r * 0.06);
    fillStroke(cr, hex(0xef5350), kEdge, r * 0.06);
    // The ribbon is 1.3 r high so that it crosses both parts, from the top of the lid at -0.5 r to
    // the bottom of the box at 0.8 r. It has to come after both of them.
    cairo_rectangle(cr, cx - r * 0.12, cy - r * 0.5, r * 0.24, r * 1.3);
    fillColor(cr, hex(0xffeb3b));
    for (int i = -1; i <= 1; i += 2) {
      ellipsePath(cr, cx + i * r * 0.28, cy - r * 0.65, r * 0.28, r * 0.16);
      fillStroke(cr, hex(0xffeb3b), kEdge, r * 0.05);
    }
  } else if (s == "upgrade") {
    polygonPath(cr, {cx, cy - r * 0.85, cx + r * 0.75, cy, cx + r * 0.3, cy, cx + r * 0.3, cy + r * 0.8, cx - r * 0.3,
                     cy + r * 0.8, cx - r * 0.3, cy, cx - r * 0.75, cy});
    fillStroke(cr, hex(0x00e676), kEdge, r * 0.08);
  } else if (s == "bang") {
    ellipsePath(cr, cx, cy, r * 0.9, r * 0.9);
    fillStroke(cr, hex(0xff1744), kWhite, r * 0.12);
    drawText(cr, "!", cx, cy, r * 1.3, kWhite);
  } else if (s == "video") {
    roundRectPath(cr, cx - r * 0.85, cy - r * 0.6, r * 1.7, r * 1.2, r * 0.2);
    fillStroke(cr, hex(0x1e88e5), kEdge, r * 0.08);
    polygonPath(cr, {cx - r * 0.25, cy - r * 0.35, cx + r * 0.4, cy, cx - r * 0.25, cy + r * 0.35});
    fillColor(cr, kWhite);
  } else if (s == "home") {
    polygonPath(cr, {cx, cy - r * 0.8, cx + r * 0.8, cy - r * 0.05, cx + r * 0.55, cy - r * 0.05, cx + r * 0.55, cy + r * 0.75,
                     cx - r * 0.55, cy + r * 0.75, cx - r * 0.55, cy - r * 0.05, cx - r * 0.8, cy - r * 0.05});
    fillStroke(cr, kWhite, kEdge, r * 0.08);
    cairo_rectangle(cr, cx - r * 0.15, cy + r * 0.25, r * 0.3, r * 0.5);
    fillColor(cr, hex(0x455a64));
  } else if (s == "alert") {
    polygonPath(cr, {cx, cy - r * 0.85, cx + r * 0.9, cy + r * 0.75, cx - r * 0.9, cy + r * 0.75});
    fillStroke(cr, hex(0xffca28), kEdge, r * 0.08);
    // A triangle's visual middle is below the centre of its box: the three corners average to 0.22
    // r under cy. The mark is therefore lowered by 0.15 r, unlike the one in the round "bang"
    // emblem.
    drawText(cr, "!", cx, cy + r * 0.15, r * 1.1, kEdge);
  } else if (s == "close") {
    ellipsePath(cr, cx, cy, r * 0.9, r * 0.9);
    fillStroke(cr, hex(0xe53935), kWhite, r * 0.1);
    for (int i = -1; i <= 1; i += 2) {
      // The sign of i swaps top and bottom, so -1 draws the stroke rising to the right and 1 the
      // one falling to the right.
      cairo_move_to(cr, cx - r * 0.38, cy - i * r * 0.38);
      cairo_line_to(cr, cx + r * 0.38, cy + i * r * 0.38);
      strokeColor(cr, kWhite, r * 0.18);
    }
  } else if (s == "thumbsUp") {
    roundRectPath(cr, cx - r * 0.75, cy - r * 0.05, r * 0.35, r * 0.85, r * 0.08);
    fillStroke(cr, hex(0x1e88e5), kEdge, r * 0.06);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.35, cy - r * 0.05);
    cairo_line_to(cr, cx - r * 0.05, cy - r * 0.85);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 0.9, cx + r * 0.2, cy - r * 0.4, cx + r * 0.1, cy - r * 0.2);
    cairo_line_to(cr, cx + r * 0.7, cy - r * 0.2);
    cairo_curve_to(cr, cx + r * 0.9, cy - r * 0.1, cx + r * 0.75, cy + r * 0.8, cx + r * 0.5, cy + r * 0.8);
    cairo_line_to(cr, cx - r * 0.35, cy + r * 0.8);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xffcc80), kEdge, r * 0.07);
  } else if (s == "check") {
    ellipsePath(cr, cx, cy, r * 0.9, r * 0.9);
    fillStroke(cr, hex(0x43a047), kWhite, r * 0.1);
    cairo_move_to(cr, cx - r * 0.45, cy);
    cairo_line_to(cr, cx - r * 0.1, cy + r * 0.35);
    cairo_line_to(cr, cx + r * 0.5, cy - r * 0.35);
    strokeColor(cr, kWhite, r * 0.2);
  } else if (s == "music") {
    ellipsePath(cr, cx - r * 0.35, cy + r * 0.5, r * 0.3, r * 0.22);
    fillColor(cr, kWhite);
    ellipsePath(cr, cx + r * 0.45, cy + r * 0.35, r * 0.3, r * 0.22);
    fillColor(cr, kWhite);
    // One concave outline makes both stems and the slanted beam. The inner edges at cx and cx +
    // 0.6 r leave stems 0.1 r wide, and each runs down to the middle height of its note head, so
    // no gap shows between them.
    polygonPath(cr, {cx - r * 0.1, cy + r * 0.5, cx - r * 0.1, cy - r * 0.6, cx + r * 0.7, cy - r * 0.8, cx + r * 0.7, cy + r * 0.35,
                     cx + r * 0.6, cy + r * 0.35, cx + r * 0.6, cy - r * 0.45, cx, cy - r * 0.3, cx, cy + r * 0.5});
    fillColor(cr, kWhite);
  } else if (s == "sound") {
    polygonPath(cr, {cx - r * 0.8, cy - r * 0.25, cx - r * 0.4, cy - r * 0.25, cx + r * 0.05, cy - r * 0.7, cx + r * 0.05,
                     cy + r * 0.7, cx - r * 0.4, cy + r * 0.25, cx - r * 0.8, cy + r * 0.25});
    fillColor(cr, kWhite);
    for (int i = 1; i <= 2; ++i) {
      cairo_new_path(cr);
      // The two waves have radii 0.4 r and 0.7 r and span 0.8 radians, about 46 degrees, above and
      // below the axis. Their shared centre is on the speaker's right edge.
      cairo_arc(cr, cx + r * 0.05, cy, r * 0.3 * i + r * 0.1, -0.8, 0.8);
      strokeColor(cr, kWhite, r * 0.12);
    }
  } else if (s == "ticket") {
    roundRectPath(cr, cx - r * 0.9, cy - r * 0.5, r * 1.8, r, r * 0.15);
    fillStroke(cr, hex(0xffb300), kEdge, r * 0.08);
    cairo_move_to(cr, cx + r * 0.35, cy - r * 0.5);
    cairo_line_to(cr, cx + r * 0.35, cy + r * 0.5);
    // The temporary vector lives until the end of this statement, which is enough because
    // cairo_set_dash copies the lengths. The dash has to be set before the tear line is stroked
    // and is cleared straight after it.
    cairo_set_dash(cr, std::vector<double>{r * 0.12, r * 0.1}.data(), 2, 0);
    strokeColor(cr, kEdge, r * 0.06);
    cairo_set_dash(cr, nullptr, 0, 0);
  } else if (s == "airStrike") {
    for (int i = 0; i < 3; ++i) {
      // The bombs stand half an r apart, and i % 2 drops the middle one by 0.3 r: their y values
      // are cy - 0.3 r, cy and cy - 0.3 r.
      const double x = cx - r * 0.5 + i * r * 0.5, y = cy - r * 0.3 + (i % 2) * r * 0.3;
      polygonPath(cr, {x - r * 0.12, y - r * 0.4, x + r * 0.12, y - r * 0.4, x + r * 0.12, y + r * 0.2, x, y + r * 0.45, x - r * 0.12, y + r * 0.2});
      fillStroke(cr, hex(0xeceff1), kEdge, r * 0.05);
    }
  } else if (s == "bomb" || s == "bomb2") {
    const int n = s == "bomb2" ? 2 : 1;
    for (int i = 0; i < n; ++i) {
      // A pair is offset up left and down right, with the second bomb painted over the first, and
      // each has radius 0.48 r so that both fit. A single bomb has radius 0.65 r and sits 0.1 r
      // low to make room for the cap above it.
      const double x = cx + (n == 2 ? (i ? r * 0.3 : -r * 0.3) : 0), y = cy + (n == 2 ? (i ? r * 0.15 : -r * 0.1) : r * 0.1);
      const double rr = n == 2 ? r * 0.48 : r * 0.65;
      ellipsePath(cr, x, y, rr, rr * 1.1);
      fillStroke(cr, hex(0x558b2f), kEdge, r * 0.07);
      // The cap's lower edge is at 1.05 rr above y, just inside the body's top at 1.1 rr, so the
      // two touch at either size.
      cairo_rectangle(cr, x - rr * 0.3, y - rr * 1.45, rr * 0.6, rr * 0.4);
      fillStroke(cr, hex(0x9e9e9e), kEdge, r * 0.05);
    }
  } else if (s == "heal") {
    polygonPath(cr, {cx - r * 0.25, cy - r * 0.8, cx + r * 0.25, cy - r * 0.8, cx + r * 0.25, cy - r * 0.25, cx + r * 0.8, cy - r * 0.25,
                     cx + r * 0.8, cy + r * 0.25, cx + r * 0.25, cy + r * 0.25, cx + r * 0.25, cy + r * 0.8, cx - r * 0.25, cy + r * 0.8,
                     cx - r * 0.25, cy + r * 0.25, cx - r * 0.8, cy + r * 0.25, cx - r * 0.8, cy - r * 0.25, cx - r * 0.25, cy - r * 0.25});
    fillStroke(cr, hex(0x43a047), kWhite, r * 0.1);
  } else if (s == "magnet") {
    cairo_new_path(cr);
    // Angles 0 to pi give the lower half of the circle. A stroke 0.4 r wide on radius 0.5 r covers
    // 0.3 r to 0.7 r from the centre, the same span as the legs below. The red part of each leg
    // ends at cy - 0.05 r, where the arc starts, and the pale tip stands on top of it.
    cairo_arc(cr, cx, cy - r * 0.05, r * 0.5, 0, kPi);
    strokeColor(cr, hex(0xe53935), r * 0.4);
    for (int i = -1; i <= 1; i += 2) {
      cairo_rectangle(cr, cx + i * r * 0.5 - r * 0.2, cy - r * 0.75, r * 0.4, r * 0.4);
      fillColor(cr, hex(0xeceff1));
      cairo_rectangle(cr, cx + i * r * 0.5 - r * 0.2, cy - r * 0.35, r * 0.4, r * 0.3);
      fillColor(cr, hex(0xe53935));
    }
  } else if (s == "mine") {
    ellipsePath(cr, cx, cy + r * 0.2, r * 0.8, r * 0.4);
    fillStroke(cr, hex(0x616161), kEdge, r * 0.07);
    ellipsePath(cr, cx, cy + r * 0.05, r * 0.25, r * 0.15);
    fillColor(cr, hex(0xff1744));
  } else if (s == "run") {
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, cx - r * 0.9, cy - r * 0.4 + i * r * 0.4);
      cairo_line_to(cr, cx - r * 0.3, cy - r * 0.4 + i * r * 0.4);
      strokeColor(cr, kWhite, r * 0.12);
    }
    polygonPath(cr, {cx - r * 0.1, cy - r * 0.5, cx + r * 0.8, cy, cx - r * 0.1, cy + r * 0.5, cx + r * 0.15, cy});
    fillStroke(cr, hex(0xffeb3b), kEdge, r * 0.06);
  } else if (s == "rocket") {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The rocket is laid out pointing up around the origin, then turned an eighth of a turn to the
    // left. Its nose at (0, -0.95 r) lands near (-0.67 r, -0.67 r). The inner save and restore end
    // the turn.
    cairo_rotate(cr, -kPi / 4);
    roundRectPath(cr, -r * 0.2, -r * 0.6, r * 0.4, r * 1.1, r * 0.15);
    fillStroke(cr, hex(0xeceff1), kEdge, r * 0.06);
    polygonPath(cr, {-r * 0.2, -r * 0.6, 0, -r * 0.95, r * 0.2, -r * 0.6});
    fillStroke(cr, hex(0xe53935), kEdge, r * 0.05);
    polygonPath(cr, {-r * 0.15, r * 0.5, 0, r * 0.95, r * 0.15, r * 0.5});
    fillColor(cr, hex(0xff9800));
    cairo_restore(cr);
  } else if (s == "shield") {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r * 0.85);
    cairo_line_to(cr, cx + r * 0.7, cy - r * 0.55);
    cairo_curve_to(cr, cx + r * 0.7, cy + r * 0.3, cx + r * 0.3, cy + r * 0.65, cx, cy + r * 0.9);
    cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.65, cx - r * 0.7, cy + r * 0.3, cx - r * 0.7, cy - r * 0.55);
    cairo_close_path(cr);
    fillStroke(cr, hex(0x29b6f6), kWhite, r * 0.1);
  } else if (s == "web") {
    // The eight spokes are collected in one path and stroked once after the loop.
    for (int i = 0; i < 8; ++i) {
      const double a = i * kPi / 4;
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + std::cos(a) * r * 0.9, cy + std::sin(a) * r * 0.9);
    }
    strokeColor(cr, kWhite, r * 0.06);
    for (int k = 1; k <= 3; ++k) {
      cairo_new_path(cr);
      // The index runs to 8 inclusive, one more than there are spokes, so the last point falls on
      // the first and closes the ring. The corners use the spokes' angles, at radii of 0.28 r,
      // 0.56 r and 0.84 r.
      for (int i = 0; i <= 8; ++i) {
        const double a = i * kPi / 4, rr = r * 0.28 * k;
        cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
      }
      strokeColor(cr, kWhite, r * 0.05);
    }
  } else if (s == "teleport") {
    for (int k = 3; k >= 1; --k) {
      ellipsePath(cr, cx, cy, r * 0.3 * k, r * 0.3 * k);
      // From the outer ring inwards the hue argument is 360, 330 and 300. The rings are 0.3 r
      // apart and 0.12 r thick, so they do not touch.
      strokeColor(cr, hsv(270 + k * 30, 0.7, 1), r * 0.12);
    }
  } else if (s == "lightning") {
    polygonPath(cr, {cx + r * 0.15, cy - r * 0.9, cx - r * 0.5, cy + r * 0.1, cx - r * 0.05, cy + r * 0.1, cx - r * 0.2, cy + r * 0.9,
                     cx + r * 0.5, cy - r * 0.15, cx + r * 0.05, cy - r * 0.15});
    fillStroke(cr, hex(0xffeb3b), kEdge, r * 0.06);
  } else if (s == "sphere") {
    glow(cr, cx, cy, r, rgb(220, 120, 255, 0.6));
    ellipsePath(cr, cx, cy, r * 0.55, r * 0.55);
    // The gradient's centre is shifted up and left of the disc's, which places the highlight there
    // and makes the disc look like a ball.
    fillRadial(cr, cx - r * 0.2, cy - r * 0.2, r * 0.8, rgb(255, 235, 255), rgb(150, 40, 220));
  } else {
    ellipsePath(cr, cx, cy, r * 0.8, r * 0.8);
    fillColor(cr, hex(0x9e9e9e));
  }
  cairo_restore(cr);
}

namespace {

void button(cairo_t* cr, double w, double h, const Rgb& c) {
  // The corner radius follows the height until it reaches 14: a button 26 high gets 10, and those
  // of about 36.4 or more get 14.
  panel(cr, 1, 1, w - 2, h - 2, std::min(h / 2.6, 14.0), c, darker(c, 0.55), 2);
}

// Text is centred on the entry's full width, so this works only while the context still has the
// origin of the whole picture. An entry whose label reads as empty gets no text, and the outline's
// thickness grows with the letter size.
void label(cairo_t* cr, const ImageEntry& e, double cy, double size) {
  const std::string l = e.str("label");
  if (!l.empty()) drawText(cr, l, e.width / 2.0, cy, size, kWhite, Align::Center, e.width * 0.92, kEdge, size * 0.18);
}

// Only "rare" and "normal" have colours of their own; any other rarity, a missing one included,
// gets purple. The inner line and the glow take their tints from the same colour, so changing it
// here recolours the whole card.
void card(cairo_t* cr, const ImageEntry& e) {
  const std::string r = e.str("rarity");
  const Rgb c = r == "rare" ? hex(0x1e88e5) : (r == "normal" ? hex(0x78909c) : hex(0x8e24aa));
  const double w = e.width, h = e.height;
  roundRectPath(cr, 2, 2, w - 4, h - 4, 14);
  fillVertical(cr, 0, h, darker(c, 0.35), darker(c, 0.75));
  roundRectPath(cr, 2, 2, w - 4, h - 4, 14);
  strokeColor(cr, lighter(c, 0.3), 3);
  roundRectPath(cr, 9, 9, w - 18, h - 18, 10);
  strokeColor(cr, withAlpha(lighter(c, 0.5), 0.5), 1.5);
  glow(cr, w / 2, h / 2, w * 0.45, withAlpha(c, 0.45));
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
  // "epic" and any longer name that begins with it get the corner stars.
  if (r.rfind("epic", 0) == 0)
    for (int i = 0; i < 4; ++i) {
      // Bit by bit, i % 2 chooses left or right and i < 2 top or bottom, so 0 to 3 give top left,
      // top right, bottom left and bottom right.
      starPath(cr, i % 2 ? w - 18 : 18, i < 2 ? 18 : h - 18, 7, 3, 4);
      fillColor(cr, hex(0xffd54f));
    }
}

// One of the interface pictures above, drawn into (x, y, pw, ph).
void inset(cairo_t* cr, const ImageEntry& part, double x, double y, double pw, double ph) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The part is painted at its own size and scaled as a whole, so its fixed margins and line
  // widths shrink with it: a 200 x 280 part in a 100 x 140 box has lines half as thick. Unequal
  // ratios stretch it. The move must precede the scale, or x and y would be scaled too. The part's
  // width and height must not be zero.
  cairo_scale(cr, pw / part.width, ph / part.height);
  paintUiImage(cr, part);
  cairo_restore(cr);
}

// Makes an entry that exists only for a call to inset. Just the size, the draw string and the
// parameters are set; with the default empty object, parameter lookups find nothing and the
// painter's fallbacks apply.
ImageEntry entry(const char* draw, int w, int h, nlohmann::json params = nlohmann::json::object()) {
  ImageEntry e;
  e.width = w;
  e.height = h;
  e.draw = draw;
  e.params = std::move(params);
  return e;
}

// A null top selects the layout with one large line in the middle. With a caption, a button 50
// high has letters of size 10 at y = 12 and the main text in size 18 at y = 30. It draws from the
// origin, so a caller that wants it elsewhere has to translate first.
void greenButton(cairo_t* cr, double w, double h, const char* top, const char* main) {
  button(cr, w, h, hex(0x2e7d32));
  if (top) {
    drawText(cr, top, w / 2, h * 0.24, h * 0.2, kWhite, Align::Center, w * 0.86, kEdge, 1.5);
    drawText(cr, main, w / 2, h * 0.6, h * 0.36, kWhite, Align::Center, w * 0.86, kEdge, 2);
  } else {
    drawText(cr, main, w / 2, h / 2, h * 0.5, kWhite, Align::Center, w * 0.86, kEdge, 2.5);
  }
}

// The home tutorial lays each of these over the home control it explains,
// above a nearly black cover: so each is a picture of that control, ringed.
void hintPicture(cairo_t* cr, const ImageEntry& e) {
  const double w = e.width, h = e.height;
  const Rgb ring = hex(0xffd600);
  // An entry without a variant counts as 1, while a number that has no case ends in the default,
  // the leaderboard button.
  switch (e.num("variant", 1)) {
    case 1:  // the avatar in its frame
      roundRectPath(cr, 2, 2, w - 4, h - 4, 8);
      fillVertical(cr, 0, h, hex(0xeceff1), hex(0x78909c));
      cairo_save(cr);
      roundRectPath(cr, 6, 6, w - 12, h - 12, 4);
      // The avatar is cut to the rounded opening inside its frame. A clip can only shrink until
      // the state is restored, so the restore must come before the yellow ring, which lies outside
      // the opening.
      cairo_clip(cr);
      drawAvatar(cr, 1, 6, 6, w - 12, h - 12, true);
      cairo_restore(cr);
      roundRectPath(cr, 1.5, 1.5, w - 3, h - 3, 8);
      strokeColor(cr, ring, 3);
      break;
    case 2:  // the game-mode button
      greenButton(cr, w, h, "Game Mode:", "Story");
      break;
    case 4:  // the Battle button
      greenButton(cr, w, h, nullptr, "Battle");
      break;
    case 3:  // the chosen soldier of the carousel
      inset(cr, entry("selection", 200, 280), 0, 0, w, h);
      // The figure's box ends at 0.92 h, and the yellow ellipse of "selection" has its centre at
      // 256 of 280, about 0.914 h, so the feet land on it. The selection has to be painted first.
      drawSoldierFigure(cr, 1, w * 0.12, h * 0.08, w * 0.76, h * 0.84);
      break;
    case 5: {  // the four balance boxes
      const char* icons[] = {"gem", "coin", "alienToken", "score"};
      const char* figures[] = {"0", "0", "0", "0"};
      const double bw = w / 2 - 3, bh = h / 2 - 3;
      for (int i = 0; i < 4; ++i) {
        // Each box is 3 smaller than its quarter and moved in by 1.5, which leaves 3 between
        // neighbours and 1.5 at the border. With w = 200 the boxes are 97 wide and start at 1.5
        // and 101.5. The integer division i / 2 gives the row.
        const double x = (i % 2) * (w / 2) + 1.5, y = (i / 2) * (h / 2) + 1.5;
        inset(cr, entry("plate", 140, 30), x, y, bw, bh);
        drawSymbol(cr, icons[i], x + bh / 2 + 2, y + bh / 2, bh * 1.05);
        drawText(cr, figures[i], x + bw - 8, y + bh / 2, bh * 0.62, kWhite, Align::Right);
      }
      break;
    }
    case 6: {  // the season reward bar as home draws it: its frame, "Season 1" and "Rewards"
      // Home's bar is 300 x 50 with each word 70 from the middle, in size 20.
      const double sx = w / 300, sy = h / 50;
      inset(cr, entry("leagueBar", 300, 50), 0, 0, w, h);
      // Offset, letter size and width are taken from the full-size bar and scaled: at 240 x 40
      // both factors are 0.8, so the word is 56 from the middle in size 16.
      drawText(cr, "Season 1", w / 2 - 70 * sx, h / 2, 20 * sy, kWhite, Align::Center, 120 * sx);
      drawText(cr, "Rewards", w / 2 + 70 * sx, h / 2, 20 * sy, kWhite, Align::Center, 120 * sx);
      break;
    }
    case 7: {  // a locked soldier with its Unlock button
      roundRectPath(cr, 2, 2, w - 4, h - 4, 14);
      fillColor(cr, rgb(255, 255, 255, 0.06));
      // The soldier is painted into a group and the group laid down at 35 percent as one picture.
      // Fading the parts one by one would let those underneath show through the ones on top. The
      // lock and the button come after the group, at full strength.
      cairo_push_group(cr);
      drawSoldierFigure(cr, 2, w * 0.1, h * 0.06, w * 0.8, h * 0.78);
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, 0.35);
      drawSymbol(cr, "lock", w / 2, h * 0.45, w * 0.5);
      cairo_save(cr);
      cairo_translate(cr, w * 0.06, h * 0.72);
      greenButton(cr, w * 0.88, h * 0.17, nullptr, "Unlock");
      cairo_restore(cr);
      roundRectPath(cr, 1.5, 1.5, w - 3, h - 3, 14);
      strokeColor(cr, ring, 3);
      break;
    }
    case 8: {  // the guns, soldiers and pets buttons of the bottom bar
      const char* syms[] = {"gun", "soldier", "pet"};
      const char* labels[] = {"Guns", "Soldiers", "Pets"};
      // Three squares of side h are spread so that the last ends exactly at w: for 220 x 64 the
      // step is 78 and they start at 0, 78 and 156. A picture narrower than three times its height
      // makes them overlap.
      const double step = (w - h) / 2;
      for (int i = 0; i < 3; ++i)
        inset(cr, entry("iconButton", 64, 64, {{"symbol", syms[i]}, {"label", labels[i]}}), i * step, 0, h, h);
      break;
    }
    default:  // the leaderboard button
      inset(cr, entry("iconButton", 64, 64, {{"symbol", "rank"}, {"label", "Rank"}}), 0, 0, w, h);
      break;
  }
}

// The panels of the end-of-level popups and the shortfall warnings: a metal
// frame, a darker inset with a header strip, rivets in the corners.
void popupPanel(cairo_t* cr, const ImageEntry& e) {
  const double w = e.width, h = e.height;
  const Rgb c = colourOf(e, hex(0x263238));
  // The trim colour follows the same rule as colourOf under another key: three values or the amber
  // default.
  Rgb trim = hex(0xffc107);
  if (auto it = e.params.find("trim"); it != e.params.end() && it->is_array() && it->size() == 3)
    trim = rgb((*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>());
  // This is the y of the strip's lower edge measured from the top of the picture, not the strip's
  // height. The inset starts at 11, so a header of 60 gives a strip 49 high. Zero, the default,
  // leaves the strip and its stripes out, and values between 0 and 11 make no sense as a height.
  const double header = e.real("header", 0);
  const double r = std::min(22.0, h * 0.12), b = 9;  // corner radius, frame width
  // The shadow ends at h - 1 and the frame at h - 4, so it shows as a thin band below the frame.
  // At the sides it stays hidden, being 1 narrower there.
  roundRectPath(cr, 3, 5, w - 6, h - 6, r);
  fillColor(cr, rgb(0, 0, 0, 0.35));
  roundRectPath(cr, 2, 2, w - 4, h - 6, r);
  fillVertical(cr, 2, h - 4, lighter(c, 0.45), darker(c, 0.35));
  roundRectPath(cr, 2, 2, w - 4, h - 6, r);
  strokeColor(cr, kEdge, 2.5);
  // The inset is what remains inside a frame 9 wide on every side. For 400 x 200 it starts at (11,
  // 11) and measures 378 x 176, ending at y = 187 while the frame ends at 196.
  const double ix = 2 + b, iy = 2 + b, iw = w - 4 - 2 * b, ih = h - 6 - 2 * b;
  roundRectPath(cr, ix, iy, iw, ih, r * 0.6);
  fillVertical(cr, iy, iy + ih, darker(c, 0.2), darker(c, 0.72));
  cairo_save(cr);
  roundRectPath(cr, ix, iy, iw, ih, r * 0.6);
  // The clip keeps the strip, the stripes and the shading inside the inset's rounded corners. The
  // trim line is stroked after the restore, since the clip would cut off its outer half.
  cairo_clip(cr);
  if (header > 0) {
    cairo_rectangle(cr, ix, iy, iw, header - iy);
    fillVertical(cr, iy, header, withAlpha(lighter(c, 0.3), 0.9), withAlpha(c, 0.9));
    if (e.flag("hazard")) {
      // Stripes are 11 wide, repeat every 22 and move right by as much as they rise, which makes
      // them slope at 45 degrees. Starting at the inset's left edge would leave a bare triangle in
      // the strip's upper left corner, so the loop begins a header's length earlier and the clip
      // removes the excess.
      for (double x = ix - header; x < ix + iw; x += 22) {
        polygonPath(cr, {x, header, x + 11, header, x + 11 + header - iy, iy, x + header - iy, iy});
        fillColor(cr, withAlpha(trim, 0.16));
      }
    }
    cairo_rectangle(cr, ix, header - 1.5, iw, 3);
    fillColor(cr, withAlpha(trim, 0.85));
  }
  // a faint sheen and a dark lower edge give the inset depth
  cairo_rectangle(cr, ix, iy, iw, ih * 0.5);
  fillVertical(cr, iy, iy + ih * 0.5, rgb(255, 255, 255, 0.07), rgb(255, 255, 255, 0));
  cairo_rectangle(cr, ix, iy + ih - 14, iw, 14);
  fillVertical(cr, iy + ih - 14, iy + ih, rgb(0, 0, 0, 0), rgb(0, 0, 0, 0.3));
  cairo_restore(cr);
  roundRectPath(cr, ix, iy, iw, ih, r * 0.6);
  strokeColor(cr, withAlpha(trim, 0.9), 2);
  // rivets on the frame's diagonal at each corner, halfway between its edges
  const double d = (2 + 0.293 * r + ix + 0.176 * r) / 2;
  // The factor 0.293 is 1 - 1 / sqrt(2), the distance on each axis from a square corner to the
  // middle of its rounding; 0.176 is 0.6 of that, for the inset's smaller radius. With r = 22, d
  // is about 11.7. The frame ends 4 above the picture's bottom but starts 2 below its top, so the
  // lower rivets mirror at h - 2 - d.
  for (int i = 0; i < 4; ++i) {
    const double x = i % 2 ? w - d : d, y = i < 2 ? d : h - 2 - d;
    ellipsePath(cr, x, y, 2.6, 2.6);
    fillRadial(cr, x - 0.8, y - 0.8, 3.2, hex(0xf5f5f5), hex(0x607d8b));
  }
}

}  // namespace

// Returns false, with nothing painted, only when the draw string matches no branch. An unknown
// symbol inside a known kind still gives true, with drawSymbol's grey disc. Many margins and line
// widths are fixed numbers while positions follow w and h, so a very small entry can lose its
// shape.
bool paintUiImage(cairo_t* cr, const ImageEntry& e) {
  const std::string& d = e.draw;
  const double w = e.width, h = e.height;
  if (d == "icon") {
    drawSymbol(cr, e.str("symbol"), w / 2, h / 2, std::min(w, h) * e.real("scale", 0.94));
  } else if (d == "iconButton" || d == "abilityButton") {
    const bool ability = d == "abilityButton";
    const Rgb c = ability ? hex(0x263238) : hex(0x37474f);
    if (ability) {
      // a rounded square: the cooldown cover the level lays over it is a plain rectangle
      roundRectPath(cr, 1.5, 1.5, w - 3, h - 3, 7);
      fillRadial(cr, w / 2, h * 0.35, w * 0.7, lighter(c, 0.3), c);
      roundRectPath(cr, 1.5, 1.5, w - 3, h - 3, 7);
      strokeColor(cr, hex(0xffb300), 2.5);
    } else {
      panel(cr, 1, 1, w - 2, h - 2, 12, c, hex(0x90a4ae), 2);
    }
    // A label moves the symbol up and shrinks it to make room. On a 64 x 64 button it goes from
    // size 44.8 at y = 32 to size 35.8 at about y = 27, and the text is centred near y = 52.
    const bool labelled = !e.str("label").empty();
    drawSymbol(cr, e.str("symbol"), w / 2, labelled ? h * 0.42 : h / 2, std::min(w, h) * (labelled ? 0.56 : 0.7));
    if (labelled) drawText(cr, e.str("label"), w / 2, h * 0.82, h * 0.17, kWhite, Align::Center, w * 0.86, kEdge, 2);
  } else if (d == "button") {
    button(cr, w, h, colourOf(e, hex(0x2e7d32)));
  } else if (d == "plate") {
    // The radius is half of the drawn height h - 2, so the ends are full half circles. The same
    // outline is built a second time for the stroke, and the two calls must keep equal arguments
    // or the border leaves the filled shape.
    roundRectPath(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    fillVertical(cr, 0, h, rgb(10, 14, 22, 0.85), rgb(30, 40, 55, 0.85));
    roundRectPath(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    strokeColor(cr, rgb(160, 190, 220, 0.8), 1.5);
  } else if (d == "panel") {
    const Rgb c = colourOf(e, hex(0x263238));
    roundRectPath(cr, 2, 2, w - 4, h - 4, 18);
    fillVertical(cr, 0, h, lighter(c, 0.15), darker(c, 0.4));
    roundRectPath(cr, 2, 2, w - 4, h - 4, 18);
    strokeColor(cr, lighter(c, 0.55), 3);
    roundRectPath(cr, 10, 10, w - 20, h - 20, 12);
    strokeColor(cr, withAlpha(lighter(c, 0.6), 0.35), 1.5);
  } else if (d == "roundPlate") {
    const Rgb c = colourOf(e, hex(0x2e7d32));
    ellipsePath(cr, w / 2, h / 2, w / 2 - 1.5, h / 2 - 1.5);
    fillRadial(cr, w / 2, h * 0.35, w * 0.6, lighter(c, 0.35), darker(c, 0.2));
    ellipsePath(cr, w / 2, h / 2, w / 2 - 1.5, h / 2 - 1.5);
    strokeColor(cr, kEdge, 3);
    // The dark line covers the outer 3 of the plate, and the white one, 1.5 wide at 3.5 from the
    // edge, starts just inside it, overlapping by a quarter so that no green shows between them.
    ellipsePath(cr, w / 2, h / 2, w / 2 - 3.5, h / 2 - 3.5);
    strokeColor(cr, rgb(255, 255, 255, 0.85), 1.5);
  } else if (d == "dimmer") {
    setColor(cr, rgb(0, 0, 0, e.real("alpha", 0.6)));
    // cairo_paint covers the whole surface within the current clip, so the entry's size plays no
    // part in this branch.
    cairo_paint(cr);
  } else if (d == "banner") {
    const Rgb c = colourOf(e, hex(0x2e7d32));
    // The ribbon tails are 40 wide and the middle panel begins at x = 24, so it covers the inner
    // 16 of each tail and must be painted after them.
    polygonPath(cr, {0, h * 0.2, 30, h * 0.5, 0, h * 0.8, 40, h * 0.8, 40, h * 0.2});
    fillColor(cr, darker(c, 0.4));
    polygonPath(cr, {w, h * 0.2, w - 30, h * 0.5, w, h * 0.8, w - 40, h * 0.8, w - 40, h * 0.2});
    fillColor(cr, darker(c, 0.4));
    panel(cr, 24, 4, w - 48, h - 8, 12, c, darker(c, 0.55), 3);
    label(cr, e, h / 2, h * 0.42);
  } else if (d == "star") {
    starPath(cr, w / 2, h * 0.54, std::min(w, h) * 0.48, std::min(w, h) * 0.21, 5);
    fillVertical(cr, 0, h, hex(0xfff176), hex(0xff8f00));
    starPath(cr, w / 2, h * 0.54, std::min(w, h) * 0.48, std::min(w, h) * 0.21, 5);
    strokeColor(cr, hex(0x8d5300), 3);
  } else if (d == "arrow") {
    // the level hint arrow points down, the tutorial's up
    if (e.path.find("gui/arrow") != std::string::npos) {
      // The outline below is written with its tip at the top; mapping y to h - y turns it to point
      // down. The gradient is turned with it, so the light end stays at the tip in both
      // directions. The flip is not undone in this branch; when the picture is drawn through
      // inset, the restore there ends it.
      cairo_translate(cr, 0, h);
      cairo_scale(cr, 1, -1);
    }
    polygonPath(cr, {w / 2, 2, w - 2, h * 0.32, w * 0.68, h * 0.32, w * 0.68, h - 2, w * 0.32, h - 2, w * 0.32, h * 0.32, 2, h * 0.32});
    // The outline is copied before the fill and appended again for the stroke, so the corner list
    // is written only once. The copy belongs to this code and has to be destroyed.
    cairo_path_t* path = cairo_copy_path(cr);
    fillVertical(cr, 0, h, hex(0xfff59d), hex(0xffb300));
    cairo_append_path(cr, path);
    strokeColor(cr, kEdge, 2);
    cairo_path_destroy(path);
  } else if (d == "slider") {
    // Paints a fixed strip of three 20 x 20 cells: rounded top, straight middle, rounded bottom.
    // The top cap runs to y = 22, but the next cell's dark square cuts it at 20; the bottom cap
    // starts at 38, over the middle piece of the same colour. Only the outer ends therefore look
    // round, and the cells must be painted from the top down.
    for (int i = 0; i < 3; ++i) {
      cairo_rectangle(cr, 0, i * 20, 20, 20);
      fillColor(cr, hex(0x263238));
      if (i == 0) roundRectPath(cr, 5, 4, 10, 18, 5);
      else if (i == 1) cairo_rectangle(cr, 5, 20, 10, 20);
      else roundRectPath(cr, 5, 38, 10, 18, 5);
      fillColor(cr, hex(0x90a4ae));
    }
  } else if (d == "titlePlate") {
    polygonPath(cr, {30, 4, w - 30, 4, w - 2, h / 2, w - 30, h - 4, 30, h - 4, 2, h / 2});
    fillVertical(cr, 0, h, hex(0x37474f), hex(0x11181c));
    polygonPath(cr, {30, 4, w - 30, 4, w - 2, h / 2, w - 30, h - 4, 30, h - 4, 2, h / 2});
    strokeColor(cr, hex(0xffb300), 3);
  } else if (d == "decoLine") {
    cairo_rectangle(cr, 0, 0, w, h);
    // The line is transparent at the gradient's start and opaque at its end. Variant 1 runs left
    // to right and so is solid at the right; other variants are solid at the left.
    cairo_pattern_t* p = e.num("variant") == 1 ? cairo_pattern_create_linear(0, 0, w, 0) : cairo_pattern_create_linear(w, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.7, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.7, 0, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only the one made here.
    cairo_pattern_destroy(p);
  } else if (d == "pad") {
    ellipsePath(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    fillRadial(cr, w / 2, h / 2, w / 2, rgb(255, 255, 255, 0.15), rgb(255, 255, 255, 0.35));
    ellipsePath(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    strokeColor(cr, rgb(255, 255, 255, 0.8), 3);
    for (int i = 0; i < 4; ++i) {
      cairo_save(cr);
      cairo_translate(cr, w / 2, h / 2);
      cairo_rotate(cr, i * kPi / 2);
      // One arrowhead pointing up is turned in quarter turns around the centre. Its distance comes
      // from h, so on a pad that is not square the side arrows keep the vertical distance instead
      // of reaching towards the left and right edges.
      polygonPath(cr, {0, -h * 0.44, w * 0.1, -h * 0.32, -w * 0.1, -h * 0.32});
      fillColor(cr, rgb(255, 255, 255, 0.85));
      cairo_restore(cr);
    }
    ellipsePath(cr, w / 2, h / 2, w * 0.16, h * 0.16);
    fillColor(cr, rgb(255, 255, 255, 0.35));
  } else if (d == "fireButton") {
    ellipsePath(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    fillRadial(cr, w / 2, h * 0.35, w * 0.6, hex(0xff8a65), hex(0xc62828));
    ellipsePath(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    strokeColor(cr, kWhite, 3);
    ellipsePath(cr, w / 2, h * 0.42, w * 0.2, w * 0.2);
    strokeColor(cr, kWhite, 2.5);
    // The cross is centred on the ring at 0.42 h and reaches 0.26 each way against the ring's
    // radius of 0.2, so on a square button its ends stick out. The whole sight sits above the
    // middle to leave room for the label at 0.8 h.
    cairo_move_to(cr, w / 2, h * 0.16);
    cairo_line_to(cr, w / 2, h * 0.68);
    cairo_move_to(cr, w * 0.24, h * 0.42);
    cairo_line_to(cr, w * 0.76, h * 0.42);
    strokeColor(cr, kWhite, 2);
    label(cr, e, h * 0.8, h * 0.17);
  } else if (d == "selection") {
    roundRectPath(cr, 3, 3, w - 6, h - 6, 20);
    fillColor(cr, rgb(255, 214, 0, 0.12));
    roundRectPath(cr, 3, 3, w - 6, h - 6, 20);
    strokeColor(cr, hex(0xffd600), 5);
    ellipsePath(cr, w / 2, h - 24, w * 0.38, 12);
    fillColor(cr, rgb(255, 214, 0, 0.35));
  } else if (d == "scrollHint") {
    roundRectPath(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    fillColor(cr, rgb(0, 0, 0, 0.5));
    for (int s = -1; s <= 1; s += 2) {
      // Multiplying the offsets by s mirrors the triangle, so both tips point outwards and the
      // label has the space between them.
      polygonPath(cr, {w / 2 + s * (w * 0.44), h / 2, w / 2 + s * (w * 0.34), h * 0.25, w / 2 + s * (w * 0.34), h * 0.75});
      fillColor(cr, hex(0xffd600));
    }
    label(cr, e, h / 2, h * 0.34);
  } else if (d == "logo") {
    ellipsePath(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
    fillRadial(cr, w / 2, h * 0.4, w * 0.6, hex(0x455a64), hex(0x102027));
    ellipsePath(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
    strokeColor(cr, hex(0xffb300), 4);
    starPath(cr, w / 2, h * 0.4, w * 0.22, w * 0.1, 5);
    fillColor(cr, hex(0xffb300));
    label(cr, e, h * 0.72, h * 0.13);
  } else if (d == "card") {
    card(cr, e);
  } else if (d == "speechBubble") {
    roundRectPath(cr, 3, 3, w - 6, h * 0.72, h * 0.3);
    fillStroke(cr, kWhite, kEdge, 2.5);
    polygonPath(cr, {w * 0.2, h * 0.72, w * 0.12, h - 3, w * 0.36, h * 0.72});
    fillStroke(cr, kWhite, kEdge, 2.5);
    // The tail is outlined like the bubble, and this white strip hides the line across their
    // joint. At h = 100 it covers 68 to 73, over the tail's upper edge at 72. Its height is fixed,
    // so it reaches that edge only while 0.04 h is below 5, for pictures less than 125 high.
    cairo_rectangle(cr, w * 0.19, h * 0.68, w * 0.18, 5);
    fillColor(cr, kWhite);
  } else if (d == "frame") {
    const Rgb c = colourOf(e, hex(0xffc107));
    roundRectPath(cr, 3, 3, w - 6, h - 6, 10);
    // A dark stroke of 8 under a coloured one of 5 on the same outline leaves a dark rim of 1.5 on
    // both sides of the colour.
    strokeColor(cr, kEdge, 8);
    roundRectPath(cr, 3, 3, w - 6, h - 6, 10);
    strokeColor(cr, c, 5);
    roundRectPath(cr, 8, 8, w - 16, h - 16, 6);
    strokeColor(cr, lighter(c, 0.5), 1.5);
  } else if (d == "leagueBar") {
    roundRectPath(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    fillVertical(cr, 0, h, hex(0x3949ab), hex(0x1a237e));
    roundRectPath(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    strokeColor(cr, hex(0xffd54f), 3);
  } else if (d == "rankUpBadge") {
    // Sixteen rays, alternately strong and faint, are turned around the centre in steps of 22.5
    // degrees. They reach 0.49 w and the star painted over them 0.4 w, so only their tips remain
    // visible.
    for (int i = 0; i < 16; ++i) {
      cairo_save(cr);
      cairo_translate(cr, w / 2, h / 2);
      cairo_rotate(cr, i * kPi / 8);
      polygonPath(cr, {-w * 0.05, 0, w * 0.05, 0, 0, -w * 0.49});
      fillColor(cr, rgb(255, 214, 0, i % 2 ? 0.35 : 0.6));
      cairo_restore(cr);
    }
    starPath(cr, w / 2, h / 2, w * 0.4, w * 0.3, 12);
    fillRadial(cr, w / 2, h * 0.4, w * 0.45, hex(0xfff176), hex(0xf57f17));
    starPath(cr, w / 2, h / 2, w * 0.4, w * 0.3, 12);
    strokeColor(cr, hex(0x8d5300), 5);
    ellipsePath(cr, w / 2, h / 2, w * 0.24, w * 0.24);
    fillColor(cr, hex(0x1565c0));
  } else if (d == "rankInsignia") {
    const int n = e.num("variant", 1);
    // Despite its name this is the tier, from which the number of small stars follows: ranks 1 to
    // 3 give 1, 4 to 6 give 2, and 7 and up give 3, with one star fewer than that drawn. The
    // angled bars are counted by stripes, which repeats 1, 2, 3. Rank 8 has two bars and two
    // stars; rank 11 has the same marks and differs only in colour.
    const int chevrons = std::min(3, (n + 2) / 3 + 0);
    const Rgb c = n >= 10 ? hex(0xffd54f) : (n >= 7 ? hex(0xffb300) : (n >= 4 ? hex(0xb0bec5) : hex(0xcd7f32)));
    roundRectPath(cr, 2, 2, w - 4, h - 4, 6);
    fillStroke(cr, hex(0x263238), c, 2);
    const int stripes = (n - 1) % 3 + 1;
    for (int i = 0; i < stripes; ++i) {
      const double y = h * 0.28 + i * h * 0.17;
      cairo_move_to(cr, w * 0.2, y + h * 0.1);
      cairo_line_to(cr, w / 2, y);
      cairo_line_to(cr, w * 0.8, y + h * 0.1);
      strokeColor(cr, c, 3.5);
    }
    for (int i = 0; i < chevrons - 1; ++i) {
      starPath(cr, w * (0.35 + 0.3 * i), h * 0.82, 4, 1.8, 5);
      fillColor(cr, c);
    }
  } else if (d == "ticketBox") {
    roundRectPath(cr, 1, 1, w - 2, h - 2, 8);
    fillColor(cr, rgb(0, 0, 0, 0.45));
    roundRectPath(cr, 1, 1, w - 2, h - 2, 8);
    strokeColor(cr, rgb(255, 179, 0, 0.8), 1.5);
  } else if (d == "clockPlate") {
    roundRectPath(cr, 2, 2, w - 4, h - 4, 12);
    fillStroke(cr, rgb(0, 0, 0, 0.6), hex(0xffb300), 2.5);
    // A small stopwatch in the band above the digits, which the level prints
    // 5 above the plate's middle and which reach up to a quarter of its height.
    const double cy = h * 0.145, r = h * 0.075;
    // The dial reaches from 0.07 h to 0.22 h, and half its line width adds 0.01 h, so it stays
    // above the quarter mark where the digits may begin.
    ellipsePath(cr, w / 2, cy, r, r);
    strokeColor(cr, kWhite, h * 0.02);
    cairo_move_to(cr, w / 2, cy - r * 0.65);
    cairo_line_to(cr, w / 2, cy);
    cairo_line_to(cr, w / 2 + r * 0.5, cy);
    strokeColor(cr, kWhite, h * 0.015);
  } else if (d == "medal") {
    const int v = e.num("variant", 5);
    const Rgb c = v == 1 ? hex(0xffd54f) : (v == 2 ? hex(0xe0e0e0) : (v == 3 ? hex(0xcd7f32) : (v == 4 ? hex(0x42a5f5) : hex(0x78909c))));
    // The ribbon comes first so that the disc covers its lower end.
    polygonPath(cr, {w * 0.3, 0, w * 0.45, h * 0.45, w * 0.55, h * 0.45, w * 0.7, 0});
    fillColor(cr, hex(0xc62828));
    ellipsePath(cr, w / 2, h * 0.6, w * 0.36, w * 0.36);
    fillRadial(cr, w * 0.42, h * 0.5, w * 0.45, lighter(c, 0.5), c);
    ellipsePath(cr, w / 2, h * 0.6, w * 0.36, w * 0.36);
    strokeColor(cr, darker(c, 0.5), 2);
    // Places 1 to 3 carry their number; 4 and the default 5 differ only in colour.
    if (v <= 3) drawText(cr, std::to_string(v), w / 2, h * 0.61, h * 0.34, darker(c, 0.6));
  } else if (d == "rankBand") {
    const int v = e.num("variant", 1);
    // Places up to 10 step the hue down by 4 each, from 41 at the first to 5 at the tenth. The
    // other group counts from 100: 100 gives hue 200 and 103 gives 227, so its variants are meant
    // to start there.
    const Rgb c = v <= 10 ? hsv(45 - v * 4, 0.6, 0.6) : hsv(200 + (v - 100) * 9, 0.4, 0.4);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r * 0.3, c.g * 0.3, c.b * 0.3);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 0, h - 3, w, 3);
    fillColor(cr, lighter(c, 0.3));
  } else if (d == "healthBack") {
    roundRectPath(cr, 1, 1, w - 2, h - 2, 4);
    fillColor(cr, rgb(0, 0, 0, 1));
  } else if (d == "twinkle") {
    glow(cr, w / 2, h / 2, w / 2, rgb(255, 255, 255, 0.6));
    starPath(cr, w / 2, h / 2, w * 0.48, w * 0.08, 4);
    fillColor(cr, kWhite);
  } else if (d == "holoFrame") {
    roundRectPath(cr, 4, 4, w - 8, h - 8, 18);
    fillColor(cr, rgb(0, 40, 60, 0.55));
    roundRectPath(cr, 4, 4, w - 8, h - 8, 18);
    strokeColor(cr, rgb(0, 229, 255, 0.9), 4);
    // The scan lines are gathered in one path and stroked once, very faintly, 8 apart and kept
    // clear of the frame.
    for (double y = 14; y < h - 10; y += 8) {
      cairo_move_to(cr, 14, y);
      cairo_line_to(cr, w - 14, y);
    }
    strokeColor(cr, rgb(0, 229, 255, 0.08), 1);
  } else if (d == "hintPicture") {
    hintPicture(cr, e);
  } else if (d == "lightPanel") {
    // the ammo panel: the gun's name is printed on it in dark blue
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0xeef4f8), hex(0xb4c7d4));
    cairo_rectangle(cr, 0, 0, w, h * 0.45);
    fillVertical(cr, 0, h * 0.45, rgb(255, 255, 255, 0.5), rgb(255, 255, 255, 0));
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    strokeColor(cr, hex(0x4f6f84), 2);
  } else if (d == "upgradeArrow") {
    // only the arrow: the screen lays a dark rounded backing of 30 x 50 behind it
    const double aw = w * 0.46, ah = h * 0.8, x0 = (w - aw) / 2, y0 = (h - ah) / 2;
    glow(cr, w / 2, h / 2, w * 0.46, rgb(0, 230, 118, 0.3));
    // The head takes the upper 46 percent of the arrow and the shaft the middle 40 percent of its
    // width. In a 100 x 100 picture the arrow spans 27 to 73 across and 10 to 90 down, with its
    // shoulders at y = 46.8.
    polygonPath(cr, {w / 2, y0, x0 + aw, y0 + ah * 0.46, x0 + aw * 0.7, y0 + ah * 0.46, x0 + aw * 0.7, y0 + ah, x0 + aw * 0.3,
                     y0 + ah, x0 + aw * 0.3, y0 + ah * 0.46, x0, y0 + ah * 0.46});
    cairo_path_t* path = cairo_copy_path(cr);
    fillVertical(cr, y0, y0 + ah, hex(0xb9f6ca), hex(0x00c853));
    cairo_append_path(cr, path);
    strokeColor(cr, kEdge, 2.5);
    cairo_path_destroy(path);
  } else if (d == "popupPanel") {
    popupPanel(cr, e);
  } else if (d == "darkPanel") {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0x1c262b), hex(0x0b1013));
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    strokeColor(cr, hex(0x546e7a), 2);
  } else if (d == "particle") {
    ellipsePath(cr, w / 2, h / 2, w / 2, h / 2);
    fillRadial(cr, w / 2, h / 2, w / 2, rgb(255, 255, 255, 1), rgb(255, 255, 255, 0));
  } else if (d == "avatar") {
    drawAvatar(cr, e.num("variant", 1), 0, 0, w, h, true);
  } else if (d == "modeCard") {
    // The screen prints the mode's name, its text and a locked card's lock
    // text over all but the bottom fifth of the card: the picture stays dark
    // there and keeps its emblem small in the bottom right corner.
    const int v = e.num("variant", 1);
    const Rgb c = hsv(v * 55 + 10, 0.55, 0.55);
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, darker(c, 0.35), darker(c, 0.7));
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    // Each line leans right by h on its way up, so the first starts at -h to end in the top left
    // corner; starting at 0 would leave that side of the card bare.
    for (double x = -h; x < w; x += 26) {
      cairo_move_to(cr, x, h);
      cairo_line_to(cr, x + h, 0);
    }
    strokeColor(cr, withAlpha(lighter(c, 0.3), 0.08), 9);
    cairo_restore(cr);
    const double ex = w * 0.84, ey = h * 0.885;
    glow(cr, ex, ey, h * 0.16, withAlpha(lighter(c, 0.3), 0.35));
    const char* syms[] = {"soldier", "robot", "run", "shield", "coin", "pet"};
    cairo_push_group(cr);
    // Variants 1 to 6 take the symbols in order and 7 starts again with the first. The variant
    // must be at least 1, since 0 would give the index -1. The emblem spans about 0.79 h to 0.98
    // h, inside the bottom fifth, and its group is laid down at 60 percent so that overlapping
    // parts fade together.
    drawSymbol(cr, syms[(v - 1) % 6], ex, ey, h * 0.19);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.6);
    cairo_rectangle(cr, 3, 3, w - 6, h - 6);
    strokeColor(cr, lighter(c, 0.45), 3);
  } else {
    return false;
  }
  return true;
}

}  // namespace assetgen
