#pragma once
#include <cstdint>

namespace engine {

// Game time in milliseconds. Everything that moves reads this clock, so a
// test that advances a ManualClock runs exactly the code the app runs.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowMs() const = 0;
  // The wall clock in whole seconds (stored claim times compare against it).
  virtual std::int64_t wallSeconds() const = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  double nowMs() const override;
  std::int64_t wallSeconds() const override;

 private:
  std::int64_t startNs;
};

// Advanced by hand: tests and the headless runner.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t wallStartSeconds = 0) : wallStart(wallStartSeconds) {}
  double nowMs() const override { return now; }
  // The epsilon absorbs the rounding of many 1000/60 ms frames.
  std::int64_t wallSeconds() const override { return wallStart + static_cast<std::int64_t>(now / 1000.0 + 1e-6); }
  void advance(double ms) { now += ms; }
  void setWallStart(std::int64_t s) { wallStart = s; }

 private:
  double now = 0;
  std::int64_t wallStart;
};

}  // namespace engine
