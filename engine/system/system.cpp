#include "engine/system/system.hpp"

#include <algorithm>

namespace engine {

System::System(const Clock& clock, Console& console, std::string platformName, bool simulator)
    : clock(clock), console(console), platform(std::move(platformName)), simulator(simulator) {}

ListenerId System::addKeyListener(KeyListener fn) {
  if (!fn) return 0;
  listeners.push_back(Entry{nextId, std::make_shared<KeyListener>(std::move(fn))});
  return nextId++;
}

bool System::removeKeyListener(ListenerId id) {
  auto it = std::find_if(listeners.begin(), listeners.end(), [id](const Entry& e) { return e.id == id; });
  if (it == listeners.end()) return false;
  listeners.erase(it);
  return true;
}

std::size_t System::keyListenerCount() const { return listeners.size(); }

bool System::dispatchKey(const std::string& keyName, bool down) {
  const KeyEvent ev{keyName, down ? "down" : "up"};
  // A snapshot: callbacks may change the list. Each entry is checked again
  // before it runs so a listener removed by an earlier one stays silent.
  const std::vector<Entry> snapshot = listeners;
  bool handled = false;
  for (const auto& e : snapshot) {
    const bool live = std::any_of(listeners.begin(), listeners.end(), [&](const Entry& l) { return l.id == e.id; });
    if (live && (*e.fn)(ev)) handled = true;
  }
  return handled;
}

}  // namespace engine
