/*
 * Wires one item's upgrade controls to the rest of its detail screen through hooks. An upgrade
 * that can't be paid ends in showShortfall, while a paid one updates the balance, the value text
 * and the level bar, and then runs the screen's own rankUp. The hooks use currencyBar without a
 * null test, so a screen has to make it before an upgrade can happen.
 */
#include "game/roster/detail_screen.hpp"

#include <string>

#include "game/game.hpp"
#include "game/roster/roster_shared.hpp"

namespace game {

void DetailScreen::buildUpgradeControls(UpgradeFamily family, int item, std::function<void()> rankUp) {
  const auto& pos = game.position();
  const UpgradeRule rule = UpgradeRule::of(family, game.globals());
  UpgradeHooks hooks;
  hooks.shortfall = [this, c = rule.currency] { showShortfall(c); };
  hooks.balancePaid = [this, c = rule.currency](double balance) { currencyBar->setBalance(c, balance); };
  hooks.valueRaised = [this, caption = rule.valueCaption](long long v) {
    // Tested because a screen may make its text and bar after the controls, as the gun screen
    // does.
    if (valueText) valueText->setText(caption + std::to_string(v));
  };
  hooks.levelStep = [this] {
    if (levelBarObj) levelBarObj->step();
  };
  hooks.rankUp = std::move(rankUp);
  upgrade = std::make_unique<UpgradeControls>(game, root(), pos.R - 110, pos.B - 45, rule, item, std::move(hooks));
}

void DetailScreen::openRankUp(const RankUpOptions& options) {
  if (popup && popup->isOpen()) popup->close();
  popup = RankUpPopup::open(scope(), shared->sheet("scene.game.lib.sprites.coins_sprite"), currencyBar.get(), options);
}

void DetailScreen::showShortfall(Currency c) {
  auto& popups = shared->popups();
  switch (c) {
    case Currency::coins:
      popups.showNoCoinsWarning();
      break;
    case Currency::gems:
      popups.showNoGemsWarning();
      break;
    case Currency::alienTokens:
      popups.showNoAlienTokensWarning();
      break;
    case Currency::rankScore:
    case Currency::keys:
      break;
  }
}

void DetailScreen::destroy(engine::SceneEvent& ev) {
  // Closed before the base class tears the screen down, since the popup was given a raw pointer to
  // currencyBar.
  if (popup) popup->close();
  RosterScreen::destroy(ev);
}

}  // namespace game
