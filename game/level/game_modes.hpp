#pragma once
#include <memory>
#include <vector>

#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"

namespace game {

struct LevelContext;
struct LevelRow;
struct LevelTables;

// The set-up of the selected game mode and the operations it draws on. Story
// and Dungeon apply their row of the level tables; Run, Survive and Luck have
// fixed schedules, and Survive and Luck end by their clocks.
class GameModes {
 public:
  explicit GameModes(LevelContext& level);
  // Draws the robots-left counter with count (replacing the one shown).
  void showRobotsLeft(int count);
  // Appends n entries to robotsLeft.
  void addRobotsLeft(int n);
  // Slot 1..4: count ticks of spawnRobotFromPillar(kind), the first delay ms
  // from now. A kind without a module makes nothing and says so once.
  void startSpawnSlot(int slot, double delayMs, int kind, int count);
  // One burst of two insects after delay ms.
  void spawnInsects(double delayMs);
  void showBossBanner();
  // The mode clocks' ticks. Each first looks for the soldier's death: after
  // it the clock stops and never wins.
  void tickSurviveClock();
  void tickLuckClock();

  // The set-up of each selected mode, in this order.
  void setupStory();
  void setupDungeon();
  void setupRun();
  void setupSurvive();
  void setupLuck();

  // Seconds survived (Survive) or left (Luck) as the clock counts them.
  int clockSeconds() const { return seconds; }

 private:
  enum class PickupRow { normal, luck };
  void setupPickups(PickupRow row, bool story);
  void setupBuffs();
  void applyRow(const LevelRow& row);
  void showClock(int shown);
  void stopClock(bool removeFace);
  void winByClock(bool survive);
  bool soldierDied() const;

  LevelContext& level;
  int seconds = 0;
  engine::TimerId clockTimer = 0;
  engine::ObjectPtr clockPlate;
  std::shared_ptr<engine::TextObject> clockText;
};

// Reads the level tables from "data/levels.json" of the resources, printing
// one console line per fault; the rows that pass are kept.
std::shared_ptr<const LevelTables> loadLevelTables(LevelContext& level);

// Create step 12: makes the level's mode operations (level.modes).
void defineModeOperations(LevelContext& level);
// Create step 13: runs the set-up of the selected game mode.
void setupGameMode(LevelContext& level);

}  // namespace game
