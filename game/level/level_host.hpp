#pragma once
#include "engine/scene/scene_manager.hpp"

namespace game {

class Game;

// The level host "scene.playGUI": forwards its scene steps to the level runtime.
class LevelHost : public engine::Scene {
 public:
  explicit LevelHost(Game& game);
  void create(engine::SceneEvent& ev) override;
  void show(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

 private:
  Game& game;
};

// Registers the level's scenes ("scene.playGUI").
void registerLevelScenes(Game& game);

}  // namespace game
