#pragma once
#include "engine/display/display_object.hpp"

namespace game {

struct LevelContext;

// Two elastic scale pulses that run together, each `iterations` times: wider
// (1.05 x 0.95) over a random 400 to 600 ms and taller (0.95 x 1.05) over a
// random 800 to 1000 ms. Soldier 8's webs and the trial pet's banner wobble so.
void wobble(LevelContext& level, const engine::ObjectPtr& obj, int iterations);

}  // namespace game
