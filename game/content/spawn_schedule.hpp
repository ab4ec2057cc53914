#pragma once
#include <functional>
#include <memory>

#include "engine/core/timers.hpp"

namespace game {

struct LevelContext;

// The spawn parameter record a spawner's create hands to its controller.
struct SpawnParams {
  double spawnTime = 0;  // ms between two timed spawns
  int spawnOnTimer = 0;  // number of timed spawns
  int spawnInitial = 0;  // objects placed at once on "start"
};

// The timing half of every spawner (the SpawnController pattern): "start"
// places spawnInitial objects at once and then one every spawnTime ms,
// spawnOnTimer times; the timer starts only while g_i_f is 0 (the stones
// skip that test). "stop" cancels the timer and leaves what was placed.
class SpawnSchedule {
 public:
  explicit SpawnSchedule(LevelContext& level, bool readsFinished = true);
  ~SpawnSchedule();
  SpawnSchedule(const SpawnSchedule&) = delete;
  SpawnSchedule& operator=(const SpawnSchedule&) = delete;

  void start(const SpawnParams& params, std::function<void()> place);
  void stop();
  // "start" and "stop" as the controllers take them; anything else does nothing.
  void command(const std::string& action, const SpawnParams& params, std::function<void()> place);
  bool timerRunning() const;
  engine::TimerId timer() const { return timerId; }

 private:
  LevelContext& level;
  bool readsFinished;
  engine::TimerId timerId = 0;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace game
