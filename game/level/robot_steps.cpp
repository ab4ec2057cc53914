#include "game/level/robot_steps.hpp"

#include <memory>

#include "game/level/level_context.hpp"

namespace game {

// Placeholder until the robots arrive: spawns and steps do nothing yet.
RobotSteps::RobotSteps(LevelContext& level) : level(level) {}
void RobotSteps::spawnRobotFromPillar(int) {}
void RobotSteps::robotBehaviourStep(Robot&) {}

void defineRobotSteps(LevelContext& level) { level.steps = std::make_unique<RobotSteps>(level); }

}  // namespace game
