/*
 * Calls the registered listeners on each dispatch(), in the order they were added. remove() and
 * removeTag() only mark an entry, so the indices dispatch() walks stay valid; marked entries are
 * erased after its loop.
 */
#include "engine/core/frame_listeners.hpp"

#include <algorithm>

namespace engine {

ListenerId FrameListeners::add(Callback fn, std::string tag, std::optional<std::weak_ptr<const void>> owner) {
  entries.push_back(Entry{nextId, std::move(fn), std::move(tag), std::move(owner)});
  return nextId++;
}

bool FrameListeners::remove(ListenerId id) {
  for (auto& e : entries)
    if (e.id == id && !e.removed) {
      e.removed = true;
      return true;
    }
  return false;
}

std::size_t FrameListeners::removeTag(const std::string& tag) {
  std::size_t n = 0;
  for (auto& e : entries)
    if (!e.removed && e.tag == tag) {
      e.removed = true;
      ++n;
    }
  return n;
}

void FrameListeners::dispatch(const FrameEvent& ev) {
  // Fixing the count here keeps listeners added by a callback out of this round.
  const std::size_t n = entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries[i].removed) continue;
    // A listener with no owner stays until it is removed; one whose owner has expired is dropped
    // uncalled.
    if (entries[i].owner && entries[i].owner->expired()) {
      entries[i].removed = true;
      continue;
    }
    auto fn = entries[i].fn;  // entries may grow during the call
    if (!fn) continue;
    if (errors)
      errors->guard("enterFrame listener", [&] { fn(ev); });
    else
      fn(ev);
  }
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](auto& e) { return e.removed; }), entries.end());
}

std::size_t FrameListeners::count() const {
  return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](auto& e) { return !e.removed; }));
}

}  // namespace engine
