#pragma once
#include <functional>
#include <string>

namespace engine {

// One report of the advertising service.
struct AdEvent {
  std::string phase;      // "init", "failed", "skipped", "displayed", "completed"
  std::string placement;  // empty for "init"
};

// The advertising service. Reports reach the listener on the game thread,
// from the engine's timers, never from inside init() or show() unless said so.
class Ads {
 public:
  using Listener = std::function<void(const AdEvent&)>;
  virtual ~Ads() = default;
  virtual void init(const std::string& gameId, bool testMode, Listener listener) = 0;
  virtual bool isLoaded(const std::string& placement) = 0;
  virtual void show(const std::string& placement) = 0;
};

}  // namespace engine
