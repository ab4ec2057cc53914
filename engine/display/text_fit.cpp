/*
 * Shrinks a text until it fits its room, and slides display objects back into an area or off
 * obstacles. The placement functions read the object's content bounds once, work out a shift in
 * content units from them, and hand it to moveBy, which turns it into the parent's frame. Only
 * fitText changes a size; the others change only x and y.
 */
#include "engine/display/text_fit.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// With a wrap width set, only the height counts and maxWidth is ignored.
bool fits(const TextObject& t, double maxWidth) {
  if (t.wrapWidth > 0)
    return t.wrapHeight <= 0 || t.measuredHeight() <= t.wrapHeight;
  return maxWidth <= 0 || t.measuredWidth() <= maxWidth;
}

// Moves by (dx, dy) content units, in the parent's frame, which may be scaled
// or turned.
void moveBy(DisplayObject& o, double dx, double dy) {
  if (dx == 0 && dy == 0) return;
  Affine toParent;
  if (o.parent()) {
    // A parent squashed to zero scale has no inverse, so the object stays put.
    if (!o.parent()->worldTransform().invert(toParent)) return;
  }
  // A shift has no origin, so tx and ty are left out: under a parent scaled by 2, a shift of 10
  // adds 5 to x.
  o.x += toParent.a * dx + toParent.c * dy;
  o.y += toParent.b * dx + toParent.d * dy;
}

// A move computed to lay one edge on another may miss it by a rounding.
constexpr double kEdgeSlack = 1e-9;

// A gap on one axis is enough, and a gap of exactly the margin counts.
bool apart(const Bounds& b, const Bounds& obstacle, double margin) {
  return b.xMax + margin <= obstacle.xMin + kEdgeSlack || obstacle.xMax + margin <= b.xMin + kEdgeSlack ||
         b.yMax + margin <= obstacle.yMin + kEdgeSlack || obstacle.yMax + margin <= b.yMin + kEdgeSlack;
}

bool inside(const Bounds& b, double dx, double dy, const Bounds& area) {
  return b.xMin + dx + kEdgeSlack >= area.xMin && b.xMax + dx <= area.xMax + kEdgeSlack &&
         b.yMin + dy + kEdgeSlack >= area.yMin && b.yMax + dy <= area.yMax + kEdgeSlack;
}

}  // namespace

bool fitText(TextObject& t, double minSize, double maxWidth) {
  if (t.wrapWidth > 0 && t.wrapHeight <= 0) return true;  // a box that grows downward always fits
  // Sizes are whole points when drawn, so the steps are too.
  while (!fits(t, maxWidth) && t.fontSize > minSize) {
    // 20.5 steps to 20, then to 19; the max keeps the last step from passing minSize.
    t.fontSize = std::max(minSize, std::ceil(t.fontSize) - 1);
    t.remeasure();
  }
  return fits(t, maxWidth);
}

void keepInside(DisplayObject& o, const Bounds& area, double margin) {
  const Bounds b = o.contentBounds();
  auto shift = [margin](double lo, double hi, double areaLo, double areaHi) {
    if (lo < areaLo + margin) return areaLo + margin - lo;
    // The larger shift wins when the object is too wide: 20 to 130 in an area 0 to 100 with margin
    // 10 gives max(-40, -10), which puts its left edge at 10.
    if (hi > areaHi - margin) return std::max(areaHi - margin - hi, areaLo + margin - lo);
    return 0.0;
  };
  moveBy(o, shift(b.xMin, b.xMax, area.xMin, area.xMax), shift(b.yMin, b.yMax, area.yMin, area.yMax));
}

bool keepClear(DisplayObject& o, const Bounds& obstacle, const Bounds& area, double margin) {
  const Bounds b = o.contentBounds();
  if (apart(b, obstacle, margin)) return true;
  struct Move {
    double dx, dy;
  };
  const Move moves[4] = {{obstacle.xMax + margin - b.xMin, 0},
                         {obstacle.xMin - margin - b.xMax, 0},
                         {0, obstacle.yMax + margin - b.yMin},
                         {0, obstacle.yMin - margin - b.yMax}};
  const Move* best = nullptr;
  // The comparison is strict, so a tie keeps the earlier entry: right, left, down, up.
  for (const Move& m : moves) {
    if (inside(b, m.dx, m.dy, area) &&
        (!best || std::abs(m.dx) + std::abs(m.dy) < std::abs(best->dx) + std::abs(best->dy)))
      best = &m;
  }
  if (!best) return false;
  moveBy(o, best->dx, best->dy);
  return true;
}

bool keepClear(DisplayObject& o, const std::vector<Bounds>& obstacles, const Bounds& area, double margin) {
  const Bounds b = o.contentBounds();
  auto clearAt = [&](double dx, double dy) {
    const Bounds moved{b.xMin + dx, b.yMin + dy, b.xMax + dx, b.yMax + dy};
    return std::all_of(obstacles.begin(), obstacles.end(),
                       [&](const Bounds& ob) { return apart(moved, ob, margin); });
  };
  if (clearAt(0, 0)) return true;
  // The least move lays an edge against some obstacle's edge on each axis
  // it moves along.
  std::vector<double> dxs{0}, dys{0};
  // Each obstacle adds two shifts per axis, so two obstacles give 5 x 5 = 25 pairs to try.
  for (const Bounds& ob : obstacles) {
    dxs.push_back(ob.xMax + margin - b.xMin);
    dxs.push_back(ob.xMin - margin - b.xMax);
    dys.push_back(ob.yMax + margin - b.yMin);
    dys.push_back(ob.yMin - margin - b.yMax);
  }
  bool found = false;
  double bestX = 0, bestY = 0;
  for (double dx : dxs)
    for (double dy : dys) {
      // The cheap length test comes first, so the obstacle scan runs only for pairs that would
      // beat the best so far.
      if (found && std::abs(dx) + std::abs(dy) >= std::abs(bestX) + std::abs(bestY)) continue;
      if (!inside(b, dx, dy, area) || !clearAt(dx, dy)) continue;
      found = true;
      bestX = dx;
      bestY = dy;
    }
  if (found) moveBy(o, bestX, bestY);
  return found;
}

}  // namespace engine
