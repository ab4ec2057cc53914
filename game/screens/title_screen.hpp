#pragma once
#include "game/screens/screen.hpp"

namespace game {

// "scene.menu": the game's title over a turning light streak; a tap leads to
// the loading screen. Reads and writes nothing of the save store.
class TitleScreen : public Screen {
 public:
  using Screen::Screen;
  void create(engine::SceneEvent& ev) override;

 private:
  bool leave();
};

}  // namespace game
