/*
 * Registers each roster scene under its own `kName`, with a factory that builds the screen when
 * asked. One `RosterShared` is made per call and held by every factory, so it lasts beyond any
 * single screen.
 */
#include "game/roster/roster_scenes.hpp"

#include <memory>

#include "game/game.hpp"
#include "game/roster/avatar_gallery_screen.hpp"
#include "game/roster/alien_chest_screen.hpp"
#include "game/roster/free_keys_cooldown.hpp"
#include "game/roster/gun_detail_screen.hpp"
#include "game/roster/gun_roster_screen.hpp"
#include "game/roster/pet_detail_screen.hpp"
#include "game/roster/pet_roster_screen.hpp"
#include "game/roster/reward_screen.hpp"
#include "game/roster/reborn_screen.hpp"
#include "game/roster/roster_shared.hpp"
#include "game/roster/soldier_detail_screen.hpp"
#include "game/roster/soldier_roster_screen.hpp"

namespace game {

namespace {
// `S` needs a static `kName` and a constructor taking the game and the shared set. The lambda
// copies the pointer, which keeps the set alive after `registerRosterScenes` returns.
template <class S>
void add(Game& game, const std::shared_ptr<RosterShared>& shared) {
  game.registerScene(S::kName, [shared](Game& g) { return std::make_unique<S>(g, shared); });
}
}  // namespace

void registerRosterScenes(Game& game) {
  auto shared = std::make_shared<RosterShared>(game);
  add<SoldierDetailScreen>(game, shared);
  add<SoldierRosterScreen>(game, shared);
  add<GunRosterScreen>(game, shared);
  add<GunDetailScreen>(game, shared);
  add<RebornScreen>(game, shared);
  add<PetRosterScreen>(game, shared);
  add<PetDetailScreen>(game, shared);
  add<AvatarGalleryScreen>(game, shared);
  add<RewardScreen>(game, shared);
  // The free keys' wait outlives every build of the chest: one for the app.
  auto cooldown = std::make_shared<FreeKeysCooldown>(game);
  // The chest takes the cooldown as a third constructor argument, so `add` cannot register it.
  game.registerScene(AlienChestScreen::kName, [shared, cooldown](Game& g) {
    return std::make_unique<AlienChestScreen>(g, shared, cooldown);
  });
}

}  // namespace game
