#pragma once
#include <memory>

#include "game/screens/screen.hpp"

namespace game {

// "scene.settings": the sound-effects and music switches. Each flip saves its
// key at once and sets its channels' volume (effects 4 to 32, music 1 to 3),
// as start-up does from the same keys.
class SettingsScreen : public Screen {
 public:
  static constexpr double kPanelW = 700, kPanelH = 400;

  using Screen::Screen;
  void create(engine::SceneEvent& ev) override;
  void hide(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

 private:
  void makeRow(double y, const char* icon, const char* label, const char* id, const char* key, int firstChannel,
               int lastChannel);
  void flip(const char* key, bool on, int firstChannel, int lastChannel);
};

}  // namespace game
