#include "game/level/level_host.hpp"

#include "engine/physics/physics.hpp"
#include "game/game.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/versus_screens.hpp"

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

void registerLevelScenes(Game& game) {
  game.registerScene<LevelHost>("scene.playGUI");
  game.registerScene<VersusSplash>("scene.vsScreen");
  // The reload screen's kept scene name lasts the whole run.
  auto kept = std::make_shared<std::optional<std::string>>();
  game.registerScene("scene.refresh", [kept](Game& g) { return std::make_unique<ReloadScreen>(g, kept); });
}

}  // namespace game
