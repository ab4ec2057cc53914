/*
 * Works out the head-up display's rectangles once, from the screen's edges and centre line.
 */
#include "game/level/hud_places.hpp"

#include <algorithm>

#include "game/startup/position.hpp"

namespace game {

namespace {

// A counter row whose plate ends at x on the line y.
engine::Bounds counterRow(double x, double y) {
  const double half = std::max(HudPlaces::kCounterPlateHeight, HudPlaces::kCounterIconSize) / 2;
  // The icon's centre is 90 left of x, so the row starts 106 left of it, beyond the 100-wide
  // plate.
  return {x - HudPlaces::kCounterIconFromRight - HudPlaces::kCounterIconSize / 2, y - half, x, y + half};
}

}  // namespace

// Score ends at R - 150 and coins start at R - 136, so widening a row by over 14 makes them
// overlap.
HudPlaces::HudPlaces(const Position& pos)
    : healthBar{pos.L + 10, pos.T + 16, pos.L + 210, pos.T + 44},
      ammoPanel{pos.L + 10, pos.T + 50, pos.L + 210, pos.T + 150},
      ammoRow{pos.L + 216, pos.T + 16, pos.L + 446, pos.T + 44},
      score(counterRow(pos.R - 150, pos.T + 30)),
      coins(counterRow(pos.R - 30, pos.T + 30)),
      keys(counterRow(pos.R - 30, pos.T + 70)),
      robotsLeft{pos.CX - 60, pos.T + 45, pos.CX + 60, pos.T + 95} {}

}  // namespace game
