/*
 * Builds the detail view of one pet from the scene variables and the save, and handles unlocking
 * it with alien tokens and equipping it. create() reads ownership and the rank score once and puts
 * up either the unlock control or the equip button, then the description, level bar, picture and
 * upgrade controls. unlock() and equip() read ownership from the save again when pressed, write
 * the change, and switch the same screen over in place through showEquip(). The upgrade controls
 * get alienPetRankUp() as their callback, which opens the reward popup.
 */
#include "game/roster/pet_detail_screen.hpp"

#include <string>

#include "engine/fx/emitters.hpp"
#include "game/game.hpp"
#include "game/roster/pet_roster_screen.hpp"
#include "game/roster/roster_shared.hpp"
#include "game/roster/unlock_effect.hpp"

namespace game {

namespace {
const engine::Color kBarRed = engine::Color::bytes(179, 8, 8);
constexpr const char* kMusic = "sounds/bg/alienPetBG.mp3";
}  // namespace

PetDetailScreen::PetDetailScreen(Game& game, std::shared_ptr<RosterShared> shared)
    : DetailScreen(game, std::move(shared)) {}

void PetDetailScreen::create(engine::SceneEvent&) {
  beginBuild();
  stopChannelsWhenGone(4, 32, 500);
  stopChannelsWhenGone(3, 3, 500);
  auto& eng = game.engine();
  auto& display = eng.display();
  auto& store = game.store();
  const auto& pos = game.position();
  engine::Group* g = root();

  // A recycled screen builds from nothing, like a new one.
  unlockButton = {};
  gateText = nullptr;
  // showEquip() makes a button only while this is null, so a pointer kept from an earlier build
  // would be relabelled and no new button drawn.
  equipButton = nullptr;
  popup = nullptr;

  petID = sceneInt("alienPetsID", 0);
  // An ID outside 1 to 4 gives null, so it is replaced by 1 before the pointer is dereferenced
  // below.
  if (!petInfo(petID)) {
    eng.console().print("WARNING: no alien pet " + std::to_string(petID) + "; showing pet 1");
    petID = 1;
  }
  const PetInfo& info = *petInfo(petID);
  std::string name = engine::asString(eng.scenes().getVariable("alienPetsName"));
  if (name.empty()) name = std::string(info.name);
  const bool owned = store.getBool(petOwnedKey(petID), false);
  // Read once: a gate passed elsewhere opens on the next visit.
  const bool gatePassed = store.getNumber("s_r_1", 0) >= kPetRankGate;

  shared->popups().alienTokens().build();
  // One centre for both petGlow and petPicture, so a change here moves the two together.
  pictureX = pos.CX + 60;
  pictureY = pos.CY - 10;

  auto bg = display.newImageRect(g, "scene/game/img/bg/alienBase_1.jpg", 1500, 779);
  bg->name = "alienBaseBG";
  bg->x = pos.CX;
  bg->y = pos.CY;

  // Whatever music came along ends; the pets' own plays while the screen is up.
  for (int ch = 1; ch <= 3; ++ch) eng.audio().stopAfter(ch, 500);
  // Channel 3 is among those just told to stop, so the new music has to start after the loop.
  play(shared->music(kMusic), 3, -1);

  currencyBar = std::make_unique<CurrencyBar>(game, g, true);
  buildBack(PetRosterScreen::kName, 500, 80, 50);

  // Both glows are created before the picture, which puts them beneath it in the group.
  petGlow = eng.emitters().newEmitter(g, "scene/soldiers/effects/epic.json");
  petGlow->name = "petGlow";
  petGlow->x = pictureX;
  petGlow->y = pictureY;
  petGlow->xScale = petGlow->yScale = 0.4;
  baseGlow = eng.emitters().newEmitter(g, "scene/alienPets/effects/particle_texture.json");
  baseGlow->name = "baseGlow";
  baseGlow->x = pos.CX;
  baseGlow->y = pos.CY;
  baseGlow->xScale = baseGlow->yScale = 1.5;

  if (!owned) {
    unlockButton = makeUnlockControl("unlockButton", Currency::alienTokens, storedNumber(store, petPriceKey(petID)),
                                     pos.CX, pos.B - 55, [this] { unlock(); });
    // 39999 hides the button and shows the text; exactly 40000 passes. The text spells the gate
    // out by hand, so it and kPetRankGate have to change together.
    if (!gatePassed) {
      gateText = rankGateText("Unlock at rank 40 000");
      unlockButton.setShown(false);
    }
  } else {
    // equipPet() writes this flag as the number 1 or 0, hence the comparison instead of getBool().
    showEquip(store.getNumber(petEquippedKey(petID), 0) == 1);
  }

  buildDescription(info, name);

  const UpgradeRule rule = UpgradeRule::of(UpgradeFamily::pet, game.globals());
  const UpgradeState state = readUpgrade(store, rule, petID);
  const double barX = pos.CX + 200, barY = pos.CY - 20;
  levelBarObj = std::make_unique<LevelBar>(game, g, barX, barY, LevelBar::Direction::upward, kBarRed, state.level);

  petPicture = sheetFrame(g, "scene.alienPets.alienPetsSprite", std::string(info.frame),
                          "scene/alienPets/img/alienPetsSprite.png", 210, 210);
  petPicture->name = "petPicture";
  petPicture->x = pictureX;
  petPicture->y = pictureY;

  buildUpgradeControls(UpgradeFamily::pet, petID, [this] { alienPetRankUp(); });
  // The controls are built for a pet not yet owned too, but locked; unlock() opens them without
  // rebuilding the screen.
  if (!owned) upgrade->setLocked(true);

  valueText =
      text(g, rule.valueCaption + std::to_string(state.value), barX, barY + LevelBar::kLength / 2 + 18, 20, "txt_damage");
}

// Everything hangs from the panel's top edge. A sum such as 50 + 80 is a box's upper edge plus
// half its height: the description's 160 high box runs from 50 to 210 below top, the damage line's
// from 262 to 312, inside the panel's 330.
void PetDetailScreen::buildDescription(const PetInfo& info, const std::string& name) {
  auto& display = game.engine().display();
  const auto& pos = game.position();
  engine::Group* g = root();
  constexpr double kW = 340, kH = 330;
  const double cx = pos.CX - 270, cy = pos.CY - 20;
  const double top = cy - kH / 2;
  auto panel = display.newRoundedRect(g, cx, cy, kW, kH, 12);
  panel->name = "petDescBG";
  panel->fill = engine::Color::rgb(0, 0, 0);
  panel->alpha = 0.5;
  text(g, name, cx, top + 25, 30, "txt_petName");
  text(g, std::string(info.description), cx, top + 50 + 80, 22, "txt_petDescription", 320, 160);
  text(g, "Damage", cx, top + 240, 30, "txt_damageHeading");
  text(g, std::string(info.damageLine), cx, top + 262 + 25, 20, "txt_damageLine", 320, 50);
}

// The first call creates the button and later ones only restyle it, so create(), unlock() and
// equip() can all use it. An equipped pet's button is disabled at half opacity; its flag is
// cleared by equipping another pet.
void PetDetailScreen::showEquip(bool equipped) {
  const auto& pos = game.position();
  if (!equipButton) {
    auto o = buttonLook("btn_equip", "Equip", 26, 140, 50, "scene/game/img/gui/bg_block_over.png");
    o.x = pos.CX;
    o.y = pos.B - 55;
    o.onRelease = [this](const engine::ButtonEvent&) { equip(); };
    equipButton = game.engine().widgets().newButton(root(), o);
  }
  equipButton->setLabel(equipped ? "Equipped" : "Equip");
  equipButton->setEnabled(!equipped);
  equipButton->alpha = equipped ? 0.5 : 1;
}

void PetDetailScreen::unlock() {
  auto& store = game.store();
  // A second press once the pet is owned ends here, so the price is taken only once.
  if (store.getBool(petOwnedKey(petID), false)) return;
  // A broken save's negative price must not pay the player.
  const double price = std::max(0.0, storedNumber(store, petPriceKey(petID)));
  const double balance = store.getNumber(currencyKey(Currency::alienTokens), 0);
  // A balance equal to the price is enough. The negated >= also treats a balance that is not a
  // number as a shortfall, where a plain < would let the purchase through.
  if (!(balance >= price)) {
    showShortfall(Currency::alienTokens);
    return;
  }
  store.update(currencyKey(Currency::alienTokens), balance - price);
  currencyBar->setBalance(Currency::alienTokens, balance - price);
  store.update(petOwnedKey(petID), true);
  unlockButton.remove();
  upgrade->setLocked(false);
  // Saved after both updates, so the lower balance and the ownership go into the save together.
  store.save();
  showEquip(false);
  playUnlockEffect(scope(), petPicture, game.sfx().alienPetUnlocked);
}

void PetDetailScreen::equip() {
  // equipPet() checks only that the ID is 1 to 4, not that the pet is owned, so ownership is
  // tested here, before the sound and the write.
  if (!game.store().getBool(petOwnedKey(petID), false)) return;
  play(game.sfx().avatarEquipped);
  equipPet(game.store(), petID);
  showEquip(true);
}

void PetDetailScreen::alienPetRankUp() {
  // The soldier options leave the amounts empty, so the popup falls back to its default coins and
  // gems.
  openRankUp(RankUpOptions::soldier(game.position()));
}

void PetDetailScreen::destroy(engine::SceneEvent& ev) {
  // Both emitters are null if create() has not run.
  if (petGlow) petGlow->stop();
  if (baseGlow) baseGlow->stop();
  DetailScreen::destroy(ev);
}

}  // namespace game
