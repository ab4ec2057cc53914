#pragma once
#include "engine/scene/scene_manager.hpp"

namespace game {

class Game;

// Stands in for the title screen "scene.menu" until the real one is
// registered: the game's name, "Tap to start", and the tap that leads on.
class TitlePlaceholder : public engine::Scene {
 public:
  explicit TitlePlaceholder(Game& game) : game(game) {}
  void create(engine::SceneEvent&) override;
  void destroy(engine::SceneEvent&) override;

 private:
  Game& game;
  bool leaving = false;
};

}  // namespace game
