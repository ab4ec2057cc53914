/*
 * Places a spawner's first objects at once and the rest from a repeating timer. One timer id is
 * kept, so starting again replaces the running timer instead of adding a second.
 */
#include "game/content/spawn_schedule.hpp"

#include <string>

#include "game/level/level_context.hpp"

namespace game {

SpawnSchedule::SpawnSchedule(LevelContext& level, bool readsFinished) : level(level), readsFinished(readsFinished) {}

SpawnSchedule::~SpawnSchedule() { stop(); }

void SpawnSchedule::start(const SpawnParams& params, std::function<void()> place) {
  stop();
  for (int i = 0; i < params.spawnInitial; ++i) place();
  if (params.spawnOnTimer <= 0) return;
  // Tested after the initial objects are placed, so a finished level still gets those but no timed
  // ones.
  if (readsFinished && level.levelFinished()) return;
  // With spawnTime 1000 and spawnOnTimer 3, place runs about 1, 2 and 3 seconds from now. The
  // timer gets only a weak reference to alive, which expires with this schedule.
  timerId = level.engine().timers().performWithDelay(
      params.spawnTime, [place = std::move(place)](const engine::TimerEvent&) { place(); },
      level.timerOptions(params.spawnOnTimer, std::weak_ptr<const void>(alive)));
}

void SpawnSchedule::stop() {
  if (timerId) level.engine().timers().cancel(timerId);
  timerId = 0;
}

void SpawnSchedule::command(const std::string& action, const SpawnParams& params, std::function<void()> place) {
  if (action == "start")
    start(params, std::move(place));
  else if (action == "stop")
    stop();
}

bool SpawnSchedule::timerRunning() const { return timerId && level.engine().timers().isActive(timerId); }

}  // namespace game
