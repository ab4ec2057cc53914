#include "game/roster/soldier_roster_screen.hpp"

#include "engine/fx/emitters.hpp"
#include "game/game.hpp"
#include "game/roster/roster_shared.hpp"
#include "game/roster/soldier_detail_screen.hpp"

namespace game {

const std::array<SoldierCard, kSoldierCount>& soldierCards() {
  static const std::array<SoldierCard, kSoldierCount> cards = [] {
    std::array<SoldierCard, kSoldierCount> out;
    for (const SoldierInfo& s : soldierTable()) {
      SoldierCard& c = out[static_cast<std::size_t>(s.id - 1)];
      c.id = s.id;
      c.name = s.name;
      c.rarety = rarityCaption(s.rarity);
      c.effect = soldierCardGlowFile(s.rarity);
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
  auto& eng = game.engine();
  auto& display = eng.display();
  const auto& pos = game.position();
  engine::Group* g = root();

  // Title block.
  const double titleY = pos.T + 30;
  auto plate = display.newImageRect(g, "scene/game/img/gui/decoTitle.png", 250, 42.5);
  plate->x = pos.CX;
  plate->y = titleY;
  auto left = display.newImageRect(g, "scene/game/img/gui/decoLineLeft.png", 80, 6);
  left->x = pos.CX - 125 - 50;
  left->y = titleY;
  auto right = display.newImageRect(g, "scene/game/img/gui/decoLineRight.png", 80, 6);
  right->x = pos.CX + 125 + 50;
  right->y = titleY;
  text(g, "Soldiers", pos.CX, titleY, 30, "txt_title");

  auto back = buttonLook("btn_back", "Back", 30, 80, 40);
  back.x = pos.L + 50;
  back.y = pos.B - 30;
  back.onRelease = [this](const engine::ButtonEvent&) {
    play(game.sfx().buttonClick);
    leaveTo("scene.home", 300);
  };
  eng.widgets().newButton(g, back);

  // The scroll bar's three 20 x 20 pieces, stacked in one image.
  auto slider = std::make_shared<engine::ImageSheet>();
  slider->path = "scene/game/img/gui/bg_slider.jpg";
  slider->frames = {{0, 0, 20, 20}, {0, 20, 20, 20}, {0, 40, 20, 20}};
  slider->sheetContentWidth = 20;
  slider->sheetContentHeight = 60;
  sliderSheet = slider;

  engine::ScrollViewOptions o;
  o.id = "soldierList";
  o.x = pos.CX;
  o.y = pos.CY + 50;
  o.width = 678;
  o.height = pos.CH;
  o.horizontalScrollDisabled = true;
  o.hideBackground = true;
  o.scrollBar.sheet = sliderSheet;
  list = eng.widgets().newScrollView(g, o);

  for (const SoldierCard& card : soldierCards()) buildCard(card);
}

void SoldierRosterScreen::buildCard(const SoldierCard& card) {
  auto& eng = game.engine();
  auto& display = eng.display();
  engine::Group* content = list->content();
  const int col = (card.id - 1) % 3, line = (card.id - 1) / 3;
  const double x = 120 + 220 * col, y = 200 + 360 * line;
  const std::string n = std::to_string(card.id);
  const bool unlocked = game.store().getBool("s_l_" + n, false);

  auto bg = display.newImageRect(content, card.bg, 200, 340);
  bg->name = "cardBG_" + n;
  bg->x = x;
  bg->y = y;
  bg->alpha = unlocked ? 0.7 : 0.1;

  auto glow = eng.emitters().newEmitter(content, card.effect);
  glow->name = "cardGlow_" + n;
  glow->x = x;
  glow->y = y;
  glow->xScale = glow->yScale = 0.1;

  engine::ObjectPtr portrait;
  if (const SheetDescriptor* d = shared->sheet("scene.soldiers.soldiersSprite")) {
    if (auto frame = d->getFrameIndex(n)) portrait = display.newImage(content, d->getSheet(), *frame);
  }
  if (!portrait) portrait = display.newImageRect(content, "scene/soldiers/img/soldiersSprite.png", 200, 280);
  portrait->name = "cardPortrait_" + n;
  portrait->x = x;
  portrait->y = y;
  portrait->xScale = portrait->yScale = 0.9;
  portrait->filter = {engine::Filter::Kind::Contrast, 1.2};
  // Acts as the touch begins, also when the finger then moves to scroll.
  auto onTouch = [this, card](engine::Event& ev) {
    if (ev.phase != engine::Event::Phase::Began) return false;
    choose(card);
    return true;
  };
  portrait->addEventListener("touch", onTouch);

  auto name = text(content, card.name, x, y - 144, 24, "cardName_" + n);
  auto rarity = text(content, card.rarety, x, y - 126, 18, "cardRarity_" + n);

  if (!unlocked) {
    auto lock = display.newImageRect(content, "scene/game/img/locked.png", 128, 128);
    lock->name = "cardLock_" + n;
    lock->x = x;
    lock->y = y;
    // A touch on the lock is one on the portrait beneath it.
    lock->addEventListener("touch", onTouch);
    portrait->alpha = 0.4;
    name->alpha = 0.4;
    rarity->alpha = 0.4;
  }
}

void SoldierRosterScreen::choose(const SoldierCard& card) {
  if (isLeaving()) return;
  play(game.sfx().buttonClick);
  auto& scenes = game.engine().scenes();
  scenes.setVariable("soldierID", static_cast<double>(card.id));
  scenes.setVariable("soldierName", card.name);
  leaveTo(SoldierDetailScreen::kName, 300);
}

}  // namespace game
