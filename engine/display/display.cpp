/*
 * Builds display objects, hangs them in a fixed tree of layers and routes touches and taps through
 * that tree. Each factory fills in an object's geometry before placing it, so it joins its group
 * with its size already set. Input is matched against a snapshot of the objects under the point,
 * and the first one whose listener returns true ends the walk. Sprites are also kept in a weak
 * side list so that one call per frame can advance them without walking the tree or keeping them
 * alive.
 */
#include "engine/display/display.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// The larger of the two ratios wins, so neither side falls below its minimum. For 2048 by 1536
// pixels the ratios are 640/1536 = 0.417 and 960/2048 = 0.469; k is 0.469, the content is 960 by
// 720, and 2.13 pixels per unit selects the "@2x" images.
ContentArea ContentArea::fromPixels(int pixelWidth, int pixelHeight) {
  ContentArea a;
  // A window may report a zero size; counting it as one pixel keeps the divisions below finite.
  const double w = std::max(1, pixelWidth), h = std::max(1, pixelHeight);
  // Portrait terms: the short side counts against 640, the long side against 960.
  const double shortSide = std::min(w, h), longSide = std::max(w, h);
  const double k = std::max(640.0 / shortSide, 960.0 / longSide);
  a.width = w * k;
  a.height = h * k;
  a.pixelsPerUnit = 1.0 / k;
  a.imageSuffix = a.pixelsPerUnit >= 1.1 ? "@2x" : "";
  return a;
}

Display::Display(const Clock& clock, Console& console) : clock(clock), console(console) {
  root = std::make_shared<Group>();
  root->name = "stage";
  // With the anchor at 0 the stage's origin stays at the content's top left corner.
  root->anchorX = root->anchorY = 0;
  auto layer = [&](const char* n) {
    auto g = std::make_shared<Group>();
    g->name = n;
    root->insert(g);
    return g;
  };
  // Creation order is stacking order: insert appends, and later children are in front for hit
  // testing.
  back = layer("backLayer");
  scenes = layer("sceneLayer");
  overlays = layer("overlayLayer");
  top = layer("topLayer");
}

Group* Display::place(Group* parent) const { return parent ? parent : scenes.get(); }

GroupPtr Display::newGroup(Group* parent) {
  auto g = std::make_shared<Group>();
  placeNew(*place(parent), g);
  return g;
}

std::shared_ptr<RectObject> Display::newRect(Group* parent, double x, double y, double w, double h) {
  auto r = std::make_shared<RectObject>();
  r->x = x;
  r->y = y;
  r->width = w;
  r->height = h;
  placeNew(*place(parent), r);
  return r;
}

std::shared_ptr<RoundedRectObject> Display::newRoundedRect(Group* parent, double x, double y, double w, double h,
                                                           double radius) {
  auto r = std::make_shared<RoundedRectObject>();
  r->x = x;
  r->y = y;
  r->width = w;
  r->height = h;
  r->cornerRadius = radius;
  placeNew(*place(parent), r);
  return r;
}

std::shared_ptr<CircleObject> Display::newCircle(Group* parent, double x, double y, double radius) {
  auto c = std::make_shared<CircleObject>();
  c->x = x;
  c->y = y;
  // The box is the circle's bounding square, so its sides are the diameter.
  c->width = c->height = radius * 2;
  placeNew(*place(parent), c);
  return c;
}

std::shared_ptr<LineObject> Display::newLine(Group* parent, std::vector<double> points) {
  auto l = std::make_shared<LineObject>();
  l->points = std::move(points);
  l->strokeWidth = 1;
  l->anchorX = l->anchorY = 0;
  placeNew(*place(parent), l);
  return l;
}

std::shared_ptr<ImageObject> Display::newImage(Group* parent, const std::string& path, double x, double y) {
  auto img = std::make_shared<ImageObject>();
  img->path = path;
  img->x = x;
  img->y = y;
  int w = 0, h = 0;
  // Without an ImageInfo no size can be looked up, so that case also prints the warning and takes
  // the 64 by 64 placeholder.
  if (info && info->size(path, w, h)) {
    img->width = w;
    img->height = h;
  } else {
    console.print("WARNING: image not found: " + path);
    img->width = img->height = 64;
  }
  placeNew(*place(parent), img);
  return img;
}

std::shared_ptr<ImageObject> Display::newImageRect(Group* parent, const std::string& path, double w, double h) {
  auto img = std::make_shared<ImageObject>();
  img->path = path;
  img->width = w;
  img->height = h;
  // The size found here is discarded, since the caller's w and h stand; the lookup only serves to
  // report a missing image.
  int iw, ih;
  if (info && !info->size(path, iw, ih)) console.print("WARNING: image not found: " + path);
  placeNew(*place(parent), img);
  return img;
}

std::shared_ptr<ImageObject> Display::newImageRect(Group* parent, const SheetPtr& sheet, int frame, double w, double h) {
  auto img = std::make_shared<ImageObject>();
  img->sheet = sheet;
  img->frameIndex = frame;
  if (sheet) img->path = sheet->path;
  img->width = w;
  img->height = h;
  placeNew(*place(parent), img);
  return img;
}

std::shared_ptr<ImageObject> Display::newImage(Group* parent, const SheetPtr& sheet, int frame) {
  double w = 64, h = 64;
  // Frame numbers start at 1 while the vector starts at 0. A null sheet or a number out of range
  // still yields an object, 64 by 64, with the frame number kept as given.
  if (sheet && frame >= 1 && frame <= static_cast<int>(sheet->frames.size())) {
    w = sheet->frames[static_cast<std::size_t>(frame - 1)].drawWidth();
    h = sheet->frames[static_cast<std::size_t>(frame - 1)].drawHeight();
  } else {
    console.print("WARNING: sheet frame not found: " + std::to_string(frame));
  }
  return newImageRect(parent, sheet, frame, w, h);
}

std::shared_ptr<TextObject> Display::newText(Group* parent, const TextOptions& o) {
  auto t = std::make_shared<TextObject>();
  t->x = o.x;
  t->y = o.y;
  t->font = o.font;
  t->fontSize = o.fontSize;
  t->align = o.align;
  t->wrapWidth = o.width;
  t->wrapHeight = o.height;
  // The measurer and every font and wrap setting must be in place before setText, which measures
  // at once.
  t->measurer = measurer;
  t->setText(o.text);
  placeNew(*place(parent), t);
  return t;
}

std::shared_ptr<SpriteObject> Display::newSprite(Group* parent, const SheetPtr& sheet,
                                                 std::vector<SpriteSequence> sequences) {
  auto s = std::make_shared<SpriteObject>();
  s->sheet = sheet;
  s->sequences = std::move(sequences);
  // Selecting the first sequence gives the sprite its frame size but does not start it; play()
  // does that.
  if (!s->sequences.empty()) s->setSequence(s->sequences.front().name);
  placeNew(*place(parent), s);
  sprites.push_back(s);
  return s;
}

void Display::updateSprites(double nowMs) {
  // Dead and removed sprites are dropped only here, so until the next call liveSprites() can still
  // count them.
  sprites.erase(std::remove_if(sprites.begin(), sprites.end(),
                               [](auto& w) {
                                 auto s = w.lock();
                                 return !s || s->isRemoved();
                               }),
                sprites.end());
  // Appending to the vector being iterated would invalidate the loop, hence the copy. A sprite
  // created by a listener gets its first advance on the next call.
  auto live = sprites;  // sprite events may create sprites
  for (auto& w : live)
    if (auto s = w.lock()) s->advance(nowMs);
}

// Hit testing: the tree is walked front to back and listed in post-order, so
// every hit object inside a group is offered the event before the group, and a
// group before anything behind it. A label drawn over a button therefore hands
// the touch to the button, not to the scroll view the button sits in.
static bool collectHits(const ObjectPtr& obj, double x, double y, bool parentHidden, std::vector<ObjectPtr>& out) {
  if (obj->isRemoved()) return false;
  // Hiddenness is inherited: a child of a hidden group counts as hidden even when its own flags
  // say visible. Such an object can still be hit if it is marked isHitTestable.
  const bool hidden = parentHidden || !obj->isVisible || obj->alpha <= 0;
  if (obj->type() == ObjectType::Group) {
    auto g = std::static_pointer_cast<Group>(obj);
    // A point outside the clip rules out the whole subtree, even children that reach beyond it.
    // The clip is tested in the group's own coordinates, so it moves and turns with the group.
    if (g->clip) {
      double lx, ly;
      if (!g->contentToLocal(x, y, lx, ly) || !g->clip->contains(lx, ly)) return false;
    }
    const auto kids = g->getChildren();  // a copy: nothing here may change it, but be safe
    bool any = false;
    // The recursive call stands to the left of the ||, so siblings further back are still
    // collected after a hit.
    for (std::size_t i = kids.size(); i-- > 0;) any = collectHits(kids[i], x, y, hidden, out) || any;
    if (any) out.push_back(obj);
    return any;
  }
  if (hidden && !obj->isHitTestable) return false;
  if (!obj->hitTest(x, y)) return false;
  out.push_back(obj);
  return true;
}

// The list holds strong references, so an object in it survives a listener that removes it during
// dispatch.
std::vector<ObjectPtr> Display::hitList(double x, double y) const {
  std::vector<ObjectPtr> out;
  collectHits(root, x, y, false, out);
  return out;
}

// Each touch id has at most one focus entry, so the old one goes first; a null obj just clears it.
void Display::setFocus(const ObjectPtr& obj, int id) {
  focused.erase(std::remove_if(focused.begin(), focused.end(), [id](auto& f) { return f.id == id; }), focused.end());
  if (obj) focused.push_back(Focus{id, obj});
}

ObjectPtr Display::focus(int id) const {
  for (auto& f : focused)
    if (f.id == id) return f.obj.lock();
  return nullptr;
}

void Display::touch(Event::Phase phase, double x, double y, int id) {
  if (phase == Event::Phase::Began) {
    // A Began replaces any start point left over from an earlier touch with the same id.
    starts.erase(std::remove_if(starts.begin(), starts.end(), [id](auto& s) { return s.id == id; }), starts.end());
    starts.push_back(TouchStart{id, x, y});
  }
  Event ev;
  ev.name = "touch";
  ev.phase = phase;
  ev.x = x;
  ev.y = y;
  ev.id = id;
  ev.time = clock.nowMs();
  // Without a recorded Began for this id, the start is taken to be the current point.
  ev.xStart = x;
  ev.yStart = y;
  for (auto& s : starts)
    if (s.id == id) {
      ev.xStart = s.x;
      ev.yStart = s.y;
    }
  // A focused object gets the event wherever the point lies, and nothing else is offered it,
  // whatever its listener returns. A focus that is gone or removed falls back to hit testing.
  if (auto f = focus(id); f && !f->isRemoved()) {
    f->dispatchEvent(ev);
  } else {
    for (auto& obj : hitList(x, y)) {
      if (!obj->hasListener("touch")) continue;
      if (obj->dispatchEvent(ev)) break;
    }
  }
  // The start point is dropped after dispatch, so the final event still carries it. The focus is
  // not touched here and lasts until setFocus changes it.
  if (phase == Event::Phase::Ended || phase == Event::Phase::Cancelled) {
    starts.erase(std::remove_if(starts.begin(), starts.end(), [id](auto& s) { return s.id == id; }), starts.end());
  }
}

// Taps ignore any touch focus and go straight to the hit list.
void Display::tap(double x, double y, int numTaps) {
  Event ev;
  ev.name = "tap";
  ev.x = ev.xStart = x;
  ev.y = ev.yStart = y;
  ev.numTaps = numTaps;
  ev.time = clock.nowMs();
  for (auto& obj : hitList(x, y)) {
    if (!obj->hasListener("tap")) continue;
    if (obj->dispatchEvent(ev)) break;
  }
}

}  // namespace engine
