#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/timers.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/screens/player_name_rules.hpp"
#include "game/screens/screen.hpp"

namespace game {

// "scene.game.lib.playerName.name": where the player names himself once,
// after the home tutorial. The text is tested every 350 ms against the name
// rules and the names on the downloaded leaderboard; a failing rule blinks its
// warning and hides Save. Save runs the same tests and stores only a name that
// passes them all.
class PlayerNameScreen : public Screen {
 public:
  static constexpr double kTestMs = 350;
  static constexpr double kWarningMs = 250;
  enum Warning { taken, invalidCharacters, tooLong, tooShort };
  static constexpr std::array<const char*, 4> kWarnings = {"Name is taken", "Invalid characters", "Name is too long",
                                                           "Name is too short"};

  using Screen::Screen;
  void create(engine::SceneEvent& ev) override;
  void show(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

 private:
  void build();
  // The 350 ms test; false when something failed.
  bool test();
  void warn(Warning w);
  void hideSave();
  void save();

  std::vector<std::string> takenNames;
  std::shared_ptr<engine::TextField> field;
  std::array<std::shared_ptr<engine::TextObject>, 4> warnings;
  std::shared_ptr<engine::Button> saveButton;
  engine::TimerId testTimer = 0;
};

}  // namespace game
