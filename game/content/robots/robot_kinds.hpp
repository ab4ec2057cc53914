#pragma once

namespace game {

struct LevelContext;

// Fills the robot-kind slots that have a module (kinds 1 to 4 so far), the
// warning pillar and the taunt bubble. A kind whose slot stays empty is never
// created: its schedule entries make nothing.
void registerRobotKinds(LevelContext& level);

}  // namespace game
