#pragma once

namespace game {

struct LevelContext;

// Fills the thirteen robot-kind slots, the warning pillar and the taunt bubble.
void registerRobotKinds(LevelContext& level);

}  // namespace game
