#pragma once
#include <functional>
#include <memory>

#include "game/roster/currency_bar.hpp"
#include "game/roster/level_bar.hpp"
#include "game/roster/rank_up_popup.hpp"
#include "game/roster/roster_screen.hpp"
#include "game/roster/upgrade_controls.hpp"

namespace game {

// A detail screen of the roster (soldier, gun, alien pet): the currency bar,
// the level bar, the value text and the upgrade controls of one item, whose
// every upgrade opens the screen's copy of the rank-up reward popup.
class DetailScreen : public RosterScreen {
 public:
  using RosterScreen::RosterScreen;

  void destroy(engine::SceneEvent& ev) override;

  const RankUpPopup* rankUpPopup() const { return popup.get(); }
  const UpgradeControls* upgradeControls() const { return upgrade.get(); }

 protected:
  // The upgrade controls at the bottom right for `item` of the family; each
  // upgrade rewrites the currency's box, `valueText` and the level bar, then
  // calls `rankUp` (the screen's soldierRankUp, gunRankUp, alienPetRankUp).
  void buildUpgradeControls(UpgradeFamily family, int item, std::function<void()> rankUp);
  // Opens a new rank-up reward popup over the screen.
  void openRankUp(const RankUpOptions& options);
  // The not-enough popup of a currency.
  void showShortfall(Currency c);

  std::unique_ptr<CurrencyBar> currencyBar;
  std::unique_ptr<LevelBar> levelBarObj;
  std::shared_ptr<engine::TextObject> valueText;
  std::unique_ptr<UpgradeControls> upgrade;
  std::shared_ptr<RankUpPopup> popup;
};

}  // namespace game
