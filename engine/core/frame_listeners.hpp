#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"

namespace engine {

using ListenerId = std::uint64_t;  // 0 is never a listener

struct FrameEvent {
  double time = 0;       // game time of the frame
  double deltaMs = 0;    // since the previous frame
  std::uint64_t frame = 0;
};

// Per-frame ("enterFrame") listeners. Adding or removing inside a callback is
// safe: an added listener first runs next frame, a removed one never again.
class FrameListeners {
 public:
  using Callback = std::function<void(const FrameEvent&)>;
  explicit FrameListeners(const ErrorSink* errors = nullptr) : errors(errors) {}
  ListenerId add(Callback fn, std::string tag = {}, std::optional<std::weak_ptr<const void>> owner = std::nullopt);
  bool remove(ListenerId id);
  std::size_t removeTag(const std::string& tag);
  void dispatch(const FrameEvent& ev);
  std::size_t count() const;

 private:
  struct Entry {
    ListenerId id;
    Callback fn;
    std::string tag;
    std::optional<std::weak_ptr<const void>> owner;
    bool removed = false;
  };
  const ErrorSink* errors;
  std::vector<Entry> entries;
  ListenerId nextId = 1;
};

}  // namespace engine
