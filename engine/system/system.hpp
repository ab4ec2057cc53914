#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/frame_listeners.hpp"
#include "engine/display/geometry.hpp"

namespace engine {

struct KeyEvent {
  std::string keyName;  // lower-case: "f", "escape", "back"
  std::string phase;    // "down" or "up"
};

// What the game asks of the platform itself: its name, whether this is the
// desktop simulator, the wall clock, key events, and the system-UI settings
// (which a desktop window has no use for, so they are only kept).
class System {
 public:
  using KeyListener = std::function<bool(const KeyEvent&)>;  // true: handled

  System(const Clock& clock, Console& console, std::string platformName, bool simulator);

  const std::string& platformName() const { return platform; }
  bool isSimulator() const { return simulator; }
  std::int64_t wallSeconds() const { return clock.wallSeconds(); }

  // Listeners run in the order they were added. Adding or removing one inside a
  // callback is safe: an added one first hears the next key, a removed one never again.
  ListenerId addKeyListener(KeyListener fn);
  bool removeKeyListener(ListenerId id);
  std::size_t keyListenerCount() const;
  // Every listener hears the key; true when one of them handled it.
  bool dispatchKey(const std::string& keyName, bool down);

  void setStatusBarHidden(bool hidden) { statusHidden = hidden; }
  bool statusBarHidden() const { return statusHidden; }
  void setSystemUiMode(std::string mode) { uiMode = std::move(mode); }
  const std::string& systemUiMode() const { return uiMode; }
  void setBackgroundColor(Color c) { background = c; }
  Color backgroundColor() const { return background; }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<KeyListener> fn;
  };
  const Clock& clock;
  Console& console;
  std::string platform;
  bool simulator;
  std::vector<Entry> listeners;
  ListenerId nextId = 1;
  bool statusHidden = false;
  std::string uiMode;
  Color background{0, 0, 0, 1};
};

}  // namespace engine
