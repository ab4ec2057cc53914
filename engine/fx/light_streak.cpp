/*
 * Builds the rays and a central glow once, as children of the group, then turns them together by
 * setting the group's rotation. The angle comes from the time since creation, not from a sum of
 * frame steps, so uneven frames cause no drift.
 */
#include "engine/fx/light_streak.hpp"

#include <cmath>

namespace engine {

LightStreak::LightStreak(const LightStreakOptions& options, double nowMs) : opts(options), startTime(nowMs) {
  // Keeps the division below away from zero.
  if (opts.rays < 1) opts.rays = 1;
  // A ray widens outwards: three segments end to end, each wider than the last.
  const double step = 360.0 / opts.rays;
  constexpr double kPi = 3.14159265358979323846;
  for (int i = 0; i < opts.rays; ++i) {
    const double alpha = i % 2 == 0 ? opts.alpha : opts.alpha * 0.55;
    const double angle = i * step;
    const double cs = std::cos(angle * kPi / 180.0), sn = std::sin(angle * kPi / 180.0);
    for (int seg = 0; seg < 3; ++seg) {
      auto ray = std::make_shared<RectObject>();
      // With length 1200 the segments start at 0, 400 and 800; thickness 70 makes them about 23,
      // 47 and 70 high.
      const double from = opts.length * seg / 3.0;
      ray->anchorX = 0;
      ray->anchorY = 0.5;
      ray->x = cs * from;
      ray->y = sn * from;
      ray->width = opts.length / 3.0;
      ray->height = opts.thickness * (seg + 1) / 3.0;
      ray->rotation = angle;
      ray->fill = opts.color;
      ray->alpha = alpha;
      insert(ray);
    }
  }
  auto glow = std::make_shared<CircleObject>();
  glow->width = glow->height = opts.thickness * 2;
  glow->fill = opts.color;
  glow->alpha = opts.alpha;
  insert(glow);
}

void LightStreak::advance(double nowMs) {
  // At 6 degrees a second, 90 seconds make 540 degrees, which fmod brings to 180.
  rotation = std::fmod(startRotation + opts.degreesPerSecond * (nowMs - startTime) / 1000.0, 360.0);
}

}  // namespace engine
