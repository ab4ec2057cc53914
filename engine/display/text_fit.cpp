#include "engine/display/text_fit.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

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
    if (!o.parent()->worldTransform().invert(toParent)) return;
  }
  o.x += toParent.a * dx + toParent.c * dy;
  o.y += toParent.b * dx + toParent.d * dy;
}

}  // namespace

bool fitText(TextObject& t, double minSize, double maxWidth) {
  if (t.wrapWidth > 0 && t.wrapHeight <= 0) return true;  // a box that grows downward always fits
  // Sizes are whole points when drawn, so the steps are too.
  while (!fits(t, maxWidth) && t.fontSize > minSize) {
    t.fontSize = std::max(minSize, std::ceil(t.fontSize) - 1);
    t.remeasure();
  }
  return fits(t, maxWidth);
}

void keepInside(DisplayObject& o, const Bounds& area, double margin) {
  const Bounds b = o.contentBounds();
  auto shift = [margin](double lo, double hi, double areaLo, double areaHi) {
    if (lo < areaLo + margin) return areaLo + margin - lo;
    if (hi > areaHi - margin) return std::max(areaHi - margin - hi, areaLo + margin - lo);
    return 0.0;
  };
  moveBy(o, shift(b.xMin, b.xMax, area.xMin, area.xMax), shift(b.yMin, b.yMax, area.yMin, area.yMax));
}

bool keepClear(DisplayObject& o, const Bounds& obstacle, const Bounds& area, double margin) {
  const Bounds b = o.contentBounds();
  const bool apart = b.xMax + margin <= obstacle.xMin || obstacle.xMax + margin <= b.xMin ||
                     b.yMax + margin <= obstacle.yMin || obstacle.yMax + margin <= b.yMin;
  if (apart) return true;
  struct Move {
    double dx, dy;
  };
  const Move moves[4] = {{obstacle.xMax + margin - b.xMin, 0},
                         {obstacle.xMin - margin - b.xMax, 0},
                         {0, obstacle.yMax + margin - b.yMin},
                         {0, obstacle.yMin - margin - b.yMax}};
  const Move* best = nullptr;
  for (const Move& m : moves) {
    const bool inside = b.xMin + m.dx >= area.xMin && b.xMax + m.dx <= area.xMax && b.yMin + m.dy >= area.yMin &&
                        b.yMax + m.dy <= area.yMax;
    if (inside && (!best || std::abs(m.dx) + std::abs(m.dy) < std::abs(best->dx) + std::abs(best->dy))) best = &m;
  }
  if (!best) return false;
  moveBy(o, best->dx, best->dy);
  return true;
}

}  // namespace engine
