/*
 * Turns a tap into a toggle: Began records the touch and takes the focus, and only an Ended of
 * that same touch inside the track flips the state. The look is derived from on, so whatever
 * changes on must call applyLook afterwards.
 */
#include "engine/widgets/widgets.hpp"

namespace engine {

Switch::Switch(Display& d, SwitchOptions o) : display(d), opts(std::move(o)) {
  name = opts.id;
  x = opts.x;
  y = opts.y;
  on = opts.initialSwitchState;
  track = display.newRoundedRect(this, 0, 0, kWidth, kHeight, kHeight / 2);
  handle = display.newCircle(this, 0, 0, kHeight / 2 - 3);
  handle->fill = Color::rgb(1, 1, 1);
  applyLook();
  addEventListener("touch", [this](Event& ev) { return onTouch(ev); });
}

void Switch::setState(bool isOn) {
  on = isOn;
  applyLook();
}

void Switch::applyLook() {
  track->fill = on ? Color::rgb(0.2f, 0.7f, 0.3f) : Color::rgb(0.55f, 0.55f, 0.55f);
  // With 80 by 32 the handle's centre sits at 24 or -24, and its radius of 13 leaves a rim of 3.
  const double travel = kWidth / 2 - kHeight / 2;
  handle->x = on ? travel : -travel;
}

void Switch::emit(const SwitchListener& fn, const char* phase, const Event& ev) {
  if (!fn) return;
  SwitchEvent e{phase, std::static_pointer_cast<Switch>(self()), on, ev};
  fn(e);
}

bool Switch::onTouch(Event& ev) {
  // Keeps the switch alive if a listener drops the last other reference to it.
  auto keep = self();
  switch (ev.phase) {
    case Event::Phase::Began:
      pressed = true;
      pressId = ev.id;
      display.setFocus(keep, ev.id);
      emit(opts.onPress, "began", ev);
      emit(opts.onEvent, "began", ev);
      return true;
    case Event::Phase::Moved:
      return pressed && ev.id == pressId;
    case Event::Phase::Ended:
    case Event::Phase::Cancelled: {
      if (!pressed || ev.id != pressId) return false;
      // The press is over before any listener runs, and on is flipped before the events carry it.
      pressed = false;
      if (display.focus(ev.id).get() == this) display.setFocus(nullptr, ev.id);
      if (ev.phase == Event::Phase::Ended && track->hitTest(ev.x, ev.y)) {
        on = !on;
        applyLook();
        emit(opts.onRelease, "ended", ev);
        emit(opts.onEvent, "ended", ev);
      } else {
        emit(opts.onEvent, "cancelled", ev);
      }
      return true;
    }
    case Event::Phase::None:
      break;
  }
  return false;
}

}  // namespace engine
