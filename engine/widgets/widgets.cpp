/*
 * Builds the controls, hangs them in the display tree and passes typed text to the focused field.
 * typeText decodes the bytes, filters the code points through refuses and encodes the rest again,
 * so typing adds only well-formed UTF-8 to a value. An edit changes the value and redraws the
 * field before its event goes out, so the listener finds the new state in place. The fields share
 * one KeyboardFocus with the factory, and it decides where the keys go.
 */
#include "engine/widgets/widgets.hpp"

#include "engine/widgets/text_field_input.hpp"

namespace engine {

// UTF-8

std::vector<char32_t> decodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    int len = 0;
    // min is the smallest value that needs this many bytes, which exposes overlong forms: C0 80
    // decodes to 0, below 0x80, and is dropped.
    char32_t cp = 0, min = 0;
    if (b < 0x80) {
      len = 1, cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      len = 2, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4, cp = b & 0x07, min = 0x10000;
    } else {
      ++i;  // stray continuation or invalid lead byte
      continue;
    }
    // The length is checked first, so the loop never reads past the end of a cut-off sequence.
    bool ok = i + static_cast<std::size_t>(len) <= n;
    for (int k = 1; ok && k < len; ++k) {
      const unsigned char c = p[i + static_cast<std::size_t>(k)];
      if ((c & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      // Skipping one byte, not len, keeps a good character that follows a broken lead: E2 41 still
      // yields 41.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

// Does no checking of its own; typeText passes it only what decodeUtf8 let through. U+20AC becomes
// E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t utf8Length(const std::string& s) {
  std::size_t n = 0;
  // Counts the bytes that are not continuations, which equals the code points only while the text
  // is well-formed.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool popUtf8(std::string& s) {
  if (s.empty()) return false;
  // Backs over continuation bytes to the lead byte. An emoji built from several code points loses
  // just its last one.
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
  return true;
}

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

Widgets::~Widgets() = default;

// For a scroll view the caller inserts into the content group directly, not through
// ScrollView::insert, so the scroll bar keeps its old layout until layoutScrollBar runs.
Group* Widgets::place(Group* parent) const {
  if (!parent) return display.sceneLayer().get();
  // A control made in a scroll view scrolls with its content.
  if (auto* sv = dynamic_cast<ScrollView*>(parent)) return sv->content();
  return parent;
}

std::shared_ptr<Button> Widgets::newButton(Group* parent, ButtonOptions opts) {
  auto b = std::make_shared<Button>(display, console, std::move(opts));
  place(parent)->insert(b);
  return b;
}

std::shared_ptr<Switch> Widgets::newSwitch(Group* parent, SwitchOptions opts) {
  auto s = std::make_shared<Switch>(display, std::move(opts));
  place(parent)->insert(s);
  return s;
}

std::shared_ptr<ProgressView> Widgets::newProgressView(Group* parent, ProgressViewOptions opts) {
  auto p = std::make_shared<ProgressView>(display, transitions, std::move(opts));
  place(parent)->insert(p);
  return p;
}

std::shared_ptr<ScrollView> Widgets::newScrollView(Group* parent, ScrollViewOptions opts) {
  auto v = std::make_shared<ScrollView>(display, transitions, std::move(opts));
  place(parent)->insert(v);
  return v;
}

std::shared_ptr<TextField> Widgets::newTextField(Group* parent, TextFieldOptions opts) {
  // The field stores the keyboard weakly, so one that outlives the factory simply stops taking
  // focus.
  auto f = std::make_shared<TextField>(display, keyboard, std::move(opts));
  place(parent)->insert(f);
  return f;
}

// The keyboard

std::shared_ptr<TextField> Widgets::focusedField() const { return keyboard->current(); }

void Widgets::setKeyboardFocus(const std::shared_ptr<TextField>& field) { keyboard->focus(field); }

bool Widgets::typeText(const std::string& utf8) {
  auto f = keyboard->current();
  if (!f) return false;
  std::string accepted;
  for (char32_t cp : decodeUtf8(utf8))
    if (!refuses(f->opts.inputType, cp)) appendUtf8(accepted, cp);
  // When every character was refused, the value stays as it was and no event is sent.
  if (accepted.empty()) return false;
  TextFieldEvent e;
  e.phase = "editing";
  e.oldText = f->value;
  e.newCharacters = accepted;
  // Taken before the append, so it points at the first new character: typing into "abc" gives 4.
  e.startPosition = static_cast<int>(utf8Length(f->value)) + 1;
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
  popUtf8(f->value);
  f->refresh();
  e.text = f->value;
  // Taken after the removal, so it is the place of the character that went: "abc" becomes "ab" and
  // gives 3.
  e.startPosition = static_cast<int>(utf8Length(f->value)) + 1;
  f->emit(e);
  return true;
}

bool Widgets::submit() {
  // Submitting only reports the text; the value and the focus stay unless the listener changes
  // them.
  auto f = keyboard->current();
  if (!f) return false;
  TextFieldEvent e;
  e.phase = "submitted";
  e.text = f->value;
  f->emit(e);
  return true;
}

}  // namespace engine
