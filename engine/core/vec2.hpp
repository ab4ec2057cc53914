#pragma once
#include <cmath>

namespace engine {

// Plain 2D vector in content units (screen y grows downward).
struct Vec2 {
  double x = 0, y = 0;
};

inline Vec2 sub(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline double length(Vec2 v) { return std::hypot(v.x, v.y); }
inline Vec2 scale(Vec2 v, double s) { return {v.x * s, v.y * s}; }

// Direction of v in whole degrees, rounded up: 0 points up, 90 right, 180
// down, 270 left (clockwise on screen). The result lies in [0, 360); a turn
// that rounds up to 360 is 0. The zero vector points up.
inline int angleDegrees(Vec2 v) {
  if (v.x == 0 && v.y == 0) return 0;
  constexpr double degPerRad = 180.0 / 3.14159265358979323846;
  double deg = std::atan2(v.x, -v.y) * degPerRad;
  if (deg < 0) deg += 360;
  // atan2 lands a hair past exact directions (90.00000000000001): those are
  // whole already and must not round up to the next degree.
  const double whole = std::round(deg);
  const double up = std::abs(deg - whole) < 1e-9 ? whole : std::ceil(deg);
  return static_cast<int>(up) % 360;
}

// Unit vector of a direction in degrees (0 up, clockwise).
inline Vec2 unitFromAngle(double deg) {
  const double r = deg * 3.14159265358979323846 / 180.0;
  return {std::sin(r), -std::cos(r)};
}

}  // namespace engine
