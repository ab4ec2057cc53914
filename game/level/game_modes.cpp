#include "game/level/game_modes.hpp"

#include <memory>

#include "game/level/level_context.hpp"

namespace game {

// Placeholder until the game modes arrive: no robots are scheduled yet.
GameModes::GameModes(LevelContext& level) : level(level) {}
void GameModes::showRobotsLeft(int) {}
void GameModes::addRobotsLeft(int n) { level.robotsLeft.insert(level.robotsLeft.end(), static_cast<std::size_t>(n), 1); }
void GameModes::startSpawnSlot(int, double, int, int) {}
void GameModes::spawnInsects(double) {}
void GameModes::showBossBanner() {}

void defineModeOperations(LevelContext& level) { level.modes = std::make_unique<GameModes>(level); }
void setupGameMode(LevelContext&) {}

}  // namespace game
