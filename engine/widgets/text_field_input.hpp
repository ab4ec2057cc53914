#pragma once
// Inside the widgets library: the keyboard focus shared by the factory and its
// text fields, and what emoji are to a field that refuses them.
#include <memory>

namespace engine {

class TextField;

// Held by Widgets, seen weakly by every field it made.
struct KeyboardFocus {
  std::weak_ptr<TextField> field;
  std::shared_ptr<TextField> current() const;  // null when none or removed
  // "ended" to the old field, "began" to the new one.
  void focus(const std::shared_ptr<TextField>& next);
};

// Pictographs, symbols and the joiners and selectors that build emoji sequences.
bool isEmoji(char32_t cp);

}  // namespace engine
