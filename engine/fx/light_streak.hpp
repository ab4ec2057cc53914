#pragma once
#include <memory>

#include "engine/display/display_object.hpp"

namespace engine {

struct LightStreakOptions {
  int rays = 14;
  double length = 1200;        // from the centre out; past every screen corner
  double thickness = 70;       // of a ray at its far end
  Color color = Color::rgb(1.0f, 0.9f, 0.6f);
  double alpha = 0.22;         // of the brighter rays; every other ray is dimmer
  double degreesPerSecond = 6; // slow turn, clockwise
};

// The title screen's light: rays radiating from its centre that turn slowly
// from the moment it is made until it is removed. A group, so it can be
// placed, faded and given tap listeners (its rays take the hits).
class LightStreak : public Group {
 public:
  LightStreak(const LightStreakOptions& options, double nowMs);
  // Turns the rays to their angle at game time nowMs (Emitters::update calls it).
  void advance(double nowMs);
  const LightStreakOptions& options() const { return opts; }

 private:
  LightStreakOptions opts;
  double startTime;
  double startRotation = 0;
};

}  // namespace engine
