#pragma once
#include <memory>
#include <vector>

#include "engine/fx/emitter.hpp"
#include "game/roster/detail_screen.hpp"
#include "game/roster/soldier_table.hpp"

namespace game {

// "scene.soldiers.soldiersBig": one soldier in full, for `soldierID` and
// `soldierName`. A locked soldier is unlocked here for coins or gems (some
// only from a rank score on); an unlocked one is upgraded, each upgrade
// followed by the rank-up reward popup. Back always leads to "scene.home".
class SoldierDetailScreen : public DetailScreen {
 public:
  static constexpr const char* kName = "scene.soldiers.soldiersBig";

  SoldierDetailScreen(Game& game, std::shared_ptr<RosterShared> shared);

  void create(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

  // Opens the rank-up reward popup; only the upgrade step calls it.
  void soldierRankUp();

  // For tests and tools: what the build decided.
  int soldier() const { return soldierID; }
  const std::shared_ptr<engine::RectObject>& levelBar() const { return levelBarObj->fill(); }
  const engine::ObjectPtr& portrait() const { return portraitObj; }

 private:
  void buildUnlockControls(const SoldierInfo& info);
  void buildRankGate(const SoldierInfo& info);
  void buildPortrait();
  void buildDescription(const SoldierInfo& info, const std::string& name);
  void buildLevelBar();
  void buildBuffPanel();
  void buildUpgradeControls();
  void unlockWith(Currency c);

  int soldierID = 1;
  std::shared_ptr<engine::Button> backButton;
  engine::EmitterPtr rarityGlow, healthGlow;
  UnlockControl unlockButton, unlockButtonGem;
  std::shared_ptr<engine::TextObject> gateText;
  engine::ObjectPtr portraitObj, shadow;
  std::shared_ptr<engine::RoundedRectObject> soldierDescBG, buffPanel;
  double portraitX = 0, portraitY = 0, barX = 0, barY = 0;
};

}  // namespace game
