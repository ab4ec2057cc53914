#pragma once
#include <memory>
#include <vector>

#include "engine/display/display_object.hpp"
#include "game/content/level_hint.hpp"
#include "game/content/spawn_schedule.hpp"
#include "game/level/level_services.hpp"

namespace game {

struct LevelContext;

// A pickup picture that wobbles and spins once as it appears (alien keys,
// attack buffs): `size` square, scaled, at (x, y), with a contrast of 1.5.
engine::ObjectPtr addSpinningPickup(LevelContext& level, engine::Group& group, const std::string& image, double size,
                                    double scale, double x, double y, WobbleScales wobbles);
// The pickups' body: a dynamic sensor of the picture's rectangle that
// neither falls nor turns; then its collision tag.
void givePickupBody(LevelContext& level, const engine::ObjectPtr& obj, const std::string& id);

// `spawningCoins` and `spawningAlienKey`: one interval drawn per level from
// the range, `count` timed spawns, and on Story level 4 (coins) or 5 (keys)
// one more at once with its tutorial hint.
class CollectableSpawner final : public PickupSpawner {
 public:
  enum class Item { bigCoin, alienKey };
  CollectableSpawner(LevelContext& level, Item item);

  void create(engine::Group& group, double shortestMs, double longestMs, int count) override;
  void controller(const std::string& action) override;

  // `spawnCoins` of the coin module: set once the coin spawner was created.
  bool spawnCoins = false;
  const SpawnParams& params() const { return record; }
  // What this level's instance placed, in order (some may be gone).
  const std::vector<engine::WeakObject>& placed() const { return objects; }
  void placeOne();

 private:
  LevelContext& level;
  Item item;
  SpawnSchedule schedule;
  SpawnParams record;
  std::weak_ptr<engine::Group> group;
  std::vector<engine::WeakObject> objects;
};

}  // namespace game
