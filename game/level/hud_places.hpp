#pragma once
#include <vector>

#include "engine/display/geometry.hpp"

namespace game {

struct Position;

// Where a battle's head-up display stands, from the screen's edges. Its
// pieces are drawn in these places, and a battle's hints keep clear of every
// one of them, shown yet or not (the ammo panel comes with the first gun).
struct HudPlaces {
  // A counter row: its plate and, left of the plate's right end, its icon.
  static constexpr double kCounterPlateWidth = 100, kCounterPlateHeight = 30, kCounterIconSize = 32;
  static constexpr double kCounterIconFromRight = 0.9 * kCounterPlateWidth;

  explicit HudPlaces(const Position& pos);

  engine::Bounds healthBar;   // the soldier's bar with its figure
  engine::Bounds ammoPanel;   // the loaded gun's picture and name
  engine::Bounds ammoRow;     // the bullet icons' background
  engine::Bounds score, coins, keys;  // counter rows, icon to plate
  engine::Bounds robotsLeft;  // the robots-left plate

  std::vector<engine::Bounds> all() const { return {healthBar, ammoPanel, ammoRow, score, coins, keys, robotsLeft}; }

  static double midX(const engine::Bounds& b) { return (b.xMin + b.xMax) / 2; }
  static double midY(const engine::Bounds& b) { return (b.yMin + b.yMax) / 2; }
};

}  // namespace game
