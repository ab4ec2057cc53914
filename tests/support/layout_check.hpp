#pragma once
// The layout check: every visible text must show whole. A text fails when it
// reaches past the screen, past its own wrap box (the renderer cuts it there),
// or past its backing box: the smallest shape drawn behind it in its own group
// that holds its middle and most of it (a button's picture, a plate, a panel,
// a card, a bubble; animated sprites are never one). Each fault names the
// text, the box and the overflow in pixels.
//
// Header-only, like the game harness: it needs only the display tree.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/display/display.hpp"
#include "engine/display/display_object.hpp"

namespace testsupport {

struct LayoutFault {
  std::string text;   // the text as shown
  std::string where;  // "the screen", "its wrap box" or the backing box's kind and name
  double overflow;    // pixels past it, the worst side
  std::string describe() const {
    char px[32];
    std::snprintf(px, sizeof px, "%.0f", std::ceil(overflow));
    return "\"" + text + "\" reaches " + px + " px past " + where;
  }
};

class LayoutCheck {
 public:
  // Overflows up to this many content units are antialiasing, not a fault.
  static constexpr double kTolerance = 1.5;
  // A shape covering this much of the screen, or spanning this much of its
  // width or height (a fence, a floor), is a backdrop, not a text's box.
  static constexpr double kBackdropShare = 0.6, kBackdropSpan = 0.9;
  // A text's backing box holds at least this share of it: a label that only
  // touches a picture beside it is not on it.
  static constexpr double kOnShare = 0.6;
  // A line's box has room above the capitals and below the descenders; the
  // ink starts and ends this many font sizes inside it.
  static constexpr double kInkTop = 0.2, kInkBottom = 0.05;

  explicit LayoutCheck(const engine::ContentArea& area) : screen{0, 0, area.width, area.height} {}

  std::vector<LayoutFault> run(const engine::DisplayObject& root) const {
    std::vector<LayoutFault> out;
    visit(root, nullptr, out);
    return out;
  }

 private:
  static bool drawn(const engine::DisplayObject& o) { return !o.isRemoved() && o.isVisible && o.alpha > 0; }

  static engine::Bounds toContent(const engine::DisplayObject& o, const engine::Bounds& local) {
    const engine::Affine m = o.worldTransform();
    engine::Bounds b{1e18, 1e18, -1e18, -1e18};
    const double xs[2] = {local.xMin, local.xMax}, ys[2] = {local.yMin, local.yMax};
    for (double x : xs)
      for (double y : ys) {
        double cx, cy;
        m.apply(x, y, cx, cy);
        b.include(cx, cy);
      }
    return b;
  }

  // How far `inner` reaches past `outer`, the worst side; 0 when inside.
  static double past(const engine::Bounds& inner, const engine::Bounds& outer) {
    return std::max({outer.xMin - inner.xMin, inner.xMax - outer.xMax, outer.yMin - inner.yMin,
                     inner.yMax - outer.yMax, 0.0});
  }
  static bool overlaps(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
  }

  // The ink of a text in its own frame: the laid-out lines, placed in the
  // wrap box by the alignment.
  static engine::Bounds ink(const engine::TextObject& t) {
    const double w = t.measuredWidth(), h = t.measuredHeight();
    const double boxW = t.wrapWidth > 0 ? t.width : w, boxH = t.wrapHeight > 0 ? t.height : h;
    const double x0 = -t.anchorX * boxW, y0 = -t.anchorY * boxH;
    double left = x0;
    if (t.wrapWidth > 0) {
      if (t.align == "center") left = x0 + (boxW - w) / 2;
      else if (t.align == "right") left = x0 + boxW - w;
    }
    return {left, y0 + kInkTop * t.fontSize, left + w, y0 + h - kInkBottom * t.fontSize};
  }
  static double area(const engine::Bounds& b) { return std::max(0.0, b.width()) * std::max(0.0, b.height()); }
  static engine::Bounds common(const engine::Bounds& a, const engine::Bounds& b) {
    return {std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax), std::min(a.yMax, b.yMax)};
  }

  void visit(const engine::DisplayObject& o, const engine::Bounds* clip, std::vector<LayoutFault>& out) const {
    if (!drawn(o)) return;
    if (o.type() != engine::ObjectType::Group) return;
    const auto& g = static_cast<const engine::Group&>(o);
    engine::Bounds window;
    if (g.clip) {
      window = toContent(g, *g.clip);
      clip = &window;
    }
    const auto& kids = g.getChildren();
    for (std::size_t i = 0; i < kids.size(); ++i) {
      const auto& k = *kids[i];
      if (!drawn(k)) continue;
      if (k.type() == engine::ObjectType::Text) checkText(static_cast<const engine::TextObject&>(k), g, i, clip, out);
      else visit(k, clip, out);
    }
  }

  void checkText(const engine::TextObject& t, const engine::Group& parent, std::size_t index,
                 const engine::Bounds* clip, std::vector<LayoutFault>& out) const {
    if (t.text().empty() || t.measuredWidth() <= 0) return;
    const engine::Bounds local = ink(t);
    const engine::Bounds box = toContent(t, local);
    // Wholly off the screen or scrolled out of its window: not seen at all.
    if (!overlaps(box, screen) || (clip && !overlaps(box, *clip))) return;
    auto report = [&](const std::string& where, double by) {
      if (by > kTolerance) out.push_back({t.text(), where, by});
    };
    if (t.wrapHeight > 0) {
      const engine::Bounds cut{local.xMin, -t.anchorY * t.height, local.xMax, (1 - t.anchorY) * t.height};
      report("its wrap box", past(box, toContent(t, cut)));
    }
    // A scroll view's window cuts what scrolls past it on purpose.
    if (!clip) report("the screen", past(box, screen));
    const double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
    // A text may sit on a picture and a bar over it (a health bar's fill
    // shrinks under its figure): it is whole when it fits one of them.
    const engine::DisplayObject* backing = nullptr;
    engine::Bounds backingBox;
    bool fitsOne = false;
    const double backdrop = kBackdropShare * screen.width() * screen.height();
    for (std::size_t i = 0; i < index; ++i) {
      const auto& s = *parent.getChildren()[i];
      if (!drawn(s) || s.type() == engine::ObjectType::Text || s.type() == engine::ObjectType::Group ||
          s.type() == engine::ObjectType::Line || s.type() == engine::ObjectType::Sprite)
        continue;
      const engine::Bounds b = s.contentBounds();
      const double size = area(b);
      const bool spans = b.width() >= kBackdropSpan * screen.width() || b.height() >= kBackdropSpan * screen.height();
      if (size <= 0 || size >= backdrop || spans || !b.contains(cx, cy) || area(common(b, box)) < kOnShare * area(box))
        continue;
      if (past(box, b) <= kTolerance) fitsOne = true;
      if (!backing || size < area(backingBox)) {
        backing = &s;
        backingBox = b;
      }
    }
    if (backing && !fitsOne) {
      std::string what = engine::typeName(backing->type());
      if (!backing->name.empty()) what += " \"" + backing->name + "\"";
      report("its " + what, past(box, backingBox));
    }
  }

  engine::Bounds screen;
};

}  // namespace testsupport
