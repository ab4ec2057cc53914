#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/scene_manager.hpp"

namespace game {

class Game;

// "scene.vsScreen": one picture for 2000 ms, then the level host with a
// cross-fade of 100 ms. Nothing in the game leads here.
class VersusSplash : public engine::Scene {
 public:
  static constexpr double kShowMs = 2000, kFadeMs = 100;
  explicit VersusSplash(Game& game) : game(game) {}
  void create(engine::SceneEvent& ev) override;
  void hide(engine::SceneEvent& ev) override;

 private:
  Game& game;
  std::shared_ptr<int> life;
};

// "scene.refresh": removes a scene and enters it again, built afresh, with the
// parameters the reload screen was shown with. The scene is the one the scene
// manager named as previous when the reload screen was first made in this
// run; every later visit reloads that same scene. It draws nothing.
class ReloadScreen : public engine::Scene {
 public:
  // The kept name outlives the screen object: it is read once per run.
  ReloadScreen(Game& game, std::shared_ptr<std::optional<std::string>> kept);
  void show(engine::SceneEvent& ev) override;

 private:
  Game& game;
  std::shared_ptr<std::optional<std::string>> kept;
};

}  // namespace game
