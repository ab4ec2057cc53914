#pragma once

namespace game {

class Game;

// Registers the hub's screens: the title "scene.menu", the loading screen
// "scene.intro.intro", the first-run story "scene.intro.introFirstTime", the
// home "scene.home", the game modes "scene.gameMode.gameMode" and the player
// name "scene.game.lib.playerName.name".
void registerScreenScenes(Game& game);

}  // namespace game
