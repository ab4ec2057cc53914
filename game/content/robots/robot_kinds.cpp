/*
 * Builds one module for each robot kind, plus the pillar and alien text modules, and stores them
 * in the level's pieces. Every module is handed the same level context, so this has to run before
 * anything looks up a robot kind there.
 */
#include "game/content/robots/robot_kinds.hpp"

#include <memory>

#include "game/content/alien_text.hpp"
#include "game/content/robot_pillar.hpp"
#include "game/content/robots/robot_1.hpp"
#include "game/content/robots/robot_2.hpp"
#include "game/content/robots/robot_3.hpp"
#include "game/content/robots/robot_4.hpp"
#include "game/content/robots/robot_5.hpp"
#include "game/content/robots/robot_6.hpp"
#include "game/content/robots/robot_7.hpp"
#include "game/content/robots/robot_8.hpp"
#include "game/content/robots/robot_9.hpp"
#include "game/content/robots/robot_10.hpp"
#include "game/content/robots/robot_11.hpp"
#include "game/content/robots/robot_12.hpp"
#include "game/content/robots/robot_13.hpp"
#include "game/level/level_context.hpp"

namespace game {

void registerRobotKinds(LevelContext& level) {
  // The slots count from 0 while the kinds count from 1, so kind k sits in slot k - 1: Robot1 is
  // in slots[0] and Robot13 in slots[12]. A new kind has to keep that offset, or a lookup by kind
  // finds its neighbour.
  auto& slots = level.pieces.robot;
  slots[0] = std::make_unique<Robot1>(level);
  slots[1] = std::make_unique<Robot2>(level);
  slots[2] = std::make_unique<Robot3>(level);
  slots[3] = std::make_unique<Robot4>(level);
  slots[4] = std::make_unique<Robot5>(level);
  slots[5] = std::make_unique<Robot6>(level);
  slots[6] = std::make_unique<Robot7>(level);
  slots[7] = std::make_unique<Robot8>(level);
  slots[8] = std::make_unique<Robot9>(level);
  slots[9] = std::make_unique<Robot10>(level);
  slots[10] = std::make_unique<Robot11>(level);
  slots[11] = std::make_unique<Robot12>(level);
  slots[12] = std::make_unique<Robot13>(level);
  level.pieces.spawnRobotPillar = std::make_unique<RobotPillarModule>(level);
  level.pieces.alienText = std::make_unique<AlienTextModule>(level);
}

}  // namespace game
