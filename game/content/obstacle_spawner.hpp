#pragma once
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/frame_listeners.hpp"
#include "engine/core/timers.hpp"
#include "engine/core/vec2.hpp"
#include "engine/display/display_object.hpp"
#include "game/content/obstacle_table.hpp"
#include "game/content/spawn_schedule.hpp"
#include "game/level/level_services.hpp"

namespace game {

struct LevelContext;

// One trap or obstacle spawner module (spawningObjects_1 .. _4,
// generateStones, spawningCrates), driven by its row of the obstacle table.
// "stop" ends its spawn timer, its sweeps, the stones' frame step and every
// loop it started; what it placed stays with the level's group.
class ObstacleSpawnerModule final : public ObstacleSpawner {
 public:
  ObstacleSpawnerModule(LevelContext& level, const ObstacleModule& module);

  void create(engine::Group& group, double intervalMs, int timedCount, int atOnce, int variant) override;
  void controller(const std::string& action) override;

  // Places one object of this level's variant; null when it has none.
  engine::ObjectPtr placeOne();

  const ObstacleModule& module() const { return spec; }
  const SpawnParams& params() const { return record; }
  int variant() const { return kindNumber; }
  // The spawner's list: what it placed that is still on the field (a fading
  // stone until its fade ends).
  std::vector<engine::ObjectPtr> listed() const;
  // Channels of the loops it started and has not stopped.
  const std::set<int>& loopChannels() const { return loops; }
  bool frameStepRunning() const { return frameListener != 0; }
  std::size_t sweepsRunning() const;

 private:
  void startLoop(engine::SoundHandle SfxGame::*sound, int channel);
  void startSweep(int firings);
  void sweep();
  void roll();
  void fadeOut(const engine::ObjectPtr& stone);
  void startMotion(const ObstacleKind& kind, const engine::ObjectPtr& obj);
  void addSmoke(engine::Group& group, const engine::DisplayObject& barrel);
  void stopAll();

  LevelContext& level;
  const ObstacleModule& spec;
  SpawnSchedule schedule;
  SpawnParams record;
  int kindNumber = 0;
  std::weak_ptr<engine::Group> group;
  engine::SheetPtr trapSheet;
  // A placed object and, for rolled ones, where the last sweep found it, how
  // many sweeps in a row found it still and whether it is fading out.
  struct Listed {
    engine::WeakObject object;
    std::optional<engine::Vec2> atLastSweep;
    int stillSweeps = 0;
    bool fading = false;
  };
  std::vector<Listed> objects;
  std::vector<engine::TimerId> sweeps;
  engine::ListenerId frameListener = 0;
  std::set<int> loops;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace game
