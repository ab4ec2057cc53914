/*
 * Moves a content group behind a clip rectangle, by drag or by tween, and places a scroll bar to
 * match. Positions come in two frames: callers and clampRange use the offset from the window's
 * top-left corner, while contentGroup's own x and y count from the view's centre, half a window
 * away. A drag runs through beginDrag and moveTo; scrollToPosition clamps its target once and lets
 * the tween move the group. Both share glide, and starting either one cancels the tween it names.
 */
#include <algorithm>
#include <tuple>

#include "engine/widgets/widgets.hpp"

namespace engine {

ScrollView::ScrollView(Display& d, Transitions& t, ScrollViewOptions o)
    : display(d), transitions(t), opts(std::move(o)) {
  name = opts.id;
  x = opts.x;
  y = opts.y;
  // Negative sizes become 0 in opts itself, because the range and bar sums read opts later.
  opts.width = std::max(0.0, opts.width);
  opts.height = std::max(0.0, opts.height);
  const double w = opts.width, h = opts.height;
  clip = Bounds{-w / 2, -h / 2, w / 2, h / 2};

  // Unseen when hidden, but it still takes the touches that miss the content.
  background = display.newRect(this, 0, 0, w, h);
  background->fill = opts.backgroundColor;
  background->isVisible = !opts.hideBackground;
  background->isHitTestable = true;
  background->name = "background";

  contentGroup = display.newGroup(this);
  contentGroup->name = "content";
  contentGroup->x = -w / 2;
  contentGroup->y = -h / 2;

  bar = display.newGroup(this);
  bar->name = "scrollBar";
  const ScrollBarOptions& sb = opts.scrollBar;
  if (sb.present()) {
    auto piece = [&](int frame, const std::string& file) {
      return sb.sheet ? display.newImageRect(bar.get(), sb.sheet, frame, sb.frameWidth, sb.frameHeight)
                      : display.newImageRect(bar.get(), file, sb.frameWidth, sb.frameHeight);
    };
    barTop = piece(sb.topFrame, sb.topFile);
    barMiddle = piece(sb.middleFrame, sb.middleFile);
    barBottom = piece(sb.bottomFrame, sb.bottomFile);
  }
  layoutScrollBar();
  addEventListener("touch", [this](Event& ev) { return onTouch(ev); });
}

void ScrollView::insert(const ObjectPtr& child) {
  contentGroup->insert(child);
  layoutScrollBar();
}

void ScrollView::insert(std::size_t index, const ObjectPtr& child) {
  contentGroup->insert(index, child);
  layoutScrollBar();
}

double ScrollView::scrollWidth() const {
  const Bounds b = contentGroup->localBounds();
  // Only the right edge of the content counts; objects at negative x add no scroll range.
  return std::max({opts.width, opts.scrollWidth, contentGroup->numChildren() ? b.xMax : 0.0});
}

double ScrollView::scrollHeight() const {
  const Bounds b = contentGroup->localBounds();
  return std::max({opts.height, opts.scrollHeight, contentGroup->numChildren() ? b.yMax : 0.0});
}

std::pair<double, double> ScrollView::getContentPosition() const {
  return {contentGroup->x + opts.width / 2, contentGroup->y + opts.height / 2};
}

void ScrollView::clampRange(double& sx, double& sy) const {
  // The lower limit is window minus content and never above 0, so std::clamp gets ordered bounds.
  // A window 300 high over 1000 of content allows -700 to 0.
  sx = std::clamp(sx, std::min(0.0, opts.width - scrollWidth()), 0.0);
  sy = std::clamp(sy, std::min(0.0, opts.height - scrollHeight()), 0.0);
}

void ScrollView::moveTo(double sx, double sy) {
  clampRange(sx, sy);
  contentGroup->x = sx - opts.width / 2;
  contentGroup->y = sy - opts.height / 2;
  layoutScrollBar();
}

void ScrollView::layoutScrollBar() {
  if (!barTop) return;
  const double h = opts.height, total = scrollHeight();
  const bool show = scrollsVertically() && (total > h || opts.scrollBar.alwaysShown);
  bar->isVisible = show;
  if (!show) return;
  const double fw = opts.scrollBar.frameWidth, fh = opts.scrollBar.frameHeight;
  // The bar is to the window as the window is to the content, but never shorter than its two end
  // pieces. With h 300, total 900 and fh 20 the length is 100, the middle is 60, and top runs from
  // -150 to 50.
  const double length = std::max(2 * fh, h * h / total);
  const double range = total - h;
  // Content that just fits leaves no range to divide by, so the bar stays at the top.
  const double along = range > 0 ? -getContentPosition().second / range : 0;
  const double top = -h / 2 + along * (h - length);
  const double middle = std::max(0.0, length - 2 * fh);
  const double bx = opts.width / 2 - fw / 2;
  barTop->x = barMiddle->x = barBottom->x = bx;
  barTop->y = top + fh / 2;
  barMiddle->y = top + fh + middle / 2;
  barMiddle->height = middle;
  barBottom->y = top + fh + middle + fh / 2;
}

void ScrollView::emit(const char* phase, const Event& ev) {
  if (!opts.listener) return;
  ScrollEvent e{phase, std::static_pointer_cast<ScrollView>(self()), ev};
  opts.listener(e);
}

void ScrollView::beginDrag(const Event& ev) {
  if (glide) transitions.cancel(glide);
  glide = 0;
  dragging = true;
  dragId = ev.id;
  dragX = ev.x;
  dragY = ev.y;
  std::tie(dragContentX, dragContentY) = getContentPosition();
  display.setFocus(self(), ev.id);
}

void ScrollView::takeFocus(const Event& ev) {
  auto keep = self();
  ObjectPtr holder = ev.target ? ev.target : display.focus(ev.id);
  // The old holder is cancelled before beginDrag moves the focus here, so its clean-up cannot undo
  // that. A view that already holds the touch is skipped, or it would end its own drag.
  if (holder && holder.get() != this) {
    Event cancel = ev;
    cancel.phase = Event::Phase::Cancelled;
    holder->dispatchEvent(cancel);
  }
  beginDrag(ev);
  emit("began", ev);
}

bool ScrollView::onTouch(Event& ev) {
  auto keep = self();
  switch (ev.phase) {
    case Event::Phase::Began:
      beginDrag(ev);
      emit("began", ev);
      return true;
    case Event::Phase::Moved: {
      if (!dragging || ev.id != dragId) return false;
      auto [sx, sy] = getContentPosition();
      // The offset is rebuilt from the drag's start, not summed move by move: a finger that
      // overshoots an edge must come back as far before the content follows. A disabled axis keeps
      // its present offset.
      if (scrollsHorizontally()) sx = dragContentX + (ev.x - dragX);
      if (scrollsVertically()) sy = dragContentY + (ev.y - dragY);
      moveTo(sx, sy);
      emit("moved", ev);
      return true;
    }
    case Event::Phase::Ended:
    case Event::Phase::Cancelled:
      if (!dragging || ev.id != dragId) return false;
      // The drag is closed and the focus given up before the listener runs, so isDragging() is
      // already false in "ended".
      dragging = false;
      if (display.focus(ev.id).get() == this) display.setFocus(nullptr, ev.id);
      emit("ended", ev);
      return true;
    case Event::Phase::None:
      break;
  }
  return false;
}

void ScrollView::scrollToPosition(std::optional<double> px, std::optional<double> py, double timeMs,
                                  std::function<void()> onComplete) {
  auto [sx, sy] = getContentPosition();
  sx = px.value_or(sx);
  sy = py.value_or(sy);
  clampRange(sx, sy);
  if (glide) transitions.cancel(glide);
  glide = 0;
  // A jump calls onComplete before this method returns; a tween calls it later.
  if (timeMs <= 0) {
    moveTo(sx, sy);
    if (onComplete) onComplete();
    return;
  }
  TweenParams t;
  t.x = sx - opts.width / 2;
  t.y = sy - opts.height / 2;
  t.time = timeMs;
  t.easing = Easing::outQuad;
  // A weak pointer lets the view go away during the tween; done still runs then.
  std::weak_ptr<DisplayObject> weak = self();
  t.onComplete = [weak, done = std::move(onComplete)](const ObjectPtr&) {
    if (auto s = weak.lock()) {
      auto* view = static_cast<ScrollView*>(s.get());
      // Cleared before done runs, since done may start another scroll and store a new id here. The
      // tween bypasses moveTo, so the bar is laid out on landing.
      view->glide = 0;
      view->layoutScrollBar();
    }
    if (done) done();
  };
  glide = transitions.to(contentGroup, t);
}

}  // namespace engine
