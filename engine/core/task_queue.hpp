#pragma once
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Work handed to the game thread from other threads (HTTP results). post() may
// be called from any thread; drain() runs on the game thread once a frame.
class TaskQueue {
 public:
  void post(std::function<void()> task);
  // Runs the tasks queued before the call; tasks posted meanwhile wait a frame.
  std::size_t drain();
  std::size_t pending() const;

 private:
  mutable std::mutex mutex;
  std::deque<std::function<void()>> tasks;
};

}  // namespace engine
