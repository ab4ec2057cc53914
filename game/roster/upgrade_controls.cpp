/*
 * Builds the button, caption and currency icon for upgrading one item and carries out the purchase
 * when the button is released. Level and cost come from the store through readUpgrade() and are
 * changed by applyUpgrade(); the controls only mirror the result. Other parts of the screen are
 * told through the hooks, each of which may be left empty.
 */
#include "game/screens/screen_base.hpp"
#include "game/roster/upgrade_controls.hpp"

#include "engine/audio/audio.hpp"
#include "game/game.hpp"

namespace game {

UpgradeControls::UpgradeControls(Game& game, engine::Group* parent, double x, double y, UpgradeRule rule, int item,
                                 UpgradeHooks hooks)
    : game(game), upgradeRule(std::move(rule)), item(item), hooks(std::move(hooks)) {
  auto& eng = game.engine();
  const UpgradeState s = readUpgrade(game.store(), upgradeRule, item);

  // 60 high, not 50: the caption needs room under the top edge, whose
  // rounded corners come down where the caption starts.
  engine::ButtonOptions o = gameButtonLook(game.globals(), "btn_upgrade", std::to_string(s.cost), 30, 140, 60);
  o.x = x;
  o.y = y;
  o.labelYOffset = 5;
  o.labelColorOver = engine::Color::rgb(1, 1, 1);  // this one stays white while pressed
  // The button is shared and can outlive this object. The weak copy expires along with the object,
  // so a late release does not reach through a dangling this.
  std::weak_ptr<int> weak = alive;
  o.onRelease = [this, weak](const engine::ButtonEvent&) {
    if (!weak.expired()) upgrade();
  };
  btn = eng.widgets().newButton(parent, o);

  engine::TextOptions t;
  t.font = game.globals().FONT;
  t.fontSize = 15;
  t.align = "center";
  t.x = x;
  t.y = y - 14;
  captionText = eng.display().newText(parent, t);
  captionText->name = "txt_upgradeCaption";

  iconImage = eng.display().newImageRect(parent, currencyIcon(upgradeRule.currency), 32, 32);
  iconImage->name = "upgradeIcon";
  iconImage->x = x - 48;
  // Lower than the price's middle: at y + 5 the coin ran into the caption's
  // descenders.
  iconImage->y = y + 11;
  // Comes last because showState() works on all three objects; for an item already at its limit it
  // removes the icon again.
  showState(s);
}

// The maxed form is final: the icon is removed, nothing here makes a new one, and the first branch
// does not enable the button again.
void UpgradeControls::showState(const UpgradeState& s) {
  if (s.canUpgrade()) {
    btn->setLabel(std::to_string(s.cost));
    captionText->setText("Upgrade to level " + std::to_string(s.level));
    return;
  }
  btn->setLabel("Max level");
  btn->setEnabled(false);
  captionText->setText("");
  if (iconImage) {
    iconImage->removeSelf();
    iconImage = nullptr;
  }
}

void UpgradeControls::setLocked(bool locked) {
  const double a = locked ? 0.2 : 1;
  btn->alpha = a;
  captionText->alpha = a;
  if (iconImage) iconImage->alpha = a;
  // Read from the store again, so unlocking an item that is already at its limit leaves the button
  // disabled.
  const bool maxed = !readUpgrade(game.store(), upgradeRule, item).canUpgrade();
  btn->setEnabled(!locked && !maxed);
}

void UpgradeControls::upgrade() {
  const UpgradeOutcome out = applyUpgrade(game.store(), upgradeRule, item);
  if (out.status == UpgradeStatus::shortfall) {
    if (hooks.shortfall) hooks.shortfall();
    return;
  }
  // Any status other than an upgrade leaves the controls as they were.
  if (out.status != UpgradeStatus::upgraded) return;
  std::weak_ptr<int> weak = alive;
  if (hooks.balancePaid) hooks.balancePaid(out.balance);
  // At the limit the old cost and caption stay for now; the change to "Max level" is the last
  // step, after the hooks and the save.
  if (out.after.canUpgrade()) {
    btn->setLabel(std::to_string(out.after.cost));
    captionText->setText("Upgrade to level " + std::to_string(out.after.level));
  }
  if (hooks.valueRaised) hooks.valueRaised(out.after.value);
  engine::PlayOptions p;
  game.engine().audio().play(game.sfx().coinsCollected, p);
  game.engine().audio().play(game.sfx().upgradeObjects, p);
  if (hooks.levelStep) hooks.levelStep();
  if (hooks.rankUp) hooks.rankUp();
  // Saved once after the hooks, so the payment, the new level and anything the hooks put in the
  // store are covered by the same call.
  game.store().save();
  if (weak.expired()) return;
  if (!out.after.canUpgrade()) showState(out.after);
}

}  // namespace game
