#pragma once
#include <string>

#include "engine/display/display_object.hpp"
#include "engine/transition/transitions.hpp"

namespace game {

// The hub's wobble: two elastic scalings of obj at once, to 1.2 x 0.8 over
// `timeMs` and to 0.8 x 1.2 over twice that, each `iterations` times.
inline void wobble(engine::Transitions& transitions, const engine::ObjectPtr& obj, const std::string& tag,
                   double timeMs, int iterations) {
  engine::TweenParams wide;
  wide.tag = tag;
  wide.xScale = 1.2;
  wide.yScale = 0.8;
  wide.time = timeMs;
  wide.iterations = iterations;
  wide.easing = engine::Easing::outElastic;
  engine::TweenParams tall = wide;
  tall.xScale = 0.8;
  tall.yScale = 1.2;
  tall.time = 2 * timeMs;
  transitions.to(obj, wide);
  transitions.to(obj, tall);
}

}  // namespace game
