// Effect sheets: traps, buffs, the warning pillar, hit flashes, explosions,
// ability fields and the insect. Each family animates through its frames.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.hpp"
#include "tools/assetgen/draw.hpp"

namespace assetgen {
namespace {

// Near-black outline colour shared by the painters below.
const Rgb kEdge = {0.07, 0.07, 0.09, 1};

// Place in the family's run as a fraction that stays below 1: four frames give 0, 0.25, 0.5 and
// 0.75. A motion with a period of 1 therefore runs on from the last frame into the first without
// showing the same pose twice. Effects that play once divide by count - 1 instead.
double tOf(const FrameInfo& f) { return f.count > 0 ? static_cast<double>(f.pos) / f.count : 0; }

// Draws a jagged line of nine segments from (x0, y0) to (x1, y1). The generator comes by
// reference, so each bolt advances the caller's sequence, and adding or reordering calls changes
// the shapes drawn after them.
void bolt(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, double jag, double width, const Rgb& c) {
  const int n = 9;
  std::vector<double> pts;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    // Only the inner points are shaken, so both ends land exactly where the caller asked. The
    // vertical shake is 0.3 of the sideways one, which suits mostly upright bolts.
    if (i > 0 && i < n) {
      x += rng.range(-jag, jag);
      y += rng.range(-jag, jag) * 0.3;
    }
    pts.push_back(x);
    pts.push_back(y);
  }
  // The same points are stroked twice: first a wide translucent halo in the bolt's colour, then a
  // thin, nearly opaque white core. The reverse order would tint the core.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, pts[0], pts[1]);
    for (std::size_t i = 2; i < pts.size(); i += 2) cairo_line_to(cr, pts[i], pts[i + 1]);
    strokeColor(cr, pass == 0 ? withAlpha(c, 0.45) : rgb(255, 255, 255, 0.95), pass == 0 ? width * 3 : width);
  }
}

// The frame's family picks the drawing, and its place in the run or its number picks the pose. A
// family with no branch here draws nothing, yet paintEffectFrame still reports the frame as
// painted.
void traps(cairo_t* cr, const FrameInfo& f) {
  const double w = f.w, h = f.h, t = tOf(f);
  const std::string& fam = f.family;
  if (fam == "barrel") {
    const Rgb colours[] = {hex(0x8d6e63), hex(0x43a047), hex(0x1e88e5), hex(0x7cb342), hex(0xe53935), hex(0xfdd835)};
    // Barrel numbers 2 to 7 map to the six colours, and numbers outside that range take the
    // nearest end. Number 5 gives index 3, the green that also gets the mark below.
    const Rgb c = colours[std::clamp(f.number - 2, 0, 5)];
    roundRectPath(cr, w * 0.18, h * 0.12, w * 0.64, h * 0.8, 6);
    fillVertical(cr, 0, h, lighter(c, 0.3), darker(c, 0.35));
    roundRectPath(cr, w * 0.18, h * 0.12, w * 0.64, h * 0.8, 6);
    strokeColor(cr, kEdge, 1.6);
    for (double y : {0.3, 0.7}) {
      cairo_rectangle(cr, w * 0.18, h * y, w * 0.64, 3);
      fillColor(cr, darker(c, 0.5));
    }
    if (f.number == 5) {  // the toxic barrel
      starPath(cr, w / 2, h * 0.52, 8, 3, 3, -90);
      fillColor(cr, hex(0x212121));
      ellipsePath(cr, w / 2, h * 0.52, 2.5, 2.5);
      fillColor(cr, hex(0xffeb3b));
    }
  } else if (fam == "box") {
    // The margin grows by one unit a frame (4, 5, 6 and so on), so the box shrinks in place.
    const double inset = 4 + f.pos;
    roundRectPath(cr, inset, inset, w - 2 * inset, h - 2 * inset, 3);
    fillStroke(cr, hex(0xa1887f), kEdge, 1.6);
    cairo_move_to(cr, inset, inset);
    cairo_line_to(cr, w - inset, h - inset);
    cairo_move_to(cr, w - inset, inset);
    cairo_line_to(cr, inset, h - inset);
    strokeColor(cr, hex(0x5d4037), 2.5);
  } else if (fam == "botTrap") {
    // a crawler mine on a rail that runs down the picture
    cairo_rectangle(cr, w / 2 - 3, 4, 6, h - 8);
    fillColor(cr, rgb(60, 60, 70, 0.6));
    // The sine is mapped to 0..1 and then to the rail, keeping 16 units clear at both ends. With h
    // = 100, the mine starts at y = 50 and moves between 16 and 84.
    const double y = 16 + (h - 32) * (0.5 + 0.5 * std::sin(t * 2 * kPi));
    ellipsePath(cr, w / 2, y, w * 0.42, w * 0.32);
    fillVertical(cr, y - 14, y + 14, hex(0xb0bec5), hex(0x455a64));
    ellipsePath(cr, w / 2, y, w * 0.42, w * 0.32);
    strokeColor(cr, kEdge, 1.5);
    glow(cr, w / 2, y, 10, rgb(255, 30, 30, f.pos % 2 ? 0.9 : 0.4));
    for (int i = 0; i < 4; ++i) {
      // The four legs stand a quarter turn apart and make half a turn over the run. Half a turn
      // lays the set onto itself, so the loop closes without a jump.
      const double a = i * kPi / 2 + t * kPi;
      cairo_move_to(cr, w / 2 + std::cos(a) * 10, y + std::sin(a) * 8);
      cairo_line_to(cr, w / 2 + std::cos(a) * 22, y + std::sin(a) * 16);
      strokeColor(cr, kEdge, 2);
    }
  } else if (fam == "fire") {
    // Seeding from the frame number gives each frame its own sideways scatter, yet the same one
    // whenever the sheet is generated again.
    Rng rng(static_cast<std::uint64_t>(f.number) * 13 + 5);
    for (int i = 0; i < 5; ++i) {
      const double x = w * (0.2 + 0.15 * i) + rng.range(-3, 3);
      // Heights swing between 0.45 and 0.85 of the picture. The 1.3 radians between neighbours
      // keep the flames from rising together.
      const double fh = h * (0.45 + 0.4 * std::abs(std::sin(t * 2 * kPi + i * 1.3)));
      cairo_move_to(cr, x - 9, h - 4);
      cairo_curve_to(cr, x - 10, h - fh * 0.5, x - 2, h - fh * 0.8, x, h - fh);
      cairo_curve_to(cr, x + 2, h - fh * 0.8, x + 10, h - fh * 0.5, x + 9, h - 4);
      cairo_close_path(cr);
      fillVertical(cr, h - fh, h, rgb(255, 240, 120, 0.95), rgb(230, 60, 10, 0.9));
    }
    roundRectPath(cr, 2, h - 8, w - 4, 6, 3);
    fillColor(cr, hex(0x3e2723));
  } else if (fam == "jumpad") {
    // One factor moves both the coils and the plate, which keeps them together. The plate sits 16
    // units above the base at rest, 9.6 in the second frame and 19.2 in the third.
    const double squash = f.pos == 1 ? 0.6 : (f.pos == 2 ? 1.2 : 1.0);
    roundRectPath(cr, 4, h * 0.55, w - 8, h * 0.35, 5);
    fillStroke(cr, hex(0x37474f), kEdge, 1.4);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, 12, h * 0.55 - i * 5 * squash);
      cairo_line_to(cr, w - 12, h * 0.55 - i * 5 * squash - 2.5 * squash);
      strokeColor(cr, hex(0xb0bec5), 2);
    }
    roundRectPath(cr, 6, h * 0.55 - 16 * squash, w - 12, 6, 3);
    fillStroke(cr, hex(0x00e676), kEdge, 1.2);
  } else if (fam == "movingThorns" || fam == "thorns") {
    // Plain thorns come up over three poses, at 0.3, 0.7 and full height. The moving ones are
    // always fully out and sway at the tips instead.
    const double rise = fam == "thorns" ? (f.pos == 0 ? 0.3 : (f.pos == 1 ? 0.7 : 1.0)) : 1.0;
    roundRectPath(cr, 2, h * 0.7, w - 4, h * 0.25, 3);
    fillStroke(cr, hex(0x5d4037), kEdge, 1.2);
    const int spikes = fam == "thorns" ? 4 : 7;
    for (int i = 0; i < spikes; ++i) {
      // Each spike stands in the middle of its own equal slot. With w = 48 and four spikes, the
      // slots are 11 wide and the first two centres are 9.5 and 20.5.
      const double x = 4 + (w - 8) * (i + 0.5) / spikes;
      const double shift = fam == "movingThorns" ? std::sin(t * 2 * kPi + i) * 3 : 0;
      polygonPath(cr, {x - (w - 8) / spikes / 2, h * 0.72, x + shift, h * 0.72 - h * 0.55 * rise, x + (w - 8) / spikes / 2,
                       h * 0.72});
      fillVertical(cr, h * 0.2, h * 0.72, hex(0xeceff1), hex(0x607d8b));
    }
  } else if (fam == "saw") {
    const double r = std::min(w / 2, h) * 0.9;
    cairo_rectangle(cr, 2, h - 8, w - 4, 6);
    fillColor(cr, hex(0x424242));
    cairo_save(cr);
    // The hub becomes the origin so that the blade turns about its own centre. It sits 6 units
    // above the bottom edge, so most of the blade's lower half falls outside the picture.
    cairo_translate(cr, w / 2, h - 6);
    cairo_rotate(cr, t * 2 * kPi / 3);
    starPath(cr, 0, 0, r, r * 0.78, 14, 0);
    fillRadial(cr, 0, 0, r, hex(0xeceff1), hex(0x78909c));
    starPath(cr, 0, 0, r, r * 0.78, 14, 0);
    strokeColor(cr, kEdge, 1.2);
    ellipsePath(cr, 0, 0, r * 0.25, r * 0.25);
    fillColor(cr, hex(0xd32f2f));
    cairo_restore(cr);
  } else if (fam == "teleporter") {
    // Two rings rise through the beam half a climb apart, so each of the
    // three frames shows them at other heights; the beam pulses with them.
    const double pulse = 0.25 + 0.15 * f.pos;
    cairo_rectangle(cr, w * 0.15, 8, w * 0.7, h - 18);
    fillVertical(cr, 8, h - 10, rgb(0, 229, 255, 0.0), rgb(0, 229, 255, pulse));
    ellipsePath(cr, w / 2, h - 10, w * 0.45, 8);
    fillStroke(cr, hex(0x455a64), kEdge, 1.2);
    ellipsePath(cr, w / 2, h - 11, w * 0.3, 4);
    fillColor(cr, rgb(0, 229, 255, 0.5 + 0.2 * f.pos));
    for (int i = 0; i < 2; ++i) {
      // Keeps only the fractional part, so a ring that passes the top starts again at the base.
      // For the second ring at t = 2/3, 1.167 becomes 0.167. The ring narrows and fades as k
      // grows.
      const double k = (i / 2.0 + t) - std::floor(i / 2.0 + t);
      const double y = h - 14 - k * (h - 24);
      ellipsePath(cr, w / 2, y, w * (0.4 - 0.12 * k), 5 - 2 * k);
      strokeColor(cr, rgb(0, 229, 255, 0.95 - 0.6 * k), 2.5);
    }
  }
}

void lightningColumn(cairo_t* cr, const FrameInfo& f) {
  // The sheet-wide index is the seed, so frames differ from each other but come out the same on
  // every run.
  Rng rng(static_cast<std::uint64_t>(f.index) * 31 + 7);
  const double flick = 0.6 + 0.4 * std::abs(std::sin(f.index * 1.7));
  glow(cr, f.w / 2, f.h / 2, f.w * 0.5, rgb(90, 160, 255, 0.25 * flick));
  bolt(cr, rng, f.w / 2 + rng.range(-8, 8), 2, f.w / 2 + rng.range(-8, 8), f.h - 2, 16, 3, rgb(90, 170, 255));
  // Two frames out of three get a thinner side branch. It is drawn last, so its random draws leave
  // the main bolt's shape alone.
  if (f.index % 3 != 0) bolt(cr, rng, f.w / 2, f.h * 0.2, f.w / 2 + rng.range(-30, 30), f.h * 0.7, 10, 1.6, rgb(150, 200, 255));
}

void pillar(cairo_t* cr, const FrameInfo& f) {
  const double t = tOf(f), cx = f.w / 2, base = f.h * 0.82;
  ellipsePath(cr, cx, base, f.w * 0.32, f.h * 0.08);
  fillRadial(cr, cx, base, f.w * 0.32, rgb(255, 60, 40, 0.9), rgb(120, 0, 0, 0.4));
  // This is half the beam's width. It pulses between 0.06 and 0.18 of the picture, so the whole
  // beam spans 0.12 to 0.36.
  const double beamW = f.w * (0.12 + 0.06 * std::sin(t * 2 * kPi));
  cairo_rectangle(cr, cx - beamW, f.h * 0.05, beamW * 2, base - f.h * 0.05);
  // A sideways gradient, clear at both edges and brightest in the middle, gives the beam soft
  // sides. Cairo's context holds its own reference to the source, so the destroy after the fill
  // drops only the one made here.
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - beamW, 0, cx + beamW, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.2, 0.1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.85, 0.6, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.2, 0.1, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (int i = 0; i < 3; ++i) {
    // Three rings, a third of a cycle apart, spread from 0.12 to 0.40 of the width and then start
    // over. For i = 2 at t = 0.5, the fraction is 0.167 and the radius about 0.167 of the width.
    const double r = f.w * 0.12 + ((t + i / 3.0) - std::floor(t + i / 3.0)) * f.w * 0.28;
    ellipsePath(cr, cx, base, r, r * 0.28);
    strokeColor(cr, rgb(255, 90, 60, 0.9 - r / f.w), 2.5);
  }
  // A quarter turn over the run brings the four-pointed star back onto itself, so the loop is
  // seamless.
  starPath(cr, cx, base - f.h * 0.35, 12, 5, 4, t * 90);
  fillColor(cr, rgb(255, 240, 200, 0.8));
}

void rocketBuff(cairo_t* cr, const FrameInfo& f) {
  const double t = tOf(f), w = f.w, h = f.h;
  // the rockets fly from the right edge to the left: nose to the left
  cairo_translate(cr, w, 0);
  // Together with the shift above, this maps x to w - x, so the nose drawn at 0.95 w lands at 0.05
  // w. The mirror stays on for the rest of the function and is undone by the restore in
  // paintFrame.
  cairo_scale(cr, -1, 1);
  // The flame is 7 to 14 units long, and the absolute sine makes it swell six times in a run.
  const double flame = 7 + 7 * std::abs(std::sin(t * 2 * kPi * 3 + 0.4));
  polygonPath(cr, {w * 0.25, h * 0.42, w * 0.25 - flame, h * 0.5, w * 0.25, h * 0.58});
  fillVertical(cr, h * 0.4, h * 0.6, rgb(255, 240, 140), rgb(255, 90, 0, 0.6));
  roundRectPath(cr, w * 0.25, h * 0.38, w * 0.5, h * 0.24, 4);
  fillVertical(cr, h * 0.38, h * 0.62, hex(0xeceff1), hex(0x90a4ae));
  roundRectPath(cr, w * 0.25, h * 0.38, w * 0.5, h * 0.24, 4);
  strokeColor(cr, kEdge, 1.2);
  polygonPath(cr, {w * 0.75, h * 0.38, w * 0.95, h * 0.5, w * 0.75, h * 0.62});
  fillStroke(cr, hex(0xe53935), kEdge, 1.2);
  polygonPath(cr, {w * 0.3, h * 0.38, w * 0.22, h * 0.2, w * 0.4, h * 0.38});
  fillStroke(cr, hex(0xe53935), kEdge, 1);
  polygonPath(cr, {w * 0.3, h * 0.62, w * 0.22, h * 0.8, w * 0.4, h * 0.62});
  fillStroke(cr, hex(0xe53935), kEdge, 1);
}

void sphereBuff(cairo_t* cr, const FrameInfo& f) {
  // The radius breathes once per run, between 0.24 and 0.36 of the shorter side.
  const double t = tOf(f), cx = f.w / 2, cy = f.h / 2, r = std::min(f.w, f.h) * (0.3 + 0.06 * std::sin(t * 2 * kPi));
  glow(cr, cx, cy, r * 1.6, rgb(200, 90, 255, 0.5));
  ellipsePath(cr, cx, cy, r, r);
  fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, rgb(255, 230, 255), rgb(150, 40, 220));
  Rng rng(static_cast<std::uint64_t>(f.index) + 3);
  bolt(cr, rng, cx - r, cy, cx + r, cy, r * 0.5, 1, rgb(230, 180, 255));
}

void hitFlash(cairo_t* cr, const FrameInfo& f) {
  const double cx = f.w / 2, cy = f.h / 2;
  const double r = std::min(f.w, f.h) * (f.trimmed ? 0.36 : 0.46);
  // Only the frames with these two names are dimmed; the rest are drawn at full strength.
  const double fade = f.name == "circle_5" ? 0.8 : (f.name == "circle_6" ? 0.55 : 1.0);
  ellipsePath(cr, cx, cy, r, r);
  fillRadial(cr, cx, cy, r, rgb(255, 255, 230, fade), rgb(255, 40, 30, 0.1));
  ellipsePath(cr, cx, cy, r * 0.95, r * 0.95);
  strokeColor(cr, rgb(255, 80, 60, 0.9 * fade), 2.5);
}

void objects(cairo_t* cr, const FrameInfo& f) {
  const double w = f.w, h = f.h;
  if (f.family == "explosion") {
    // Dividing by count - 1 lets the last frame reach 1, the burnt-out state: five frames give 0,
    // 0.25, 0.5, 0.75 and 1. The max keeps a single frame from dividing by zero and leaves it at
    // 0.
    const double t = static_cast<double>(f.pos) / std::max(1, f.count - 1);
    const double r = std::min(w, h) * 0.47;
    Rng rng(static_cast<std::uint64_t>(f.pos) + 11);
    for (int i = 0; i < 8; ++i) {
      const double a = i * kPi / 4 + rng.range(0, 0.4);
      ellipsePath(cr, w / 2 + std::cos(a) * r * 0.45, h / 2 + std::sin(a) * r * 0.45, r * 0.42, r * 0.42);
      // The smoke's gradient is centred on the explosion, not on each puff, so the eight puffs
      // shade as one cloud. It thickens with t while the star drawn over it fades.
      fillRadial(cr, w / 2, h / 2, r, rgb(120, 110, 100, 0.7 * t), rgb(60, 50, 40, 0.1));
    }
    starPath(cr, w / 2, h / 2, r, r * 0.55, 11, t * 30);
    fillRadial(cr, w / 2, h / 2, r, rgb(255, 255, 210, 1 - t * 0.8), rgb(255, 80, 0, 0.6 * (1 - t)));
  } else if (f.family == "grenade") {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Each frame turns the grenade by 72 degrees, so five frames make a full turn.
    cairo_rotate(cr, f.pos * 2 * kPi / 5);
    ellipsePath(cr, 0, 1, w * 0.34, h * 0.4);
    fillStroke(cr, hex(0x558b2f), kEdge, 1.2);
    cairo_rectangle(cr, -w * 0.14, -h * 0.48, w * 0.28, h * 0.16);
    fillColor(cr, hex(0x9e9e9e));
    cairo_restore(cr);
  } else {
    // the beam pieces of the objects sheet, lengthening frame by frame
    const bool horizontal = f.family == "horizontal";
    // The length follows the number in the frame's name, not its place in the run: 1 gives 0.37 of
    // the picture and 10 the full length.
    const double len = (0.3 + 0.7 * (f.number / 10.0)) * (horizontal ? w : h);
    if (horizontal) roundRectPath(cr, (w - len) / 2, h * 0.3, len, h * 0.4, h * 0.2);
    else roundRectPath(cr, w * 0.3, (h - len) / 2, w * 0.4, len, w * 0.2);
    fillRadial(cr, w / 2, h / 2, std::max(w, h) / 2, rgb(255, 255, 255), rgb(80, 200, 255, 0.6));
  }
}

void bombBlast(cairo_t* cr, const FrameInfo& f) {
  const double t = static_cast<double>(f.pos) / std::max(1, f.count - 1);
  // The square root makes the blast shoot out and then slow down: its radius is 0.08 of the width
  // at t = 0, 0.25 at t = 0.25 and 0.42 at the end. Even the outer ring, 1.1 times larger, stays
  // within half the width.
  const double cx = f.w / 2, cy = f.h / 2, r = f.w * (0.08 + 0.34 * std::sqrt(t));
  ellipsePath(cr, cx, cy, r * 1.1, r * 1.1);
  strokeColor(cr, rgb(255, 255, 255, 0.8 * (1 - t)), 5);
  ellipsePath(cr, cx, cy, r, r);
  fillRadial(cr, cx, cy, r, rgb(255, 250, 200, 1 - 0.7 * t), rgb(255, 100, 0, 0.4 * (1 - t)));
  starPath(cr, cx, cy, r * 0.9, r * 0.45, 10, t * 50);
  fillColor(cr, rgb(255, 200, 60, 0.7 * (1 - t)));
}

void zap(cairo_t* cr, const FrameInfo& f) {
  Rng rng(static_cast<std::uint64_t>(f.index) * 7 + 1);
  const double cx = f.w / 2, cy = f.h / 2, r = f.w * 0.42;
  glow(cr, cx, cy, r, rgb(60, 140, 255, 0.35 + 0.2 * std::sin(f.index)));
  for (int i = 0; i < 4; ++i) {
    // One generator supplies both the directions and the jags, so the number of arcs and their
    // order decide the whole picture. The disc drawn afterwards covers the point where the arcs
    // meet.
    const double a = rng.range(0, 2 * kPi);
    bolt(cr, rng, cx, cy, cx + std::cos(a) * r, cy + std::sin(a) * r, 8, 2, rgb(90, 170, 255));
  }
  ellipsePath(cr, cx, cy, 8, 8);
  fillRadial(cr, cx, cy, 8, rgb(255, 255, 255), rgb(80, 160, 255, 0.3));
}

void rebornBadge(cairo_t* cr, const FrameInfo& f) {
  const double t = tOf(f), cx = f.w / 2, cy = f.h * 0.6;
  for (int i = 0; i < 5; ++i) {
    const double x = cx + (i - 2) * 9, ph = t * 2 * kPi + i * 1.2;
    // Each flame goes through one full wave per run, 1.2 radians ahead of its left neighbour, with
    // a height between 0.25 and 0.65 of the picture. The same phase sways its tip by up to 2
    // units.
    const double fh = f.h * (0.45 + 0.2 * std::sin(ph));
    cairo_move_to(cr, x - 9, cy + 18);
    cairo_curve_to(cr, x - 10, cy, x - 2, cy - fh * 0.6, x + 2 * std::sin(ph), cy - fh);
    cairo_curve_to(cr, x + 2, cy - fh * 0.6, x + 10, cy, x + 9, cy + 18);
    cairo_close_path(cr);
    fillVertical(cr, cy - fh, cy + 18, rgb(200, 240, 255, 0.85), rgb(30, 120, 255, 0.5));
  }
}

void rebornSphere(cairo_t* cr, const FrameInfo& f) {
  const double t = tOf(f), cx = f.w / 2, cy = f.h / 2, r = f.w * 0.36;
  glow(cr, cx, cy, r * 1.3, rgb(255, 40, 40, 0.4));
  ellipsePath(cr, cx, cy, r, r);
  fillRadial(cr, cx - r * 0.3, cy - r * 0.35, r * 1.4, rgb(255, 190, 170), rgb(170, 0, 20));
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, t * 2 * kPi + i * 2 * kPi / 3);
    // Flattening after the rotation makes each circle an ellipse tilted at its own angle. In the
    // opposite order, all three would share one horizontal ellipse.
    cairo_scale(cr, 1, 0.35);
    // Clears the current point; otherwise cairo_arc would first draw a straight line from it to
    // the start of the arc.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.85, 0, kPi * 1.2);
    cairo_restore(cr);
    // Stroked after the restore on purpose: the path keeps its flattened shape, but the pen is
    // round again. Stroking before it would squash the line width too.
    strokeColor(cr, rgb(255, 230, 200, 0.7), 3);
  }
  cairo_restore(cr);
}

void insect(cairo_t* cr, const FrameInfo& f) {
  // the body sits low enough that the raised wings stay inside the picture
  const double t = static_cast<double>(f.index) / f.frames, cx = f.w / 2, cy = f.h / 2 + 4;
  // The step of 2.1 radians is about a third of a cycle, so the wings are in a clearly different
  // pose from one frame to the next.
  const double flap = std::sin(f.index * 2.1);
  // wings
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx - 2, cy - 4);
    // The flap opens the two wings in opposite directions by 0 to 1 radian, and the constant -0.3
    // tilts the pair together. One wing thus runs from -0.3 to 0.7 and the other from -1.3 to
    // -0.3.
    cairo_rotate(cr, side * (0.5 + 0.5 * flap) - 0.3);
    ellipsePath(cr, side * 4, -12, 7, 15);
    fillStroke(cr, rgb(210, 230, 255, 0.55), rgb(120, 140, 170, 0.8), 1);
    cairo_restore(cr);
  }
  // legs and body
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, cx - 6 + i * 6, cy + 3);
    cairo_line_to(cr, cx - 10 + i * 6, cy + 16);
    strokeColor(cr, hex(0x3e2723), 1.1);
  }
  // The body goes on after the wings and legs, so it hides where they join.
  ellipsePath(cr, cx - 10, cy + 2, 13, 5.5);
  fillVertical(cr, cy - 4, cy + 8, hex(0x8d6e63), hex(0x4e342e));
  ellipsePath(cr, cx + 6, cy, 6, 5);
  fillColor(cr, hex(0x5d4037));
  ellipsePath(cr, cx + 10, cy - 1, 2.5, 2.5);
  fillColor(cr, hex(0xd50000));
  cairo_move_to(cr, cx + 12, cy + 1);
  cairo_line_to(cr, cx + 24, cy + 6);
  strokeColor(cr, hex(0x3e2723), 1.2);
  (void)t;
}

// Shared by the magnet and the portal: curved arms in two colours make one full turn per run over
// a glow. The ring flag adds a rim and a bright centre; without it, six dots circle the arms.
void swirl(cairo_t* cr, const FrameInfo& f, const Rgb& a, const Rgb& b, int arms, bool ring) {
  const double t = tOf(f), cx = f.w / 2, cy = f.h / 2, r = f.w * 0.42;
  glow(cr, cx, cy, r, withAlpha(a, 0.35));
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, t * 2 * kPi);
  for (int i = 0; i < arms; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * 2 * kPi / arms);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, r * 0.4, -r * 0.1, r * 0.7, r * 0.2, r * 0.9, r * 0.05);
    // Colours alternate by arm, so an even number of arms is needed to keep two equal ones from
    // ending up side by side.
    strokeColor(cr, i % 2 ? withAlpha(a, 0.85) : withAlpha(b, 0.85), 5);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  if (ring) {
    ellipsePath(cr, cx, cy, r * 0.95, r * 0.95);
    strokeColor(cr, withAlpha(b, 0.9), 6);
    ellipsePath(cr, cx, cy, r * 0.5, r * 0.5);
    fillRadial(cr, cx, cy, r * 0.5, rgb(255, 255, 255, 0.9), withAlpha(a, 0.2));
  } else {
    for (int i = 0; i < 6; ++i) {
      // The minus sign sends the dots round against the arms, also one full turn per run.
      const double ang = i * kPi / 3 - t * 2 * kPi;
      ellipsePath(cr, cx + std::cos(ang) * r * 0.75, cy + std::sin(ang) * r * 0.75, 5, 5);
      fillColor(cr, withAlpha(b, 0.9));
    }
  }
}

void shield(cairo_t* cr, const FrameInfo& f) {
  const double t = tOf(f), cx = f.w / 2, cy = f.h / 2, r = f.w * 0.42;
  ellipsePath(cr, cx, cy, r, r);
  fillRadial(cr, cx, cy, r, rgb(120, 220, 255, 0.08), rgb(80, 190, 255, 0.5));
  ellipsePath(cr, cx, cy, r, r);
  strokeColor(cr, rgb(170, 240, 255, 0.95), 3);
  for (int i = 0; i < 6; ++i) {
    // The cells advance by 60 degrees over the run, exactly the gap between them, so each ends
    // where its neighbour began and the loop closes.
    const double a = i * kPi / 3 + t * 2 * kPi / 6;
    const double hx = cx + std::cos(a) * r * 0.55, hy = cy + std::sin(a) * r * 0.55;
    // With equal inner and outer radii, the three-pointed star becomes a hexagon. The angle is
    // converted because starPath takes degrees.
    starPath(cr, hx, hy, r * 0.22, r * 0.22, 3, a * 180 / kPi);
    strokeColor(cr, rgb(200, 250, 255, 0.35), 1.5);
  }
  cairo_new_path(cr);
  // A glint 0.8 radians long starts near the top, slightly to the left, and goes once round the
  // rim per run.
  cairo_arc(cr, cx, cy, r * 0.85, -2.4 + t * 2 * kPi, -1.6 + t * 2 * kPi);
  strokeColor(cr, rgb(255, 255, 255, 0.8), 4);
}

}  // namespace

// Picks the drawing by the sheet's painter name, so f.art must be set. Returning false lets
// paintFrame offer the frame to the next area; a new effect needs a branch here or it stays
// unclaimed.
bool paintEffectFrame(cairo_t* cr, const FrameInfo& f) {
  const std::string& p = f.art->painter;
  if (p == "traps") traps(cr, f);
  else if (p == "lightning") lightningColumn(cr, f);
  else if (p == "pillar") pillar(cr, f);
  else if (p == "rocketBuff") rocketBuff(cr, f);
  else if (p == "sphereBuff") sphereBuff(cr, f);
  else if (p == "hitFlash") hitFlash(cr, f);
  else if (p == "objects") objects(cr, f);
  else if (p == "blast") bombBlast(cr, f);
  else if (p == "zap") zap(cr, f);
  else if (p == "rebornBadge") rebornBadge(cr, f);
  else if (p == "rebornSphere") rebornSphere(cr, f);
  else if (p == "insect") insect(cr, f);
  else if (p == "magnet") swirl(cr, f, rgb(255, 80, 80), rgb(90, 160, 255), 4, false);
  else if (p == "portal") swirl(cr, f, rgb(170, 80, 255), rgb(80, 255, 200), 6, true);
  else if (p == "shield") shield(cr, f);
  else return false;
  return true;
}

}  // namespace assetgen
