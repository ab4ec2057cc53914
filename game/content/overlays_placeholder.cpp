#include "game/content/overlays_placeholder.hpp"

#include "engine/scene/scene_manager.hpp"
#include "game/game.hpp"

namespace game {

namespace {
// Stands in for an end-of-level overlay until its popup exists.
class EmptyOverlay : public engine::Scene {};
}  // namespace

void registerOverlayPlaceholders(Game& game) {
  for (const char* name : {"scene.game.lib.gameOverOverlay", "scene.game.lib.gameCompleteOverlay"})
    if (!game.isSceneRegistered(name))
      game.registerScene(name, [](Game&) { return std::make_unique<EmptyOverlay>(); });
}

}  // namespace game
