#pragma once

namespace game {

class Game;

// Registers the roster area's scenes (soldiers, guns, alien pets, avatars)
// with one shared set of sheets and popups.
void registerRosterScenes(Game& game);

}  // namespace game
