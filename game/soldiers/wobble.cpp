/*
 * Starts two separate scale transitions on one object; each pulse draws its duration once per call
 * and keeps it for every repeat, so the two run out of step and the shape keeps shifting.
 */
#include "game/soldiers/wobble.hpp"

#include "engine/engine.hpp"
#include "game/level/level_context.hpp"

namespace game {

void wobble(LevelContext& level, const engine::ObjectPtr& obj, int iterations) {
  struct Pulse {
    double xScale, yScale;
    long long fromMs, toMs;
  };
  for (const Pulse p : {Pulse{1.05, 0.95, 400, 600}, Pulse{0.95, 1.05, 800, 1000}}) {
    auto tw = level.tween();
    tw.xScale = p.xScale;
    tw.yScale = p.yScale;
    tw.time = static_cast<double>(level.random(p.fromMs, p.toMs));
    tw.iterations = iterations;
    tw.easing = engine::Easing::outElastic;
    level.engine().transitions().to(obj, std::move(tw));
  }
}

}  // namespace game
