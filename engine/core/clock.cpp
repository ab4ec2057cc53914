/*
 * Real time for the game: nowMs() counts from the clock's construction on the steady clock, which
 * changes to the system time do not move, while wallSeconds() reads the system time.
 */
#include "engine/core/clock.hpp"

#include <chrono>
#include <ctime>

namespace engine {

static std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

RealClock::RealClock() : startNs(steadyNs()) {}

double RealClock::nowMs() const { return static_cast<double>(steadyNs() - startNs) / 1e6; }

std::int64_t RealClock::wallSeconds() const { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace engine
