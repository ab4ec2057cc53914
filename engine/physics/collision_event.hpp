#pragma once
#include <functional>
#include <string>

#include "engine/display/display_object.hpp"

namespace engine {

// Two bodies starting or ceasing to touch. One "began" when the first fixture
// pair of the two bodies touches, one "ended" when the last pair lets go.
struct CollisionEvent {
  std::string phase;  // "began" or "ended"
  ObjectPtr object1, object2;
  int element1 = 0, element2 = 0;  // 1-based fixture indexes of the pair that began or ended it
};

using CollisionListener = std::function<void(const CollisionEvent&)>;

}  // namespace engine
