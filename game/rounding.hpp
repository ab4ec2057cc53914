#pragma once
#include <algorithm>
#include <cmath>
#include <string>

namespace game {

// The game rounds to the nearest whole number, halves upward: 2.5 gives 3,
// -2.5 gives -2, 38.5 gives 39 and -0.5 gives 0.

// As a double, for positions and other values that stay in floating point.
inline double roundHalfUp(double v) { return std::floor(v + 0.5); }

// As a whole number, for amounts that are counted, shown or saved. Values that
// are not finite count as 0 and the result is kept within +-1e15, so a
// tampered save can't overflow it.
inline long long nearestWhole(double v) {
  constexpr double kLimit = 1e15;
  if (!std::isfinite(v)) return 0;
  return static_cast<long long>(roundHalfUp(std::clamp(v, -kLimit, kLimit)));
}

// A value as the screens print it: its nearest whole number.
inline std::string wholeText(double v) { return std::to_string(nearestWhole(v)); }

}  // namespace game
