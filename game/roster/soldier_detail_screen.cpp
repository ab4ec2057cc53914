/*
 * Builds the screen for one soldier from the static table and the save, then handles buying that
 * soldier. create() runs the build steps in a fixed order, since later ones use what earlier ones
 * set: the soldier id, the anchor points, the unlock controls that the rank gate hides, and the
 * upgrade control that a locked soldier disables. The locked state is worked out once there.
 * unlockWith() checks the save again, takes the price and turns the screen as built into its
 * unlocked form, without a rebuild.
 */
#include "game/roster/soldier_detail_screen.hpp"

#include "engine/fx/emitters.hpp"
#include "game/game.hpp"
#include "game/roster/roster_shared.hpp"
#include "game/roster/unlock_effect.hpp"
#include "game/rounding.hpp"

namespace game {

namespace {

const engine::Color kBarGreen = engine::Color::bytes(83, 203, 34);

}  // namespace

SoldierDetailScreen::SoldierDetailScreen(Game& game, std::shared_ptr<RosterShared> shared)
    : DetailScreen(game, std::move(shared)) {}

void SoldierDetailScreen::create(engine::SceneEvent&) {
  beginBuild();
  // The ambience on channel 6 among them.
  stopChannelsWhenGone(4, 32, 500);
  auto& eng = game.engine();
  auto& display = eng.display();
  const auto& pos = game.position();
  engine::Group* g = root();

  const auto& scenes = eng.scenes();
  // The default 0 lies outside the table, so a visit without the variable ends in the fallback to
  // soldier 1.
  soldierID = sceneInt("soldierID", 0);
  if (!soldierInfo(soldierID)) {
    eng.console().print("WARNING: no soldier " + std::to_string(soldierID) + "; showing soldier 1");
    soldierID = 1;
  }
  const SoldierInfo& info = *soldierInfo(soldierID);
  std::string name = engine::asString(scenes.getVariable("soldierName"));
  if (name.empty()) name = info.name;
  // A soldier with no price (1 and 10) is never locked, whatever the save says.
  const bool unlocked =
      game.store().getBool("s_l_" + std::to_string(soldierID), false) || (!info.coinUnlock && !info.gemUnlock);

  // The popups this screen may report with exist from its first visit on.
  shared->popups().coins().build();
  shared->popups().gems().build();

  // Anchors for the build steps below: the glows sit on them, the shadow 125 under the portrait's
  // centre, the health text under the bar.
  portraitX = pos.CX + 40;
  portraitY = pos.CY + 10;
  barX = pos.CX + 170;
  barY = pos.CY - 10;

  auto bg = display.newImageRect(g, "scene/game/img/bg/soldierProfileBG3.jpg", 1500, 779);
  bg->name = "soldierProfileBG";
  bg->x = pos.CX;
  bg->y = pos.CY;

  eng.timers().performWithDelay(
      500, [this](const engine::TimerEvent&) { play(game.sfx().soldiersCave, 6, -1); }, timerOptions());

  currencyBar = std::make_unique<CurrencyBar>(game, g, false);

  auto back = buttonLook("btn_back", "Back", 30, 80, 50);
  back.x = pos.L + 50;
  back.y = pos.B - 35;
  back.onRelease = [this](const engine::ButtonEvent&) {
    play(game.sfx().buttonClick);
    leaveTo("scene.home", 500);
  };
  backButton = eng.widgets().newButton(g, back);

  rarityGlow = eng.emitters().newEmitter(g, soldierGlowFile(info.rarity));
  rarityGlow->name = "rarityGlow";
  rarityGlow->x = portraitX;
  rarityGlow->y = portraitY;
  rarityGlow->xScale = rarityGlow->yScale = 0.3;
  healthGlow = eng.emitters().newEmitter(g, "scene/soldiers/effects/health.json");
  healthGlow->name = "healthGlow";
  healthGlow->x = barX;
  healthGlow->y = barY;
  healthGlow->alpha = 0.2;
  healthGlow->xScale = healthGlow->yScale = 0.3;

  if (!unlocked) {
    buildUnlockControls(info);
    if (info.rankGate > 0) buildRankGate(info);
  }
  buildPortrait();
  buildDescription(info, name);
  buildLevelBar();
  buildBuffPanel();
  buildUpgradeControls();
  if (!unlocked) upgrade->setLocked(true);
  // In front of the description and buff panels.
  shadow->toFront();
  // Moved after its shadow, so the soldier stands over the shadow and not under it.
  portraitObj->toFront();
}

// Makes one control per accepted currency, with the price taken from the save. Soldier 4 takes
// both, so coins go to CX - 75 and gems to CX + 75; soldier 2 takes coins only and gets one
// control at CX. The member for a currency not taken stays as constructed, yet buildRankGate() and
// unlockWith() call both members, so UnlockControl has to accept setShown() and remove() in that
// state.
void SoldierDetailScreen::buildUnlockControls(const SoldierInfo& info) {
  const auto& pos = game.position();
  const double y = pos.B - 55;
  const bool both = info.coinUnlock && info.gemUnlock;
  const std::string n = std::to_string(soldierID);
  if (info.coinUnlock)
    unlockButton = makeUnlockControl("unlockButton", Currency::coins, storedNumber(game.store(), "s_l_" + n + "_cst"),
                                     both ? pos.CX - 75 : pos.CX, y, [this] { unlockWith(Currency::coins); });
  if (info.gemUnlock)
    unlockButtonGem =
        makeUnlockControl("unlockButtonGem", Currency::gems, storedNumber(game.store(), "s_l_" + n + "_cst_g"),
                          both ? pos.CX + 75 : pos.CX, y, [this] { unlockWith(Currency::gems); });
}

void SoldierDetailScreen::buildRankGate(const SoldierInfo& info) {
  // Read once: a gate passed elsewhere opens on the next visit.
  const double rank = game.store().getNumber("s_r_1", 0);
  // A score equal to the gate passes. For soldier 4, 9000 keeps the buttons, while 8999 shows the
  // gate text and hides them.
  if (rank >= static_cast<double>(info.rankGate)) return;
  gateText = rankGateText(info.gateText);
  unlockButton.setShown(false);
  unlockButtonGem.setShown(false);
}

// Prefers the animated idle sequence. portraitObj stays null when the sheet is not found or
// makeSequence() yields nothing, and that null brings in the still picture, so the lines after it
// can place whichever object came out.
void SoldierDetailScreen::buildPortrait() {
  auto& display = game.engine().display();
  engine::Group* g = root();
  const std::string n = std::to_string(soldierID);
  shadow = display.newImageRect(g, "scene/game/img/shadow.png", 110, 50);
  shadow->name = "portraitShadow";
  shadow->x = portraitX;
  shadow->y = portraitY + 125;

  const std::string sheetName = "soldier_" + n + "_front";
  if (const SheetDescriptor* d = shared->sheet("scene.home." + sheetName)) {
    if (auto seq = makeSequence(*d, sheetName, "idle_front_1", 4, 2500, 0)) {
      auto sprite = display.newSprite(g, d->getSheet(), {*seq});
      sprite->play();
      portraitObj = sprite;
    }
  }
  if (!portraitObj) portraitObj = display.newImageRect(g, "scene/home/img/" + sheetName + ".png", 200, 280);
  portraitObj->name = "portrait";
  portraitObj->x = portraitX;
  portraitObj->y = portraitY;
}

// Stacks the texts from the panel's top edge, CY + 5 - 190 = CY - 185. Half a box's height is
// added to its y, so boxes of different height start on the same line: the ability begins at top +
// 260 whether it is 50 high (y = top + 285) or 62 high (y = top + 291).
void SoldierDetailScreen::buildDescription(const SoldierInfo& info, const std::string& name) {
  auto& display = game.engine().display();
  const auto& pos = game.position();
  engine::Group* g = root();
  constexpr double kW = 340, kH = 380;
  const double cx = pos.CX - 270, cy = pos.CY + 5;
  const double top = cy - kH / 2;
  soldierDescBG = display.newRoundedRect(g, cx, cy, kW, kH, 12);
  soldierDescBG->name = "soldierDescBG";
  soldierDescBG->fill = engine::Color::rgb(0, 0, 0);
  soldierDescBG->alpha = 0.5;

  text(g, name, cx, top + 25, 30, "txt_soldierName");
  text(g, info.bio, cx, top + 50 + 80, 24, "txt_soldierBio", 320, 160);
  text(g, "Ability", cx, top + 235, 30, "txt_abilityHeading");
  text(g, info.ability, cx, top + 260 + info.abilityBoxHeight / 2, info.abilityFontSize, "txt_ability", 320,
       info.abilityBoxHeight);
}

// Uses the same rule and id as buildUpgradeControls(), so the bar and the health text start from
// the same stored state.
void SoldierDetailScreen::buildLevelBar() {
  const auto level = readUpgrade(game.store(), UpgradeRule::of(UpgradeFamily::soldier, game.globals()), soldierID);
  levelBarObj = std::make_unique<LevelBar>(game, root(), barX, barY, LevelBar::Direction::upward, kBarGreen, level.level);
}

void SoldierDetailScreen::buildBuffPanel() {
  auto& display = game.engine().display();
  const auto& pos = game.position();
  engine::Group* g = root();
  const double cx = pos.R - 110, cy = pos.CY - 10;
  constexpr double kW = 200, kH = 400;
  buffPanel = display.newRoundedRect(g, cx, cy, kW, kH, 12);
  buffPanel->name = "buffPanel";
  buffPanel->fill = engine::Color::rgb(0, 0, 0);
  buffPanel->alpha = 0.5;
  const double top = cy - kH / 2;
  text(g,
       "Special Buffs are unlocked at soldier level 6, 8 and 10. Buffs will be spawned randomly. Collect buffs to "
       "damage enemies.",
       cx, top + 10 + 110, 16, "txt_buffs", 180, 220);
  struct Row {
    const char* icon;
    const char* label;
  };
  const Row rows[] = {{"scene/game/img/attackBuff/buff_3.png", "Mystic Sphere Level 10"},
                      {"scene/game/img/attackBuff/buff_2.png", "Lightning Level 8"},
                      {"scene/game/img/attackBuff/buff_1.png", "Rockets (4x) Level 6"}};
  // The last row ends 6 inside the panel's foot (at 250 its icon stood past it).
  double y = top + 244;
  for (const Row& r : rows) {
    auto icon = display.newImageRect(g, r.icon, 60, 60);
    icon->x = cx - 62;
    icon->y = y;
    // The label's box runs from right of the icon to the panel's edge.
    text(g, r.label, cx + 28, y, 14, "", 116, 40);
    // Steps of 62 leave 2 between the 60 high icons and put the rows at top + 244, 306 and 368.
    y += 62;
  }
}

// Hides the base method of the same name, so the call to that one must stay qualified. The base
// gets the rank-up step as a callback; the value text and the hint under the bar are added here.
void SoldierDetailScreen::buildUpgradeControls() {
  engine::Group* g = root();
  const UpgradeRule rule = UpgradeRule::of(UpgradeFamily::soldier, game.globals());
  const auto state = readUpgrade(game.store(), rule, soldierID);

  DetailScreen::buildUpgradeControls(UpgradeFamily::soldier, soldierID, [this] { soldierRankUp(); });
  valueText =
      text(g, rule.valueCaption + std::to_string(state.value), barX, barY + LevelBar::kLength / 2 + 18, 20, "txt_health");
  text(g, "More health more grenade damage!", barX, barY + LevelBar::kLength / 2 + 50, 14, "txt_healthHint", 110, 30);
}

void SoldierDetailScreen::soldierRankUp() {
  openRankUp(RankUpOptions::soldier(game.position()));
}

// Nothing is written until the balance covers the price; then the payment and the unlock flag are
// both updated before the one save(). With a price of 300, a balance of 500 leaves 200, 300 leaves
// 0, and 299 only shows the popup. Both unlock controls go, whichever currency was used.
void SoldierDetailScreen::unlockWith(Currency c) {
  auto& store = game.store();
  const std::string n = std::to_string(soldierID);
  const std::string unlockedKey = "s_l_" + n;
  // A further release after the purchase, from either control, ends here and pays nothing.
  if (store.getBool(unlockedKey, false)) return;
  const std::string priceKey = c == Currency::coins ? "s_l_" + n + "_cst" : "s_l_" + n + "_cst_g";
  // A broken save's negative price must not pay the player.
  const double price = std::max(0.0, storedNumber(store, priceKey));
  const double balance = store.getNumber(currencyKey(c), 0);
  // A NaN balance fails this comparison and counts as a shortfall; written as balance < price, the
  // test would let it through.
  if (!(balance >= price)) {
    showShortfall(c);
    return;
  }
  store.update(currencyKey(c), balance - price);
  currencyBar->setBalance(c, balance - price);
  store.update(unlockedKey, true);
  unlockButton.remove();
  unlockButtonGem.remove();
  upgrade->setLocked(false);
  store.save();
  playUnlockEffect(scope(), portraitObj, game.sfx().soldierUnlocked);
}

// The emitters are stopped before the base method runs. The null checks cover a screen whose
// create() never made them.
void SoldierDetailScreen::destroy(engine::SceneEvent& ev) {
  if (rarityGlow) rarityGlow->stop();
  if (healthGlow) healthGlow->stop();
  DetailScreen::destroy(ev);
}

}  // namespace game
