#pragma once
#include <memory>
#include <string>

#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"
#include "engine/transition/transitions.hpp"

namespace game {

class Game;

// Where a screen's shared pieces (popup, flights, unlock effect) live: the
// screen's view, and the tag and life token its timers and tweens carry, so
// that they end with the screen.
struct EffectScope {
  Game* game = nullptr;
  engine::Group* view = nullptr;
  std::string tag;
  std::weak_ptr<const void> owner;

  engine::TimerOptions timer(int iterations = 1) const {
    engine::TimerOptions o;
    o.iterations = iterations;
    o.tag = tag;
    o.owner = owner;
    return o;
  }
  engine::TweenParams tween() const {
    engine::TweenParams p;
    p.tag = tag;
    return p;
  }
};

}  // namespace game
