#pragma once
#include <string>

#include "engine/display/display_object.hpp"

namespace engine {

// What the window reported since the last poll, in the game's terms: touches in
// content units (the mouse is touch 0), keys by lower-case name, typed text.
struct InputEvent {
  enum class Kind { touch, key, text, quit, resize } kind = Kind::touch;
  Event::Phase phase = Event::Phase::None;  // touch only
  double x = 0, y = 0;                      // content units; resize: the new pixel size
  int id = 0;                               // touch id
  std::string key;                          // "f", "escape", "back", ...
  bool down = false;                        // key pressed (true) or released
  std::string text;                         // typed text, UTF-8
};

}  // namespace engine
