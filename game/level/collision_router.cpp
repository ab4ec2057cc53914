#include "game/level/collision_router.hpp"

#include <memory>

#include "game/level/level_context.hpp"

namespace game {

// Placeholder until the router arrives: contacts have no effect yet.
CollisionRouter::CollisionRouter(LevelContext& level) : level(level) {}
void CollisionRouter::onLevelCollision(const engine::CollisionEvent&) {}

void registerLevelCollision(LevelContext& level) { level.router = std::make_unique<CollisionRouter>(level); }

}  // namespace game
