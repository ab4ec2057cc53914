#pragma once
// Inside the widgets library: the keyboard focus shared by the factory and its
// text fields, and the UTF-8 handling of typed text.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TextField;

// Held by Widgets, seen weakly by every field it made.
struct KeyboardFocus {
  std::weak_ptr<TextField> field;
  std::shared_ptr<TextField> current() const;  // null when none or removed
  // "ended" to the old field, "began" to the new one.
  void focus(const std::shared_ptr<TextField>& next);
};

// Code points of well-formed UTF-8; broken sequences (overlong forms,
// surrogates, stray bytes, beyond U+10FFFF) are skipped byte by byte.
std::vector<char32_t> decodeUtf8(const std::string& s);
void appendUtf8(std::string& out, char32_t cp);
std::size_t utf8Length(const std::string& s);
// Drops the last code point; false when empty.
bool popUtf8(std::string& s);
// Pictographs, symbols and the joiners and selectors that build emoji sequences.
bool isEmoji(char32_t cp);

}  // namespace engine
