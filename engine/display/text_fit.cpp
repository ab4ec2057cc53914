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
  const double dx = shift(b.xMin, b.xMax, area.xMin, area.xMax);
  const double dy = shift(b.yMin, b.yMax, area.yMin, area.yMax);
  if (dx == 0 && dy == 0) return;
  // The move is made in the parent's frame, which may be scaled or turned.
  Affine toParent;
  if (o.parent()) {
    if (!o.parent()->worldTransform().invert(toParent)) return;
  }
  o.x += toParent.a * dx + toParent.c * dy;
  o.y += toParent.b * dx + toParent.d * dy;
}

}  // namespace engine
