#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/fx/emitter.hpp"
#include "game/roster/currency_bar.hpp"
#include "game/screens/free_offers.hpp"
#include "game/screens/home_layout.hpp"
#include "game/screens/intro_explain.hpp"
#include "game/screens/mark_items.hpp"
#include "game/screens/screen.hpp"
#include "game/screens/soldier_carousel.hpp"

namespace game {

// "scene.home": the hub. Avatar, name, balances and rebirth badge; the
// soldier carousel; the Game Mode button and Battle; the bottom bar to every
// other screen; and, until it has been passed, the tutorial over all of it.
// Building it writes nothing: only the controls the player uses save.
class HomeScreen : public Screen {
 public:
  static constexpr int kAvatars = 16;
  static constexpr int kGuns = 15;

  using Screen::Screen;
  void create(engine::SceneEvent& ev) override;
  void show(engine::SceneEvent& ev) override;

  // What the build found (tests and the tutorial read them).
  const SoldierCarousel* carousel() const { return soldiers.get(); }
  const IntroExplainFirstTime* tutorial() const { return overlay.get(); }
  const std::vector<std::unique_ptr<FreeOffer>>& freeOffers() const { return offers; }
  int equippedAvatar() const { return avatar; }

 private:
  void makeAvatar();
  void makeBalances();
  void makeRebornBadge();
  void makeBottomBar();
  void makeGameModeButton();
  void makeBattle();
  void applyBattleRules();
  void makeSeasonBar();  // season_bar.cpp
  void makeOffers();     // free_offers.cpp
  void makeDeveloperShortcuts();
  void rewriteBalance(Currency c);
  // A bottom-bar or other control that leaves for `to` with a cross-fade.
  void goTo(const std::string& to, double timeMs);
  void battle();
  void openSoldierDetail(int n);
  int findEquippedAvatar() const;
  std::string modeSelected() const;

  HomeLayout layout;
  std::map<Currency, BalanceBox> balances;
  std::vector<std::unique_ptr<FreeOffer>> offers;
  std::shared_ptr<engine::Button> gameModeButton, battleButton, rebornButton, finishButton;
  std::unique_ptr<SoldierCarousel> soldiers;
  engine::ObjectPtr rebornSkull;
  std::unique_ptr<IntroExplainFirstTime> overlay;
  engine::EmitterPtr seasonParticles;
  int avatar = 1;
};

}  // namespace game
