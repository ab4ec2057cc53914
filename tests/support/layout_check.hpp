#pragma once
// The layout check: what the player should read and touch shows whole.
//
// - A text fails when it reaches past the screen, past its own wrap box (the
//   renderer cuts it there), or past its backing box: the smallest shape drawn
//   behind it in its own group that holds its middle and most of it (a
//   button's picture, a plate, a panel, a card, a bubble; animated sprites are
//   never one).
// - A text fails when something opaque drawn above it (later in paint order:
//   a picture, a shape, a button) covers part of it, when it runs over part of
//   a picture drawn before it that is not its plate, or when its plate has a
//   shape painted where the text goes. Covered whole it is not seen at all (a
//   modal popup, a dimmer): no fault; nor for a text faded out itself. What
//   moves passes over things (particles, animations, bodies, whatever a
//   transition carries); the parts of one control may cover each other.
// - A text's plate fails when a smaller picture crosses its edge, over it or
//   out from under it (a title's decoration across the title plate or a
//   currency box); a badge pinned on a corner, or an icon holding the plate's
//   end, is in its place.
// - A control fails when it touches or overlaps another control, or when
//   something that is no part of it lies across its edge: a badge, a picture,
//   a text. A badge pinned on a control's corner is the badge's place; a
//   picture or text wholly on the control is its icon or label. Hidden hit
//   areas are no controls; controls under a dimmer are out of play. A badge
//   on a hidden control is a fault: it marks what the player cannot see.
// - A list fails when, scrolled to its end, its last row or its scroll bar
//   lies past the screen edge, or when rows lie below the fold and no scroll
//   bar shows.
// - A text that wobbles in its place (a battle's hint) is held at the
//   largest scale its wobble reaches; in a battle's field it and its plate
//   are held to the controls too, and nothing that stands still lies on its
//   plate, under it or across its edge (the head-up display's counters and
//   panels). A plate no larger than a text's own, laid over all of it with
//   a text of its own, is a second label on it, not a cover.
// Each fault names the object, what it runs into and the pixels.
//
// Header-only, like the game harness: it needs only the display tree, and
// what LayoutSenses adds (the pictures' pixels, the running transitions).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/display/display.hpp"
#include "engine/display/display_object.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/widgets/widgets.hpp"

namespace testsupport {

struct LayoutFault {
  std::string what;   // a text in quotes, or "the button \"Skip\"", "the list \"guns\""...
  std::string where;  // what it runs into: "past the screen", "under the image \"hint\""...
  double overflow;    // pixels, the worst side
  std::string verb = "reaches";  // "reaches", "lies", ...; "touches" when nothing overlaps
  // The two objects, to follow a fault from one look to the next.
  const engine::DisplayObject* subject = nullptr;
  const engine::DisplayObject* other = nullptr;
  std::string describe() const {
    if (verb == "touches") return what + " touches " + where;
    char px[32];
    std::snprintf(px, sizeof px, "%.0f", std::ceil(overflow));
    return what + " " + verb + " " + px + " px " + where;
  }
};

// What the check may learn beyond the display tree. Without it a picture
// hides its whole box and every physics body moves.
class LayoutSenses {
 public:
  virtual ~LayoutSenses() = default;
  // The box, in the picture's own frame, of its pixels at least `alpha`
  // opaque inside `region` (also in its frame); false when there are none.
  virtual bool ink(const engine::DisplayObject& picture, const engine::Bounds& region, double alpha,
                   engine::Bounds& out) const = 0;
  // A transition or a moving body is carrying the object about; or a
  // transition changes it in any way (a twinkle, a fade).
  virtual bool moves(const engine::DisplayObject& o) const = 0;
  virtual bool animates(const engine::DisplayObject& o) const = 0;
  // The box, in the picture's own frame, of the sharp edges of what it shows
  // inside `region` (an icon painted into a plate); false when the picture
  // is plain there.
  virtual bool detail(const engine::DisplayObject& picture, const engine::Bounds& region,
                      engine::Bounds& out) const = 0;
  // The largest scale the running transitions take the object to (a
  // wobble at its widest); false when none scales it.
  virtual bool reach(const engine::DisplayObject&, double&, double&) const { return false; }
};

// In a battle the play field runs under the controls (robots spawn there,
// their mines and taunts stand there, pickups lie there): what is drawn
// before the first control meets the controls and what is drawn after them
// in play, not in layout. The field's own pieces and the controls' are held
// to every rule among themselves.
struct LayoutOptions {
  bool playField = false;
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
  // Below the baseline a line keeps this much room for its descenders.
  static constexpr double kDescent = 0.22;
  // Drawn at this opacity or more, a thing hides what lies under it (and a
  // picture's pixels count as its shape); a backdrop this opaque over
  // something is a modal's dimmer.
  static constexpr double kOpaque = 0.5, kDimmer = 0.2;
  // Drawn at this opacity or more, a thing is seen over what lies under it.
  static constexpr double kSeen = 0.35;
  // The room a glyph leaves beside its ink, in font sizes.
  static constexpr double kBearing = 0.15;
  // Controls closer than this are touching.
  static constexpr double kControlGap = 0.5;

  using Options = LayoutOptions;

  explicit LayoutCheck(const engine::ContentArea& area, const LayoutSenses* senses = nullptr, Options options = {})
      : screen{0, 0, area.width, area.height}, senses(senses), options(options) {}

  std::vector<LayoutFault> run(const engine::DisplayObject& root) const {
    std::vector<LayoutFault> out;
    visit(root, nullptr, out);
    Scene s;
    flatten(root, Trail{}, s);
    findVeils(s);
    if (options.playField) {
      s.fieldEnd = s.pieces.size();
      for (const auto& c : s.controls)
        if (c.drawn) s.fieldEnd = std::min(s.fieldEnd, c.first);
      findHints(s);
    }
    coveredTexts(s, out);
    acrossPlates(s, out);
    controlsApart(s, out);
    badgesOfHiddenControls(s, out);
    listEnds(root, out);
    return out;
  }

 private:
  static bool drawn(const engine::DisplayObject& o) { return !o.isRemoved() && o.isVisible && o.alpha > 0; }

  static engine::Bounds toContent(const engine::DisplayObject& o, const engine::Bounds& local) {
    return map(o.worldTransform(), local);
  }
  static engine::Bounds map(const engine::Affine& m, const engine::Bounds& b) {
    engine::Bounds out{1e18, 1e18, -1e18, -1e18};
    const double xs[2] = {b.xMin, b.xMax}, ys[2] = {b.yMin, b.yMax};
    for (double x : xs)
      for (double y : ys) {
        double cx, cy;
        m.apply(x, y, cx, cy);
        out.include(cx, cy);
      }
    return out;
  }

  // How far `inner` reaches past `outer`, the worst side; 0 when inside.
  static double past(const engine::Bounds& inner, const engine::Bounds& outer) {
    return std::max({outer.xMin - inner.xMin, inner.xMax - outer.xMax, outer.yMin - inner.yMin,
                     inner.yMax - outer.yMax, 0.0});
  }
  static bool overlaps(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
  }
  // How deep two boxes run into each other: the smaller of the overlap's
  // width and height; 0 when they touch, less when they are apart.
  static double depth(const engine::Bounds& a, const engine::Bounds& b) {
    return std::min(std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin),
                    std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin));
  }
  // How far a box runs across another's edge: on an axis where it reaches
  // past it, the smaller of the parts inside and outside (the least move
  // that takes it off, or wholly on); the least of the axes.
  static double crossing(const engine::Bounds& a, const engine::Bounds& b) {
    if (!overlaps(a, b)) return 0;
    double least = 0;
    auto axis = [&](double a0, double a1, double b0, double b1) {
      const double in = std::min(a1, b1) - std::max(a0, b0);
      const double out = std::max(b0 - a0, 0.0) + std::max(a1 - b1, 0.0);
      if (in > 0 && out > 0) least = least > 0 ? std::min(least, std::min(in, out)) : std::min(in, out);
    };
    axis(a.xMin, a.xMax, b.xMin, b.xMax);
    axis(a.yMin, a.yMax, b.yMin, b.yMax);
    return least;
  }
  static bool empty(const engine::Bounds& b) { return b.width() <= 0 || b.height() <= 0; }
  static constexpr engine::Bounds kNothing{1e18, 1e18, -1e18, -1e18};

  // The ink of a text in its own frame: the laid-out lines, placed in the
  // wrap box by the alignment. Spaces at the ends of one line show nothing.
  static engine::Bounds ink(const engine::TextObject& t) {
    const double w = t.measuredWidth(), h = t.measuredHeight();
    const double boxW = t.wrapWidth > 0 ? t.width : w, boxH = t.wrapHeight > 0 ? t.height : h;
    const double x0 = -t.anchorX * boxW, y0 = -t.anchorY * boxH;
    double left = x0;
    if (t.wrapWidth > 0) {
      if (t.align == "center") left = x0 + (boxW - w) / 2;
      else if (t.align == "right") left = x0 + boxW - w;
    }
    double right = left + w, bottom = y0 + h - kInkBottom * t.fontSize;
    const std::string& s = t.text();
    if (t.measurer && t.wrapWidth <= 0 && s.find('\n') == std::string::npos) {
      const auto a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
      if (a != std::string::npos && (a > 0 || b + 1 < s.size())) {
        left += w - widthOf(t, s.substr(a));
        right -= w - widthOf(t, s.substr(0, b + 1));
      }
      // A line without descenders ends on its baseline.
      const bool descends = s.find_first_of("gjpqyQ,;()[]{}|/@$_") != std::string::npos ||
                            std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
      if (!descends) bottom = y0 + h - kDescent * t.fontSize;
    }
    return {left, y0 + kInkTop * t.fontSize, right, bottom};
  }
  static double widthOf(const engine::TextObject& t, const std::string& s) {
    engine::TextObject probe;
    probe.font = t.font;
    probe.fontSize = t.fontSize;
    probe.setText(s);
    double w = 0, h = 0;
    t.measurer->measure(probe, w, h);
    return w;
  }
  static double area(const engine::Bounds& b) { return std::max(0.0, b.width()) * std::max(0.0, b.height()); }
  static engine::Bounds common(const engine::Bounds& a, const engine::Bounds& b) {
    return {std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax), std::min(a.yMax, b.yMax)};
  }
  static void grow(engine::Bounds& b, const engine::Bounds& by) {
    b = {std::min(b.xMin, by.xMin), std::min(b.yMin, by.yMin), std::max(b.xMax, by.xMax), std::max(b.yMax, by.yMax)};
  }
  bool backdrop(const engine::Bounds& b) const {
    return area(b) >= kBackdropShare * screen.width() * screen.height() || b.width() >= kBackdropSpan * screen.width() ||
           b.height() >= kBackdropSpan * screen.height();
  }

  // ---- texts whole in their boxes ----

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

  // A text's ink at the largest scale its wobble takes it to (a battle's
  // hint): it has to show whole there too.
  engine::Bounds inkAtReach(const engine::TextObject& t) const {
    const engine::Bounds b = ink(t);
    double x = 0, y = 0;
    if (!senses || !senses->reach(t, x, y) || t.xScale == 0 || t.yScale == 0) return b;
    const double sx = x / std::abs(t.xScale), sy = y / std::abs(t.yScale);
    return {b.xMin * sx, b.yMin * sy, b.xMax * sx, b.yMax * sy};
  }

  void checkText(const engine::TextObject& t, const engine::Group& parent, std::size_t index,
                 const engine::Bounds* clip, std::vector<LayoutFault>& out) const {
    if (t.text().empty() || t.measuredWidth() <= 0) return;
    const engine::Bounds local = inkAtReach(t);
    const engine::Bounds box = toContent(t, local);
    // Wholly off the screen or scrolled out of its window: not seen at all.
    if (!overlaps(box, screen) || (clip && !overlaps(box, *clip))) return;
    auto report = [&](const std::string& where, double by) {
      if (by > kTolerance) out.push_back({quoted(t), where, by, "reaches", &t});
    };
    if (t.wrapHeight > 0) {
      const engine::Bounds cut{local.xMin, -t.anchorY * t.height, local.xMax, (1 - t.anchorY) * t.height};
      report("past its wrap box", past(box, toContent(t, cut)));
    }
    // A scroll view's window cuts what scrolls past it on purpose.
    if (!clip) report("past the screen", past(box, screen));
    const double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
    // A text may sit on a picture and a bar over it (a health bar's fill
    // shrinks under its figure): it is whole when it fits one of them.
    const engine::DisplayObject* backing = nullptr;
    engine::Bounds backingBox;
    bool fitsOne = false;
    for (std::size_t i = 0; i < index; ++i) {
      const auto& s = *parent.getChildren()[i];
      if (!drawn(s) || s.type() == engine::ObjectType::Text || s.type() == engine::ObjectType::Group ||
          s.type() == engine::ObjectType::Line || s.type() == engine::ObjectType::Sprite)
        continue;
      const engine::Bounds b = s.contentBounds();
      const double size = area(b);
      if (size <= 0 || backdrop(b) || !b.contains(cx, cy) || area(common(b, box)) < kOnShare * area(box)) continue;
      if (past(box, b) <= kTolerance) fitsOne = true;
      if (!backing || size < area(backingBox)) {
        backing = &s;
        backingBox = b;
      }
    }
    if (backing && !fitsOne) report("past its " + kindAndName(*backing), past(box, backingBox));
  }

  // ---- what is drawn, in paint order ----

  // One drawn leaf: a shape, a picture, a sprite or a text.
  struct Piece {
    const engine::DisplayObject* o;
    engine::Bounds shape;  // on the screen, cut by its scroll windows: its ink, or its art's opaque pixels
    engine::Bounds hides;  // what it hides: its opaque part at its opacity (empty: nothing)
    engine::Bounds seen;   // where it shows at all (a line fading out at its ends)
    engine::Bounds dims;   // a backdrop's part dark enough to dim what lies under it
    engine::Bounds window; // its scroll windows and the screen
    std::vector<const engine::DisplayObject*> controls;  // the controls it is part of, outermost first
    bool passes;           // moves over things: a particle, an animation, a body, a tween
    std::size_t veil = 0;  // the first dimmer drawn over it whole (0: none)
    bool hint = false;     // a wobbling text or its plate: read, even in a battle's field
  };
  struct Control {
    const engine::DisplayObject* o;
    engine::Bounds box;     // its drawn parts (not its label), on the screen
    std::size_t first = 0;  // its pieces in paint order
    std::size_t last = 0;
    bool drawn = true;      // false: hidden itself while its parent shows
    bool passes = false;
    std::size_t veil = 0;
  };
  struct Scene {
    std::vector<Piece> pieces;
    std::vector<Control> controls;
    std::size_t fieldEnd = 0;  // with a play field: its pieces come before this one
    // One piece in the field and one over it: they meet in play.
    bool play(std::size_t a, std::size_t b) const {
      return std::min(a, b) < fieldEnd && std::max(a, b) >= fieldEnd && !pieces[a].hint && !pieces[b].hint;
    }
  };
  struct Trail {
    double alpha = 1;
    bool clipped = false;
    engine::Bounds window;
    std::vector<const engine::DisplayObject*> controls;
    bool passes = false;
  };

  bool isControl(const engine::DisplayObject& o) const {
    if (dynamic_cast<const engine::ScrollView*>(&o)) return false;
    if (dynamic_cast<const engine::Button*>(&o) || dynamic_cast<const engine::Switch*>(&o) ||
        dynamic_cast<const engine::TextField*>(&o))
      return true;
    if (!o.hasListener("touch") && !o.hasListener("tap")) return false;
    // A scroll view's own background, and a backdrop that takes a tap
    // anywhere (a title, a modal's blocker), are not controls.
    if (o.parent() && dynamic_cast<const engine::ScrollView*>(o.parent())) return false;
    return !backdrop(o.contentBounds());
  }
  // A hit area: takes touches but is not seen.
  static bool hitArea(const engine::DisplayObject& o) { return o.isHitTestable && !drawn(o); }
  // Passes over things: a body, a particle, an animation, whatever a
  // transition carries about; a picture also while it twinkles or fades. A
  // control that wobbles in its place, or a text that blinks, stays put.
  bool moving(const engine::DisplayObject& o) const {
    if (o.attachment() && !senses) return true;  // a physics body
    if (o.type() == engine::ObjectType::Sprite && static_cast<const engine::SpriteObject&>(o).isPlaying()) return true;
    if (dynamic_cast<const engine::Emitter*>(&o)) return true;
    if (!senses) return false;
    const bool picture = o.type() == engine::ObjectType::Image || o.type() == engine::ObjectType::Sprite;
    return senses->moves(o) || (picture && !isControl(o) && senses->animates(o));
  }

  // The box a hidden control would show: its picture's, or its own.
  static engine::Bounds shownBox(const engine::DisplayObject& o) {
    if (auto* b = dynamic_cast<const engine::Button*>(&o))
      if (b->defaultView()) return b->defaultView()->contentBounds();
    return o.contentBounds();
  }

  // The part of a picture whose pixels are at least `alpha` opaque, inside
  // `within` (content units); a shape is opaque all over.
  engine::Bounds opaquePart(const engine::DisplayObject& o, double alpha, const engine::Bounds& within) const {
    const engine::Bounds all = common(o.contentBounds(), within);
    if (empty(all) || alpha > 1) return alpha > 1 ? kNothing : all;
    const bool picture = o.type() == engine::ObjectType::Image || o.type() == engine::ObjectType::Sprite;
    if (!picture || !senses) return all;
    const engine::Affine m = o.worldTransform();
    engine::Affine back;
    if (!m.invert(back)) return all;
    engine::Bounds local;
    if (!senses->ink(o, map(back, all), alpha, local)) return kNothing;
    return common(map(m, local), all);
  }

  void flatten(const engine::DisplayObject& o, Trail trail, Scene& s) const {
    if (o.isRemoved()) return;
    const bool control = isControl(o);
    if (!drawn(o)) {
      // Hidden by its own hand while its parent shows: what was pinned on it
      // should be hidden too.
      if (control && !hitArea(o)) {
        Control c{&o, common(shownBox(o), screen)};
        c.first = c.last = s.pieces.size();
        c.drawn = false;
        s.controls.push_back(c);
      }
      return;
    }
    trail.alpha *= std::min(1.0, o.alpha);
    trail.passes = trail.passes || moving(o);
    std::size_t mine = 0;
    if (control) {
      trail.controls.push_back(&o);
      mine = s.controls.size();
      Control c{&o, kNothing};
      c.first = s.pieces.size();
      c.passes = trail.passes;
      s.controls.push_back(c);
    }
    if (o.type() == engine::ObjectType::Group) {
      const auto& g = static_cast<const engine::Group&>(o);
      if (g.clip) {
        const engine::Bounds w = toContent(g, *g.clip);
        trail.window = trail.clipped ? common(trail.window, w) : w;
        trail.clipped = true;
      }
      for (const auto& k : g.getChildren()) flatten(*k, trail, s);
    } else {
      addPiece(o, trail, s);
    }
    if (control) s.controls[mine].last = s.pieces.size();
  }

  void addPiece(const engine::DisplayObject& o, const Trail& trail, Scene& s) const {
    const engine::Bounds window = trail.clipped ? common(trail.window, screen) : screen;
    Piece p{&o, kNothing, kNothing, kNothing, kNothing, window, trail.controls, trail.passes};
    if (o.type() == engine::ObjectType::Text) {
      const auto& t = static_cast<const engine::TextObject&>(o);
      if (t.text().empty() || t.measuredWidth() <= 0 || trail.alpha * o.fill.a <= 0) return;
      p.shape = common(toContent(o, inkAtReach(t)), window);
    } else {
      double opacity = trail.alpha;
      if (o.type() == engine::ObjectType::Line) opacity = 0;  // thin: hides nothing
      else if (o.type() == engine::ObjectType::Image || o.type() == engine::ObjectType::Sprite) opacity *= o.fill.a;
      else if (o.fill.a <= 0 && o.strokeWidth <= 0) return;  // an unseen shape: a hit area, a frame of nothing
      else opacity *= o.fill.a;
      p.shape = opaquePart(o, kOpaque, window);
      if (o.type() == engine::ObjectType::Line || (o.fill.a <= 0 && o.type() != engine::ObjectType::Image &&
                                                   o.type() != engine::ObjectType::Sprite))
        p.shape = common(o.contentBounds(), window);
      if (opacity > 0 && !p.passes) {
        p.hides = opaquePart(o, kOpaque / opacity, window);
        p.seen = opaquePart(o, kSeen / opacity, window);
        if (backdrop(o.contentBounds())) p.dims = opaquePart(o, kDimmer / opacity, window);
      }
    }
    if (empty(p.shape)) return;
    if (o.type() != engine::ObjectType::Text)
      for (auto& c : s.controls)
        if (c.drawn && std::find(p.controls.begin(), p.controls.end(), c.o) != p.controls.end()) {
          if (c.box.xMin > c.box.xMax) c.box = p.shape;
          else grow(c.box, p.shape);
        }
    s.pieces.push_back(std::move(p));
  }

  // The first dimmer drawn over each piece and control whole.
  void findVeils(Scene& s) const {
    std::vector<std::size_t> dimmers;
    for (std::size_t i = 0; i < s.pieces.size(); ++i)
      if (!empty(s.pieces[i].dims)) dimmers.push_back(i);
    auto veil = [&](const engine::Bounds& b, std::size_t after) -> std::size_t {
      for (std::size_t d : dimmers)
        if (d >= after && past(b, s.pieces[d].dims) <= kTolerance) return d;
      return 0;
    };
    for (std::size_t i = 0; i < s.pieces.size(); ++i) s.pieces[i].veil = veil(s.pieces[i].shape, i + 1);
    for (auto& c : s.controls) c.veil = veil(c.box, c.last);
  }
  // A text that wobbles in its place is a hint to read (a battle's "Shoot"):
  // it and its plate are held to the controls too, not passed as play.
  void findHints(Scene& s) const {
    if (!senses) return;
    for (std::size_t i = 0; i < s.pieces.size(); ++i) {
      Piece& t = s.pieces[i];
      double x = 0, y = 0;
      if (t.o->type() != engine::ObjectType::Text || t.passes || !senses->reach(*t.o, x, y)) continue;
      t.hint = true;
      if (const std::size_t plate = plateOf(s, i)) s.pieces[plate - 1].hint = true;
    }
  }

  // A dimmer lies between two things: the one below is out of play.
  static bool veiled(std::size_t veil, std::size_t above) { return veil && veil < above; }

  static bool partOf(const Piece& p, const engine::DisplayObject* control) {
    return std::find(p.controls.begin(), p.controls.end(), control) != p.controls.end();
  }
  static bool sameControl(const Piece& a, const Piece& b) {
    return !a.controls.empty() && !b.controls.empty() && a.controls.back() == b.controls.back();
  }

  // ---- texts under something drawn above them ----

  void coveredTexts(const Scene& s, std::vector<LayoutFault>& out) const {
    for (std::size_t i = 0; i < s.pieces.size(); ++i) {
      const Piece& t = s.pieces[i];
      if (t.o->type() != engine::ObjectType::Text || t.passes) continue;
      // Under a dimmer, behind a modal, or faded out itself (a locked
      // card's words): not to be read.
      if (t.veil || opacityOf(t) < kOpaque) continue;
      const Piece* worst = nullptr;
      double worstBy = kTolerance;
      bool whole = false;
      for (std::size_t j = i + 1; j < s.pieces.size() && !whole; ++j) {
        const Piece& p = s.pieces[j];
        if (empty(p.hides) || sameControl(t, p) || s.play(i, j) || !overlaps(t.shape, p.hides)) continue;
        // Under it whole: a modal, a cover; the text is not seen at all. A
        // plate no larger than the text's own is no cover but another label
        // laid on it (a second hint over the first).
        if (past(t.shape, p.hides) <= kTolerance && !labelOnLabel(s, i, p)) {
          const engine::Bounds under = opaquePart(*p.o, kOpaque / std::max(1e-9, opacityOf(p)), t.shape);
          if (!empty(under) && past(t.shape, under) <= kTolerance) whole = true;
        }
        const double by = hiddenBy(p, t.shape);
        if (by > worstBy) {
          worst = &p;
          worstBy = by;
        }
      }
      if (worst && !whole) {
        out.push_back({quoted(static_cast<const engine::TextObject&>(*t.o)), "under " + theName(*worst->o), worstBy, "lies", t.o, worst->o});
        continue;
      }
      if (!whole && !overPictures(s, i, out)) onDetail(s, i, out);
    }
  }

  // A piece over the whole of a text that is a plate like the text's own,
  // with a text of its own on it.
  static constexpr double kLikePlate = 1.5;
  bool labelOnLabel(const Scene& s, std::size_t i, const Piece& over) const {
    const std::size_t own = plateOf(s, i);
    if (!own || over.o->type() == engine::ObjectType::Text) return false;
    if (area(over.hides) > kLikePlate * area(s.pieces[own - 1].hides)) return false;
    for (std::size_t j = 0; j < s.pieces.size(); ++j)
      if (&s.pieces[j] == &over)
        for (std::size_t k = j + 1; k < s.pieces.size(); ++k)
          if (s.pieces[k].o->type() == engine::ObjectType::Text && past(s.pieces[k].shape, over.hides) <= kTolerance)
            return true;
    return false;
  }

  // The plate a text sits on: the nearest opaque thing drawn before it that
  // holds it whole; none when that is the screen's own art. Index + 1.
  std::size_t plateOf(const Scene& s, std::size_t i) const {
    const Piece& t = s.pieces[i];
    for (std::size_t j = i; j-- > 0;) {
      const Piece& p = s.pieces[j];
      if (p.o->type() == engine::ObjectType::Text || p.passes || empty(p.hides)) continue;
      if (past(t.shape, p.hides) > kTolerance) continue;
      return backdrop(p.o->contentBounds()) ? 0 : j + 1;
    }
    return 0;
  }

  // Something drawn over part of a text's plate crosses it (a title's
  // decoration over the title plate or a currency box).
  void acrossPlates(const Scene& s, std::vector<LayoutFault>& out) const {
    std::vector<std::size_t> plates;
    std::vector<const Piece*> onIt;
    for (std::size_t i = 0; i < s.pieces.size(); ++i) {
      const Piece& t = s.pieces[i];
      if (t.o->type() != engine::ObjectType::Text || t.passes || t.veil) continue;
      // A control's picture and what lies across it are the controls' rule.
      const std::size_t plate = plateOf(s, i);
      if (plate && s.pieces[plate - 1].controls.empty() &&
          std::find(plates.begin(), plates.end(), plate - 1) == plates.end()) {
        plates.push_back(plate - 1);
        onIt.push_back(&t);
      }
    }
    for (std::size_t k = 0; k < plates.size(); ++k) {
      const Piece& plate = s.pieces[plates[k]];
      // Over it, or under it and out from under its edge.
      for (std::size_t j = 0; j < s.pieces.size(); ++j) {
        const Piece& p = s.pieces[j];
        if (j == plates[k] || p.o->type() == engine::ObjectType::Text || empty(p.seen) || p.passes || s.play(j, plates[k]) ||
            (j > plates[k] ? veiled(plate.veil, j) : veiled(p.veil, plates[k])) || !p.controls.empty() ||
            backdrop(p.o->contentBounds()) || !overlaps(p.window, plate.window))
          continue;
        // A battle's hint is laid over what it meets: its plate carries its
        // own words only, and whatever else lies on it, under it or across
        // its edge (a counter, a panel of the head-up display) hides it or
        // is hidden by it. Covered whole (a popup's panel), it is not seen.
        if (plate.hint) {
          if (j > plates[k] && past(plate.hides, p.seen) <= kTolerance) continue;
          const double by = depth(p.seen, plate.hides);
          if (by > kTolerance)
            out.push_back({theName(*p.o), (j > plates[k] ? "over " : "under ") + theName(*plate.o) + ", the plate of " +
                                              quoted(*onIt[k]),
                           by, "lies", p.o, plate.o});
          continue;
        }
        // Wholly on the plate (an icon) or under it (a panel), or apart.
        if (past(p.seen, plate.hides) <= kTolerance || past(plate.hides, p.seen) <= kTolerance) continue;
        const double by = crossing(p.seen, plate.hides);
        if (by <= kTolerance) continue;
        // A badge pinned on a corner, an icon holding the plate's end; two
        // plates laid edge on edge are the screen's panels; a plate laid
        // across a larger picture's edge is a label on it.
        if (corner(p.seen, plate.hides) && area(p.seen) < area(plate.hides) / 4) continue;
        if (holdsEnd(p.seen, plate.hides)) continue;
        if (std::find(plates.begin(), plates.end(), j) != plates.end()) continue;
        if (j < plates[k] && area(p.seen) >= area(plate.hides)) continue;
        out.push_back({theName(*p.o), (j > plates[k] ? "over " : "under ") + theName(*plate.o) + ", the plate of " +
                                          quoted(*onIt[k]),
                       by, j > plates[k] ? "lies" : "runs", p.o, plate.o});
      }
    }
  }
  static std::string quoted(const Piece& p) { return quoted(static_cast<const engine::TextObject&>(*p.o)); }

  // A text on a picture whose art has a shape where the text goes (an icon
  // painted into its plate) runs over it.
  void onDetail(const Scene& s, std::size_t i, std::vector<LayoutFault>& out) const {
    if (!senses) return;
    const Piece& t = s.pieces[i];
    for (std::size_t j = i; j-- > 0;) {
      const Piece& p = s.pieces[j];
      if (p.o->type() == engine::ObjectType::Text || empty(p.hides) || p.passes) continue;
      if (past(t.shape, p.hides) > kTolerance) continue;
      // The picture right under the text; the screen's own art is no plate.
      if (p.o->type() != engine::ObjectType::Image || backdrop(p.o->contentBounds())) return;
      const engine::Affine m = p.o->worldTransform();
      engine::Affine back;
      if (!m.invert(back)) return;
      const auto& text = static_cast<const engine::TextObject&>(*t.o);
      // A glyph's box holds its side bearings: an edge just inside it is
      // clear of the ink.
      const double bearing = kBearing * text.fontSize;
      const engine::Bounds ink{t.shape.xMin + bearing, t.shape.yMin, t.shape.xMax - bearing, t.shape.yMax};
      engine::Bounds local;
      if (senses->detail(*p.o, map(back, ink), local)) {
        const engine::Bounds shape = common(map(m, local), ink);
        const double by = std::min(shape.width(), shape.height());
        if (by > kTolerance) {
          out.push_back({quoted(text), "over a shape in " + theName(*p.o), by, "runs", t.o, p.o});
          return;
        }
      }
      return;
    }
  }

  // A text drawn over part of a picture that is not its backing (an icon on
  // its card) runs over it: the text or the picture is not seen whole.
  bool overPictures(const Scene& s, std::size_t i, std::vector<LayoutFault>& out) const {
    // Without the pixels, a picture's clear margin would count as the picture.
    if (!senses) return false;
    const Piece& t = s.pieces[i];
    const Piece* worst = nullptr;
    double worstBy = kTolerance;
    // What lies under the text's own backing (a button's picture, a plate
    // drawn over them) does not show under it.
    std::size_t from = 0;
    for (std::size_t j = i; j-- > 0;)
      if (s.pieces[j].o->type() != engine::ObjectType::Text && !s.pieces[j].passes &&
          past(t.shape, s.pieces[j].hides) <= kTolerance) {
        from = j + 1;
        break;
      }
    for (std::size_t j = from; j < i; ++j) {
      const Piece& p = s.pieces[j];
      if (p.o->type() == engine::ObjectType::Text || empty(p.hides) || p.passes || veiled(p.veil, i) ||
          sameControl(t, p) || s.play(i, j) || backdrop(p.o->contentBounds()) || !overlaps(t.shape, p.hides))
        continue;
      // On it whole, or it is a small mark inside the text's box.
      if (past(t.shape, p.hides) <= kTolerance || past(p.hides, t.shape) <= kTolerance) continue;
      const double by = hiddenBy(p, t.shape);
      if (by > worstBy) {
        worst = &p;
        worstBy = by;
      }
    }
    if (!worst) return false;
    out.push_back({quoted(static_cast<const engine::TextObject&>(*t.o)), "over " + theName(*worst->o), worstBy, "runs", t.o, worst->o});
    return true;
  }
  // How much of `region` a piece hides: the smaller side of its opaque
  // part there; 0 when it hides none of it.
  double hiddenBy(const Piece& p, const engine::Bounds& region) const {
    const engine::Bounds under = opaquePart(*p.o, kOpaque / std::max(1e-9, opacityOf(p)), common(region, p.hides));
    return empty(under) ? 0 : std::min(under.width(), under.height());
  }
  static double opacityOf(const Piece& p) {
    double a = p.o->type() == engine::ObjectType::Text ? 1 : p.o->fill.a;
    for (const engine::DisplayObject* o = p.o; o; o = o->parent()) a *= std::min(1.0, o->alpha);
    return a;
  }

  // ---- controls apart, nothing across their edges ----

  static bool corner(const engine::Bounds& badge, const engine::Bounds& c) {
    for (double x : {c.xMin, c.xMax})
      for (double y : {c.yMin, c.yMax})
        if (badge.contains(x, y)) return true;
    return false;
  }
  // A small thing across one end of a plate, over most of the plate's
  // height there (or its width): an icon that holds the end, as a counter's.
  static constexpr double kHolds = 0.8;
  static bool holdsEnd(const engine::Bounds& icon, const engine::Bounds& plate) {
    if (area(icon) >= area(plate) / 2) return false;
    const bool tall = icon.height() >= kHolds * plate.height(), wide = icon.width() >= kHolds * plate.width();
    const bool acrossSide = icon.xMin < plate.xMin || icon.xMax > plate.xMax;
    const bool acrossTopOrFoot = icon.yMin < plate.yMin || icon.yMax > plate.yMax;
    return (tall && acrossSide && !acrossTopOrFoot) || (wide && acrossTopOrFoot && !acrossSide);
  }
  static bool nested(const engine::DisplayObject* a, const engine::DisplayObject* b) {
    for (const engine::DisplayObject* p = b; p; p = p->parent())
      if (p == a) return true;
    for (const engine::DisplayObject* p = a; p; p = p->parent())
      if (p == b) return true;
    return false;
  }

  void controlsApart(const Scene& s, std::vector<LayoutFault>& out) const {
    std::vector<const Control*> shown;
    for (const auto& c : s.controls)
      if (c.drawn && !c.passes && !empty(c.box)) shown.push_back(&c);
    // Two controls; one on the face of the other is a part of it (an icon
    // that takes the same touch).
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const Control& a = *shown[i];
        const Control& b = *shown[j];
        if (nested(a.o, b.o) || veiled(a.veil, b.first) || veiled(b.veil, a.first)) continue;
        // One mostly on the other (a lock, a tick) passes its touch on to it.
        const double smaller = std::min(area(a.box), area(b.box));
        if (area(common(a.box, b.box)) >= kOnShare * smaller) continue;
        const double by = depth(a.box, b.box);
        if (by <= -kControlGap) continue;
        if (by <= kTolerance) out.push_back({theName(*b.o), theName(*a.o), 0, "touches", b.o, a.o});
        else out.push_back({theName(*b.o), "into " + theName(*a.o), by, "reaches", b.o, a.o});
      }
    // What is no part of any control, across a control's edge.
    for (const Control* c : shown)
      for (std::size_t j = 0; j < s.pieces.size(); ++j) {
        const Piece& p = s.pieces[j];
        if (p.passes || !p.controls.empty() || backdrop(p.o->contentBounds()) || s.play(j, c->first)) continue;
        if (j >= c->last ? veiled(c->veil, j) : veiled(p.veil, c->first)) continue;
        const bool text = p.o->type() == engine::ObjectType::Text;
        if (!text && empty(p.hides)) continue;
        const engine::Bounds& box = text ? p.shape : p.hides;
        // On it whole (its icon, its label, its cooldown's shade), or behind
        // it whole (its panel, a modal over it).
        if (past(box, c->box) <= kTolerance || past(c->box, box) <= kTolerance) continue;
        const double by = depth(box, c->box);
        if (by <= -kControlGap) continue;
        if (text) {
          // A text under the control is a covered text, found above.
          if (by > kTolerance && j < c->first) continue;
          const auto& t = static_cast<const engine::TextObject&>(*p.o);
          if (by <= kTolerance) out.push_back({quoted(t), theName(*c->o), 0, "touches", &t, c->o});
          else out.push_back({quoted(t), "into " + theName(*c->o), by, "reaches", &t, c->o});
          continue;
        }
        // A badge pinned on the corner is the badge's place; what its own
        // group lays under it is its setting (its pad, its card's frame).
        if ((j >= c->first && j < c->last) || by <= kTolerance) continue;
        if (j < c->first && p.o->parent() == c->o->parent()) continue;
        if (corner(box, c->box) && area(box) < area(c->box)) continue;
        if (j < c->first) out.push_back({theName(*c->o), "over " + theName(*p.o), by, "lies", c->o, p.o});
        else out.push_back({theName(*p.o), "over " + theName(*c->o), by, "lies", p.o, c->o});
      }
  }

  void badgesOfHiddenControls(const Scene& s, std::vector<LayoutFault>& out) const {
    for (const auto& c : s.controls) {
      if (c.drawn || empty(c.box)) continue;
      for (std::size_t j = c.first; j < s.pieces.size(); ++j) {
        const Piece& p = s.pieces[j];
        if (empty(p.hides) || p.passes || !p.controls.empty() || area(p.hides) >= area(c.box)) continue;
        if (!corner(p.hides, c.box)) continue;
        out.push_back({theName(*p.o), "on " + theName(*c.o) + ", which is hidden", depth(p.hides, c.box), "shows", p.o, c.o});
      }
    }
  }

  // ---- lists whose end lies past the screen ----

  void listEnds(const engine::DisplayObject& o, std::vector<LayoutFault>& out) const {
    if (!drawn(o) || o.type() != engine::ObjectType::Group) return;
    const auto& g = static_cast<const engine::Group&>(o);
    if (auto* sv = dynamic_cast<const engine::ScrollView*>(&g)) checkList(*sv, out);
    for (const auto& k : g.getChildren()) listEnds(*k, out);
  }

  void checkList(const engine::ScrollView& sv, std::vector<LayoutFault>& out) const {
    if (!sv.clip || !sv.content() || !sv.content()->numChildren()) return;
    const engine::Bounds win = *sv.clip;  // in the view's frame
    const engine::Bounds rows = sv.content()->localBounds();  // in the content's frame
    const std::string list = "the list \"" + sv.name + "\"";
    // Scrolled to its end on each axis it scrolls: the content's far edge,
    // or the window's when the range leaves room past the rows.
    if (sv.scrollsVertically()) {
      const double h = win.height();
      const double top = std::min(0.0, h - sv.scrollHeight());  // the content's offset at full scroll
      const double end = std::min(win.yMax, win.yMin + top + rows.yMax);
      const double by = toContent(sv, {win.xMin, end - 1, win.xMax, end}).yMax - screen.yMax;
      if (by > kTolerance) out.push_back({list, "past the bottom edge, scrolled to its end", by, "ends", &sv});
      const bool scrolls = sv.scrollHeight() - h > kTolerance;
      bool barShown = false;
      if (const auto& bar = sv.scrollBarGroup(); bar && drawn(*bar))
        for (const auto& piece : bar->getChildren()) barShown = barShown || drawn(*piece);
      if (scrolls && !barShown)
        out.push_back({list, "below the fold, and no scroll bar shows", sv.scrollHeight() - h, "has", &sv});
      // The bar's foot rests on the window's bottom at full scroll.
      const double foot = toContent(sv, {win.xMax - 1, win.yMax - 1, win.xMax, win.yMax}).yMax - screen.yMax;
      if (scrolls && barShown && foot > kTolerance)
        out.push_back({"the scroll bar of \"" + sv.name + "\"", "past the bottom edge, scrolled to its end", foot, "reaches", sv.scrollBarGroup().get()});
    }
    if (sv.scrollsHorizontally()) {
      const double left = std::min(0.0, win.width() - sv.scrollWidth());
      const double end = std::min(win.xMax, win.xMin + left + rows.xMax);
      const double by = toContent(sv, {end - 1, win.yMin, end, win.yMax}).xMax - screen.xMax;
      if (by > kTolerance) out.push_back({list, "past the right edge, scrolled to its end", by, "ends", &sv});
    }
  }

  // ---- names ----

  static std::string quoted(const engine::TextObject& t) { return "\"" + t.text() + "\""; }
  static std::string kindAndName(const engine::DisplayObject& o) {
    std::string what = dynamic_cast<const engine::Button*>(&o) ? "button" : engine::typeName(o.type());
    if (!o.name.empty()) return what + " \"" + o.name + "\"";
    for (const engine::DisplayObject* p = o.parent(); p; p = p->parent())
      if (!p->name.empty()) return what + " in \"" + p->name + "\"";
    return what;
  }
  static std::string theName(const engine::DisplayObject& o) {
    if (o.type() == engine::ObjectType::Text) return quoted(static_cast<const engine::TextObject&>(o));
    // A button's picture or label is the button to the player.
    for (const engine::DisplayObject* p = &o; p; p = p->parent())
      if (dynamic_cast<const engine::Button*>(p)) return "the " + kindAndName(*p);
    return "the " + kindAndName(o);
  }

  engine::Bounds screen;
  const LayoutSenses* senses;
  Options options;
};

}  // namespace testsupport





