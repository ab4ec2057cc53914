#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/physics/body_def.hpp"
#include "game/content/spawn_schedule.hpp"
#include "game/level/level_services.hpp"

namespace game {

struct LevelContext;

// What sets the three buffs apart as data; their effects are code of their own.
struct BuffKind {
  int number;               // 1 rocket, 2 lightning, 3 sphere
  const char* module;       // "spawningBuff_1" ...
  const char* pickupImage;
  const char* pickupID;
  const char* effectID;
  const char* sheet;        // descriptor of the effect's sprite
};
const BuffKind& buffKind(int number);  // 1 to 3

// `spawningBuff_1` (rockets), `spawningBuff_2` (lightning column),
// `spawningBuff_3` (spheres): two pickups a level, one interval drawn per
// level apart, each gone 8 s after it appeared. Placing one binds the
// module's effect, which the router calls 100 ms after a pickup.
class AttackBuffSpawner final : public BuffSpawner {
 public:
  AttackBuffSpawner(LevelContext& level, int number);

  void create(engine::Group& group, int buffNumber) override;
  void controller(const std::string& action) override;
  // createRocketEffect, createLightningEffect or createSphereEffect; nothing
  // before this level's first pickup was placed.
  void createEffect(engine::Group& group, double x, double y) override;

  void createRocketEffect(engine::Group& group);
  void createLightningEffect(engine::Group& group);
  void createSphereEffect(engine::Group& group, double x, double y);

  // A pickup, or null for a create with another buff's number.
  engine::ObjectPtr placeOne();

  const BuffKind& kind() const { return spec; }
  const SpawnParams& params() const { return record; }
  bool effectBound() const { return bound; }
  bool spawnTimerRunning() const { return schedule.timerRunning(); }
  // What this level's instance placed, in order (some may be gone).
  const std::vector<engine::WeakObject>& placed() const { return pickups; }

 private:
  std::shared_ptr<engine::SpriteObject> effectSprite(engine::Group& group, const char* sequence, const char* firstFrame, int frames,
                                       double timeMs);
  void addEffectBody(const engine::ObjectPtr& obj, engine::FixtureDef fixture);
  void sphereArrived(const engine::ObjectPtr& sphere);

  LevelContext& level;
  const BuffKind& spec;
  SpawnSchedule schedule;
  SpawnParams record;
  int givenNumber = 0;
  bool bound = false;
  std::weak_ptr<engine::Group> group;
  std::vector<engine::WeakObject> pickups;
};

}  // namespace game
