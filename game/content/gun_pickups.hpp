#pragma once
#include <memory>
#include <vector>

#include "engine/display/display_object.hpp"
#include "game/content/gun_table.hpp"
#include "game/content/spawn_schedule.hpp"
#include "game/level/level_services.hpp"

namespace game {

struct LevelContext;

// `spawningGuns`: one gun pickup at once, then one every interval drawn once
// per level from 11 to 20 s, ten times; each lives 7 s (10 s with its hint on
// the first two Story levels). The pickup spawned last is spawn_random_guns.
class GunPickups final : public GunSpawner {
 public:
  explicit GunPickups(LevelContext& level);
  void create(engine::Group& group) override;
  void controller(const std::string& action) override;

  const GunTable& table() const { return guns; }
  const SpawnParams& params() const { return record; }
  // The pickup placed last (null once gone).
  engine::ObjectPtr lastPickup() const { return pickup.lock(); }
  // One spawn step, as the timer runs it.
  void spawnOne();

 private:
  void showPickupHint(const engine::ObjectPtr& item);
  void showGrenadeHint();

  LevelContext& level;
  SpawnSchedule schedule;
  SpawnParams record;
  GunTable guns;
  std::weak_ptr<engine::Group> group;
  engine::WeakObject pickup;
};

}  // namespace game
