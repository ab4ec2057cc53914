#include <memory>

#include "engine/scene/scene_manager.hpp"
#include "game/content/end_level_popup.hpp"
#include "game/game.hpp"
#include "game/level/game_manager.hpp"

namespace game {

namespace {

// An end-of-level overlay: its build step makes the popup in its view; when
// hidden it says so and calls the runtime's start (which does nothing). The
// popup and all it runs end with the overlay's view.
class EndLevelOverlay final : public engine::Scene {
 public:
  EndLevelOverlay(Game& game, EndLevelPopup::Kind kind) : game(game), kind(kind) {}

  void create(engine::SceneEvent&) override { popup = std::make_unique<EndLevelPopup>(game, kind, *view()); }
  void hide(engine::SceneEvent& ev) override {
    if (ev.phase != engine::ScenePhase::did) return;
    game.engine().console().print("START AGAIN");
    if (game.gameManagerLoaded()) game.gameManager().start();
  }
  void destroy(engine::SceneEvent&) override { popup.reset(); }

  EndLevelPopup* currentPopup() { return popup.get(); }

 private:
  Game& game;
  EndLevelPopup::Kind kind;
  std::unique_ptr<EndLevelPopup> popup;
};

}  // namespace

EndLevelPopup* endLevelPopupOf(engine::Scene* scene) {
  auto* overlay = dynamic_cast<EndLevelOverlay*>(scene);
  return overlay ? overlay->currentPopup() : nullptr;
}

void registerContentScenes(Game& game) {
  game.registerScene("scene.game.lib.gameCompleteOverlay", [](Game& g) {
    return std::make_unique<EndLevelOverlay>(g, EndLevelPopup::Kind::complete);
  });
  game.registerScene("scene.game.lib.gameOverOverlay", [](Game& g) {
    return std::make_unique<EndLevelOverlay>(g, EndLevelPopup::Kind::defeat);
  });
}

}  // namespace game
