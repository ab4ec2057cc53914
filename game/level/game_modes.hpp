#pragma once

namespace game {

struct LevelContext;

// The set-up of the selected game mode and the operations it draws on.
class GameModes {
 public:
  explicit GameModes(LevelContext& level);
  // Draws the robots-left counter with count.
  void showRobotsLeft(int count);
  // Appends n entries to robotsLeft.
  void addRobotsLeft(int n);
  // Slot 1..4: count ticks of spawnRobotFromPillar(kind), the first delay ms from now.
  void startSpawnSlot(int slot, double delayMs, int kind, int count);
  // One burst of two insects after delay ms.
  void spawnInsects(double delayMs);
  void showBossBanner();

 private:
  LevelContext& level;
};

// Create step 12: makes the level's mode operations (level.modes).
void defineModeOperations(LevelContext& level);
// Create step 13: runs the set-up of the selected game mode.
void setupGameMode(LevelContext& level);

}  // namespace game
