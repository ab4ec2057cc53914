#pragma once

namespace game {

class Game;

// Registers the roster area's scenes ("scene.soldiers.soldiersBig",
// "scene.soldiers.soldiers") with one shared set of sheets and popups.
void registerRosterScenes(Game& game);

}  // namespace game
