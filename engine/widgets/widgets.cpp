/*
 * Builds the controls and puts each in its parent, then acts as the keyboard for the text fields
 * among them. One shared focus record says which field is being edited; typing, deleting and
 * submitting look it up on every call and return false when it yields no field. Edits change the
 * field's value first, then redraw it, and send the event last, so a listener already sees the new
 * text.
 */
#include "engine/widgets/widgets.hpp"

#include "engine/core/utf8.hpp"
#include "engine/widgets/text_field_input.hpp"

namespace engine {

// Both ends of each range count. Digits lie outside them, so a keycap sequence 0x31, 0xFE0F,
// 0x20E3 typed into a "default" field leaves a plain "1".
bool isEmoji(char32_t cp) {
  return (cp >= 0x1F000 && cp <= 0x1FAFF)    // pictographs, emoticons, flags, skin tones
         || (cp >= 0x2600 && cp <= 0x27BF)   // symbols and dingbats
         || (cp >= 0xE0020 && cp <= 0xE007F) // tag sequences
         || (cp >= 0xFE00 && cp <= 0xFE0F)   // variation selectors
         || cp == 0x200D || cp == 0x20E3;    // joiner, keycap
}

bool Widgets::refuses(const std::string& inputType, char32_t cp) {
  if (cp < 0x20 || cp == 0x7F) return true;  // a single line takes no control characters
  return inputType == "default" && isEmoji(cp);
}

// The factory

Widgets::Widgets(Display& display, Transitions& transitions, Console& console)
    : display(display), transitions(transitions), console(console), keyboard(std::make_shared<KeyboardFocus>()) {}

// The fields hold the focus record weakly, so a field that outlives this object reports no focus
// and a touch no longer gives it any.
Widgets::~Widgets() = default;

Group* Widgets::place(Group* parent) const {
  if (!parent) return display.sceneLayer().get();
  // A control made in a scroll view scrolls with its content.
  if (auto* sv = dynamic_cast<ScrollView*>(parent)) return sv->content();
  return parent;
}

std::shared_ptr<Button> Widgets::newButton(Group* parent, ButtonOptions opts) {
  auto b = std::make_shared<Button>(display, console, std::move(opts));
  placeNew(*place(parent), b);
  return b;
}

std::shared_ptr<Switch> Widgets::newSwitch(Group* parent, SwitchOptions opts) {
  auto s = std::make_shared<Switch>(display, std::move(opts));
  placeNew(*place(parent), s);
  return s;
}

std::shared_ptr<ProgressView> Widgets::newProgressView(Group* parent, ProgressViewOptions opts) {
  auto p = std::make_shared<ProgressView>(display, transitions, std::move(opts));
  placeNew(*place(parent), p);
  return p;
}

std::shared_ptr<ScrollView> Widgets::newScrollView(Group* parent, ScrollViewOptions opts) {
  auto v = std::make_shared<ScrollView>(display, transitions, std::move(opts));
  placeNew(*place(parent), v);
  return v;
}

std::shared_ptr<TextField> Widgets::newTextField(Group* parent, TextFieldOptions opts) {
  // Converts to a weak pointer in the field, which therefore never keeps the focus record alive.
  auto f = std::make_shared<TextField>(display, keyboard, std::move(opts));
  placeNew(*place(parent), f);
  return f;
}

// The keyboard

std::shared_ptr<TextField> Widgets::focusedField() const { return keyboard->current(); }

void Widgets::setKeyboardFocus(const std::shared_ptr<TextField>& field) { keyboard->focus(field); }

bool Widgets::typeText(const std::string& typed) {
  auto f = keyboard->current();
  if (!f) return false;
  std::string accepted;
  for (char32_t cp : utf8::decode(typed))
    if (!refuses(f->opts.inputType, cp)) utf8::append(accepted, cp);
  // When every character was refused, the field stays as it was and no event is sent.
  if (accepted.empty()) return false;
  TextFieldEvent e;
  e.phase = "editing";
  e.oldText = f->value;
  e.newCharacters = accepted;
  // Counted before the append: typing "de" after "abc" gives 4, the position of "d".
  e.startPosition = static_cast<int>(utf8::length(f->value)) + 1;
  f->value += accepted;
  f->refresh();
  e.text = f->value;
  f->emit(e);
  return true;
}

bool Widgets::deleteBackward() {
  auto f = keyboard->current();
  if (!f || f->value.empty()) return false;
  TextFieldEvent e;
  e.phase = "editing";
  e.oldText = f->value;
  // Cuts by the byte size of the shortened text, so a multi-byte last character goes whole.
  f->value.resize(utf8::dropLast(f->value).size());
  f->refresh();
  e.text = f->value;
  // Counted after the cut: "abc" becomes "ab" and gives 3, where the removed character stood.
  e.startPosition = static_cast<int>(utf8::length(f->value)) + 1;
  f->emit(e);
  return true;
}

// Neither clears the text nor moves the focus; that is left to the listener.
bool Widgets::submit() {
  auto f = keyboard->current();
  if (!f) return false;
  TextFieldEvent e;
  e.phase = "submitted";
  e.text = f->value;
  f->emit(e);
  return true;
}

}  // namespace engine
