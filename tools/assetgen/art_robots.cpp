// The thirteen robot kinds, each with its own silhouette and colour, seen
// from the side facing right; every family of frames is a pose (walk, run,
// attack, shot, flight, jump, sit, death) moving through its cycle.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.hpp"
#include "tools/assetgen/draw.hpp"

namespace assetgen {
namespace {

// Turns one frame request into a vector drawing of a robot. The frame's family name is matched to
// an act, and its position in the family becomes a fraction t; together they form the pose that a
// kind's drawing function reads. Those functions build a body from small shared shape helpers in
// painter's order, far limbs first, in robot units with y pointing down and the ground at 0. The
// entry point at the end sets origin and scale before calling them, while bomb and smoke frames
// skip that step and are painted straight in picture units. Death frames draw a frozen pose
// through a falling transform.
enum class Act { Idle, Walk, Run, Attack, RunAttack, Shoot, RunShoot, Death, Fly, FlyAttack, Jump, Sit, Grenade, Shuriken, Radio, Magnet, Bomb, Smoke };

Act actOf(const std::string& fam) {
  // The search is case sensitive and takes the first hit, so longer names must be tested before
  // the shorter ones they contain. "Run_Attack" also contains "Run" and "Attack", and "Shot3" also
  // contains "Shot"; moving the short tests up would swallow the special acts. A name that matches
  // nothing becomes Idle.
  auto has = [&](const char* s) { return fam.find(s) != std::string::npos; };
  if (has("Death")) return Act::Death;
  if (has("bomb")) return Act::Bomb;
  if (has("smoke")) return Act::Smoke;
  if (has("Run_Attack")) return Act::RunAttack;
  if (has("Run_Fire")) return Act::RunShoot;
  if (has("Flight_attack")) return Act::FlyAttack;
  if (has("Flight")) return Act::Fly;
  if (has("Jump")) return Act::Jump;
  if (has("Sit")) return Act::Sit;
  if (has("Granade")) return Act::Grenade;
  if (has("shuriken")) return Act::Shuriken;
  if (has("Radioactive")) return Act::Radio;
  if (has("Shot3")) return Act::Magnet;
  if (has("Run")) return Act::Run;
  if (has("Walk")) return Act::Walk;
  if (has("Idle")) return Act::Idle;
  if (has("Attack")) return Act::Attack;
  if (has("Fire") || has("Shot")) return Act::Shoot;
  return Act::Idle;
}

// Built by position as act, t, pos, count, so the field order matters; room keeps its default of 0
// unless it is set afterwards.
struct RPose {
  Act act;
  double t;  // 0..1 through the family
  int pos, count;
  double room = 0;  // free height above the robot in its picture (jumps use it)
  // One pass through the family is one full turn, so sin(ph()) peaks at t = 0.25, crosses zero at
  // 0.5 and is back at its start for t = 1.
  double ph() const { return 2 * kPi * t; }
};

const Rgb kEdge = {0.07, 0.07, 0.09, 1};

void metal(cairo_t* cr, const Rgb& c, double y0, double y1, double edge = 1.6) {
  // A cairo fill clears the current path, so the outline is copied first and put back for the
  // stroke. The copy belongs to this function and must be destroyed here. y0 and y1 set the span
  // of the shading and do not clip the shape.
  cairo_path_t* path = cairo_copy_path(cr);
  fillVertical(cr, y0, y1, lighter(c, 0.35), darker(c, 0.3));
  cairo_append_path(cr, path);
  strokeColor(cr, kEdge, edge);
  cairo_path_destroy(path);
}

void box(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& c, double edge = 1.6) {
  roundRectPath(cr, x, y, w, h, r);
  metal(cr, c, y, y + h, edge);
}

void disc(cairo_t* cr, double x, double y, double r, const Rgb& c, double edge = 1.6) {
  ellipsePath(cr, x, y, r, r);
  metal(cr, c, y - r, y + r, edge);
}

void eye(cairo_t* cr, double x, double y, double r, const Rgb& c) {
  glow(cr, x, y, r * 2.6, withAlpha(c, 0.45));
  ellipsePath(cr, x, y, r, r);
  fillRadial(cr, x, y, r, lighter(c, 0.7), c);
}

void segment(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const Rgb& c) {
  // The dark line is 3 units wider than the coloured one laid over it, which leaves a rim of 1.5
  // on both sides. The path is built twice because stroking clears it. The round cap stays set in
  // the context afterwards.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  strokeColor(cr, kEdge, w + 3);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  strokeColor(cr, c, w);
}

// A two-part leg from the hip, bending at the knee; returns the foot.
void leg(cairo_t* cr, double hx, double hy, double thighDeg, double kneeDeg, double len, double w, const Rgb& c,
         double footLen = 10) {
  // Angles are measured from straight down, positive towards the right, and the knee angle is
  // added to the thigh's. A thigh of 22, a knee of 18 and a length of 17 put the shin at 40
  // degrees and the ankle 17.3 right of and 28.8 below the hip.
  const double a = thighDeg * kPi / 180, b = (thighDeg + kneeDeg) * kPi / 180;
  const double kx = hx + std::sin(a) * len, ky = hy + std::cos(a) * len;
  const double fx = kx + std::sin(b) * len, fy = ky + std::cos(b) * len;
  segment(cr, hx, hy, kx, ky, w, c);
  segment(cr, kx, ky, fx, fy, w * 0.85, darker(c, 0.1));
  disc(cr, kx, ky, w * 0.55, darker(c, 0.2), 1.2);
  // About a third of the foot lies behind the ankle and the rest in front, so the toes point
  // right, the way the robot faces.
  box(cr, fx - footLen * 0.35, fy - 3, footLen, 6, 2.5, darker(c, 0.35), 1.2);
}

void flash(cairo_t* cr, double x, double y, double r, const Rgb& c) {
  starPath(cr, x, y, r, r * 0.4, 8, 0);
  fillRadial(cr, x, y, r, rgb(255, 255, 230), withAlpha(c, 0.85));
}

void sparks(cairo_t* cr, Rng& rng, double cx, double cy, double spread, int n) {
  for (int i = 0; i < n; ++i) {
    // Positions are spread over a square of side 2 * spread around the centre. The generator is
    // the caller's and is advanced here, so changing n also changes whatever the caller draws from
    // it next.
    const double x = cx + rng.range(-spread, spread), y = cy + rng.range(-spread, spread);
    starPath(cr, x, y, rng.range(2, 5), 1, 4, rng.range(0, 90));
    fillColor(cr, rgb(255, 220, 80));
  }
}

void smokePuff(cairo_t* cr, double x, double y, double r, double a, const Rgb& c) {
  ellipsePath(cr, x, y, r, r * 0.85);
  // The gradient's centre sits up and to the left of the puff's, which lights it from that side.
  // Opacity falls from a at that point to 15 percent of a at the gradient's edge.
  fillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.2, withAlpha(lighter(c, 0.2), a), withAlpha(c, a * 0.15));
}

// Walk or run cycle angles of the two legs.
void stride(const RPose& p, double amp, double& near, double& far) {
  // The legs are always half a cycle apart: with an amplitude of 22 they stand at 22 and -22
  // degrees for t = 0.25. An amplitude of 0 keeps both thighs vertical, which several kinds use
  // outside their gait.
  const double s = std::sin(p.ph());
  near = amp * s;
  far = -amp * s;
}

// ----- the kinds; each draws with its feet (or hover point) at (0, 0) -----

void kind1(cairo_t* cr, const RPose& p) {  // crawler: dome on stubby legs, claws
  const Rgb c = hex(0xd9692b);
  double n = 0, f = 0;
  const bool moving = p.act == Act::Walk || p.act == Act::Run || p.act == Act::RunAttack;
  stride(p, p.act == Act::Walk ? 22 : 32, n, f);
  // Up is negative y, and the absolute value gives two rises per cycle, one for each step.
  const double bob = moving ? -2 * std::abs(std::sin(p.ph())) : 0;
  leg(cr, -8, -34 + bob, f, 18, 17, 7, darker(c, 0.3));
  const bool attack = p.act == Act::Attack || p.act == Act::RunAttack;
  const double swing = attack ? std::sin(p.ph()) : 0;
  // far claw
  segment(cr, 4, -50 + bob, 26 + swing * 6, -40 + bob - swing * 8, 5, darker(c, 0.35));
  ellipsePath(cr, -2, -50 + bob, 30, 24);
  metal(cr, c, -74, -26);
  cairo_rectangle(cr, -30, -44 + bob, 58, 5);
  fillColor(cr, hex(0x3a3a3a));
  eye(cr, 16, -56 + bob, 6, hex(0xff2a2a));
  box(cr, -8, -80 + bob, 4, 10, 1, hex(0x555555), 1);
  ellipsePath(cr, -6, -81 + bob, 3, 3);
  fillColor(cr, hex(0xffcc00));
  leg(cr, 6, -32 + bob, n, 18, 17, 7.5, darker(c, 0.15));
  // near claw with pincers
  const double cx = 30 + swing * 10 + (attack ? 6 : 0), cy = -44 + bob - swing * 10;
  segment(cr, 10, -46 + bob, cx, cy, 6, darker(c, 0.15));
  // The doubled phase shuts the pincers at both ends of the swing, t = 0.25 and 0.75, and opens
  // them fully as the arm passes the middle. The tips then stand 12 units from the claw's axis
  // instead of 6.
  const double open = attack ? 0.5 + 0.5 * std::cos(p.ph() * 2) : 0.3;
  polygonPath(cr, {cx, cy - 2, cx + 12, cy - 6 - open * 6, cx + 14, cy - 1});
  metal(cr, hex(0x9e9e9e), cy - 12, cy + 2, 1.2);
  polygonPath(cr, {cx, cy + 2, cx + 12, cy + 6 + open * 6, cx + 14, cy + 1});
  metal(cr, hex(0x9e9e9e), cy, cy + 12, 1.2);
}

void biped(cairo_t* cr, const RPose& p, const Rgb& c, bool bulky) {  // kinds 2 and 3
  double n = 0, f = 0;
  const bool moving = p.act == Act::Walk || p.act == Act::RunShoot;
  stride(p, p.act == Act::Walk ? 20 : 28, n, f);
  const double bob = moving ? -2.5 * std::abs(std::sin(p.ph())) : 0;
  const double lean = p.act == Act::RunShoot ? 8 : 0;
  cairo_save(cr);
  cairo_translate(cr, 0, bob);
  // The hip is the joint between the two halves: the legs hang from it in the outer frame, while
  // the torso, head and cannon are drawn in a frame moved to it, so the lean turns the upper body
  // about the hips and leaves the legs alone.
  const double hipY = -44;
  // The knee bends from 10 up to 20 degrees during the half cycle in which this leg is ahead of
  // the hip. The far leg uses the phase shifted by half a turn, to match the opposite sign it gets
  // from stride.
  leg(cr, -3, hipY, f, moving ? 10 + 10 * std::max(0.0, std::sin(p.ph() + kPi)) : 4, 21, bulky ? 9 : 7, darker(c, 0.35));
  cairo_save(cr);
  cairo_translate(cr, 0, hipY);
  cairo_rotate(cr, lean * kPi / 180);
  if (bulky) {
    box(cr, -17, -44, 34, 42, 6, c);
    cairo_rectangle(cr, -17, -20, 34, 6);
    fillColor(cr, hex(0x222222));
    box(cr, -11, -62, 24, 18, 4, lighter(c, 0.1));
    eye(cr, 7, -54, 3.5, hex(0x00e5ff));
    segment(cr, -4, -62, -7, -71, 2, hex(0x888888));
    disc(cr, -7, -72, 3, hex(0xff5252), 1);
  } else {
    box(cr, -10, -40, 20, 38, 5, c);
    box(cr, -9, -58, 20, 17, 4, lighter(c, 0.15));
    cairo_rectangle(cr, 0, -53, 11, 4);
    fillColor(cr, hex(0xff3030));
    glow(cr, 6, -51, 8, rgb(255, 40, 40, 0.4));
  }
  // arm cannon
  const bool shooting = p.act == Act::Shoot || p.act == Act::RunShoot;
  // Frames 1, 4, 7 and so on fire. The same flag pulls the cannon back 3 units, and the flash
  // takes that offset too so that it stays at the muzzle.
  const bool fire = shooting && (p.pos % 3 == 1);
  const double recoil = fire ? -3 : 0;
  const double armLen = bulky ? 34 : 30;
  // walking, the heavy kind carries its cannon lowered: its walk picture is narrow
  const bool carry = bulky && p.act == Act::Walk;
  cairo_save(cr);
  if (carry) {
    // Moving to the pivot, turning and moving back rotates the cannon about (0, -24) in the hip's
    // frame. With y pointing down, 55 degrees turns the muzzle towards the ground. The inner save
    // and restore keep this away from the parts drawn next.
    cairo_translate(cr, 0, -24);
    cairo_rotate(cr, 55 * kPi / 180);
    cairo_translate(cr, 0, 24);
  }
  box(cr, -4 + recoil, -30, armLen, bulky ? 14 : 10, 4, darker(c, 0.15));
  box(cr, armLen - 6 + recoil, bulky ? -31 : -29, 10, bulky ? 16 : 8, 2, hex(0x424242), 1.2);
  if (fire) flash(cr, armLen + 8 + recoil, bulky ? -23 : -25, bulky ? 12 : 9, bulky ? hex(0xffa000) : hex(0xff5252));
  cairo_restore(cr);
  if (bulky) {
    box(cr, -20, -48, 16, 10, 3, hex(0x616161), 1.2);
    box(cr, -6, -50, 22, 6, 2, hex(0x424242), 1.2);
  }
  cairo_restore(cr);
  leg(cr, 3, hipY, n, moving ? 10 + 10 * std::max(0.0, std::sin(p.ph())) : 4, 21, bulky ? 9.5 : 7.5, darker(c, 0.2));
  cairo_restore(cr);
}

void rotor(cairo_t* cr, double x, double y, double w, double t) {
  // The blade's width pulses between 30 and 100 percent of w to suggest spinning, over a faint
  // disc of full width. Three whole turns per cycle bring it back to its starting width at t = 1.
  // For w = 34 it is narrowest, 10.2, at t = 1/12.
  const double k = std::abs(std::cos(t * 2 * kPi * 3));
  ellipsePath(cr, x, y, w * (0.3 + 0.7 * k), 2.5);
  fillColor(cr, rgb(60, 60, 60, 0.85));
  ellipsePath(cr, x, y, w, 3.5);
  fillColor(cr, rgb(200, 200, 210, 0.25));
}

void thruster(cairo_t* cr, double x, double y, double len, double t, const Rgb& c) {
  // The flame's length flickers between half of len and len. The fill fades to fully transparent
  // at the tip, so the flame has no hard end.
  const double l = len * (0.75 + 0.25 * std::sin(t * 2 * kPi * 4));
  polygonPath(cr, {x - 5, y, x + 5, y, x, y + l});
  fillVertical(cr, y, y + l, rgb(255, 255, 210), withAlpha(c, 0));
}

void kind4(cairo_t* cr, const RPose& p) {  // hornet: flying drone with rotor and big claws
  const Rgb c = hex(0x2aa198);
  const bool flying = p.act == Act::Fly || p.act == Act::FlyAttack || p.act == Act::Idle || p.act == Act::Attack;
  const double bob = flying ? std::sin(p.ph()) * 3 : 0;
  // The move and the tilt are not undone here, so everything after them rides on the body, and the
  // caller gets the context back with its transform changed.
  cairo_translate(cr, 0, -30 + bob);
  const double tilt = p.act == Act::FlyAttack ? 14 : (p.act == Act::Fly ? 8 : 0);
  cairo_rotate(cr, tilt * kPi / 180);
  segment(cr, 0, -42, 0, -52, 3, hex(0x555555));
  rotor(cr, 0, -53, 34, p.t);
  // stinger tail
  polygonPath(cr, {-22, -24, -48, -14, -22, -12});
  metal(cr, darker(c, 0.2), -24, -12);
  ellipsePath(cr, 0, -28, 26, 16);
  metal(cr, c, -44, -12);
  for (int i = -1; i <= 1; ++i) {
    cairo_rectangle(cr, -10 + i * 9, -44, 4, 32);
    fillColor(cr, rgb(20, 20, 20, 0.35));
  }
  eye(cr, 18, -31, 5, hex(0xffeb3b));
  thruster(cr, -6, -12, 18, p.t, hex(0x40c4ff));
  // claws: a wide swing for the attack
  const bool attack = p.act == Act::Attack || p.act == Act::FlyAttack;
  const double sw = attack ? std::sin(p.ph()) : 0.2;
  for (int side = 0; side < 2; ++side) {
    const double ax = 10, ay = -18;
    // The second claw is offset by (4, 6) and drawn later, thicker and lighter, so it reads as the
    // nearer one. The first claw's root runs from (14, 26) at sw = -1 to (58, -26) at sw = 1; at
    // rest, sw = 0.2 holds it at (40.4, -5.2).
    const double ex = ax + 26 + sw * 22 + side * 4, ey = ay + 18 - sw * 26 + side * 6;
    segment(cr, ax, ay, ex, ey, side ? 6 : 5, side ? darker(c, 0.1) : darker(c, 0.35));
    polygonPath(cr, {ex, ey, ex + 16, ey - 10, ex + 6, ey + 4, ex + 14, ey + 12});
    metal(cr, hex(0xbdbdbd), ey - 10, ey + 12, 1.2);
  }
}

void kind5(cairo_t* cr, const RPose& p) {  // saucer with dome, tentacles, radioactive core
  const Rgb c = hex(0x9575cd);
  const double bob = std::sin(p.ph()) * 3;
  cairo_translate(cr, 0, -40 + bob);
  if (p.act == Act::Fly) cairo_rotate(cr, 10 * kPi / 180);
  for (int i = 0; i < 3; ++i) {
    // Adding i to the phase puts neighbouring tentacles one radian apart, so they ripple instead
    // of swaying as one. The two control points lean in opposite directions, which gives the S
    // shape.
    const double x = -14 + i * 14, sway = std::sin(p.ph() + i) * 6;
    cairo_move_to(cr, x, 4);
    cairo_curve_to(cr, x + sway, 18, x - sway, 26, x + sway * 0.5, 36);
    strokeColor(cr, kEdge, 6);
    cairo_move_to(cr, x, 4);
    cairo_curve_to(cr, x + sway, 18, x - sway, 26, x + sway * 0.5, 36);
    strokeColor(cr, hex(0x7e57c2), 3.5);
  }
  ellipsePath(cr, 0, -16, 16, 16);
  fillRadial(cr, -4, -22, 18, rgb(220, 255, 220, 0.9), rgb(90, 200, 120, 0.6));
  ellipsePath(cr, 0, -16, 16, 16);
  strokeColor(cr, kEdge, 1.5);
  eye(cr, 6, -18, 4, hex(0x76ff03));
  ellipsePath(cr, 0, 0, 38, 11);
  metal(cr, c, -11, 11);
  for (int i = 0; i < 5; ++i) {
    // One lamp of the five is lit per frame, and it moves from right to left: lamp 0 for pos 0,
    // lamp 4 for pos 1, lamp 3 for pos 2.
    const bool lit = (i + p.pos) % 5 == 0;
    ellipsePath(cr, -26 + i * 13, 1, 3, 3);
    fillColor(cr, lit ? hex(0xffff00) : hex(0x4a148c));
  }
  const bool radio = p.act == Act::Radio, shot = p.act == Act::Shoot;
  if (radio) {
    // The ring widens while it fades, so it is nearly gone when the cycle starts over: at t = 0.5
    // its radius is 19 and its opacity 0.5.
    const double r = 10 + 18 * p.t;
    ellipsePath(cr, 0, 14, r, r * 0.6);
    strokeColor(cr, rgb(120, 255, 60, 1 - p.t), 3);
    glow(cr, 0, 12, 18, rgb(120, 255, 60, 0.6));
  }
  if (shot) {
    box(cr, 26, -2, 18, 7, 2, hex(0x616161), 1.2);
    if (p.pos % 3 == 0) flash(cr, 48, 1, 9, hex(0x76ff03));
  }
}

void kind6(cairo_t* cr, const RPose& p) {  // orb drone with two hands
  const Rgb c = hex(0xe53935);
  const double bob = std::sin(p.ph()) * 3;
  cairo_translate(cr, 0, -42 + bob);
  const bool spin = p.act == Act::Shoot;
  // Shooting turns the whole drone once per cycle, hands and eye included, because the rotation
  // comes before any drawing. The flight tilt of 0.15 is in radians, about 8.6 degrees.
  cairo_rotate(cr, spin ? p.t * 2 * kPi : (p.act == Act::Fly ? 0.15 : 0));
  const bool attack = p.act == Act::Attack;
  // Clamping the sine at 0 makes the hands punch out in the first half of the cycle, reaching 28
  // at t = 0.25, and wait at 12 for the second half.
  const double reach = attack ? 12 + 16 * std::max(0.0, std::sin(p.ph())) : 8;
  for (int side = -1; side <= 1; side += 2) {
    const double ax = 18, ay = side * 14;
    const double hx = ax + reach, hy = ay + side * 6;
    segment(cr, 8, side * 8, hx, hy, 4, hex(0x9e9e9e));
    box(cr, hx - 2, hy - 5, 11, 10, 3, hex(0xcfd8dc), 1.2);
    if (spin && p.pos % 2 == 0) flash(cr, hx + 12, hy, 7, hex(0xff80ab));
  }
  disc(cr, 0, 0, 26, c);
  ellipsePath(cr, 0, 0, 26, 7);
  fillColor(cr, rgb(30, 30, 30, 0.45));
  ellipsePath(cr, 8, -4, 11, 11);
  fillRadial(cr, 8, -4, 11, hex(0xffffff), hex(0xb0bec5));
  eye(cr, 11, -4, 5, hex(0x00b0ff));
  thruster(cr, -6, 24, 14, p.t, hex(0xff9100));
}

void kind7(cairo_t* cr, const RPose& p) {  // ninja mech: blade arm, scarf, shuriken
  const Rgb c = hex(0x37474f), glowC = hex(0x18ffff);
  double n = 0, f = 0;
  const bool run = p.act == Act::Run;
  stride(p, run ? 34 : 0, n, f);
  const double bob = run ? -3 * std::abs(std::sin(p.ph())) : 0;
  cairo_translate(cr, 0, bob);
  const double hipY = -48, lean = run ? 16 : 0;
  leg(cr, -3, hipY, f, run ? 24 * std::max(0.0, std::sin(p.ph() + kPi)) : 8, 23, 8, darker(c, 0.3));
  cairo_save(cr);
  cairo_translate(cr, 0, hipY);
  cairo_rotate(cr, lean * kPi / 180);
  // scarf trailing behind
  const double flutter = std::sin(p.ph() * 2) * 5;
  // Flutter moves just the two trailing corners; the pair at x = -6 stays fixed, so the scarf
  // remains attached at the neck.
  polygonPath(cr, {-6, -52, -34, -46 + flutter, -30, -40 + flutter, -6, -46});
  fillStroke(cr, hex(0xd50000), kEdge, 1.2);
  polygonPath(cr, {-11, -44, 11, -44, 8, -2, -8, -2});
  metal(cr, c, -44, -2);
  cairo_move_to(cr, -6, -30);
  cairo_line_to(cr, 6, -12);
  strokeColor(cr, glowC, 1.6);
  box(cr, -8, -62, 18, 17, 6, lighter(c, 0.15));
  cairo_rectangle(cr, 1, -56, 10, 3);
  fillColor(cr, glowC);
  glow(cr, 7, -55, 8, withAlpha(glowC, 0.4));
  // blade arm
  const bool attack = p.act == Act::Attack, throwing = p.act == Act::Shuriken;
  // running, the blade is held low and back so it stays inside the picture
  const double sw = attack ? -110 + 200 * p.t : (throwing ? -60 + 120 * p.t : (run ? 50 : -20));
  const double a = sw * kPi / 180;
  const double ex = 4 + std::cos(a) * 22, ey = -36 + std::sin(a) * 22;
  segment(cr, 4, -38, ex, ey, 6, darker(c, 0.1));
  if (!throwing) {
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_rotate(cr, a);
    polygonPath(cr, {0, -2, 46, -1, 52, 0, 46, 2, 0, 2});
    fillVertical(cr, -2, 2, hex(0xffffff), hex(0x90a4ae));
    polygonPath(cr, {0, -2, 46, -1, 52, 0, 46, 2, 0, 2});
    strokeColor(cr, kEdge, 0.8);
    cairo_restore(cr);
    if (attack && p.t > 0.3 && p.t < 0.7) {
      // Without a fresh path, cairo_arc would join a leftover current point to the start of the
      // arc with a straight line. The trail shows only in the middle of the cut, while the arm
      // passes from about -50 to 30 degrees.
      cairo_new_path(cr);
      cairo_arc(cr, 4, -36, 56, -1.2, 0.9);
      strokeColor(cr, rgb(200, 255, 255, 0.6), 4);
    }
  } else {
    starPath(cr, ex + 6, ey, 8, 3, 4, p.t * 360);
    fillStroke(cr, hex(0xcfd8dc), kEdge, 1);
  }
  cairo_restore(cr);
  leg(cr, 3, hipY, n, run ? 24 * std::max(0.0, std::sin(p.ph())) : 8, 23, 8.5, darker(c, 0.15));
}

void kind8(cairo_t* cr, const RPose& p) {  // leaper: chicken-walker legs, small cockpit
  const Rgb c = hex(0x7cb342);
  double n = 0, f = 0;
  const bool run = p.act == Act::Run;
  stride(p, run ? 30 : 0, n, f);
  double lift = 0, crouch = 0;
  if (p.act == Act::Jump) {
    // The jump has three parts: bending down until t = 0.2, a half sine of flight that peaks at t
    // = 0.5, and straightening up again from t = 0.8.
    if (p.t < 0.2) crouch = p.t / 0.2;
    else if (p.t < 0.8) lift = std::sin(kPi * (p.t - 0.2) / 0.6);
    else crouch = (1 - p.t) / 0.2;
  }
  // The leap is at most 40 units and never more than the free height in room, so a low picture
  // gets a low jump. The crouch works the other way and lowers the body by up to 12.
  cairo_translate(cr, 0, -lift * std::min(40.0, p.room) + crouch * 12);
  const double hipY = -52;
  // At rest the thigh stands at -30 degrees and a knee of 40 brings the shin to 10, so the joint
  // sticks out behind the hip. Crouching folds the knee to 75, which shortens the leg while the
  // body sinks.
  const double knee = 40 + crouch * 35 + (lift > 0 ? 30 : 0);
  // backwards-bending legs: thigh forward, shin back
  leg(cr, -2, hipY, f - 30, knee, 24, 7, darker(c, 0.35), 14);
  box(cr, -22, -86, 44, 30, 10, c);
  polygonPath(cr, {10, -84, 26, -76, 26, -66, 10, -64});
  fillStroke(cr, rgb(120, 220, 255, 0.85), kEdge, 1.4);
  eye(cr, 20, -74, 3, hex(0xffffff));
  cairo_rectangle(cr, -22, -64, 44, 5);
  fillColor(cr, hex(0x33691e));
  const bool kick = p.act == Act::Attack;
  if (kick) {
    // Half the phase makes k rise from 0 to 1 at t = 0.5 and fall again within one pass, so the
    // leg goes out and returns. The thigh moves from -60 to -110 degrees as the knee opens from 70
    // to 30.
    const double k = std::sin(p.ph() / 2);
    leg(cr, 2, hipY, -60 - 50 * k, 30 + (1 - k) * 40, 24, 7.5, darker(c, 0.15), 14);
  } else {
    leg(cr, 2, hipY, n - 30, knee, 24, 7.5, darker(c, 0.15), 14);
  }
  segment(cr, -14, -86, -18, -100, 2, hex(0x666666));
  disc(cr, -18, -101, 3, hex(0xffd600), 1);
}

void kind9(cairo_t* cr, const RPose& p) {  // heavy mech, big arms, magnet cannon
  const Rgb c = hex(0x455a64);
  double n = 0, f = 0;
  const bool run = p.act == Act::Run;
  stride(p, run ? 22 : 0, n, f);
  const double bob = run ? -3 * std::abs(std::sin(p.ph())) : 0;
  cairo_translate(cr, 0, bob);
  const double hipY = -40;
  leg(cr, -10, hipY, f, 8, 19, 12, darker(c, 0.35), 16);
  box(cr, -30, -88, 56, 50, 12, c);
  box(cr, -6, -100, 26, 16, 5, lighter(c, 0.1));
  cairo_rectangle(cr, 6, -95, 12, 4);
  fillColor(cr, hex(0xffab00));
  glow(cr, 12, -93, 9, rgb(255, 170, 0, 0.4));
  box(cr, -26, -74, 22, 26, 4, darker(c, 0.2), 1.2);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, -22, -70 + i * 7, 14, 3);
    fillColor(cr, hex(0xff6d00));
  }
  leg(cr, 8, hipY, n, 8, 19, 12.5, darker(c, 0.15), 16);
  const bool magnet = p.act == Act::Magnet, shot = p.act == Act::Shoot;
  const double ax = 22, ay = -70;
  if (magnet) {
    segment(cr, ax - 8, ay, ax + 14, ay + 4, 11, darker(c, 0.05));
    cairo_new_path(cr);
    cairo_arc(cr, ax + 28, ay + 4, 12, -kPi / 2, kPi / 2);
    strokeColor(cr, kEdge, 11);
    cairo_new_path(cr);
    cairo_arc(cr, ax + 28, ay + 4, 12, -kPi / 2, kPi / 2);
    strokeColor(cr, hex(0xd50000), 8);
    cairo_rectangle(cr, ax + 22, ay - 12, 8, 8);
    cairo_rectangle(cr, ax + 22, ay + 12, 8, 8);
    fillColor(cr, hex(0xe0e0e0));
    for (int i = 0; i < 3; ++i) {
      // At the end of the cycle a ring has nearly the radius at which the next one began, so the
      // waves seem to run outwards without a break: the first grows from 6 towards 14, where the
      // second starts.
      const double r = 6 + i * 8 + p.t * 8;
      cairo_new_path(cr);
      cairo_arc(cr, ax + 44, ay + 4, r, -0.7, 0.7);
      strokeColor(cr, rgb(255, 80, 80, 0.7 - i * 0.2), 2);
    }
  } else {
    // each of the three shots kicks the cannon back, then it creeps forward
    // again through a fading puff of smoke
    const int k = shot ? p.pos % 4 : 0;
    const double kick[] = {0, -5, -3, -1.2};
    const bool fire = k == 1;
    box(cr, ax - 10 + kick[k], ay - 8, 34, 18, 6, darker(c, 0.05));
    box(cr, ax + 20 + kick[k], ay - 5, 14, 12, 3, hex(0x263238), 1.2);
    if (fire) flash(cr, ax + 40, ay + 1, 13, hex(0x40c4ff));
    if (k >= 2) glow(cr, ax + 40 + (k - 2) * 6, ay - 1 - (k - 2) * 3, 9 + (k - 2) * 3, rgb(200, 220, 235, k == 2 ? 0.55 : 0.3));
  }
}

void kind10(cairo_t* cr, const RPose& p) {  // walker tank: four legs, rocket pod
  const Rgb c = hex(0xa1887f);
  const bool walk = p.act == Act::Walk;
  double n = 0, f = 0;
  stride(p, walk ? 18 : 0, n, f);
  // The far hind leg shares its angle with the near front leg, and the other two share the
  // opposite one, so the tank steps in diagonal pairs. The far legs are drawn before the bob is
  // applied and do not rise with the hull.
  leg(cr, -24, -44, f, 12, 20, 8, darker(c, 0.4), 12);
  leg(cr, 16, -44, n, 12, 20, 8, darker(c, 0.4), 12);
  const double bob = walk ? -2 * std::abs(std::sin(p.ph())) : 0;
  cairo_translate(cr, 0, bob);
  box(cr, -40, -76, 78, 34, 8, c);
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, -36 + i * 18, -48, 10, 4);
    fillColor(cr, hex(0xffb300));
  }
  box(cr, 20, -86, 24, 16, 5, lighter(c, 0.1));
  eye(cr, 36, -78, 3.5, hex(0xff1744));
  // rocket pod on the back
  box(cr, -36, -100, 40, 26, 5, hex(0x6d4c41));
  for (int i = 0; i < 3; ++i) {
    disc(cr, -28 + i * 12, -87, 4.5, hex(0x212121), 1);
    // The Shoot act covers two animations that are told apart by length alone: up to 12 frames is
    // the rocket salvo, and more than 12 is the turret firing around. Changing a family's frame
    // count across that limit changes what is drawn.
    const bool fired = p.act == Act::Shoot && p.count <= 12 && i == p.pos % 3;
    if (!fired) {
      // The 12.0 makes these expressions doubles. A computed int inside the braces would be a
      // narrowing conversion, which the language rejects there.
      polygonPath(cr, {-32 + i * 12.0, -90, -24 + i * 12.0, -90, -28 + i * 12.0, -97});
      fillColor(cr, hex(0xff5722));
    } else {
      thruster(cr, -28 + i * 12, -84, 14, p.t, hex(0xff6d00));
    }
  }
  // the gun turret: spins when it shoots all around
  const bool around = p.act == Act::Shoot && p.count > 12;
  cairo_save(cr);
  cairo_translate(cr, 10, -64);
  // The gun rocks up to 0.9 radians, about 52 degrees, to either side of level about its mount at
  // (10, -64), and is level again at t = 0 and 0.5.
  if (around) cairo_rotate(cr, std::sin(p.ph()) * 0.9);
  box(cr, 0, -6, 42, 10, 3, hex(0x5d4037), 1.3);
  if (around && p.pos % 3 == 0) flash(cr, 46, -1, 10, hex(0xffab00));
  cairo_restore(cr);
  leg(cr, -14, -44, n, 12, 20, 8.5, darker(c, 0.2), 12);
  leg(cr, 26, -44, f, 12, 20, 8.5, darker(c, 0.2), 12);
}

void kind11(cairo_t* cr, const RPose& p) {  // psy bot: glass brain dome on a hover jet
  const Rgb c = hex(0x8e24aa);
  const double bob = std::sin(p.ph()) * 3;
  const bool walk = p.act == Act::Walk;
  cairo_translate(cr, walk ? std::sin(p.ph()) * 2 : 0, -18 + bob);
  thruster(cr, 0, -2, 20, p.t, hex(0xe040fb));
  polygonPath(cr, {-16, -34, 16, -34, 10, -4, -10, -4});
  metal(cr, c, -34, -4);
  // arms
  const bool hand = p.act == Act::Attack, fire = p.act == Act::Shoot;
  // The hand reaches out to 30 in the first half of the attack and waits at 10 in the second. The
  // rings are centred from the same reach, so they travel with it.
  const double reach = hand ? 10 + 20 * std::max(0.0, std::sin(p.ph())) : 6;
  segment(cr, 10, -28, 26 + reach, -22 - (fire ? 8 : 0), 4, hex(0xb0bec5));
  disc(cr, 28 + reach, -22 - (fire ? 8 : 0), 5, hex(0xce93d8), 1.2);
  if (fire && p.pos % 3 == 0) flash(cr, 38 + reach, -30, 8, hex(0x76ff03));
  if (hand) {
    for (int i = 0; i < 3; ++i) {
      cairo_new_path(cr);
      cairo_arc(cr, 30 + reach, -22, 8 + i * 6 + p.t * 4, -0.9, 0.9);
      strokeColor(cr, rgb(225, 120, 255, 0.7 - 0.2 * i), 2.2);
    }
  }
  // dome with the brain
  ellipsePath(cr, 0, -52, 24, 22);
  fillRadial(cr, -6, -60, 26, rgb(255, 255, 255, 0.6), rgb(180, 140, 255, 0.35));
  // The brain goes on top of the glass fill, and the rim is stroked after it, so the lobes never
  // cover the dome's outline.
  for (int i = 0; i < 4; ++i) {
    ellipsePath(cr, -9 + i * 6, -52 + (i % 2) * 3, 7, 6);
    fillStroke(cr, hex(0xf48fb1), darker(hex(0xf48fb1), 0.3), 1);
  }
  ellipsePath(cr, 0, -52, 24, 22);
  strokeColor(cr, kEdge, 1.6);
  eye(cr, 14, -40, 3, hex(0xea80fc));
  glow(cr, 0, -52, 32, rgb(200, 80, 255, 0.18 + 0.1 * std::sin(p.ph())));
}

void kind12(cairo_t* cr, const RPose& p) {  // grenadier with gas tanks and gas mask
  const Rgb c = hex(0x2e7d32);
  double n = 0, f = 0;
  const bool run = p.act == Act::Run;
  stride(p, run ? 28 : 0, n, f);
  double lift = 0;
  // One half sine spans the whole family, with the highest point at t = 0.5. The same value folds
  // the knees from 16 to 56 degrees, and while it is above 0 the thighs are spread 20 degrees each
  // way.
  if (p.act == Act::Jump) lift = std::sin(kPi * p.t);
  cairo_translate(cr, 0, -lift * std::min(60.0, p.room) - (run ? 3 * std::abs(std::sin(p.ph())) : 0));
  const double hipY = -46;
  leg(cr, -4, hipY, f + (lift > 0 ? -20 : 0), 16 + lift * 40, 22, 9, darker(c, 0.35), 13);
  // tanks
  for (int i = 0; i < 2; ++i) {
    box(cr, -30 + i * 9, -92, 9, 38, 4, hex(0x9ccc65), 1.3);
    cairo_rectangle(cr, -30 + i * 9, -80, 9, 4);
    fillColor(cr, hex(0xffd600));
  }
  polygonPath(cr, {-14, -92, 14, -88, 16, -46, -14, -46});
  metal(cr, c, -92, -46);
  for (int i = 0; i < 4; ++i) {
    polygonPath(cr, {-14 + i * 8.0, -52, -10 + i * 8.0, -52, -14 + i * 8.0 + 6, -46, -18 + i * 8.0 + 6, -46});
    fillColor(cr, hex(0xffd600));
  }
  box(cr, -6, -108, 22, 20, 7, lighter(c, 0.15));
  disc(cr, 14, -97, 6, hex(0x424242), 1.2);
  for (int i = 0; i < 2; ++i) {
    ellipsePath(cr, 4 + i * 7, -102, 3, 3);
    fillColor(cr, hex(0xffea00));
  }
  leg(cr, 4, hipY, n + (lift > 0 ? 20 : 0), 16 + lift * 40, 22, 9.5, darker(c, 0.15), 13);
  // launcher arm
  const bool lob = p.act == Act::Grenade;
  const double a = lob ? (-70 + 100 * p.t) * kPi / 180 : 0.2;
  const double ex = 8 + std::cos(a) * 24, ey = -74 + std::sin(a) * 24;
  segment(cr, 6, -76, ex, ey, 8, darker(c, 0.1));
  box(cr, ex - 4, ey - 6, 20, 12, 4, hex(0x37474f), 1.2);
  // The grenade leaves the launcher in the second half of the throw, and gt measures its flight
  // from there. With 8 frames it appears in frame 4 at gt = 0, and by frame 7 gt is 0.75, which
  // puts it 22.5 units further out and 7.5 higher.
  if (lob && p.pos >= p.count / 2) {
    const double gt = (p.t - 0.5) * 2;
    ellipsePath(cr, ex + 24 + gt * 30, ey - 10 - gt * 10, 5, 6);
    fillStroke(cr, hex(0x9ccc65), kEdge, 1);
  }
}

void kind13(cairo_t* cr, const RPose& p) {  // turret bot: white and gold, sits to fire
  const Rgb c = hex(0xeceff1), gold = hex(0xffc107);
  double n = 0, f = 0;
  const bool moving = p.act == Act::Walk || p.act == Act::Run;
  stride(p, p.act == Act::Run ? 30 : (moving ? 20 : 0), n, f);
  double sit = 0;
  // Sitting down is finished at half the family; the rest is held for firing. The one value drives
  // the body's drop, both legs and the cannon's rise, so they move together.
  if (p.act == Act::Sit) sit = std::min(1.0, p.t * 2);
  const double bob = moving ? -2.5 * std::abs(std::sin(p.ph())) : 0;
  cairo_translate(cr, 0, bob + sit * 22);
  const double hipY = -46;
  leg(cr, -6, hipY, f - sit * 50, 8 + sit * 80, 22, 9, hex(0x90a4ae), 12);
  polygonPath(cr, {-20, -94, 20, -94, 16, -46, -16, -46});
  metal(cr, c, -94, -46);
  cairo_rectangle(cr, -16, -64, 32, 5);
  fillColor(cr, gold);
  box(cr, -10, -112, 22, 18, 8, c);
  cairo_rectangle(cr, 2, -106, 10, 4);
  fillColor(cr, hex(0x00e676));
  glow(cr, 8, -104, 9, rgb(0, 230, 118, 0.45));
  leg(cr, 6, hipY, n - sit * 50, 8 + sit * 80, 22, 9.5, hex(0xb0bec5), 12);
  // shoulder cannon rises as it sits
  const double lift = sit * 30 * kPi / 180;
  cairo_save(cr);
  cairo_translate(cr, -4, -90);
  cairo_rotate(cr, -lift);
  box(cr, -6, -10, 44, 14, 5, gold, 1.4);
  disc(cr, 40, -3, 5, hex(0x37474f), 1.2);
  // Shots wait until the robot is fully seated and then come on even frames: with 10 frames, those
  // are 6 and 8. The flash lies inside the rotated frame and so follows the raised barrel.
  if (p.act == Act::Sit && p.t > 0.5 && p.pos % 2 == 0) flash(cr, 50, -3, 10, hex(0x64ffda));
  cairo_restore(cr);
  // melee arm
  const bool hand = p.act == Act::Attack;
  const double a = hand ? (-60 + 120 * p.t) * kPi / 180 : 0.5;
  const double ex = 8 + std::cos(a) * 26, ey = -78 + std::sin(a) * 26;
  segment(cr, 8, -80, ex, ey, 7, hex(0xcfd8dc));
  disc(cr, ex, ey, 6, gold, 1.2);
}

void drawKind(cairo_t* cr, int kind, const RPose& p) {
  // A new kind needs a case here and an entry in both height tables, whose lookups clamp to 13.
  // Without a case it would be drawn as kind 13.
  switch (kind) {
    case 1: kind1(cr, p); break;
    case 2: biped(cr, p, hex(0x6d8bb3), false); break;
    case 3: biped(cr, p, hex(0xc9b037), true); break;
    case 4: kind4(cr, p); break;
    case 5: kind5(cr, p); break;
    case 6: kind6(cr, p); break;
    case 7: kind7(cr, p); break;
    case 8: kind8(cr, p); break;
    case 9: kind9(cr, p); break;
    case 10: kind10(cr, p); break;
    case 11: kind11(cr, p); break;
    case 12: kind12(cr, p); break;
    default: kind13(cr, p); break;
  }
}

// Declared early because the death needs the height to place its pivot, while the table is defined
// further down.
double nominalHeight(int kind);

// The death: the robot tips over, sparks, darkens and smokes, then lies still.
// halfWidth: half the picture's width in robot units.
void death(cairo_t* cr, int kind, const RPose& p, Rng& rng, double halfWidth) {
  const bool flyer = kind == 4 || kind == 5 || kind == 6 || kind == 11;
  // The fall is complete at p.t = 0.8, so the last fifth of the family shows the body at rest.
  const double t = std::min(1.0, p.t * 1.25);
  // The body is frozen at t = 0 and pos 0, so no walk, bob or muzzle flash runs on during the
  // fall. Flyers keep their flight pose.
  RPose still{flyer ? Act::Fly : Act::Idle, 0, 0, 1};
  auto fall = [&](cairo_t* c) {
    if (flyer) cairo_translate(c, 0, 20 * t);
    // it falls backwards; the pivot moves so the fallen body stays in its picture
    cairo_translate(c, t * nominalHeight(kind) * 0.45, 0);
    cairo_rotate(c, -t * (kPi / 2) * 0.95);
  };
  // A falling flyer comes to rest on the ground, not below it, and nothing
  // of the body leaves the sides of the picture.
  double dx = 0, dy = 0;
  {
    // A trial drawing under the same fall measures the real outline, because that differs by kind
    // and by the moment of the fall. If nothing was recorded, both corrections stay 0.
    Recording probe;
    fall(probe.cr());
    drawKind(probe.cr(), kind, still);
    double x, y, w, h;
    probe.extents(x, y, w, h);
    if (w > 0 && h > 0) {
      // This can only lift the body: a lowest point of 7 gives -7, while a body still above the
      // ground gives 0 and is left where it is.
      dy = std::min(0.0, -(y + h));
      if (x < -halfWidth + 1) dx = -halfWidth + 1 - x;
      else if (x + w > halfWidth - 1) dx = std::max(-halfWidth + 1 - x, halfWidth - 1 - (x + w));
    }
  }
  cairo_save(cr);
  // This comes before the fall so that the correction acts along the picture's own axes, not the
  // tilted ones.
  cairo_translate(cr, dx, dy);
  fall(cr);
  // Pushing a group also saves the graphics state and popping restores it. That matters here
  // because the kind functions leave their moves and rotations in the context, and the second
  // drawing must start from the same transform as the first.
  cairo_push_group(cr);
  drawKind(cr, kind, still);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // darken as it dies
  cairo_push_group(cr);
  drawKind(cr, kind, still);
  // The second drawing serves as a stencil: a dark colour is painted through its alpha, so the
  // tint covers the robot and not the background. The popped pattern is owned here and has to be
  // destroyed.
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_set_source_rgba(cr, 0.1, 0.05, 0.05, 0.6 * t);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
  cairo_restore(cr);
  // Sparks and smoke come after the restore, so they stay upright and are not turned with the
  // body.
  if (p.t < 0.6) sparks(cr, rng, -20 * t, -40, 26, 6);
  // The smoke thickens until p.t = 0.3 and then thins towards nothing at 1; at p.t = 0.65 it is at
  // half strength.
  const double a = p.t < 0.3 ? p.t / 0.3 : std::max(0.0, 1 - (p.t - 0.3) / 0.7);
  for (int i = 0; i < 3; ++i)
    smokePuff(cr, -30 * t + i * 12 - 12, -30 - i * 10 - p.t * 20, 10 + p.t * 12, 0.55 * a, hex(0x616161));
}

void blast(cairo_t* cr, const RPose& p, double w, double h) {
  // robot kind 10's blast: a fireball that swells and turns to smoke
  const double cx = w / 2, cy = h / 2, t = p.t;
  // The square root makes the fireball grow fast at first: its radius is 12 percent of the smaller
  // side at t = 0, already 30 percent at 0.25, and 48 percent at 1.
  const double r = std::min(w, h) * (0.12 + 0.36 * std::sqrt(t));
  Rng rng(static_cast<std::uint64_t>(p.pos) + 77);
  for (int i = 0; i < 9; ++i) {
    const double a = i * 2 * kPi / 9 + rng.range(0, 0.5);
    // The smoke is drawn beneath the fire and gains opacity with t while the heat drops, so the
    // flames appear to turn into it.
    smokePuff(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.45, 0.7 * t, hex(0x5d4037));
  }
  const double heat = 1 - t;
  ellipsePath(cr, cx, cy, r, r);
  fillRadial(cr, cx, cy, r, rgb(255, 255, 200, heat), rgb(255, 90, 0, 0.2 * heat + 0.05));
  starPath(cr, cx, cy, r * 1.05, r * 0.6, 12, t * 40);
  fillRadial(cr, cx, cy, r, rgb(255, 230, 120, 0.9 * heat), rgb(255, 60, 0, 0.5 * heat));
}

void smoke(cairo_t* cr, const FrameInfo& f) {
  // robot kind 12's poison cloud, growing and drifting
  const double t = f.count > 1 ? static_cast<double>(f.pos) / (f.count - 1) : 0;
  const double cx = f.w / 2, cy = f.h * 0.62;
  // The fixed seed gives every frame the same puffs, which then grow and drift smoothly instead of
  // jumping about. This relies on the number of random draws not depending on t; an extra draw
  // shifts all later puffs and bubbles.
  Rng rng(1234);
  for (int i = 0; i < 11; ++i) {
    const double a = rng.range(0, 2 * kPi), d = rng.range(0.1, 0.34) * f.w * (0.4 + 0.6 * t);
    const double r = f.w * rng.range(0.09, 0.16) * (0.5 + t);
    smokePuff(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.6 - t * f.h * 0.12, r, 0.75 * (1 - 0.5 * t),
              hex(0x64dd17));
  }
  for (int i = 0; i < 5; ++i) {
    const double x = cx + rng.range(-0.3, 0.3) * f.w, y = cy + rng.range(-0.25, 0.1) * f.h - t * 20;
    ellipsePath(cr, x, y, 3, 3);
    fillColor(cr, rgb(200, 255, 120, 0.8 * (1 - t)));
  }
}

// Height in robot units of each kind's drawing, so every frame fits its picture.
double nominalHeight(int kind) {
  // Kinds count from 1, so entry 0 is a filler and the clamp keeps other ids inside the table.
  const double h[] = {0, 84, 104, 110, 100, 96, 72, 112, 110, 112, 108, 90, 122, 120};
  return h[std::clamp(kind, 1, 13)];
}

// The height of the smallest picture of the kind: the scale is fixed per kind.
double pictureHeight(int kind) {
  const double h[] = {0, 96, 91, 95, 150, 96, 85, 240, 153, 210, 200, 200, 240, 220};
  return h[std::clamp(kind, 1, 13)];
}

}  // namespace

bool paintRobotFrame(cairo_t* cr, const FrameInfo& f) {
  if (f.art->painter != "robot") return false;
  const int kind = f.art->id;
  // Dividing by count keeps t below 1, so a looping family does not show its first pose twice: 8
  // frames run from 0 to 0.875. A count of 0 gives t = 0 instead of a division by zero.
  RPose p{actOf(f.family), f.count > 0 ? static_cast<double>(f.pos) / f.count : 0, f.pos, f.count};
  if (p.act == Act::Smoke) {
    smoke(cr, f);
    return true;
  }
  if (p.act == Act::Bomb) {
    RPose b = p;
    // The blast plays once and has to reach its end, so t is recomputed over count - 1 and the
    // last frame gets exactly 1. A single frame stays at 0.
    b.t = f.count > 1 ? static_cast<double>(f.pos) / (f.count - 1) : 0;
    blast(cr, b, f.w, f.h);
    return true;
  }
  // The standing robot fills 88 percent of the kind's smallest picture, whatever the size of this
  // frame, so it does not change size between families. For kind 4 that is 150 * 0.88 / 100 =
  // 1.32.
  const double k = pictureHeight(kind) * 0.88 / nominalHeight(kind);
  const bool jump = p.act == Act::Jump;
  // This must be set before the kind is drawn, since the jumps limit their height by it. For kind
  // 12 in a picture 240 high, k is about 1.73, which leaves 12 units of room, so the leap rises 12
  // and not 60.
  p.room = std::max(0.0, (f.h - 8) / k - nominalHeight(kind));
  // The move comes before the scale, so the margin at the bottom is in picture units for every
  // kind. Neither is undone before returning, so a caller that reuses the context has to save and
  // restore it.
  cairo_translate(cr, f.w / 2, f.h - (jump ? 6 : 4));
  cairo_scale(cr, k, k);
  // The shadow is drawn before the kind applies its own lift, so it stays on the ground during a
  // jump.
  ellipsePath(cr, 0, -1, 26, 4);
  fillColor(cr, rgb(0, 0, 0, p.act == Act::Death ? 0.1 : 0.22));
  if (p.act == Act::Death) {
    // The seed depends only on the kind and the frame, 402 for frame 2 of kind 4, so the sparks
    // differ between frames but do not depend on what was painted before.
    Rng rng(static_cast<std::uint64_t>(kind) * 100 + static_cast<std::uint64_t>(f.pos));
    death(cr, kind, p, rng, f.w / 2 / k);
  } else {
    drawKind(cr, kind, p);
  }
  return true;
}

}  // namespace assetgen
