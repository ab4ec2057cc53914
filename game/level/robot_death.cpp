#include "game/level/robot_death.hpp"

#include <memory>

#include "game/level/level_context.hpp"

namespace game {

// Placeholder until robot death arrives: no wall or clamp yet.
RobotDeath::RobotDeath(LevelContext& level) : level(level) {}
void RobotDeath::robotKilled(Robot&) {}
void RobotDeath::colourHealthBar(Robot&) {}
void RobotDeath::showDamageNumber(double, double, double) {}

void defineRobotDeath(LevelContext& level) { level.death = std::make_unique<RobotDeath>(level); }

}  // namespace game
