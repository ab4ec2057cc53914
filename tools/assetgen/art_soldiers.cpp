// The ten soldiers: one figure model drawn from the front, the back and the
// side, posed per frame (walk cycle, aim, shot, throw, fall), in each
// soldier's own colours, build and headgear.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.hpp"
#include "tools/assetgen/art_shapes.hpp"
#include "tools/assetgen/draw.hpp"

namespace assetgen {
namespace {

// Turns a soldier's number and a frame's family name into a picture of that soldier in that pose.
// styleOf gives the look, poseOf the view and action, and figure draws both in its own units with
// the feet at (0, 0) and up as negative y. The callers then move and scale the context to fit the
// frame. Parts are painted from back to front, so the order of calls decides what covers what.
// Dead frames go through fallen, which tips a standing figure over. paintSoldierFrame is the way
// in for sheet frames, and drawSoldierFigure places one standing soldier in a box of a larger
// picture.
enum class Head { ArmyHelmet, Bandana, Ponytail, VisorHelmet, Cap, Goggles, Bob, LongHair, Beret, Crest };

// The fixed look of a soldier, apart from any pose. The uniform colour covers torso and sleeves,
// gear covers the pack and most headgear, and accent marks small parts such as the gun's stripe,
// the chest patch and the visor.
struct Style {
  Rgb uniform, trousers, skin, hair, gear, accent, boots;
  Head head;
  double bulk;  // torso width factor
  bool beard;
  bool female;
};

// Numbers 1 to 9 have their own case, and any other number, 10 included, gives the crested
// soldier. The values are matched to the fields by position, and seven of them are colours of one
// type, so the compiler will not notice two that are swapped.
Style styleOf(int n) {
  switch (n) {
    case 1: return {hex(0x5c7f3c), hex(0x4b5e32), hex(0xe0ac7e), hex(0x5a3b1e), hex(0x46682c), hex(0xc9b27a), hex(0x3b2f22), Head::ArmyHelmet, 1.0, false, false};
    case 2: return {hex(0x8e3b26), hex(0xb89a6a), hex(0xc68a5e), hex(0x222222), hex(0xd32f2f), hex(0xf0d060), hex(0x3a2a1a), Head::Bandana, 1.05, false, false};
    case 3: return {hex(0x2f6fd6), hex(0x1f3f7a), hex(0xf1c7a0), hex(0xf2c94c), hex(0x1e4fa8), hex(0xffffff), hex(0x20202a), Head::Ponytail, 0.88, false, true};
    case 4: return {hex(0x5f7d8c), hex(0x3d4f59), hex(0xd9a57c), hex(0x333333), hex(0x78909c), hex(0x35e0ff), hex(0x263238), Head::VisorHelmet, 1.25, false, false};
    case 5: return {hex(0x1f3b73), hex(0x14264a), hex(0xe3b48c), hex(0x6b4226), hex(0x14264a), hex(0x64b5f6), hex(0x111827), Head::Cap, 1.02, true, false};
    case 6: return {hex(0x7b3fa0), hex(0x4a2463), hex(0xd8a07a), hex(0x2b1b3a), hex(0x3a1f4f), hex(0x7cff5a), hex(0x1e1230), Head::Goggles, 0.95, false, false};
    case 7: return {hex(0x2b2b2b), hex(0x1b1b1b), hex(0xf3cfb0), hex(0xff4fb0), hex(0xe91e8c), hex(0xff8ad0), hex(0x101010), Head::Bob, 0.86, false, true};
    case 8: return {hex(0x1a1a1a), hex(0x111111), hex(0xf0c8a8), hex(0xc62828), hex(0x2a2a2a), hex(0xe53935), hex(0x0a0a0a), Head::LongHair, 0.84, false, true};
    case 9: return {hex(0x8d6e4a), hex(0x5d4a33), hex(0xd9a27a), hex(0xeeeeee), hex(0x7b1f2a), hex(0xd4af37), hex(0x3e2a1a), Head::Beret, 1.15, true, false};
    default: return {hex(0xd89a2a), hex(0x6b4a1e), hex(0xcf9a70), hex(0x3a2512), hex(0xe8b33a), hex(0xd32f2f), hex(0x3b2412), Head::Crest, 1.1, false, false};
  }
}

enum class View { Front, Back, Side };
enum class Act { Idle, IdleAim, Walk, WalkAim, Shoot, Throw, Dead };

// What changes from frame to frame. pos counts from 0, and count is the length of the cycle;
// figure divides by count, so it must not be zero.
struct Pose {
  View view = View::Front;
  Act act = Act::Idle;
  int pos = 0, count = 4;
};

// Reads the pose out of the family name: the start gives the action and the end gives the view.
// "walk_aim_side" becomes WalkAim seen from the side. With no known ending the view is Front, and
// with no known start the action stays Idle.
Pose poseOf(const std::string& family, int pos, int count) {
  Pose p;
  p.pos = pos;
  // Keeps the later division by count from dividing by zero.
  p.count = std::max(1, count);
  const auto ends = [&](const char* s) {
    const std::string t = s;
    return family.size() >= t.size() && family.compare(family.size() - t.size(), t.size(), t) == 0;
  };
  p.view = ends("_back") ? View::Back : ends("_side") ? View::Side : View::Front;
  // rfind with position 0 tests whether the name starts with the word. The longer "idle_aim" and
  // "walk_aim" must be tested before "idle" and "walk", which would match them too.
  if (family.rfind("dead", 0) == 0) p.act = Act::Dead;
  else if (family.rfind("idle_aim", 0) == 0) p.act = Act::IdleAim;
  else if (family.rfind("idle", 0) == 0) p.act = Act::Idle;
  else if (family.rfind("walk_aim", 0) == 0) p.act = Act::WalkAim;
  else if (family.rfind("walk", 0) == 0) p.act = Act::Walk;
  else if (family.rfind("shoot", 0) == 0) p.act = Act::Shoot;
  else if (family.rfind("throw", 0) == 0) p.act = Act::Throw;
  return p;
}

const Rgb kOutline = {0.08, 0.08, 0.1, 0.95};

// A limb as a thick round-capped line with an outline.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgb& c) {
  // The line is stroked twice, first 2.2 wider in the outline colour and then in its own colour,
  // which leaves a 1.1 rim on each side.
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  strokeColor(cr, kOutline, width + 2.2);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  strokeColor(cr, c, width);
}

void boot(cairo_t* cr, double x, double y, double dir, const Rgb& c) {
  // The sole reaches 7 towards dir and 4 the other way, so the toe points where dir says.
  roundRectPath(cr, dir >= 0 ? x - 4 : x - 7, y - 3.5, 11, 6, 2.5);
  fillStroke(cr, c, kOutline, 1.2);
}

// The gun, drawn from its grip along `angle` degrees (0 = right).
void gun(cairo_t* cr, double x, double y, double angle, double len, bool flash, const Style& s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // With y pointing down, a positive angle turns clockwise: 28 lowers the muzzle and -28 raises
  // it.
  cairo_rotate(cr, angle * kPi / 180);
  // The body starts 6 behind the grip and so ends at len - 6. For a length of 36 it ends at 30,
  // the muzzle covers 28 to 37 and the flash is centred at 42.
  roundRectPath(cr, -6, -3.2, len, 6.4, 1.5);
  fillStroke(cr, hex(0x2d3136), kOutline, 1.2);
  roundRectPath(cr, len - 8, -1.8, 9, 3.6, 1);
  fillColor(cr, hex(0x15171a));
  roundRectPath(cr, 2, 2.5, 5, 6, 1.2);
  fillStroke(cr, hex(0x3b3f45), kOutline, 1);
  cairo_rectangle(cr, -2, -3.6, 10, 1.6);
  fillColor(cr, withAlpha(s.accent, 0.9));
  if (flash) {
    starPath(cr, len + 6, 0, 9, 3.5, 7, 0);
    fillRadial(cr, len + 6, 0, 9, rgb(255, 255, 220), rgb(255, 170, 30, 0.85));
  }
  cairo_restore(cr);
}

void grenade(cairo_t* cr, double x, double y, double r) {
  ellipsePath(cr, x, y, r, r * 1.15);
  fillStroke(cr, hex(0x4f6b2d), kOutline, 1);
  cairo_rectangle(cr, x - r * 0.4, y - r * 1.5, r * 0.8, r * 0.5);
  fillColor(cr, hex(0x9e9e9e));
}

// Draws over a head that is already painted, so it must be called after the skin and the face. hx
// and hy are the head's centre and r its radius, and most sizes follow r.
void headgear(cairo_t* cr, const Style& s, View v, double hx, double hy, double r) {
  const bool side = v == View::Side;
  switch (s.head) {
    case Head::ArmyHelmet:
    case Head::VisorHelmet:
    case Head::Crest: {
      // cairo_arc draws a line from any current point to the start of the arc, so the path is
      // cleared first. With y down, going from pi to 2 pi runs over the top of the head.
      cairo_new_path(cr);
      cairo_arc(cr, hx, hy - 1, r * 1.12, kPi * 1.0, kPi * 2.0);
      cairo_line_to(cr, hx + r * 1.25, hy + 1);
      cairo_line_to(cr, hx - r * 1.25, hy + 1);
      cairo_close_path(cr);
      fillStroke(cr, s.gear, kOutline, 1.2);
      if (s.head == Head::VisorHelmet && v != View::Back) {
        // From the side the visor covers just the front half of the head, from the front nearly
        // its full width, and from the back it is left out.
        roundRectPath(cr, side ? hx : hx - r * 0.85, hy + 0.5, side ? r * 1.05 : r * 1.7, r * 0.6, 2);
        fillStroke(cr, s.accent, kOutline, 1);
      }
      if (s.head == Head::Crest) {
        // Seen from the side the crest is a long ridge, and from the front or back a strip only 5
        // wide at its base.
        cairo_move_to(cr, hx - (side ? r * 0.9 : 2.5), hy - r * 1.05);
        cairo_curve_to(cr, hx - 2, hy - r * 2.1, hx + 4, hy - r * 2.2, hx + (side ? r * 0.6 : 2.5), hy - r * 1.05);
        cairo_close_path(cr);
        fillStroke(cr, s.accent, kOutline, 1);
      }
      if (s.head == Head::ArmyHelmet) {
        cairo_rectangle(cr, hx - r * 1.1, hy - r * 0.25, r * 2.2, 2);
        fillColor(cr, darker(s.gear, 0.35));
      }
      break;
    }
    case Head::Bandana:
      cairo_new_path(cr);
      cairo_arc(cr, hx, hy, r * 1.02, kPi, 2 * kPi);
      cairo_close_path(cr);
      fillStroke(cr, s.gear, kOutline, 1.1);
      // mohawk
      for (int i = -2; i <= 2; ++i) {
        // In the side view the figure faces right, so stopping after i = 0 keeps the spikes on the
        // back half of the head.
        if (side && i > 0) break;
        polygonPath(cr, {hx + i * 2.2 - 1.4, hy - r, hx + i * 2.2, hy - r - 6, hx + i * 2.2 + 1.4, hy - r});
        fillColor(cr, s.hair);
      }
      if (v != View::Front) {
        polygonPath(cr, {hx - (side ? r : 0), hy - 2, hx - (side ? r + 8 : 5), hy + 5, hx - (side ? r + 3 : -5), hy + 6});
        fillColor(cr, s.gear);
      }
      break;
    case Head::Ponytail:
      cairo_new_path(cr);
      cairo_arc(cr, hx, hy, r * 1.05, kPi * 0.95, kPi * 2.05);
      cairo_close_path(cr);
      fillStroke(cr, s.hair, kOutline, 1);
      // The tail hangs behind the head from the side, lies on its middle from the back, and shows
      // just over the top from the front.
      ellipsePath(cr, hx - (side ? r * 1.3 : 0), hy + (side ? 2 : (v == View::Back ? 4 : -r * 0.9)), side ? 4 : 3.5,
                  side ? 7 : 5);
      fillStroke(cr, s.hair, kOutline, 1);
      break;
    case Head::Cap:
      cairo_new_path(cr);
      cairo_arc(cr, hx, hy - 0.5, r * 1.05, kPi, 2 * kPi);
      cairo_close_path(cr);
      fillStroke(cr, s.gear, kOutline, 1.1);
      // These branches only build the path: a peak pointing forward, a wide one from the front, or
      // a small strap from behind. The fillStroke after them paints whichever was built.
      if (v == View::Side) roundRectPath(cr, hx + 2, hy - 2.5, r * 1.1, 3, 1.5);
      else if (v == View::Front) roundRectPath(cr, hx - r * 0.9, hy - 2, r * 1.8, 3.2, 1.5);
      else roundRectPath(cr, hx - 3, hy - r * 0.9, 6, 2, 1);
      fillStroke(cr, darker(s.gear, 0.3), kOutline, 0.8);
      break;
    case Head::Goggles:
      cairo_new_path(cr);
      cairo_arc(cr, hx, hy, r * 1.12, kPi * 0.9, kPi * 2.1);
      cairo_close_path(cr);
      fillStroke(cr, s.gear, kOutline, 1.1);
      if (v != View::Back) {
        // From the front the two lenses sit at -4.5 and +4.5 around the centre; from the side one
        // lens sits 4 ahead of it.
        const double gx = side ? hx + 4 : hx - 4.5;
        for (int i = 0; i < (side ? 1 : 2); ++i) {
          ellipsePath(cr, gx + i * 9, hy - 1, 3.6, 3.1);
          fillStroke(cr, s.accent, kOutline, 1.1);
        }
      } else {
        cairo_rectangle(cr, hx - r, hy - 2, 2 * r, 2.2);
        fillColor(cr, darker(s.accent, 0.4));
      }
      break;
    case Head::Bob:
    case Head::LongHair: {
      const double drop = s.head == Head::LongHair ? 16 : 8;
      cairo_new_path(cr);
      cairo_arc(cr, hx, hy, r * 1.12, kPi, 2 * kPi);
      cairo_line_to(cr, hx + r * 1.12, hy + (v == View::Front ? 2 : drop));
      if (v == View::Front) {
        // From the front the outline cuts in at 0.8 r and rises to a fringe 0.45 r above the
        // centre, so the hair leaves the face open.
        cairo_line_to(cr, hx + r * 0.8, hy + 2);
        cairo_line_to(cr, hx + r * 0.6, hy - r * 0.45);
        cairo_line_to(cr, hx - r * 0.6, hy - r * 0.45);
        cairo_line_to(cr, hx - r * 0.8, hy + 2);
        cairo_line_to(cr, hx - r * 1.12, hy + drop);
      } else if (side) {
        cairo_line_to(cr, hx + r * 0.2, hy - r * 0.2);
        cairo_line_to(cr, hx - r * 1.15, hy + drop);
      } else {
        cairo_line_to(cr, hx - r * 1.12, hy + drop);
      }
      cairo_close_path(cr);
      fillStroke(cr, s.hair, kOutline, 1);
      if (s.head == Head::LongHair && v == View::Front) {
        // A band over the lower face. It starts 1 below the centre, just under the eyes, and
        // reaches far enough down to cover the mouth.
        cairo_rectangle(cr, hx - r * 0.8, hy + 1, r * 1.6, r * 0.45);
        fillColor(cr, s.gear);
      }
      break;
    }
    case Head::Beret:
      ellipsePath(cr, hx + (side ? -2 : 1.5), hy - r * 0.85, r * 1.15, r * 0.5);
      fillStroke(cr, s.gear, kOutline, 1);
      ellipsePath(cr, hx + (side ? 4 : 5), hy - r * 0.9, 2, 2);
      fillColor(cr, s.accent);
      break;
  }
}

// Draws eyes, mouth and beard for the front and side views; from the back there is nothing to
// draw.
void face(cairo_t* cr, const Style& s, View v, double hx, double hy, double r, bool dead) {
  if (v == View::Back) return;
  const Rgb eye = hex(0x1a1a1a);
  auto eyeAt = [&](double x, double y) {
    if (dead) {
      cairo_move_to(cr, x - 1.6, y - 1.6);
      cairo_line_to(cr, x + 1.6, y + 1.6);
      cairo_move_to(cr, x + 1.6, y - 1.6);
      cairo_line_to(cr, x - 1.6, y + 1.6);
      strokeColor(cr, eye, 0.9);
    } else {
      ellipsePath(cr, x, y, 1.3, 1.5);
      fillColor(cr, eye);
    }
  };
  // Goggles and a visor are painted later over the place of the eyes, so no eyes are drawn for
  // those soldiers.
  const bool goggles = s.head == Head::Goggles, visor = s.head == Head::VisorHelmet;
  if (v == View::Side) {
    if (!goggles && !visor) eyeAt(hx + r * 0.55, hy - 0.5);
    cairo_move_to(cr, hx + r * 0.45, hy + r * 0.5);
    cairo_line_to(cr, hx + r * 0.85, hy + r * 0.45);
    strokeColor(cr, darker(s.skin, 0.45), 0.9);
  } else {
    if (!goggles && !visor) {
      eyeAt(hx - r * 0.38, hy - 0.5);
      eyeAt(hx + r * 0.38, hy - 0.5);
    }
    cairo_move_to(cr, hx - r * 0.3, hy + r * 0.5);
    cairo_line_to(cr, hx + r * 0.3, hy + r * 0.5);
    strokeColor(cr, darker(s.skin, 0.45), 0.9);
  }
  if (s.beard) {
    // The lower arc is filled after the mouth line and hides it, so bearded soldiers show no
    // mouth.
    cairo_new_path(cr);
    if (v == View::Side)
      cairo_arc(cr, hx + r * 0.3, hy + r * 0.25, r * 0.72, 0, kPi * 0.95);
    else
      cairo_arc(cr, hx, hy + r * 0.2, r * 0.9, 0.05 * kPi, 0.95 * kPi);
    cairo_close_path(cr);
    fillStroke(cr, s.hair, kOutline, 0.8);
  }
}

// Draws the posed figure with its feet at (0, 0), about 103 units tall.
void figure(cairo_t* cr, const Style& s, const Pose& p) {
  // The phase runs once round over count frames, so the last leads back into the first. With four
  // frames its sine is 0, 1, 0, -1, which drives the legs, arms and bob.
  const double ph = 2 * kPi * p.pos / p.count;
  const bool walking = p.act == Act::Walk || p.act == Act::WalkAim;
  const bool aiming = p.act == Act::IdleAim || p.act == Act::WalkAim || p.act == Act::Shoot;
  // Even shooting frames show the flash and odd ones do not, so the sequence flickers.
  const bool flash = p.act == Act::Shoot && p.pos % 2 == 0;
  // Taking the absolute value raises the body twice per walk cycle, once for each step. An idle
  // body sways by up to 0.9 instead, and the other actions hold still.
  const double bob = walking ? -2.0 * std::abs(std::sin(ph)) : (p.act == Act::Idle || p.act == Act::IdleAim ? std::sin(ph) * 0.9 : 0);
  const double recoil = flash ? -1.6 : 0;
  const double tw = 24 * s.bulk;  // torso width
  // Hips, shoulders and head share the same bob, so the upper body moves as one piece while the
  // feet are placed on their own.
  const double hipY = -44 + bob, shoulderY = -76 + bob, headY = -89 + bob, headR = 11;
  // The limbs rely on this cap for their rounded ends.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  if (p.view == View::Side) {
    // The legs swing up to 28 degrees in opposite directions from one hip point; away from
    // walking, both hang straight down.
    const double swing = walking ? 28 * std::sin(ph) : 0;
    const double a1 = swing * kPi / 180, a2 = -swing * kPi / 180;
    const double legLen = 42;
    const Rgb far = darker(s.trousers, 0.3);
    // far leg, far arm
    limb(cr, 0, hipY, std::sin(a2) * legLen, hipY + std::cos(a2) * legLen - 2, 8.5, far);
    // Standing still, the ankle comes to -44 + 42 = -2. The limit of -1 keeps it from dropping to
    // the ground line if the hip is lower.
    boot(cr, std::sin(a2) * legLen, std::min(-1.0, hipY + std::cos(a2) * legLen), 1, darker(s.boots, 0.2));
    // backpack
    roundRectPath(cr, -tw / 2 - 7, shoulderY + 2, 9, 24, 3);
    fillStroke(cr, darker(s.gear, 0.15), kOutline, 1.2);
    // torso
    roundRectPath(cr, -tw / 2 + 2, shoulderY - 2, tw - 4, hipY - shoulderY + 6, 6);
    fillStroke(cr, s.uniform, kOutline, 1.4);
    cairo_rectangle(cr, -tw / 2 + 2, hipY - 3, tw - 4, 4);
    fillColor(cr, darker(s.trousers, 0.2));
    // near leg
    limb(cr, 0, hipY, std::sin(a1) * legLen, hipY + std::cos(a1) * legLen - 2, 9, s.trousers);
    boot(cr, std::sin(a1) * legLen, std::min(-1.0, hipY + std::cos(a1) * legLen), 1, s.boots);
    // head
    ellipsePath(cr, 2, headY, headR, headR);
    fillStroke(cr, s.skin, kOutline, 1.3);
    face(cr, s, View::Side, 2, headY, headR, false);
    headgear(cr, s, View::Side, 2, headY, headR);
    // arm and gun
    if (p.act == Act::Throw) {
      // Zero points right and negative angles point up, so the arm goes from behind the head, over
      // the top, to almost level in front. Frames past the fourth keep the last angle.
      const double angles[] = {-150, -120, -60, -10};
      const double a = angles[std::min(3, p.pos)] * kPi / 180;
      const double hx = 2 + std::cos(a) * 26, hy = shoulderY + 2 + std::sin(a) * 26;
      gun(cr, -2, shoulderY + 14, 60, 30, false, s);
      limb(cr, 2, shoulderY + 2, hx, hy, 7, s.uniform);
      ellipsePath(cr, hx, hy, 3.5, 3.5);
      fillStroke(cr, s.skin, kOutline, 1);
      // The first three frames hold the grenade in the hand; from the fourth it is drawn 14 ahead,
      // already let go.
      if (p.pos < 3) grenade(cr, hx + 1, hy - 3, 4);
      else grenade(cr, hx + 14, hy - 6, 4);
    } else {
      const double ga = aiming ? 0 : 28;
      const double gy = aiming ? shoulderY + 8 : shoulderY + 10;
      // The recoil is added to the gun, the elbow and the hand alike, so the hand stays on the gun
      // when it jumps back by 1.6.
      gun(cr, 4 + recoil, gy, ga, 36, flash, s);
      limb(cr, 0, shoulderY + 2, 6 + recoil, gy + 1, 7, s.uniform);
      limb(cr, 6 + recoil, gy + 1, aiming ? 16 + recoil : 14, aiming ? gy + 1 : gy + 5, 6.5, s.uniform);
      ellipsePath(cr, aiming ? 17 + recoil : 15, aiming ? gy + 1 : gy + 5.5, 3.3, 3.3);
      fillStroke(cr, s.skin, kOutline, 1);
    }
    return;
  }

  // Front and back views.
  const bool back = p.view == View::Back;
  // Cutting off the negative half of the sine lifts one foot at a time: with four frames the first
  // leg is up by 5 in frame 1 and the second in frame 3.
  const double lift1 = walking ? 5 * std::max(0.0, std::sin(ph)) : 0;
  const double lift2 = walking ? 5 * std::max(0.0, -std::sin(ph)) : 0;
  // Leg spacing follows the torso width, so a bulk of 1.25 gives a torso of 30 and legs 7.2 from
  // the middle.
  const double legX = tw * 0.24;
  limb(cr, -legX, hipY, -legX - 1, -4 - lift1, 9, s.trousers);
  limb(cr, legX, hipY, legX + 1, -4 - lift2, 9, s.trousers);
  boot(cr, -legX - 2, -2 - lift1, -1, s.boots);
  boot(cr, legX + 2, -2 - lift2, 1, s.boots);
  // arms behind the torso swing while walking
  const double armSwing = walking ? 5 * std::sin(ph) : 0;
  if (back) {
    roundRectPath(cr, -tw / 2 + 1, shoulderY - 2, tw - 2, hipY - shoulderY + 6, 6);
    fillStroke(cr, s.uniform, kOutline, 1.4);
    roundRectPath(cr, -tw * 0.34, shoulderY + 3, tw * 0.68, 24, 4);
    fillStroke(cr, darker(s.gear, 0.1), kOutline, 1.2);
    cairo_rectangle(cr, -tw * 0.34, shoulderY + 10, tw * 0.68, 3);
    fillColor(cr, darker(s.gear, 0.4));
  } else {
    roundRectPath(cr, -tw / 2 + 1, shoulderY - 2, tw - 2, hipY - shoulderY + 6, 6);
    fillStroke(cr, s.uniform, kOutline, 1.4);
    cairo_move_to(cr, 0, shoulderY);
    cairo_line_to(cr, 0, hipY);
    strokeColor(cr, darker(s.uniform, 0.25), 1.2);
    roundRectPath(cr, tw * 0.1, shoulderY + 5, tw * 0.28, 7, 1.5);
    fillColor(cr, s.accent);
  }
  cairo_rectangle(cr, -tw / 2 + 1, hipY - 3, tw - 2, 4);
  fillColor(cr, darker(s.trousers, 0.25));
  // head
  ellipsePath(cr, 0, headY, headR, headR);
  // From behind, the head is painted in the hair colour, so hair shows wherever the headgear
  // leaves it bare.
  fillStroke(cr, back && s.head != Head::VisorHelmet ? s.hair : s.skin, kOutline, 1.3);
  face(cr, s, p.view, 0, headY, headR, false);
  headgear(cr, s, p.view, 0, headY, headR);
  // arms and gun
  const double sx = tw / 2 + 1;
  if (p.act == Act::Throw) {
    // Heights of the throwing hand relative to the shoulder, with negative above it: it rises to
    // -26 and ends just below the shoulder. The other arm hangs still.
    const double raise[] = {-22, -26, -14, 2};
    const double hy = shoulderY + raise[std::min(3, p.pos)];
    limb(cr, -sx, shoulderY + 3, -sx - 3, shoulderY + 26, 6.5, s.uniform);
    limb(cr, sx, shoulderY + 3, sx + 4, hy, 6.5, s.uniform);
    ellipsePath(cr, sx + 4, hy, 3.4, 3.4);
    fillStroke(cr, s.skin, kOutline, 1);
    if (p.pos < 3) grenade(cr, sx + 4, hy - 4, 4);
    else grenade(cr, sx + 2, hy - 14, 4);
    return;
  }
  if (aiming) {
    // gun pointed along the view: foreshortened, muzzle towards the viewer (front) or up the screen (back)
    limb(cr, -sx, shoulderY + 3, -5, shoulderY + 13, 6.5, s.uniform);
    limb(cr, sx, shoulderY + 3, 5, shoulderY + 13, 6.5, s.uniform);
    if (back) {
      // On a flash the gun drops by 1.5, which is the recoil in this view, where the barrel points
      // up the screen. It is drawn after the head and so lies over it.
      roundRectPath(cr, -3.5, shoulderY - 16 + (flash ? 1.5 : 0), 7, 30, 2);
      fillStroke(cr, hex(0x2d3136), kOutline, 1.2);
      if (flash) {
        starPath(cr, 0, shoulderY - 22, 9, 3.5, 7, -90);
        fillRadial(cr, 0, shoulderY - 22, 9, rgb(255, 255, 220), rgb(255, 170, 30, 0.85));
      }
    } else {
      roundRectPath(cr, -6, shoulderY + 8, 12, 12, 2.5);
      fillStroke(cr, hex(0x2d3136), kOutline, 1.2);
      ellipsePath(cr, 0, shoulderY + 14, 2.8, 2.8);
      fillColor(cr, hex(0x0c0c0c));
      if (flash) {
        starPath(cr, 0, shoulderY + 15, 10, 4, 8, 0);
        fillRadial(cr, 0, shoulderY + 15, 10, rgb(255, 255, 220), rgb(255, 170, 30, 0.85));
      }
    }
    // The hands come last so that they close over the gun.
    for (double hxp : {-4.0, 4.0}) {
      ellipsePath(cr, hxp, shoulderY + 13, 3.2, 3.2);
      fillStroke(cr, s.skin, kOutline, 1);
    }
  } else {
    // gun held across the body
    limb(cr, -sx, shoulderY + 3, -sx + 2 - armSwing * 0.3, shoulderY + 22, 6.5, s.uniform);
    limb(cr, sx, shoulderY + 3, sx - 2 + armSwing * 0.3, shoulderY + 22, 6.5, s.uniform);
    if (!back) {
      gun(cr, -sx + 1, shoulderY + 24, -28, 34, false, s);
    } else {
      cairo_save(cr);
      // From behind, the gun is reduced to a plain bar, turned 62 degrees and set near one
      // shoulder.
      cairo_translate(cr, sx - 2, shoulderY - 2);
      cairo_rotate(cr, 62 * kPi / 180);
      roundRectPath(cr, -18, -2.5, 34, 5, 1.5);
      fillStroke(cr, hex(0x2d3136), kOutline, 1);
      cairo_restore(cr);
    }
    // The hands use the same x as the arm ends above; change both together or the hands come
    // loose.
    ellipsePath(cr, -sx + 2 - armSwing * 0.3, shoulderY + 23, 3.3, 3.3);
    fillStroke(cr, s.skin, kOutline, 1);
    ellipsePath(cr, sx - 2 + armSwing * 0.3, shoulderY + 23, 3.3, 3.3);
    fillStroke(cr, s.skin, kOutline, 1);
  }
}

// The falling figure: it tips over about its feet and comes to rest lying.
void fallen(cairo_t* cr, const Style& s, const Pose& p) {
  // How far the body has tipped in each frame, in degrees. Frames past the fifth stay at the last
  // value, flat on the ground.
  const double angles[] = {-8, -30, -60, -88, -90};
  const double a = angles[std::min(4, p.pos)];
  // The body is drawn as the first idle frame, so no stride or sway mixes with the fall; the view
  // is kept.
  Pose stand = p;
  stand.act = Act::Idle;
  stand.pos = 0;
  const double dir = p.view == View::Back ? 1 : -1;  // back view falls forward (to the right)
  cairo_save(cr);
  // Turns about the feet at the origin. From the back, dir is 1 and an angle of -90 becomes +90,
  // clockwise, so the head lands on the right; in the other views it lands on the left.
  cairo_rotate(cr, dir * a * kPi / 180 * -1);
  figure(cr, s, stand);
  cairo_restore(cr);
  if (p.pos >= 3) {
    // The stain appears once the body is almost flat. It is centred 50 from the feet, about half
    // the figure's length, on the side it fell to.
    ellipsePath(cr, dir * 50, -3, 30, 4);
    fillColor(cr, rgb(120, 20, 20, 0.35));
  }
}

void drawSoldier(cairo_t* cr, const Style& s, const Pose& p) {
  if (p.act == Act::Dead) fallen(cr, s, p);
  else figure(cr, s, p);
}

// Paints a soldier frame in one of three ways: unscaled for trimmed pictures, fitted to its own
// bounds when dead, and at a scale set by the frame height otherwise.
bool bodyFrame(cairo_t* cr, const FrameInfo& f) {
  const Style s = styleOf(f.art->id);
  const Pose p = poseOf(f.family, f.pos, f.count);
  if (f.trimmed) {
    // Trimmed pictures share one scale and feet line, so the frames keep one centre.
    cairo_translate(cr, f.w / 2, f.h - 17);
    // Nothing is scaled here: one figure unit is one unit of the frame, and the feet stand 17
    // above the bottom edge.
    drawSoldier(cr, s, p);
    return true;
  }
  // The figure is recorded first because its bounds must be known before its scale and place can
  // be worked out.
  Recording rec;
  drawSoldier(rec.cr(), s, p);
  double x, y, w, h;
  rec.extents(x, y, w, h);
  // An empty drawing counts as painted, and leaving here keeps the fit below from dividing by
  // zero.
  if (w <= 0 || h <= 0) return true;
  double k;
  double cx;
  if (p.act == Act::Dead) {
    // A falling body changes from tall to wide, so each dead frame gets its own scale: the largest
    // that fits with a margin of 1 all round, centred.
    k = std::min((f.w - 2) / w, (f.h - 2) / h);
    cx = f.w / 2 - (x + w / 2) * k;
    cairo_translate(cr, cx, f.h / 2 - (y + h / 2) * k);
  } else {
    // The scale depends on the frame height alone, so a raised arm or a flash does not change the
    // soldier's size between frames.
    k = (f.h - 2) / 104.0;
    // A side view stands left of the middle to leave room for the gun, which points right.
    cx = p.view == View::Side ? f.w * 0.38 : f.w / 2;
    // keep the gun inside the picture
    const double right = cx + (x + w) * k, left = cx + x * k;
    // Moves the figure left by just the overshoot: in a frame 100 wide, a right edge at 104 shifts
    // it by 5, to 99.
    if (right > f.w - 1) cx -= right - (f.w - 1);
    // Moves right by what the left edge lacks, but no further than the room on the right allows:
    // with left at -2 and 10 free, the shift is 3. After a shift on the line above there is no
    // room left, so the two do not fight.
    if (left < 1 && cx + (x + w) * k < f.w - 1) cx += std::min(1 - left, f.w - 1 - (cx + (x + w) * k));
    cairo_translate(cr, cx, f.h - 1);
  }
  cairo_scale(cr, k, k);
  rec.paintOn(cr);
  return true;
}

// The larger front portraits of the home screen and the soldier list.
bool portraitFrame(cairo_t* cr, const FrameInfo& f, int soldier) {
  const Style s = styleOf(soldier);
  Pose p;
  p.view = View::Front;
  p.act = Act::Idle;
  p.pos = f.pos;
  p.count = f.count;
  // a crest stands well above the helmet: more room above the head for it
  const double k = (f.h - 12) / (s.head == Head::Crest ? 114.0 : 106.0);
  cairo_translate(cr, f.w / 2, f.h - 6);
  cairo_scale(cr, k, k);
  // The shadow is drawn before the breathing shift, so it stays on the ground while the body
  // rises.
  ellipsePath(cr, 0, -1, 24, 4);
  fillColor(cr, rgb(0, 0, 0, 0.25));
  // breathing and a blink on the third picture
  cairo_translate(cr, 0, f.pos == 1 ? -0.8 : (f.pos == 2 ? -1.4 : 0));
  figure(cr, s, p);
  // The lids are painted over the finished face at fixed places, which match the eyes only while
  // the idle sway is zero. That holds for the third of four frames, where the phase is pi. Goggles
  // and visors have no eyes to close.
  if (f.pos == 2 && s.head != Head::Goggles && s.head != Head::VisorHelmet) {
    for (double ex : {-4.2, 4.2}) {
      cairo_rectangle(cr, ex - 1.8, -90.2, 3.6, 1.6);
      fillColor(cr, s.skin);
      cairo_move_to(cr, ex - 1.6, -89.4);
      cairo_line_to(cr, ex + 1.6, -89.4);
      strokeColor(cr, hex(0x1a1a1a), 0.6);
    }
  }
  return true;
}

}  // namespace

// Restores the context afterwards, since the figure is one part of a larger picture. The width
// only centres the figure and does not limit it. A height of 212 gives a scale of 2 and puts the
// feet 2 above the bottom of the box.
void drawSoldierFigure(cairo_t* cr, int n, double x, double y, double w, double h) {
  Pose p;
  p.view = View::Front;
  p.act = Act::Idle;
  const double k = h / 106.0;
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h - k);
  cairo_scale(cr, k, k);
  figure(cr, styleOf(n), p);
  cairo_restore(cr);
}

// Chooses by the painter's name and returns false without drawing if the name is none of these
// three.
bool paintSoldierFrame(cairo_t* cr, const FrameInfo& f) {
  const std::string& p = f.art->painter;
  if (p == "soldier") return bodyFrame(cr, f);
  if (p == "soldierPortrait") return portraitFrame(cr, f, f.art->id);
  if (p == "soldierCards") {
    // On the cards each frame is a different soldier, taken from the frame's number. The copy is
    // set to the first of four positions, so the cards show no breathing or blink.
    FrameInfo one = f;
    one.pos = 0;
    one.count = 4;
    return portraitFrame(cr, one, f.number);
  }
  return false;
}

}  // namespace assetgen
