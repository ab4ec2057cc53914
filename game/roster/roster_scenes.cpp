#include "game/roster/roster_scenes.hpp"

#include <memory>

#include "game/game.hpp"
#include "game/roster/roster_shared.hpp"
#include "game/roster/soldier_detail_screen.hpp"
#include "game/roster/soldier_roster_screen.hpp"

namespace game {

void registerRosterScenes(Game& game) {
  auto shared = std::make_shared<RosterShared>(game);
  game.registerScene(SoldierDetailScreen::kName,
                     [shared](Game& g) { return std::make_unique<SoldierDetailScreen>(g, shared); });
  game.registerScene(SoldierRosterScreen::kName,
                     [shared](Game& g) { return std::make_unique<SoldierRosterScreen>(g, shared); });
}

}  // namespace game
