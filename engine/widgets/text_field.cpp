#include <algorithm>

#include "engine/core/utf8.hpp"
#include "engine/widgets/text_field_input.hpp"
#include "engine/widgets/widgets.hpp"

namespace engine {

TextField::TextField(Display& display, std::weak_ptr<KeyboardFocus> kb, TextFieldOptions o)
    : opts(std::move(o)), keyboard(std::move(kb)) {
  name = opts.id;
  x = opts.x;
  y = opts.y;
  box = display.newRect(this, 0, 0, opts.width, opts.height);
  box->fill = Color::rgb(1, 1, 1);
  box->strokeColor = Color::rgb(0.5f, 0.5f, 0.5f);
  box->strokeWidth = 1;
  // The text and the caret show only inside the box's frame: a text longer
  // than the box scrolls there (see refresh).
  const double in = box->strokeWidth;
  window = display.newGroup(this);
  window->clip = Bounds{-opts.width / 2 + in, -opts.height / 2 + in, opts.width / 2 - in, opts.height / 2 - in};
  // Under the text, beside it: it never covers a letter.
  caret = display.newRect(window.get(), 0, 0, 2, opts.fontSize * 1.15);
  caret->fill = Color::rgb(0, 0, 0);
  caret->isVisible = false;
  caret->name = opts.id.empty() ? "" : opts.id + "Caret";
  TextOptions t;
  t.x = -opts.width / 2 + kPadding;
  t.font = opts.font;
  t.fontSize = opts.fontSize;
  shown = display.newText(window.get(), t);
  shown->anchorX = 0;
  value = opts.text;
  refresh();
  addEventListener("touch", [this](Event& ev) { return onTouch(ev); });
}

void TextField::setText(const std::string& t) {
  value = t;
  refresh();
}

bool TextField::isFocused() const {
  auto k = keyboard.lock();
  return k && k->current().get() == this;
}

void TextField::refresh() {
  if (value.empty()) {
    shown->setText(opts.placeholder);
    shown->fill = Color::rgb(0.6f, 0.6f, 0.6f);
  } else {
    std::string dots;
    if (opts.isSecure)
      for (std::size_t i = 0, n = utf8::length(value); i < n; ++i) dots += "\u2022";
    shown->setText(opts.isSecure ? dots : value);
    shown->fill = Color::rgb(0, 0, 0);
  }
  // As a phone's single-line field: a text too long for the box slides left
  // so that its end, where typing goes, stays in view; its start is cut at
  // the box's edge. The placeholder always shows from its start.
  const double start = -opts.width / 2 + kPadding;
  const double width = value.empty() ? 0 : shown->measuredWidth() * shown->xScale;
  shown->x = value.empty() ? start : std::min(start, opts.width / 2 - kPadding - width);
  // Where typing goes: after the last character, or before the placeholder.
  caret->x = value.empty() ? start - 3 : shown->x + width + 2;
  caret->isVisible = isFocused();
}

void TextField::emit(TextFieldEvent ev) {
  if (!listener) return;
  ev.target = std::static_pointer_cast<TextField>(self());
  auto fn = listener;  // the listener may replace itself
  fn(ev);
}

bool TextField::onTouch(Event& ev) {
  auto keep = std::static_pointer_cast<TextField>(self());
  if (ev.phase == Event::Phase::Began)
    if (auto k = keyboard.lock()) k->focus(keep);
  return true;
}

// Keyboard focus

std::shared_ptr<TextField> KeyboardFocus::current() const {
  auto f = field.lock();
  return f && !f->isRemoved() ? f : nullptr;
}

void KeyboardFocus::focus(const std::shared_ptr<TextField>& next) {
  auto old = current();
  if (old == next) return;
  field = next;
  if (old) old->refresh();
  if (next) next->refresh();
  if (old) {
    TextFieldEvent e;
    e.phase = "ended";
    e.text = old->value;
    old->emit(e);
  }
  if (next && current() == next) {
    TextFieldEvent e;
    e.phase = "began";
    e.text = next->value;
    next->emit(e);
  }
}

}  // namespace engine
