#pragma once
#include <memory>

#include "game/roster/currency_bar.hpp"
#include "game/roster/level_bar.hpp"
#include "game/roster/rank_up_popup.hpp"
#include "game/roster/roster_screen.hpp"
#include "game/roster/upgrade_controls.hpp"

namespace game {

// "scene.guns.gunsBig": one gun, for `gunID` and `gunName`, upgraded with
// coins; each upgrade is followed by the rank-up reward popup, whose amounts
// avatar 3 raises by a fifth. Back leads to the weapon roster.
class GunDetailScreen : public RosterScreen {
 public:
  static constexpr const char* kName = "scene.guns.gunsBig";

  GunDetailScreen(Game& game, std::shared_ptr<RosterShared> shared);

  void create(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

  // Opens the rank-up reward popup; only the upgrade step calls it.
  void gunRankUp();

  // For tests and tools: what the build decided.
  int gun() const { return gunID; }
  const RankUpPopup* rankUpPopup() const { return popup.get(); }
  const UpgradeControls* upgradeControls() const { return upgrade.get(); }
  const LevelBar* levelBar() const { return levelBarObj.get(); }
  const engine::ObjectPtr& picture() const { return gunPicture; }

 private:
  int gunID = 1;
  std::unique_ptr<CurrencyBar> currencyBar;
  std::unique_ptr<UpgradeControls> upgrade;
  std::unique_ptr<LevelBar> levelBarObj;
  std::shared_ptr<engine::TextObject> damageText;
  engine::ObjectPtr gunPicture;
  std::shared_ptr<RankUpPopup> popup;
};

}  // namespace game
