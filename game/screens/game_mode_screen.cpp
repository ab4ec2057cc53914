/*
 * Builds the scrolling list of mode cards and handles touches on them. create lays out the title,
 * the Back button and the list, then makeCard draws each entry of modes() as coming soon, locked
 * or open, with a ticket row where the mode has a stock key. Touching an open card runs select,
 * which writes the mode flags and goes home. A due ticket control runs claim, which refills the
 * stock and builds the scene again in place; the rebuilding flag carries that fact from claim to
 * destroy and is cleared by create.
 */
#include "game/screens/game_mode_screen.hpp"

#include <cmath>
#include <cstdio>

#include "game/game.hpp"
#include "game/rounding.hpp"
#include "game/screens/claim_countdown.hpp"
#include "game/screens/store_read.hpp"

namespace game {

// The table is a function-local static, so the references to its entries held by touch and timer
// callbacks stay valid after create returns. The lock texts are only words: the scores that open a
// mode are in isOpen and have to be changed along with them. An empty string stands for "none" and
// is tested by its first character.
const std::array<GameModeScreen::Mode, 6>& GameModeScreen::modes() {
  static const std::array<Mode, 6> kModes = {{
      {1, "Story",
       "Complete 120 levels. Get Reborn to fight 120 more levels against harder enemies. All soldiers will get an "
       "extra ability",
       "scene/gameMode/img/gameMode1.jpg", "n_g_l", "", "", "", "", 0, 0},
      {2, "Dungeon", "Many hard enemies will hunt you. Avoid traps. Complete 20 levels. Kill more and get more rewards",
       "scene/gameMode/img/gameMode2.jpg", "d_g_l", "d_g_l_s_o", "Unlocks at rank score 1500", "", "", 0, 0},
      {3, "Run", "Run away from robots with explosives. Collect coins and keys. Receive more reward and more rank points",
       "scene/gameMode/img/gameMode3.jpg", "r_g_l", "r_g_l_s_o", "Unlocks at rank score 3 000", "r_g_l_e", "r_g_l_e_t",
       2, 1800},
      {4, "Survive",
       "Survive the nightmare. Run away from bosses. Live longer for higher reward. Don't try to kill bosses",
       "scene/gameMode/img/gameMode4.jpg", "s_g_l", "s_g_l_s_o", "Unlocks after Reborn", "s_g_l_e", "s_g_l_e_t", 2,
       1800},
      {5, "Luck",
       "No enemies but more traps, more reward and more rank points. Collect coins, guns and keys in 90 seconds",
       "scene/gameMode/img/gameMode5.jpg", "l_g_l", "l_g_l_s_o", "Unlocks at rank score 9 000", "l_g_l_e", "l_g_l_e_t",
       3, 2700},
      {6, "Co-op", "Coming soon.", "scene/gameMode/img/gameMode6.jpg", "", "", "", "", "", 0, 0},
  }};
  return kModes;
}

std::string GameModeScreen::countdownText(long long remaining) { return claimCountdownText(remaining); }

// The bounds are inclusive, so a score of exactly 1500 opens Dungeon. Survive depends on the
// rebirth flag and not on the score.
bool GameModeScreen::isOpen(const Mode& m) const {
  const SaveStore& store = game.store();
  switch (m.id) {
    case 1: return true;
    case 2: return storeNumber(store, "s_r_1") >= 1500;
    case 3: return storeNumber(store, "s_r_1") >= 3000;
    case 4: return storeIsOne(store, "i_s_r_n");
    case 5: return storeNumber(store, "s_r_1") >= 9000;
    default: return false;
  }
}

void GameModeScreen::create(engine::SceneEvent&) {
  beginBuild();
  // claim refuses to run while this is set, so a screen built again after a claim needs it
  // cleared.
  rebuilding = false;
  auto& eng = game.engine();
  auto& display = eng.display();
  const Position& pos = game.position();
  stopChannelsWhenGone(4, engine::Audio::kChannels, 500);

  auto plate = display.newImageRect(root(), "scene/game/img/gui/decoTitle.png", 250, 42.5);
  plate->x = pos.CX;
  plate->y = pos.T + 32;
  text(root(), "Game mode", pos.CX, plate->y, 30, "gameModeTitle");
  auto left = display.newImageRect(root(), "scene/game/img/gui/decoLineLeft.png", 80, 6);
  // The plate is 250 wide, so 125 reaches its edge. The other 50 is half of the 80-wide line plus
  // a gap of 10.
  left->x = pos.CX - 125 - 50;
  left->y = plate->y;
  auto right = display.newImageRect(root(), "scene/game/img/gui/decoLineRight.png", 80, 6);
  right->x = pos.CX + 125 + 50;
  right->y = plate->y;

  engine::ButtonOptions back = buttonLook("gameModeBack", "Back", 30, 160, 56);
  back.x = pos.L + 100;
  back.y = pos.B - 40;
  back.onRelease = [this](const engine::ButtonEvent&) {
    if (isLeaving()) return;
    game.engine().audio().play(game.sfx().buttonClick, {});
    leaveTo("scene.home", 300);
  };
  eng.widgets().newButton(root(), back);

  engine::ScrollViewOptions so;
  so.id = "gameModeList";
  so.width = 640;
  so.height = pos.CH - 150;
  so.x = pos.CX;
  // y is the list's centre; adding half the height puts its top edge at T + 65 whatever the
  // height, just under the title plate, which ends at T + 53.25.
  so.y = pos.T + 65 + so.height / 2;
  so.hideBackground = true;
  so.horizontalScrollDisabled = true;
  so.scrollBar.sheet = sliderBarSheet();
  list = eng.widgets().newScrollView(root(), so);

  for (std::size_t i = 0; i < modes().size(); ++i) {
    // Two cards to a row, with i / 2 an integer division that gives the row: i = 3 lands at x 455
    // and y 130 + 320 = 450. The step of 320 holds a 240-high card and the ticket row centred 150
    // below the card's middle.
    const double x = i % 2 == 0 ? 155 : 455;
    const double y = 130 + 320 * static_cast<double>(i / 2);
    makeCard(modes()[i], x, y);
  }
  // A margin under the last row; inserting it also sizes the scroll bar.
  auto end = display.newRect(nullptr, 0, 0, 1, 1);
  end->isVisible = false;
  end->x = 300;
  end->y = list->content()->localBounds().yMax + 20;
  list->insert(end);
}

// Each card and each claim control is a group that takes the touch itself, so
// its texts don't hand the touch to the list behind.
void GameModeScreen::makeCard(const Mode& m, double x, double y) {
  auto& display = game.engine().display();
  auto card = display.newGroup(list->content());
  const std::string id = std::to_string(m.id);
  card->name = "gameModeCardGroup_" + id;
  auto image = display.newImageRect(card.get(), m.bg, 280, 240);
  image->name = "gameModeCard_" + id;
  image->x = x;
  image->y = y;
  auto name = text(card.get(), m.name, x, y - 90, 24, "gameModeName_" + id);
  engine::TextOptions d;
  d.text = m.description;
  d.x = x;
  d.y = y + 5;
  d.width = 190;
  d.height = 100;
  d.font = game.globals().FONT;
  d.fontSize = 17;
  d.align = "center";
  auto desc = display.newText(card.get(), d);
  desc->name = "gameModeDescription_" + id;

  // Co-op is caught before isOpen, which would otherwise give it a lock and an empty lock text.
  if (m.id == 6) {
    image->alpha = name->alpha = desc->alpha = 0.2;
    return;
  }
  // A locked card returns before the touch listener is added, so it can't be selected.
  if (!isOpen(m)) {
    image->alpha = name->alpha = 0.2;
    desc->alpha = 0.1;
    auto lock = display.newImageRect(card.get(), "scene/game/img/locked.png", 64, 64);
    lock->name = "gameModeLock_" + id;
    lock->x = x;
    lock->y = y;
    text(card.get(), m.lockText, x, y + 50, 23, "gameModeLockText_" + id);
    return;
  }
  image->alpha = 0.7;
  // The sound plays in every phase of the touch, but only its beginning selects the mode.
  card->addEventListener("touch", [this, &m](engine::Event& ev) {
    game.engine().audio().play(game.sfx().avatarEquipped, {});
    if (ev.phase == engine::Event::Phase::Began) select(m);
    return true;
  });
  // The row goes into the list's content and not into the card's group, so touching it doesn't
  // select the mode.
  if (*m.stock) makeTicketRow(m, x, y + 150);
}

void GameModeScreen::makeTicketRow(const Mode& m, double x, double y) {
  auto& eng = game.engine();
  auto& display = eng.display();
  engine::Group* content = list->content();
  const std::string id = std::to_string(m.id);

  auto box = display.newImageRect(content, "scene/gameMode/img/btnTransparent.png", 90, 36);
  box->x = x - 70;
  box->y = y;
  auto ticket = display.newImageRect(content, "scene/gameMode/img/ticket.png", 24, 24);
  ticket->x = box->x - 25;
  ticket->y = y;
  text(content, wholeText(storeNumber(game.store(), m.stock)) + "/" + std::to_string(m.fullStock), box->x + 12, y, 24,
       "gameModeStock_" + id);

  auto claimGroup = display.newGroup(content);
  claimGroup->name = "gameModeClaimGroup_" + id;
  auto control = display.newImageRect(claimGroup.get(), "scene/game/img/gui/button.png", 120, 40);
  control->name = "gameModeClaim_" + id;
  control->x = x + 70;
  control->y = y;
  control->alpha = 0;  // takes no touches until the claim is due
  auto label = text(claimGroup.get(), "checking...", control->x, y, 20, "gameModeClaimText_" + id);

  // The timer callback holds its objects weakly, so it doesn't keep a removed view alive; if one
  // of them is gone the tick does nothing.
  std::weak_ptr<engine::Group> weakGroup = claimGroup;
  std::weak_ptr<engine::ImageObject> weakControl = control;
  std::weak_ptr<engine::TextObject> weakLabel = label;
  auto tick = [this, &m, weakGroup, weakControl, weakLabel](const engine::TimerEvent& ev) {
    auto g = weakGroup.lock();
    auto c = weakControl.lock();
    auto l = weakLabel.lock();
    if (!g || !c || !l) return;
    const double now = static_cast<double>(game.engine().clock().wallSeconds());
    // With a period of 1800, a claim at 5000 and the clock at 5600, 1200 seconds remain and the
    // label reads "00:20:00". A claim time of 9000 would give 5200, which is cut to 1800.
    double remaining = m.periodSeconds - (now - storeNumber(game.store(), m.claimTime));
    // A claim time ahead of the clock counts as a claim now.
    remaining = std::floor(std::min(remaining, static_cast<double>(m.periodSeconds)));
    l->setText(countdownText(static_cast<long long>(std::max(0.0, remaining))));
    if (remaining > 0) return;
    // The timer ends before the listener is added, so later ticks can't add it again.
    game.engine().timers().cancel(ev.source);
    l->setText("CLAIM");
    c->alpha = 1;
    // The listener is stored in the group itself, so a strong pointer to the group here would be a
    // cycle that keeps it alive.
    g->addEventListener("touch", [this, &m, weakGroup](engine::Event& t) {
      if (t.phase == engine::Event::Phase::Began) {
        claim(m);
      } else if (auto gg = weakGroup.lock()) {
        // A finger that slid onto it or lifted over it: this control is done.
        gg->removeEventListeners("touch");
      }
      return true;
    });
  };
  eng.timers().performWithDelay(1000, tick, timerOptions(0));
}

void GameModeScreen::select(const Mode& m) {
  if (isLeaving()) return;
  SaveStore& store = game.store();
  // HomeScreen marks its mode button while this key is 0, so the first selection of the mode
  // removes the reason for its mark.
  if (*m.seenFlag && storeIsZero(store, m.seenFlag)) {
    store.update(m.seenFlag, 1);
    store.save();
  }
  // The comparison goes through std::string because two const char* would compare addresses.
  // Selecting Run writes 1 to "r_g_l" and 0 to the other five, so one mode is chosen at a time.
  for (const char* f : kFlags) store.update(f, std::string(f) == m.flag ? 1 : 0);
  store.save();
  leaveTo("scene.home", 300);
}

void GameModeScreen::claim(const Mode& m) {
  if (isLeaving() || rebuilding) return;
  auto& eng = game.engine();
  SaveStore& store = game.store();
  store.update(m.claimTime, static_cast<double>(eng.clock().wallSeconds()));
  // The stock is set to full and not added to: a claim at 1 of 2 gives 2, not 3.
  store.update(m.stock, m.fullStock);
  store.save();
  // Built again in place: the new build reads the full stock.
  rebuilding = true;
  // The flag must be set and the store saved before this point: destroy reads the first, and the
  // new build reads the second.
  eng.scenes().removeScene(sceneName(), true);
  eng.scenes().gotoScene(sceneName());
  eng.audio().play(game.sfx().claimTickets, {});
}

void GameModeScreen::destroy(engine::SceneEvent& ev) {
  list.reset();
  // A claim's rebuild is not a leave: the claim sound plays on.
  if (rebuilding)
    endBuild();
  else
    Screen::destroy(ev);
}

}  // namespace game
