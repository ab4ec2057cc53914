/*
 * Shows the soldier table as a scrolling list in three columns and passes the chosen soldier on to
 * the detail screen. soldierCards() turns the table into display data once, and create() makes the
 * list before filling it, since buildCard() adds to the list's content. Each card carries a
 * callback to choose(), which sets the scene variables the detail screen reads and only then
 * leaves.
 */
#include "game/roster/soldier_roster_screen.hpp"

#include "game/game.hpp"
#include "game/roster/roster_shared.hpp"
#include "game/roster/soldier_detail_screen.hpp"

namespace game {

// Filled on the first call and kept for the rest of the run. A soldier goes into slot id - 1, so
// ids must be unique and within 1 to kSoldierCount.
const std::array<SoldierCard, kSoldierCount>& soldierCards() {
  static const std::array<SoldierCard, kSoldierCount> cards = [] {
    std::array<SoldierCard, kSoldierCount> out;
    for (const SoldierInfo& s : soldierTable()) {
      SoldierCard& c = out[static_cast<std::size_t>(s.id - 1)];
      c.id = s.id;
      c.name = s.name;
      c.rarety = rarityCaption(s.rarity);
      c.effect = cardGlowFile(s.rarity);
      c.bg = soldierCardBackground(s.rarity);
    }
    return out;
  }();
  return cards;
}

SoldierRosterScreen::SoldierRosterScreen(Game& game, std::shared_ptr<RosterShared> shared)
    : RosterScreen(game, std::move(shared)) {}

void SoldierRosterScreen::create(engine::SceneEvent&) {
  beginBuild();
  stopChannelsWhenGone(4, 4, 500);
  const auto& pos = game.position();
  buildTitle("Soldiers");
  buildBack("scene.home", 300);
  // The third column's frames end at 560 + 100.
  list = buildList("soldierList", 660, pos.CH, pos.CY + 50);

  for (const SoldierCard& card : soldierCards()) buildCard(card);
}

void SoldierRosterScreen::buildCard(const SoldierCard& card) {
  CardSpec c;
  c.id = card.id;
  // Column and row come from the id in threes: id 5 gives 4 % 3 = 1 and 4 / 3 = 1, so x 340 and y
  // 560; id 10 opens a fourth row at x 120, y 1280.
  c.x = 120 + 220 * ((card.id - 1) % 3);
  c.y = 200 + 360 * ((card.id - 1) / 3);
  c.bg = card.bg;
  c.bgW = 200;
  c.bgH = 340;
  c.glow = card.effect;
  c.glowScale = 0.1;
  c.sheet = "scene.soldiers.soldiersSprite";
  if (const SheetDescriptor* d = shared->sheet(c.sheet)) c.frame = d->getFrameIndex(std::to_string(card.id)).value_or(0);
  c.fallbackImage = "scene/soldiers/img/soldiersSprite.png";
  c.pictureW = 200;
  c.pictureH = 280;
  c.pictureScale = 0.9;
  c.name = card.name;
  // 5 higher than -144: the rarity caption stood on the tallest heads.
  c.nameDy = -149;
  c.rarity = card.rarety;
  c.rarityDy = 18;
  c.locked = !game.store().getBool("s_l_" + std::to_string(card.id), false);
  c.onChoose = [this, card] { choose(card); };
  RosterScreen::buildCard(list->content(), c);
}

void SoldierRosterScreen::choose(const SoldierCard& card) {
  // Keeps a second touch during the exit from replacing the soldier already chosen.
  if (isLeaving()) return;
  play(game.sfx().buttonClick);
  auto& scenes = game.engine().scenes();
  scenes.setVariable("soldierID", static_cast<double>(card.id));
  scenes.setVariable("soldierName", card.name);
  leaveTo(SoldierDetailScreen::kName, 300);
}

}  // namespace game
