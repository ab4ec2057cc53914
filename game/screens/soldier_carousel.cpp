/*
 * Builds a strip of soldier cards from the save and keeps one choice in step between the marker,
 * the save and the scene variable. create fixes the scroll view, the saved choice and the window's
 * top first, because makeCard reads all three. A second pass, lockPass, then removes the parts
 * that a locked or an unlocked card doesn't need, so an empty pointer in a Card means that part is
 * gone. Later touches enter through a card's pad and end either with the strip, when dragged, or
 * in select.
 */
#include "game/screens/screen_base.hpp"
#include "game/screens/soldier_carousel.hpp"

#include <algorithm>
#include <cmath>

#include "game/game.hpp"
#include "game/screens/screen_shared.hpp"
#include "game/screens/store_read.hpp"
#include "game/screens/wobble.hpp"

namespace game {

const std::array<SoldierCarousel::Soldier, SoldierCarousel::kSoldiers>& SoldierCarousel::soldiers() {
  static const std::array<Soldier, kSoldiers> kTable = {{
      {"Luc Hunter", "lucAffirmative", "Affirmative"},
      {"Mad Colt", "madSirYesSir", "Sir, Yes, Sir"},
      {"Amelia Quin", "ameliaOkeyDokey", "Okey dokey"},
      {"Brannoc Jr.", "brannocJrRoger", "Roger"},
      {"Blue Jack", "blueCopyThat", "Copy that"},
      {"Dex Ter", "dexYeah", "Yeah"},
      {"Cora Virus", "coraAwesome", "Awesome"},
      {"Black Widow", "blackTooEasy", "Too easy"},
      {"Brannoc Sr.", "brannocSrAlright", "Alright"},
      {"Quenmoor", "quenmoorEasyJob", "Easy Job"},
  }};
  return kTable;
}

// Numbers start at 1 and the table at 0, so soldier 1 is entry 0. makeCard and select use the
// result without a null check and need n in range.
const SoldierCarousel::Soldier* SoldierCarousel::soldier(int n) {
  if (n < 1 || n > kSoldiers) return nullptr;
  return &soldiers()[static_cast<std::size_t>(n - 1)];
}

SoldierCarousel::SoldierCarousel(Game& game, ScreenShared& shared, std::string tag, std::function<void(int)> openDetail)
    : game(game), shared(shared), tag(std::move(tag)), openDetail(std::move(openDetail)) {}

// Null for a number out of range, and also before create has built the cards.
engine::SpriteObject* SoldierCarousel::sprite(int n) const {
  if (n < 1 || n > kSoldiers) return nullptr;
  return cards[static_cast<std::size_t>(n - 1)].sprite.get();
}

// The highest number wins when several keys are set: with h_s_c_3 and h_s_c_7 both 1 the result is
// 7. With none set it falls back to 1 without writing that to the save.
int SoldierCarousel::savedChoice() const {
  int found = 0;
  for (int n = 1; n <= kSoldiers; ++n)
    if (storeIsOne(game.store(), "h_s_c_" + std::to_string(n))) found = n;
  if (found == 0) game.engine().console().print("no soldier chosen in the save: soldier 1");
  return found == 0 ? 1 : found;
}

void SoldierCarousel::create(engine::Group* parent, double keepClearBelow) {
  auto& eng = game.engine();
  const Position& pos = game.position();
  engine::ScrollViewOptions o;
  o.id = "soldierCarousel";
  o.width = pos.CW;
  o.height = pos.CH - pos.CH * 0.31;
  o.x = pos.CX;
  o.y = pos.CY + 20;
  o.hideBackground = true;
  o.verticalScrollDisabled = true;
  // Room for the last soldier's bubble: at full scroll it stays on screen.
  o.scrollWidth = kSpacing * kSoldiers + kBubbleDx + kBubbleW / 2;
  view = eng.widgets().newScrollView(parent, o);
  content = view->content();
  // Dropped before any card is made: placeMarker removes the marker it finds, and one left from an
  // earlier build has no place in this strip.
  marker.reset();

  // Must come before the cards, since makeCard puts the marker on the card whose number equals
  // `chosen`.
  chosen = savedChoice();
  clearBelow = keepClearBelow;
  windowTop = o.y - o.height / 2;
  for (int n = 1; n <= kSoldiers; ++n) makeCard(n);
  eng.scenes().setVariable("varSoldierID", static_cast<double>(chosen));
  for (int n = 1; n <= kSoldiers; ++n) lockPass(n);
  bringIntoView(chosen);
}

// The strip moves left by what sticks out on the right, at once (time 0). In a window 960 wide,
// card 5 at x 1000 has its bubble's edge at 1165, so the strip goes to -205; card 3 ends at 765
// and nothing moves. Card 10 ends at 2165, which is exactly the strip's scroll width.
void SoldierCarousel::bringIntoView(int n) {
  const Card& c = cards[static_cast<std::size_t>(n - 1)];
  const double right = c.x + kBubbleDx + kBubbleW / 2;
  const double window = game.position().CW;
  // Where it already shows, the strip stays at its start.
  if (right > window) view->scrollToPosition(window - right, std::nullopt, 0);
}

void SoldierCarousel::makeCard(int n) {
  auto& eng = game.engine();
  auto& display = eng.display();
  SaveStore& store = game.store();
  const Soldier& info = *soldier(n);
  Card& c = cards[static_cast<std::size_t>(n - 1)];
  const std::string num = std::to_string(n);
  c.x = kSpacing * n;
  c.y = view->scrollHeight() / 2 - 20;

  // The sprite: the soldier's idle frames, or the sheet's picture whole when
  // the descriptor is missing.
  engine::SheetPtr sheet;
  std::vector<engine::SpriteSequence> seqs;
  if (const SheetDescriptor* d = shared.sheet(game, frontSheet(n))) {
    // Only soldier 1's loop has a set length; the others take the same.
    if (auto s = makeSequence(*d, "soldier_" + num + "_front", "idle_front_1", 4, 2500, 0)) {
      sheet = d->getSheet();
      seqs.push_back(*s);
    }
  }
  // Also reached when the descriptor exists but gives no sequence, because `sheet` is set only
  // when both are there. The whole picture then counts as a single frame of 200 by 280.
  if (!sheet) {
    auto whole = std::make_shared<engine::ImageSheet>();
    whole->path = "scene/home/img/soldier_" + num + "_front.png";
    whole->frames.push_back(engine::SheetFrame{0, 0, 200, 280});
    whole->sheetContentWidth = 200;
    whole->sheetContentHeight = 280;
    sheet = whole;
    engine::SpriteSequence s;
    s.name = "soldier_" + num + "_front";
    seqs.push_back(s);
  }
  c.sprite = display.newSprite(content, sheet, seqs);
  c.sprite->name = "soldierSprite_" + num;
  c.sprite->x = c.x;
  c.sprite->y = c.y;
  // 140 is half the height of the 280 high fallback frame, used when the sprite reports no height.
  const double half = c.sprite->height > 0 ? c.sprite->height / 2 : 140;

  engine::TextOptions t;
  t.text = info.name;
  t.x = c.x;
  t.y = c.y + half + 15;
  t.font = game.globals().FONT;
  t.fontSize = 30;
  t.align = "center";
  c.name = display.newText(content, t);
  c.name->name = "soldierName_" + num;

  // Invisible, yet still hit by touches because of isHitTestable. It is created after the sprite
  // and before the two buttons, so it covers the first and leaves the buttons on top.
  c.pad = display.newRect(content, c.x, c.y, c.sprite->width, c.sprite->height);
  c.pad->name = "soldierTouch_" + num;
  c.pad->isVisible = false;
  c.pad->isHitTestable = true;
  // Only now, since underPad looks for the pad; without one the marker would land on top of the
  // card.
  if (n == chosen) placeMarker(n);

  // A stored level from 2 to 11 shows the insignia of one less.
  const double level = storeNumber(store, "s_" + num + "_l");
  // Level 1, a missing level (read as 0) and a fraction such as 2.5 get no insignia; level 11 gets
  // rank_10.
  if (wholeIn(level, 2, 11)) {
    const int rank = static_cast<int>(level) - 1;
    auto insignia =
        display.newImageRect(content, "scene/game/img/soldierRank/rank_" + std::to_string(rank) + ".png", 36, 42);
    insignia->name = "soldierRank_" + num;
    insignia->x = c.x;
    insignia->y = c.y + half + 55;
  }

  // The shadow lies under his feet, behind him.
  c.shadow = display.newImageRect(content, "scene/game/img/shadow.png", 110, 40);
  c.shadow->name = "soldierShadow_" + num;
  c.shadow->x = c.x;
  c.shadow->y = c.y + half - 12;
  // New objects go in at the top, so the shadow is moved to the sprite's own index, which puts it
  // directly behind. The loop stops there because the insert shifts the children it is counting.
  for (std::size_t i = 0; i < content->numChildren(); ++i)
    if (content->child(i) == c.sprite) {
      content->insert(i, c.shadow);
      break;
    }

  // The padlock and the Unlock button are built hidden on every card; lockPass then shows or
  // removes them.
  c.padlock = display.newImageRect(content, "scene/game/img/locked.png", 64, 64);
  c.padlock->name = "soldierPadlock_" + num;
  c.padlock->x = c.x;
  c.padlock->y = c.y;
  c.padlock->isVisible = false;

  engine::ButtonOptions u =
      gameButtonLook(game.globals(), "soldierUnlock_" + num, "Unlock", 30, 120, 50,
                     "scene/game/img/gui/bg_block_over.png");
  u.x = c.x;
  u.y = c.y + half - 50;
  u.onRelease = [this, n](const engine::ButtonEvent&) { openDetail(n); };
  c.unlock = eng.widgets().newButton(content, u);
  c.unlock->isVisible = false;

  // The other sprites stand still until select starts them.
  if (n == 1) c.sprite->play();

  // Above and left of the sprite; lower when the home draws something there.
  double iconY = c.y - half + 30;
  // windowTop + iconY - 32 is the top edge of the 64 high icon in the parent's frame. With
  // windowTop 100, iconY 60 and clearBelow 150 that edge is at 128, so the icon drops by 22. The
  // max with 0 keeps it from ever being raised.
  if (clearBelow > 0) iconY += std::max(0.0, clearBelow - (windowTop + iconY - 32));
  c.backing = display.newRoundedRect(content, c.x - 75, iconY, 30, 50, 6);
  c.backing->name = "soldierUpgradeBacking_" + num;
  c.backing->fill = engine::Color::rgb(0, 0, 0);
  engine::ButtonOptions up;
  up.id = "soldierUpgrade_" + num;
  up.x = c.backing->x;
  up.y = c.backing->y;
  up.width = 64;
  up.height = 64;
  up.defaultFile = "scene/game/img/gui/upgradeButton.png";
  up.onRelease = [this, n](const engine::ButtonEvent&) { openDetail(n); };
  c.upgrade = eng.widgets().newButton(content, up);

  // The price grows with the level: at level 3 an upgrade takes three times PLAYER_UPGRADE_COST.
  // Level 0 and level 11 fail the range test, however many coins there are.
  const double coins = storeNumber(store, "c_s_2");
  const bool affordable =
      wholeIn(level, 1, 10) && coins >= level * static_cast<double>(game.globals().PLAYER_UPGRADE_COST);
  if (affordable) {
    c.upgrade->alpha = 1;
    c.backing->alpha = 0.6;
    wobble(eng.transitions(), c.upgrade, tag, 500, 20);
  } else {
    // Hidden and switched off, not left out, so lockPass finds a button and a backing on every
    // card.
    c.upgrade->alpha = 0;
    c.backing->alpha = 0;
    c.upgrade->setEnabled(false);
  }

  c.pad->addEventListener("touch", [this, n](engine::Event& ev) { return onSpriteTouch(n, ev); });
}

// Only a stored boolean true counts as unlocked; a missing key leaves the soldier locked. Run it
// once per build, after makeCard: it resets the pointers it uses, so a second run on the same card
// would go through an empty one.
void SoldierCarousel::lockPass(int n) {
  Card& c = cards[static_cast<std::size_t>(n - 1)];
  if (storeIsTrue(game.store(), "s_l_" + std::to_string(n))) {
    c.padlock->removeSelf();
    c.unlock->removeSelf();
    c.padlock.reset();
    c.unlock.reset();
    return;
  }
  c.padlock->isVisible = true;
  c.padlock->alpha = 1;
  c.unlock->isVisible = true;
  c.unlock->alpha = 1;
  c.upgrade->removeSelf();
  c.backing->removeSelf();
  c.upgrade.reset();
  c.backing.reset();
  c.sprite->alpha = 0.3;
  c.name->alpha = 0.3;
  c.shadow->alpha = 0.3;
  // A locked soldier can't be chosen: his touches go on to the strip.
  c.pad->removeSelf();
  c.pad.reset();
}

// Handles one touch on card n's pad; the result says whether the touch was used. After the pad
// takes the focus, the touch's later events come here even when the finger has left the card.
bool SoldierCarousel::onSpriteTouch(int n, engine::Event& ev) {
  auto& display = game.engine().display();
  auto* s = cards[static_cast<std::size_t>(n - 1)].pad.get();
  if (!s) return false;
  switch (ev.phase) {
    case engine::Event::Phase::Began:
      display.setFocus(s->self(), ev.id);
      return true;
    case engine::Event::Phase::Moved:
      // Counts in both directions from where the touch began: 5 is still a tap, 6 hands the touch
      // to the strip.
      if (std::abs(ev.x - ev.xStart) > kHandOver && view) view->takeFocus(ev);
      return true;
    case engine::Event::Phase::Ended: {
      // The focus is given back only while the pad still holds it, so one already handed to the
      // strip isn't taken away. A touch that ends off the card chooses nobody.
      const bool focused = display.focus(ev.id).get() == s;
      if (focused) display.setFocus(nullptr, ev.id);
      if (s->hitTest(ev.x, ev.y)) select(n);
      return true;
    }
    case engine::Event::Phase::Cancelled:
      if (display.focus(ev.id).get() == s) display.setFocus(nullptr, ev.id);
      return true;
    case engine::Event::Phase::None:
      break;
  }
  return false;
}

// Inserting at the pad's index pushes the pad up by one, so each new object lies above those put
// in earlier and still below the pad. A card without a pad gets the object on top of the strip.
void SoldierCarousel::underPad(int n, const engine::ObjectPtr& obj) {
  const Card& c = cards[static_cast<std::size_t>(n - 1)];
  for (std::size_t i = 0; c.pad && i < content->numChildren(); ++i)
    if (content->child(i) == c.pad) {
      content->insert(i, obj);
      return;
    }
  content->insert(obj);
}

// Keeps a single marker in the strip by removing the previous one first.
void SoldierCarousel::placeMarker(int n) {
  if (marker) marker->removeSelf();
  const Card& c = cards[static_cast<std::size_t>(n - 1)];
  auto m = game.engine().display().newImageRect(content, "scene/game/img/gui/selected.png", 200, 280);
  m->name = "soldierSelected";
  m->x = c.x;
  m->y = c.y;
  underPad(n, m);
  marker = m;
}

void SoldierCarousel::select(int n) {
  auto& eng = game.engine();
  Card& c = cards[static_cast<std::size_t>(n - 1)];
  const Soldier& info = *soldier(n);
  c.sprite->play();
  placeMarker(n);
  // A voice missing from the sound table only leaves the choice silent; the rest goes on.
  if (const engine::SoundHandle* voice = game.sfx().byName(info.voice)) eng.audio().play(*voice, {});
  SaveStore& store = game.store();
  // All ten keys are cleared before one is set, so savedChoice finds exactly one. The save is
  // written once, after both steps, and never holds a state with nobody chosen.
  for (int k = 1; k <= kSoldiers; ++k) store.update("h_s_c_" + std::to_string(k), 0);
  store.update("h_s_c_" + std::to_string(n), 1);
  store.save();

  const double half = c.sprite->height > 0 ? c.sprite->height / 2 : 140;
  auto cloud = eng.display().newImageRect(content, "scene/game/img/cloud.png", 150, 99);
  cloud->name = "soldierBubble";
  cloud->x = c.x + 90;
  cloud->y = c.y - half + 20;
  cloud->alpha = 0.9;
  engine::TextOptions t;
  t.text = info.phrase;
  t.x = cloud->x;
  t.y = cloud->y - 15;
  t.font = game.globals().FONT;
  t.fontSize = 24;
  t.align = "center";
  auto phrase = eng.display().newText(content, t);
  phrase->name = "soldierPhrase";
  phrase->fill = engine::Color::rgb(0, 0, 0);
  // The cloud goes in first and the phrase second, which puts the words over the cloud and both
  // over the marker that placeMarker laid down earlier.
  underPad(n, cloud);
  underPad(n, phrase);
  chosen = n;
  eng.scenes().setVariable("varSoldierID", static_cast<double>(n));
}

}  // namespace game
