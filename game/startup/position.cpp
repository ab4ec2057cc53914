/*
 * Derives the screen's edges in content units from the content area and the pixel size.
 */
#include "game/startup/position.hpp"

#include <algorithm>

namespace game {

Position Position::compute(const engine::ContentArea& area, int screenPixelWidth, int screenPixelHeight) {
  Position p;
  p.CW = area.width;
  p.CH = area.height;
  p.CX = area.width / 2;
  p.CY = area.height / 2;
  p.CWA = p.CW;
  p.CHA = p.CH;
  if (screenPixelWidth > 0 && screenPixelHeight > 0 && area.width > 0 && area.height > 0) {
    // Letterbox: one uniform scale that shows the whole content; the rest is bars.
    const double scale = std::min(screenPixelWidth / area.width, screenPixelHeight / area.height);
    // Content 320x480 on 640x1136 pixels: the scale is min(2, 2.37) = 2, so CWA = 320, CHA = 568,
    // T = -44 and B = 524.
    p.CWA = std::max(area.width, screenPixelWidth / scale);
    p.CHA = std::max(area.height, screenPixelHeight / scale);
  }
  p.L = -(p.CWA - p.CW) / 2;
  p.T = -(p.CHA - p.CH) / 2;
  p.R = p.CW - p.L;
  p.B = p.CH - p.T;
  return p;
}

}  // namespace game
