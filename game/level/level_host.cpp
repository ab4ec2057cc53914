#include "game/level/level_host.hpp"

#include "engine/physics/physics.hpp"
#include "game/game.hpp"
#include "game/level/game_manager.hpp"

namespace game {

// The runtime loads with the host, so its load-time effects come before the
// host's first build step.
LevelHost::LevelHost(Game& game) : game(game) { game.gameManager(); }

void LevelHost::create(engine::SceneEvent&) { game.engine().physics().pause(); }

void LevelHost::show(engine::SceneEvent& ev) {
  auto& runtime = game.gameManager();
  if (ev.phase == engine::ScenePhase::will) {
    runtime.destroy();
    runtime.create(view());
  } else {
    runtime.start();
  }
}

void LevelHost::destroy(engine::SceneEvent&) { game.gameManager().destroy(true); }

void registerLevelScenes(Game& game) { game.registerScene<LevelHost>("scene.playGUI"); }

}  // namespace game
