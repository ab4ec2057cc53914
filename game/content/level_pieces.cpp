/*
 * Creates the object behind each slot of level.pieces and hands over its ownership there. Each of
 * them works on the same level context and can reach its siblings through it, as the magazine does
 * when it looks up the gun drawn by spawningGuns. The robot kinds are registered last, by their
 * own function.
 */
#include "game/content/level_pieces.hpp"

#include <memory>

#include "game/content/attack_buffs.hpp"
#include "game/content/collectables.hpp"
#include "game/content/gun_pickups.hpp"
#include "game/content/hud_counters.hpp"
#include "game/content/magazine.hpp"
#include "game/content/obstacle_spawner.hpp"
#include "game/content/robots/robot_kinds.hpp"
#include "game/level/level_context.hpp"

namespace game {

// Every piece that exists gets its slot; the runtime skips empty ones. The
// counters reload the save store as they are made.
void fillLevelPieces(LevelContext& level) {
  auto& p = level.pieces;
  p.spawningGuns = std::make_unique<GunPickups>(level);
  p.spawningGunBullets = std::make_unique<Magazine>(level);
  p.updateCoins = std::make_unique<CoinsCounter>(level);
  p.updateScore = std::make_unique<ScoresCounter>(level);
  p.updateKeys = std::make_unique<KeysCounter>(level);
  p.spawningCoins = std::make_unique<CollectableSpawner>(level, CollectableSpawner::Item::bigCoin);
  p.spawningAlienKey = std::make_unique<CollectableSpawner>(level, CollectableSpawner::Item::alienKey);
  // Variants count from 1 and slots from 0, so variant 3 goes to index 2.
  for (int n = 1; n <= 3; ++n)
    p.spawningBuff[static_cast<std::size_t>(n - 1)] = std::make_unique<AttackBuffSpawner>(level, n);
  // Modules 1 to 4 fill indexes 0 to 3 in the same way.
  for (int n = 1; n <= 4; ++n)
    p.spawningObjects[static_cast<std::size_t>(n - 1)] =
        std::make_unique<ObstacleSpawnerModule>(level, spawningObjectsModule(n));
  p.generateStones = std::make_unique<ObstacleSpawnerModule>(level, generateStonesModule());
  p.spawningCrates = std::make_unique<ObstacleSpawnerModule>(level, spawningCratesModule());
  registerRobotKinds(level);
}

}  // namespace game
