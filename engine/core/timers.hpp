#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/errors.hpp"

namespace engine {

using TimerId = std::uint64_t;  // 0 is never a timer

struct TimerEvent {
  TimerId source = 0;
  int count = 0;      // 1 on the first firing
  double time = 0;    // game time of this tick (its due time, not the frame's)
};

struct TimerOptions {
  // How many times it fires; 0 or -1 fire until cancelled.
  int iterations = 1;
  // Timers sharing a tag can be cancelled or paused together (a level tags its own).
  std::string tag;
  // When set, the timer does nothing and ends once the owner is gone.
  std::optional<std::weak_ptr<const void>> owner;
};

// One scheduler on game time. Timers never fire outside update(); a period
// shorter than a frame fires every due tick, in due order, within one update.
class Timers {
 public:
  using Callback = std::function<void(const TimerEvent&)>;

  explicit Timers(const Clock& clock, const ErrorSink* errors = nullptr) : clock(clock), errors(errors) {}

  TimerId performWithDelay(double delayMs, Callback fn, TimerOptions opts = {});
  TimerId performWithDelay(double delayMs, Callback fn, int iterations) {
    TimerOptions o;
    o.iterations = iterations;
    return performWithDelay(delayMs, std::move(fn), o);
  }

  bool cancel(TimerId id);            // false when there was no such live timer
  std::size_t cancelTag(const std::string& tag);
  void cancelAll();
  bool pause(TimerId id);
  bool resume(TimerId id);
  void pauseTag(const std::string& tag);
  void resumeTag(const std::string& tag);
  bool isActive(TimerId id) const;    // scheduled and not cancelled (paused counts)
  std::size_t count() const;

  // Fires everything due at the clock's current time.
  void update();

 private:
  struct Record {
    TimerId id;
    double delay;
    double due;
    int iterations;
    int fired = 0;
    bool cancelled = false;
    bool paused = false;
    double remaining = 0;
    std::string tag;
    std::optional<std::weak_ptr<const void>> owner;
    Callback fn;
    std::uint64_t seq;  // creation order breaks ties between equal due times
  };
  Record* find(TimerId id);
  const Record* find(TimerId id) const;

  const Clock& clock;
  const ErrorSink* errors;
  std::vector<std::unique_ptr<Record>> records;
  TimerId nextId = 1;
  std::uint64_t nextSeq = 0;
};

}  // namespace engine
