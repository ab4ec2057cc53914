/*
 * Builds a push button from a drawn shape or one or two images plus a label, and turns touches
 * into button events. A press on an enabled button claims the focus for that touch id, and later
 * phases count only while the press is held and the id matches. Moves update the pressed look or
 * hand the touch to an enclosing scroll view; lifting or cancelling goes through release(), which
 * resets the look and gives up the focus before listeners hear of it.
 */
#include <cmath>

#include "engine/widgets/widgets.hpp"

namespace engine {

Button::Button(Display& d, Console& console, ButtonOptions o) : display(d), opts(std::move(o)) {
  name = opts.id.empty() ? opts.label : opts.id;
  x = opts.x;
  y = opts.y;
  enabled = opts.isEnabled;
  const double w = opts.width, h = opts.height;
  if (!opts.shape.empty()) {
    if (opts.shape == "circle") {
      // Without a positive radius the circle takes half the width.
      defaultPart = display.newCircle(this, 0, 0, opts.radius > 0 ? opts.radius : w / 2);
    } else if (opts.shape == "roundedRect") {
      defaultPart = display.newRoundedRect(this, 0, 0, w, h, opts.cornerRadius);
    } else {
      if (opts.shape != "rect") console.print("WARNING: unknown button shape \"" + opts.shape + "\", drawn as a rect");
      defaultPart = display.newRect(this, 0, 0, w, h);
    }
    defaultPart->strokeWidth = opts.strokeWidth;
  } else {
    auto image = [&](const std::string& file) -> ObjectPtr {
      // The given size is used only if both sides are positive; otherwise the image is created
      // without one.
      if (w > 0 && h > 0) return display.newImageRect(this, file, w, h);
      return display.newImage(this, file);
    };
    defaultPart = image(opts.defaultFile);
    if (!opts.overFile.empty()) {
      overPart = image(opts.overFile);
      overPart->isVisible = false;
    }
  }
  TextOptions t;
  t.text = opts.label;
  t.x = opts.labelXOffset;
  t.y = opts.labelYOffset;
  t.font = opts.font;
  t.fontSize = opts.fontSize;
  t.align = "center";
  labelPart = display.newText(this, t);
  showPressed(false);
  addEventListener("touch", [this](Event& ev) { return onTouch(ev); });
}

void Button::setEnabled(bool on) { enabled = on; }

void Button::setLabel(const std::string& text) {
  opts.label = text;
  labelPart->setText(text);
}

std::string Button::getLabel() const { return labelPart->text(); }

// Two images swap visibility and a shape changes its colours; with a single image, only the label
// shows the press.
void Button::showPressed(bool on) {
  if (overPart) {
    defaultPart->isVisible = !on;
    overPart->isVisible = on;
  } else if (!opts.shape.empty()) {
    defaultPart->fill = on ? opts.fillOver : opts.fillDefault;
    defaultPart->strokeColor = on ? opts.strokeOver : opts.strokeDefault;
  }
  labelPart->fill = on ? opts.labelColorOver : opts.labelColorDefault;
}

// Tests defaultPart even while overPart is the one shown, so the touch area does not change with
// the look.
bool Button::inside(const Event& ev) const { return defaultPart->hitTest(ev.x, ev.y); }

void Button::release(int touchId) {
  pressed = false;
  over = false;
  showPressed(false);
  // The focus may already belong to another object, such as a scroll view, and must then be left
  // alone.
  if (display.focus(touchId).get() == this) display.setFocus(nullptr, touchId);
}

void Button::emit(const ButtonListener& fn, const char* phase, const Event& ev) {
  if (!fn) return;
  ButtonEvent e{phase, std::static_pointer_cast<Button>(self()), ev};
  fn(e);
}

// Walks up through the parents and returns the nearest scroll view, or null when there is none.
ScrollView* Button::enclosingScrollView() const {
  for (Group* p = parent(); p; p = p->parent())
    if (auto* sv = dynamic_cast<ScrollView*>(p)) return sv;
  return nullptr;
}

bool Button::onTouch(Event& ev) {
  // Listeners may remove the button; keep it alive to the end of the event.
  auto keep = self();
  switch (ev.phase) {
    case Event::Phase::Began:
      if (!enabled) return false;  // let the touch reach what lies behind
      pressed = true;
      over = true;
      pressId = ev.id;
      display.setFocus(keep, ev.id);
      showPressed(true);
      emit(opts.onPress, "began", ev);
      emit(opts.onEvent, "began", ev);
      return true;
    case Event::Phase::Moved: {
      if (!pressed || ev.id != pressId) return false;
      if (!enabled) {
        // Disabled during the press: it ends without telling any listener.
        release(ev.id);
        return true;
      }
      if (ScrollView* sv = enclosingScrollView()) {
        // Counts only directions the view scrolls in, so a sideways drag inside a vertical list
        // keeps the press.
        const bool sideways = sv->scrollsHorizontally() && std::abs(ev.x - ev.xStart) > kScrollHandOver;
        const bool upDown = sv->scrollsVertically() && std::abs(ev.y - ev.yStart) > kScrollHandOver;
        if (sideways || upDown) {
          sv->takeFocus(ev);  // cancels this press
          return true;
        }
      }
      const bool now = inside(ev);
      // Sliding off and back on changes the look without ending the press.
      if (now != over) {
        over = now;
        showPressed(now);
      }
      emit(opts.onEvent, "moved", ev);
      return true;
    }
    case Event::Phase::Ended: {
      if (!pressed || ev.id != pressId) return false;
      const bool in = inside(ev);
      release(ev.id);
      if (!enabled) return true;
      if (in) {
        emit(opts.onRelease, "ended", ev);
        emit(opts.onEvent, "ended", ev);
      } else {
        // Lifting outside the button is reported as cancelled, and onRelease is not called.
        emit(opts.onEvent, "cancelled", ev);
      }
      return true;
    }
    case Event::Phase::Cancelled:
      if (!pressed || ev.id != pressId) return false;
      release(ev.id);
      if (enabled) emit(opts.onEvent, "cancelled", ev);
      return true;
    case Event::Phase::None:
      break;
  }
  return false;
}

}  // namespace engine
