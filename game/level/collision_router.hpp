#pragma once
#include "engine/physics/collision_event.hpp"

namespace game {

struct LevelContext;

// The level's one collision listener: every contact that matters becomes
// damage, a pickup or an effect.
class CollisionRouter {
 public:
  explicit CollisionRouter(LevelContext& level);
  void onLevelCollision(const engine::CollisionEvent& ev);

 private:
  LevelContext& level;
};

// Create step 15: makes level.router and registers it (level.collisionListener).
void registerLevelCollision(LevelContext& level);

}  // namespace game
