/*
 * Implements the object tree: geometry, listeners, removal, grouping, text size and sprite
 * animation. Parents own their children through shared pointers, while a child holds a plain back
 * pointer that insert and remove keep in step. Coordinates pass from an object's local space
 * through each parent's transform to content space, and hit testing takes the inverse path.
 * Removal is final: it detaches the object, takes down its children and then fires "finalize".
 * Listeners may change the tree while they run, so the code holds strong references and works on
 * copies around each call to them.
 */
#include "engine/display/display_object.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.hpp"

namespace engine {

const char* typeName(ObjectType t) {
  switch (t) {
    case ObjectType::Group: return "group";
    case ObjectType::Rect: return "rect";
    case ObjectType::RoundedRect: return "roundedRect";
    case ObjectType::Circle: return "circle";
    case ObjectType::Image: return "image";
    case ObjectType::Text: return "text";
    case ObjectType::Sprite: return "sprite";
    case ObjectType::Line: return "line";
  }
  return "object";
}

DisplayObject::~DisplayObject() = default;

// A missing key gives a nil Value, so callers cannot tell it from a key stored as nil.
Value DisplayObject::get(const std::string& key) const {
  auto it = props.find(key);
  return it == props.end() ? Value{} : it->second;
}

void DisplayObject::removeSelf() {
  if (removed) return;
  // Keep ourselves alive while the parent lets go of its reference.
  auto keep = weak_from_this().lock();
  // The flag is set before anything else runs, so a nested removeSelf returns at once and insert
  // and addEventListener refuse this object from here on.
  removed = true;
  if (parentGroup) parentGroup->remove(this);
  // The pointer is moved out first, so the member is already empty while detach() runs.
  if (auto a = std::move(attached)) a->detach();
  drawnImage.reset();
  // A group removes its children here, so their "finalize" listeners run before the group's own.
  onRemoved();
  // Taken now, not before the children went: a child's listener may still
  // have removed one of ours.
  auto heard = std::move(listeners);
  listeners.clear();
  // The listeners are called directly because dispatchEvent does nothing on a removed object.
  // Return values are ignored: every remaining "finalize" listener hears the event.
  Event ev;
  ev.name = "finalize";
  ev.target = keep;
  for (auto& l : heard)
    if (l.name == ev.name && l.fn) l.fn(ev);
}

void DisplayObject::restack(bool front) {
  if (!parentGroup) return;
  auto& c = parentGroup->children;
  auto it = std::find_if(c.begin(), c.end(), [this](auto& p) { return p.get() == this; });
  if (it == c.end()) return;
  // The copy keeps the object alive between erase and insert, when the group holds no reference to
  // it.
  auto keep = *it;
  c.erase(it);
  c.insert(front ? c.end() : c.begin(), keep);
}

void DisplayObject::toFront() { restack(true); }

void DisplayObject::toBack() { restack(false); }

// The anchor is the fraction of the box lying left of and above the origin: a width of 100 with
// anchorX 0.5 spans -50 to 50, with anchorX 0 it spans 0 to 100.
Bounds DisplayObject::localBounds() const {
  return {-anchorX * width, -anchorY * height, (1 - anchorX) * width, (1 - anchorY) * height};
}

Affine DisplayObject::worldTransform() const {
  Affine m = Affine::trs(x, y, rotation, xScale, yScale);
  // Each parent is multiplied on the left, so a point goes through the object's own transform
  // first and the outermost group's last.
  for (const Group* p = parentGroup; p; p = p->parentGroup) m = Affine::trs(p->x, p->y, p->rotation, p->xScale, p->yScale) * m;
  return m;
}

// All four corners are needed because rotation can make any of them the extreme. The result is an
// upright box: a square of side 100 turned by 45 degrees gives one about 141 wide.
Bounds DisplayObject::contentBounds() const {
  const Bounds lb = localBounds();
  const Affine m = worldTransform();
  double px, py;
  m.apply(lb.xMin, lb.yMin, px, py);
  Bounds out{px, py, px, py};
  m.apply(lb.xMax, lb.yMin, px, py);
  out.include(px, py);
  m.apply(lb.xMin, lb.yMax, px, py);
  out.include(px, py);
  m.apply(lb.xMax, lb.yMax, px, py);
  out.include(px, py);
  return out;
}

void DisplayObject::localToContent(double lx, double ly, double& cx, double& cy) const {
  worldTransform().apply(lx, ly, cx, cy);
}

bool DisplayObject::contentToLocal(double cx, double cy, double& lx, double& ly) const {
  Affine inv;
  // When the transform has no inverse, as with a scale of 0, lx and ly are left unset; callers
  // must check the result before reading them.
  if (!worldTransform().invert(inv)) return false;
  inv.apply(cx, cy, lx, ly);
  return true;
}

// Testing in local space matches a rotated object's real outline, not the larger upright box from
// contentBounds().
bool DisplayObject::hitTest(double cx, double cy) const {
  double lx, ly;
  if (!contentToLocal(cx, cy, lx, ly)) return false;
  return localBounds().contains(lx, ly);
}

bool DisplayObject::isEffectivelyVisible() const {
  for (const DisplayObject* o = this; o; o = o->parentGroup)
    if (!o->isVisible || o->alpha <= 0) return false;
  return !removed;
}

ListenerId DisplayObject::addEventListener(const std::string& eventName, EventListener fn) {
  // Ids are counted per object, so an id is only meaningful together with the object that returned
  // it.
  if (removed) return 0;
  listeners.push_back(Listener{nextListener, eventName, std::move(fn)});
  return nextListener++;
}

bool DisplayObject::removeEventListener(const std::string& eventName, ListenerId id) {
  auto it = std::find_if(listeners.begin(), listeners.end(),
                         [&](auto& l) { return l.id == id && l.name == eventName; });
  if (it == listeners.end()) return false;
  listeners.erase(it);
  return true;
}

void DisplayObject::removeEventListeners(const std::string& eventName) {
  listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [&](auto& l) { return l.name == eventName; }),
                  listeners.end());
}

bool DisplayObject::hasListener(const std::string& eventName) const {
  return std::any_of(listeners.begin(), listeners.end(), [&](auto& l) { return l.name == eventName; });
}

bool DisplayObject::dispatchEvent(Event& ev) {
  if (removed) return false;
  // Holds the object through the loop even if a listener drops the last other reference.
  auto keep = weak_from_this().lock();
  ev.target = keep;
  // Copy: a listener may add or remove listeners (or remove the object).
  std::vector<EventListener> fns;
  for (auto& l : listeners)
    if (l.name == ev.name) fns.push_back(l.fn);
  // The first listener to return true consumes the event and stops the rest. Because fns is a
  // copy, a listener taken off during the dispatch is still called, whereas removal of the object
  // itself ends the loop.
  for (auto& fn : fns) {
    if (removed) break;
    if (fn && fn(ev)) return true;
  }
  return false;
}

void DisplayObject::setAttachment(std::unique_ptr<Attachment> a) {
  if (attached) attached->detach();
  attached = std::move(a);
  // removeSelf has already passed its own detach step for a removed object, so an attachment
  // arriving later is detached at once.
  if (removed)
    if (auto drop = std::move(attached)) drop->detach();
}

// Group

bool Group::insert(const ObjectPtr& child) { return insert(children.size(), child); }

bool Group::insert(std::size_t index, const ObjectPtr& child) {
  if (!child || child.get() == this || removed || child->removed) return false;
  // child may be a reference to the very slot in the old parent's vector that the next line
  // erases, so a copy is needed.
  auto keep = child;
  if (child->parentGroup) child->parentGroup->remove(child.get());
  // The clamp comes after the removal because moving within one group shortens the list. With A,
  // B, C, inserting A at 3 finds two children left, so the index becomes 2 and the order B, C, A.
  index = std::min(index, children.size());
  children.insert(children.begin() + static_cast<long>(index), keep);
  keep->parentGroup = this;
  return true;
}

// Only unlinks the child; it is not marked removed, so it can be inserted elsewhere.
bool Group::remove(const DisplayObject* child) {
  auto it = std::find_if(children.begin(), children.end(), [child](auto& p) { return p.get() == child; });
  if (it == children.end()) return false;
  (*it)->parentGroup = nullptr;
  // The back pointer is cleared before this line, as the erase may destroy the child.
  children.erase(it);
  return true;
}

// A group's extent comes from its children alone, each one's corners carried into this group's
// space; its own width, height and anchor play no part. Hidden children count as well.
Bounds Group::localBounds() const {
  bool any = false;
  Bounds out;
  for (auto& c : children) {
    const Bounds b = c->localBounds();
    const Affine m = Affine::trs(c->x, c->y, c->rotation, c->xScale, c->yScale);
    const double xs[2] = {b.xMin, b.xMax}, ys[2] = {b.yMin, b.yMax};
    for (double bx : xs)
      for (double by : ys) {
        double px, py;
        m.apply(bx, by, px, py);
        // The first corner starts the box, so the origin is not drawn in when all children lie
        // away from it.
        if (!any) {
          out = {px, py, px, py};
          any = true;
        } else {
          out.include(px, py);
        }
      }
  }
  return out;
}

void Group::onRemoved() {
  // One at a time from the live list: a listener may remove, move or restack
  // the children still here, and nothing joins a removed group, so this ends.
  while (!children.empty()) {
    auto c = std::move(children.back());
    children.pop_back();
    // The child has already left the list, so clearing its parent spares removeSelf a search for
    // it.
    c->parentGroup = nullptr;
    c->removeSelf();
  }
}

bool CircleObject::hitTest(double cx, double cy) const {
  double lx, ly;
  if (!contentToLocal(cx, cy, lx, ly)) return false;
  const double r = radius();
  // The circle's centre sits at the anchor-adjusted middle of its box.
  const double mx = (0.5 - anchorX) * width, my = (0.5 - anchorY) * height;
  return (lx - mx) * (lx - mx) + (ly - my) * (ly - my) <= r * r;
}

// Points are a flat list of x, y pairs; an odd value at the end is ignored. The stroke width is
// not added to the box.
Bounds LineObject::localBounds() const {
  if (points.size() < 2) return {};
  Bounds b{points[0], points[1], points[0], points[1]};
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) b.include(points[i], points[i + 1]);
  return b;
}

// Text

void TextObject::setText(const std::string& t) {
  content = t;
  remeasure();
}

void TextObject::remeasure() {
  double w = 0, h = 0;
  if (measurer)
    measurer->measure(*this, w, h);
  else
    estimateTextSize(*this, w, h);
  measuredW = w;
  measuredH = h;
  // A wrap size above 0 fixes that side of the box, while the measured size keeps what the text
  // itself takes up.
  width = wrapWidth > 0 ? wrapWidth : w;
  height = wrapHeight > 0 ? wrapHeight : h;
}

// A rough guess for a single line, counting characters and not bytes: 10 characters at size 20
// give 110 by 24.
void estimateTextSize(const TextObject& t, double& w, double& h) {
  w = static_cast<double>(utf8::length(t.text())) * t.fontSize * 0.55;
  h = t.fontSize * 1.2;
}

Bounds TextObject::localBounds() const {
  return {-anchorX * width, -anchorY * height, (1 - anchorX) * width, (1 - anchorY) * height};
}

// Sprites

std::vector<int> SpriteSequence::resolved() const {
  // An explicit frame list wins over start and count. Start 3 with count 4 gives 3, 4, 5, 6. A
  // count of 0 still gives one frame, so the result is never empty, which sheetFrame() relies on.
  if (!frames.empty()) return frames;
  std::vector<int> out;
  for (int i = 0; i < std::max(1, count); ++i) out.push_back(start + i);
  return out;
}

const SpriteSequence* SpriteObject::current() const {
  for (auto& s : sequences)
    if (s.name == currentSequence) return &s;
  // An unknown or unset name falls back to the first sequence, so null means there are none.
  return sequences.empty() ? nullptr : &sequences.front();
}

// Selecting a sequence, even the current one, rewinds and stops it; play() must follow to run it.
// An unknown name changes nothing.
void SpriteObject::setSequence(const std::string& n) {
  for (auto& s : sequences)
    if (s.name == n) {
      currentSequence = n;
      frameInSequence = 1;
      accumulated = 0;
      loopsDone = 0;
      direction = 1;
      playing = false;
      applyFrameSize();
      return;
    }
}

void SpriteObject::play() {
  if (!current()) return;
  if (!playing) {
    playing = true;
    // A negative lastTime tells advance to start timing afresh, so time spent paused is not
    // counted. The part of a frame already accumulated is kept.
    lastTime = -1;
    Event ev;
    ev.name = "sprite";
    ev.phaseName = "began";
    dispatchEvent(ev);
  }
}

void SpriteObject::pause() { playing = false; }

int SpriteObject::numFrames() const {
  auto s = current();
  return s ? static_cast<int>(s->resolved().size()) : 0;
}

void SpriteObject::setFrame(int n) {
  const int total = numFrames();
  if (total <= 0) return;
  // Positions start at 1 and out-of-range values are clamped: 0 becomes 1, and 9 of 6 becomes 6.
  // Playback goes on if it was running.
  frameInSequence = std::clamp(n, 1, total);
  accumulated = 0;
  applyFrameSize();
}

// Turns the position in the sequence into a frame number of the sheet: position 2 of 3, 4, 5 is
// sheet frame 4.
int SpriteObject::sheetFrame() const {
  auto s = current();
  if (!s) return 1;
  auto f = s->resolved();
  return f[static_cast<std::size_t>(std::clamp(frameInSequence, 1, static_cast<int>(f.size())) - 1)];
}

const SheetPtr& SpriteObject::currentSheet() const {
  auto s = current();
  // A sequence's own sheet takes precedence over the sprite's.
  return s && s->sheet ? s->sheet : sheet;
}

void SpriteObject::applyFrameSize() {
  const SheetPtr& sheet = currentSheet();
  if (!sheet) return;
  const int f = sheetFrame();
  // A frame the sheet lacks leaves the previous size in place.
  if (f < 1 || f > static_cast<int>(sheet->frames.size())) return;
  const auto& fr = sheet->frames[static_cast<std::size_t>(f - 1)];
  width = fr.drawWidth();
  height = fr.drawHeight();
}

Bounds SpriteObject::localBounds() const {
  return {-anchorX * width, -anchorY * height, (1 - anchorX) * width, (1 - anchorY) * height};
}

void SpriteObject::advance(double nowMs) {
  if (!playing || isRemoved()) {
    lastTime = nowMs;
    return;
  }
  auto s = current();
  if (!s) return;
  if (lastTime < 0) lastTime = nowMs;
  accumulated += nowMs - lastTime;
  lastTime = nowMs;
  const int total = numFrames();
  // With a time of 800 over 8 frames each lasts 100 ms, so 250 ms elapsed makes two steps and
  // carries 50 over. The floor of 1 ms keeps the loop below finite when the time is 0.
  const double perFrame = std::max(1.0, s->time / std::max(1, total));
  auto keep = weak_from_this().lock();
  // playing is read again on each pass because a listener may pause the sprite or change its
  // sequence between steps.
  while (playing && accumulated >= perFrame) {
    accumulated -= perFrame;
    int next = frameInSequence + direction;
    std::string phase = "next";
    if (next > total || next < 1) {
      // Three frames bounce as 1, 2, 3, 2, 1, 2. Both turns send "loop", but only the turn at
      // frame 1 counts as a finished loop.
      if (s->bounce && total > 1) {
        direction = -direction;
        next = frameInSequence + direction;
        if (direction == 1) ++loopsDone;
      } else {
        ++loopsDone;
        next = 1;
      }
      phase = "loop";
      // A loopCount of 0 or less repeats forever. On the last loop the function returns before
      // next is stored, so the sprite rests on the frame it was showing.
      if (s->loopCount > 0 && loopsDone >= s->loopCount) {
        playing = false;
        Event ev;
        ev.name = "sprite";
        ev.phaseName = "ended";
        dispatchEvent(ev);
        return;
      }
    }
    frameInSequence = next;
    // The size is updated before the event, so listeners see the new frame's dimensions.
    applyFrameSize();
    Event ev;
    ev.name = "sprite";
    ev.phaseName = phase;
    dispatchEvent(ev);
  }
}

}  // namespace engine
