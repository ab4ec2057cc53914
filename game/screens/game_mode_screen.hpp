#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/timers.hpp"
#include "game/screens/screen.hpp"

namespace game {

// "scene.gameMode.gameMode": six mode cards, opened by rank score and
// rebirth; a touch on an open card selects it and returns home. Run, Survive
// and Luck carry a ticket row whose claim, once its period has passed since
// the last claim, sets the stock back to full.
class GameModeScreen : public Screen {
 public:
  struct Mode {
    int id;
    const char* name;
    const char* description;
    const char* bg;
    const char* flag;        // the save key selecting writes 1 to ("" for Co-op)
    const char* seenFlag;    // "" when none
    const char* lockText;    // "" when none
    const char* stock;       // ticket stock key, "" when none
    const char* claimTime;   // last claim, whole seconds
    int fullStock;
    int periodSeconds;
  };
  static const std::array<Mode, 6>& modes();
  static constexpr const char* kFlags[6] = {"n_g_l", "d_g_l", "r_g_l", "s_g_l", "l_g_l", "c_g_l"};
  // "%02d:%02d:%02d" of a remaining time in whole seconds (0 or more).
  static std::string countdownText(long long remainingSeconds);

  using Screen::Screen;
  void create(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

 private:
  bool isOpen(const Mode& m) const;
  void makeCard(const Mode& m, double x, double y);
  void makeTicketRow(const Mode& m, double x, double y);
  void select(const Mode& m);
  void claim(const Mode& m);

  std::shared_ptr<engine::ScrollView> list;
  bool rebuilding = false;
};

}  // namespace game
