#pragma once
#include <memory>

#include "engine/fx/emitter.hpp"
#include "game/roster/currency_bar.hpp"
#include "game/roster/level_bar.hpp"
#include "game/roster/pet_table.hpp"
#include "game/roster/rank_up_popup.hpp"
#include "game/roster/roster_screen.hpp"
#include "game/roster/upgrade_controls.hpp"

namespace game {

// "scene.alienPets.alienPetsBig": one alien pet, for `alienPetsID` and
// `alienPetsName`. From a rank score of 40000 a pet is unlocked with alien
// tokens; an owned one is equipped (the only pet that comes into battle) and
// upgraded with alien tokens, each upgrade followed by the rank-up reward
// popup. Back leads to the pet roster.
class PetDetailScreen : public RosterScreen {
 public:
  static constexpr const char* kName = "scene.alienPets.alienPetsBig";

  PetDetailScreen(Game& game, std::shared_ptr<RosterShared> shared);

  void create(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

  // Opens the rank-up reward popup; only the upgrade step calls it.
  void alienPetRankUp();

  // For tests and tools: what the build decided.
  int pet() const { return petID; }
  const RankUpPopup* rankUpPopup() const { return popup.get(); }
  const UpgradeControls* upgradeControls() const { return upgrade.get(); }
  const LevelBar* levelBar() const { return levelBarObj.get(); }
  const engine::ObjectPtr& picture() const { return petPicture; }

 private:
  void buildDescription(const PetInfo& info, const std::string& name);
  void showEquip(bool equipped);
  void unlock();
  void equip();

  int petID = 1;
  double pictureX = 0, pictureY = 0;
  std::unique_ptr<CurrencyBar> currencyBar;
  engine::EmitterPtr petGlow, baseGlow;
  UnlockControl unlockButton;
  std::shared_ptr<engine::TextObject> gateText;
  std::shared_ptr<engine::Button> equipButton;
  std::unique_ptr<LevelBar> levelBarObj;
  std::shared_ptr<engine::TextObject> damageText;
  engine::ObjectPtr petPicture;
  std::unique_ptr<UpgradeControls> upgrade;
  std::shared_ptr<RankUpPopup> popup;
};

}  // namespace game
