#pragma once
#include "engine/display/display.hpp"

namespace game {

// Screen positions in content units ("scene.game.lib.modules.position").
// Computed once; a later window resize does not change them.
struct Position {
  double CX = 0, CY = 0;    // content centre
  double CW = 0, CH = 0;    // content size
  double CWA = 0, CHA = 0;  // the whole screen in content units, bars included
  double T = 0, L = 0;      // content y of the screen's top, x of its left edge (<= 0)
  double R = 0, B = 0;      // content x of the right edge, y of the bottom edge

  // The content area letterboxed onto a screen of the given pixel size.
  static Position compute(const engine::ContentArea& area, int screenPixelWidth, int screenPixelHeight);
};

}  // namespace game
