/*
 * Builds the home screen from the save store and sends its buttons to the other scenes. create
 * computes the layout, drops what an earlier build left, and adds the controls in an order where
 * later steps use members set by earlier ones: the soldier strip needs the reborn badge, and
 * applyBattleRules needs the Battle button. The store is the shared state: balance boxes are
 * rewritten from it after a change, and it decides which marks, labels and cover buttons appear.
 * goTo, battle and openSoldierDetail do nothing once a leave has begun.
 */
#include "game/screens/home_screen.hpp"

#include "engine/fx/emitters.hpp"
#include "game/game.hpp"
#include "game/rounding.hpp"
#include "game/screens/screen_shared.hpp"
#include "game/screens/store_read.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

namespace {

// Places a balance box in the grid of two columns and three rows. `row` indexes
// HomeLayout::balanceRowY, so it must stay within 0 to 2.
struct BalanceSpot {
  Currency currency;
  bool leftColumn;
  int row;
};
constexpr BalanceSpot kBalances[] = {
    {Currency::gems, true, 0},        {Currency::coins, false, 0}, {Currency::alienTokens, true, 1},
    {Currency::rankScore, false, 1}, {Currency::keys, false, 2},
};

// Both values stored as numbers, and the first above the second.
bool storedAbove(const SaveStore& store, const std::string& key, const std::string& limitKey) {
  // get_if returns pointers into these values, so they have to be named locals that outlive the
  // comparison. A value that isn't a number gives null, and the answer is then false.
  const engine::Value v = store.get(key), m = store.get(limitKey);
  const auto* a = std::get_if<double>(&v);
  const auto* b = std::get_if<double>(&m);
  return a && b && *a > *b;
}

}  // namespace

void HomeScreen::create(engine::SceneEvent&) {
  beginBuild();
  shared->loadMarkItems(game);  // the badge's module: rereads the store, once
  auto& eng = game.engine();
  const Position& pos = game.position();
  // The layout comes before the make functions, which read their places from it.
  layout = HomeLayout::from(pos);
  // Without these resets, a member that this build doesn't fill would still hold an earlier
  // build's object. A stale rebornSkull, for example, would push the soldier strip down.
  balances.clear();
  gameModeButton.reset();
  battleButton.reset();
  rebornButton.reset();
  finishButton.reset();
  soldiers.reset();
  rebornSkull.reset();
  overlay.reset();
  seasonParticles.reset();
  stopChannelsWhenGone(4, engine::Audio::kChannels, 500);
  // The level sounds load with the home screen's module.
  game.sfxGame();

  auto bg = eng.display().newImageRect(root(), "scene/game/img/bg/menuBG.jpg", 1500, 779);
  bg->name = "homeBackground";
  bg->x = pos.CX;
  bg->y = pos.CY;

  shared->playHomeMusic(game);

  if (game.developer()) makeDeveloperShortcuts();
  makeAvatar();

  auto name = text(root(), game.store().getString("playerName"), layout.avatar.x + 55, layout.avatar.y, 20,
                   "homePlayerName");
  // Anchored at its left edge, the name grows to the right, away from the avatar, however long it
  // is.
  name->anchorX = 0;

  makeBalances();
  if (storeIsOne(game.store(), "i_s_r_n")) makeRebornBadge();
  makeBottomBar();
  makeOffers();
  makeGameModeButton();
  makeBattle();
  makeSeasonBar();
  // This uses battleButton without a null check, so makeBattle has to have run.
  applyBattleRules();

  soldiers = std::make_unique<SoldierCarousel>(game, *shared, tag(), [this](int n) { openSoldierDetail(n); });
  // After a rebirth the badge under the avatar reaches down over the strip.
  soldiers->create(root(), rebornSkull ? rebornSkull->y + rebornSkull->height / 2 : 0);

  // The overlay is created last so that it lies over the finished screen, and it comes back on
  // each build until the store holds 1 for this key.
  if (!storeIsOne(game.store(), "f_t_e_t_l")) {
    overlay = std::make_unique<IntroExplainFirstTime>(game, tag());
    overlay->create(root());
  }
}

void HomeScreen::show(engine::SceneEvent&) {
  rewriteBalance(Currency::coins);
  rewriteBalance(Currency::gems);
}

// The loop doesn't stop at a match, so the highest number wins: with 2 and 5 both flagged, 5 is
// shown. With none flagged it reports that on the console and uses 1.
int HomeScreen::findEquippedAvatar() const {
  int found = 0;
  for (int n = 1; n <= kAvatars; ++n)
    if (storeIsOne(game.store(), "a_t_v_" + std::to_string(n) + "_e")) found = n;
  if (found == 0) game.engine().console().print("no avatar equipped in the save: avatar 1");
  return found == 0 ? 1 : found;
}

void HomeScreen::makeAvatar() {
  auto& eng = game.engine();
  avatar = findEquippedAvatar();
  auto frame = eng.display().newImageRect(root(), "scene/avatars/img/rankingFrames/frame_3.png", 84, 84);
  frame->x = layout.avatar.x;
  frame->y = layout.avatar.y;
  engine::ButtonOptions o;
  o.id = "homeAvatar";
  o.x = layout.avatar.x;
  o.y = layout.avatar.y;
  o.width = 64;
  o.height = 64;
  o.defaultFile = "scene/avatars/img/rankingAvatars/avatar_" + std::to_string(avatar) + ".jpg";
  o.onRelease = [this](const engine::ButtonEvent&) { goTo("scene.avatars.avatars", 500); };
  auto button = eng.widgets().newButton(root(), o);

  bool fresh = false;
  // Avatar 1 is left out. One match is enough, since a single mark stands for all of the avatars.
  for (int n = 2; n <= kAvatars && !fresh; ++n) {
    const std::string k = "a_t_v_" + std::to_string(n);
    fresh = storeIsTrue(game.store(), k) && storeIsZero(game.store(), k + "_c");
  }
  if (fresh) MarkItems::create(game, root(), layout.avatar.x + 26, layout.avatar.y - 26, button);
}

void HomeScreen::makeBalances() {
  for (const BalanceSpot& b : kBalances) {
    const double x = b.leftColumn ? layout.balanceLeftX : layout.balanceRightX;
    BalanceBox box(game, root(), b.currency, x, layout.balanceRowY[static_cast<std::size_t>(b.row)]);
    const std::string key = currencyKey(b.currency);
    box.plate->name = "balancePlate_" + key;
    box.icon->name = "balanceIcon_" + key;
    box.text->name = "balance_" + key;
    // The box has to be in the map before rewriteBalance runs, because that looks it up there and
    // does nothing when it is absent.
    balances.emplace(b.currency, box);
    rewriteBalance(b.currency);
  }
}

// The number comes from the store, so callers must update the store first.
void HomeScreen::rewriteBalance(Currency c) {
  auto it = balances.find(c);
  if (it != balances.end()) it->second.set(storeNumber(game.store(), currencyKey(c)));
}

void HomeScreen::makeRebornBadge() {
  auto& eng = game.engine();
  // 42 is half of the 84-high avatar frame. The skull is 125 high, so a further 66 leaves its top
  // edge 3.5 below the frame.
  const double x = layout.avatar.x, y = layout.avatar.y + 42 + 66;
  auto skull = eng.display().newImageRect(root(), "scene/game/img/rebornBadge/rebornBadgeSkull.png", 100, 125);
  rebornSkull = skull;
  skull->name = "homeRebornBadge";
  skull->x = x;
  skull->y = y;
  const SheetDescriptor* d = shared->sheet(game, "scene.game.lib.sprites.rebornBadge.rebornBadge_sprite");
  // Without the sheet, or below without the sequence, the still skull stays and only the animated
  // sprite is left out.
  if (!d) return;
  auto seq = makeSequence(*d, "rebornBadge", "efx_1_blue_01", 32, 2500, 0);
  if (!seq) return;
  auto rebornBadge = eng.display().newSprite(root(), d->getSheet(), {*seq});
  rebornBadge->name = "rebornBadge";
  rebornBadge->x = x;
  rebornBadge->y = y;
  rebornBadge->xScale = rebornBadge->yScale = 1.5;
  rebornBadge->play();
}

void HomeScreen::makeBottomBar() {
  struct Slot {
    HomeLayout::BottomSlot slot;
    const char* id;
    const char* image;
    const char* to;
  };
  // The free coin bag and the gift keep their places in the row.
  static constexpr Slot kSlots[] = {
      {HomeLayout::guns, "homeGuns", "scene/game/img/gui/gun.png", "scene.guns.guns"},
      {HomeLayout::soldiers, "homeSoldiers", "scene/game/img/gui/soldiers.png", "scene.soldiers.soldiers"},
      {HomeLayout::alienPets, "homeAlienPets", "scene/game/img/gui/aliensPet.png", "scene.alienPets.alienPets"},
      {HomeLayout::leaderboard, "homeLeaderboard", "scene/game/img/gui/rank.png", "scene.rank.rank"},
      {HomeLayout::alienChest, "homeAlienChest", "scene/game/img/gui/box.png", "scene.box.box"},
      {HomeLayout::settings, "homeSettings", "scene/game/img/gui/settings.png", "scene.settings"},
  };
  auto& eng = game.engine();
  for (const Slot& s : kSlots) {
    // The slot and not the loop position picks the place, which leaves the gaps in the row:
    // alienChest is slot 4 and sits at L + 50 + 75 * 4 = L + 350.
    const auto p = layout.bottomBar[s.slot];
    engine::ButtonOptions o;
    o.id = s.id;
    o.x = p.x;
    o.y = p.y;
    o.width = 64;
    o.height = 64;
    o.defaultFile = s.image;
    const std::string to = s.to;
    const bool chest = s.slot == HomeLayout::alienChest;
    o.onRelease = [this, to, chest](const engine::ButtonEvent&) {
      // isLeaving is read before and after goTo, so the music is ended only by the press that
      // started the leave. A second press finds it already true and doesn't schedule the stop
      // again.
      const bool wasLeaving = isLeaving();
      goTo(to, 500);
      // The chest has its own music: the home music ends once it is on its way.
      if (chest && !wasLeaving && isLeaving()) game.engine().audio().stopAfter(1, 1500);
    };
    auto button = eng.widgets().newButton(root(), o);
    if (s.slot == HomeLayout::alienChest) {
      // Either ten keys or the flag calls for a mark. Both use the same spot, so having both
      // reasons still marks one place.
      if (storeNumber(game.store(), "k_c_1") >= 10) MarkItems::create(game, root(), p.x + 18, p.y - 16, button);
      if (storeIsOne(game.store(), "a_c_a_r")) MarkItems::create(game, root(), p.x + 18, p.y - 16, button);
    }
  }
}

// The first flag found in this order wins, and an empty string means that none is set.
// GameModeScreen::select keeps at most one of them at 1.
std::string HomeScreen::modeSelected() const {
  for (const char* k : {"n_g_l", "d_g_l", "r_g_l", "s_g_l", "l_g_l", "c_g_l"})
    if (storeIsOne(game.store(), k)) return k;
  return {};
}

void HomeScreen::makeGameModeButton() {
  auto& eng = game.engine();
  SaveStore& store = game.store();
  const double nextLevel = storeNumber(store, "m_p_l");
  // The button appears from stored level 6 on. makeBattle uses the same test to choose Battle's
  // place, so the two have to change together.
  const bool open = nextLevel > 5;
  const bool reborn = storeIsOne(store, "i_s_r_n");
  const auto at = layout.gameMode;

  engine::ButtonOptions o = buttonLook("homeGameMode", "Game Mode:", 14, 120, 60, "scene/game/img/gui/bg_block_over.png");
  o.x = at.x;
  o.y = at.y;
  o.labelYOffset = -19;
  o.onRelease = [this](const engine::ButtonEvent&) { goTo("scene.gameMode.gameMode", 200); };
  gameModeButton = eng.widgets().newButton(root(), o);
  // The button is made even when it isn't open, since the marks below are given it. Alpha 0 hides
  // it and disabling it stops its presses.
  if (!open) {
    gameModeButton->alpha = 0;
    gameModeButton->setEnabled(false);
  }

  // The first three are made also while the button is hidden; they hide with
  // it rather than sit over Battle beside it.
  const double score = storeNumber(store, "s_r_1");
  if (score >= 1500 && storeIsZero(store, "d_g_l_s_o"))
    MarkItems::create(game, root(), at.x + 55, at.y - 25, gameModeButton);
  if (score >= 3000 && storeIsZero(store, "r_g_l_s_o"))
    MarkItems::create(game, root(), at.x + 55, at.y - 25, gameModeButton);
  if (score >= 9000 && storeIsZero(store, "l_g_l_s_o"))
    MarkItems::create(game, root(), at.x + 55, at.y - 25, gameModeButton);
  if (reborn && storeIsZero(store, "s_g_l_s_o") && open)
    MarkItems::create(game, root(), at.x + 55, at.y - 25, gameModeButton);

  // The label of the chosen mode, drawn on the button.
  const std::string mode = modeSelected();
  // Under the name goes either a ticket stock or the `lower` text, never both; when both are
  // empty, as for Co-op, the name stands alone.
  std::string name, lower;
  std::string tickets;  // "r_g_l_e" etc. when the lower line is a ticket stock
  std::string full;
  if (mode == "n_g_l") {
    if (!open) return;
    name = "Story";
    // Story has 120 levels, so a next level of 121 means that all are done. At 120 the line still
    // reads "Level: 120", and above 121 there is no line.
    if (nextLevel == 121)
      lower = reborn ? "All levels complete" : "Start Reborn";
    else if (nextLevel < 121)
      lower = "Level: " + wholeText(nextLevel);
  } else if (mode == "d_g_l") {
    name = "Dungeon";
    const double d = storeNumber(store, "d_m_p_l");
    // The same scheme with Dungeon's 20 levels: 21 means finished.
    if (d == 21)
      lower = "All levels complete";
    else if (d < 21)
      lower = "Level: " + wholeText(d);
  } else if (mode == "r_g_l") {
    // The full stocks here and below repeat fullStock in GameModeScreen::modes(), 2 for Run and
    // Survive and 3 for Luck, and must be kept in step with it.
    name = "Run", tickets = "r_g_l_e", full = "/2";
  } else if (mode == "s_g_l") {
    name = "Survive", tickets = "s_g_l_e", full = "/2";
  } else if (mode == "l_g_l") {
    name = "Luck", tickets = "l_g_l_e", full = "/3";
  } else if (mode == "c_g_l") {
    name = "Co-op";
  } else {
    // With no mode chosen the button keeps only its own caption.
    return;
  }
  text(root(), name, at.x, at.y + 2, 26, "homeModeName");
  if (!tickets.empty()) {
    auto ticket = eng.display().newImageRect(root(), "scene/gameMode/img/ticket.png", 24, 24);
    ticket->name = "homeModeTicket";
    ticket->x = at.x - 18;
    ticket->y = at.y + 20;
    auto t = text(root(), wholeText(storeNumber(store, tickets)) + full, at.x + 2, at.y + 20, 20, "homeModeLine");
    t->anchorX = 0;
  } else if (!lower.empty()) {
    text(root(), lower, at.x, at.y + 20, 14, "homeModeLine");
  }
}

void HomeScreen::makeBattle() {
  auto& eng = game.engine();
  SaveStore& store = game.store();
  const double nextLevel = storeNumber(store, "m_p_l");
  const auto at = nextLevel > 5 ? layout.battleBeside : layout.battleAlone;
  engine::ButtonOptions o = buttonLook("homeBattle", "Battle", 40, 120, 60, "scene/game/img/gui/bg_block_over.png");
  o.x = at.x;
  o.y = at.y;
  o.onRelease = [this](const engine::ButtonEvent&) { battle(); };
  battleButton = eng.widgets().newButton(root(), o);

  const bool story = storeIsOne(store, "n_g_l"), dungeon = storeIsOne(store, "d_g_l");
  const bool reborn = storeIsOne(store, "i_s_r_n");
  // A finished mode counts only while it is the selected one, so a player who has finished Story
  // but chosen Run still gets the plain Battle button.
  const bool storyDone = nextLevel == 121 && story;
  const bool dungeonDone = storeNumber(store, "d_m_p_l") == 21 && dungeon;
  // Makes a button of Battle's size at Battle's place, on top of it because it is created later.
  // `cover` captures locals by reference, which works because it is called only within makeBattle;
  // the release handler lives on and captures only `this`.
  auto cover = [&](const std::string& id, const std::string& label) {
    engine::ButtonOptions c = buttonLook(id, label, 34, 120, 60, "scene/game/img/gui/bg_block_over.png");
    c.x = at.x;
    c.y = at.y;
    c.onRelease = [this](const engine::ButtonEvent&) {
      leaveTo("scene.reborn.reborn", 300, engine::SceneEffect::crossFade, Removal::keepModule);
    };
    return eng.widgets().newButton(root(), c);
  };
  // At level 121 in Story, a player not yet reborn gets Reborn and a reborn one gets Finish; a
  // finished Dungeon gives Finish either way. Both buttons lead to the same scene.
  if (storyDone && !reborn)
    rebornButton = cover("homeReborn", "Reborn");
  else if ((storyDone && reborn) || dungeonDone)
    finishButton = cover("finishButton", "Finish");
}

void HomeScreen::applyBattleRules() {
  SaveStore& store = game.store();
  // One gun over its maximum is enough to disable Battle. The button's alpha is left as it is,
  // unlike in the ticket case below.
  for (int n = 1; n <= kGuns; ++n) {
    const std::string g = "g_" + std::to_string(n) + "_d";
    // Quietly: a damage beyond its maximum means the save was tampered with.
    if (storedAbove(store, g, g + "_m")) battleButton->setEnabled(false);
  }
  // An empty stock matters only for the mode that is selected: no Luck tickets doesn't stop a Run.
  const bool noTickets = (storeIsOne(store, "r_g_l") && storeIsZero(store, "r_g_l_e")) ||
                         (storeIsOne(store, "s_g_l") && storeIsZero(store, "s_g_l_e")) ||
                         (storeIsOne(store, "l_g_l") && storeIsZero(store, "l_g_l_e"));
  if (!noTickets) return;
  battleButton->setEnabled(false);
  battleButton->alpha = 0.2;
  // Just above the button, in the room between it and the top edge: less
  // than a line of this size, so the line shrinks to fit it and stands a unit
  // clear of each. In the screen's own frame: the view may still be sliding in.
  const double buttonTop = battleButton->y + battleButton->localBounds().yMin, top = game.position().T;
  auto t = text(root(), "No tickets left", battleButton->x, (top + buttonTop) / 2, 18, "homeNoTickets",
                battleButton->localBounds().width(), buttonTop - top - 2);
  t->align = "center";
  t->fill = engine::Color::rgb(1, 0, 0);
}

void HomeScreen::battle() {
  // The enabled test makes the rules from applyBattleRules hold here too, whatever the caller.
  if (isLeaving() || !battleButton || !battleButton->isEnabled()) return;
  auto& scenes = game.engine().scenes();
  // No ticket is spent for a battle that can't start.
  if (!game.isSceneRegistered("scene.playGUI")) {
    scenes.gotoScene("scene.playGUI");
    return;
  }
  SaveStore& store = game.store();
  // Story and Dungeon aren't listed, so they cost no ticket. For the chosen mode a stock of 2
  // becomes 1, and it is saved before the screen is left.
  for (const char* mode : {"r_g_l", "s_g_l", "l_g_l"}) {
    const std::string stock = std::string(mode) + "_e";
    if (storeIsOne(store, mode) && storeNumber(store, stock) > 0) {
      store.update(stock, storeNumber(store, stock) - 1);
      store.save();
    }
  }
  play(game.sfx().buttonClick, 4);
  leaveTo("scene.playGUI", 200, engine::SceneEffect::crossFade, Removal::keepModule);
}

void HomeScreen::goTo(const std::string& to, double timeMs) {
  // Checked before the sound, so further presses during a leave neither click nor start another
  // one.
  if (isLeaving()) return;
  play(game.sfx().buttonClick, 4);
  leaveTo(to, timeMs, engine::SceneEffect::crossFade, Removal::keepModule);
}

void HomeScreen::openSoldierDetail(int n) {
  if (isLeaving()) return;
  const SoldierCarousel::Soldier* s = SoldierCarousel::soldier(n);
  // A number with no soldier behind it is ignored before anything is played or stored.
  if (!s) return;
  auto& eng = game.engine();
  eng.audio().play(game.sfx().buttonClick, {});
  // Both variables are set before leaveTo, so they are in place when the detail scene starts to
  // build.
  eng.scenes().setVariable("soldierID", static_cast<double>(n));
  eng.scenes().setVariable("soldierName", std::string(s->name));
  leaveTo("scene.soldiers.soldiersBig", 300, engine::SceneEffect::crossFade, Removal::keepModule);
}

void HomeScreen::makeDeveloperShortcuts() {
  struct Shortcut {
    double x, y;
    std::optional<Currency> rewrite;  // the balance box it rewrites
  };
  const Position& pos = game.position();
  // Balance rows are 32 apart, so this puts the first five circles where a fourth row would be, at
  // T + 130.
  const double row = layout.balanceRowY[2] + 32;
  // The position in this list decides the action, since entry i runs case i + 1 below. Reordering
  // one means reordering the other.
  const Shortcut spots[8] = {
      {layout.balanceLeftX - 40, row, Currency::coins},     {layout.balanceLeftX, row, Currency::gems},
      {layout.balanceLeftX + 40, row, Currency::alienTokens}, {layout.balanceLeftX + 80, row, Currency::rankScore},
      {layout.balanceLeftX + 120, row, Currency::keys},    {pos.L + 20, pos.B - 95, std::nullopt},
      {pos.L + 45, pos.B - 95, std::nullopt},               {pos.L + 70, pos.B - 95, std::nullopt},
  };
  for (int i = 0; i < 8; ++i) {
    auto c = game.engine().display().newCircle(root(), spots[i].x, spots[i].y, 10);
    c->name = "developerShortcut_" + std::to_string(i + 1);
    c->fill = engine::Color::rgb(1, 0.2f, 0.8f, 0.8f);
    // Copied out because `spots` is a local array that is gone by the time a tap arrives.
    const std::optional<Currency> rewrite = spots[i].rewrite;
    c->addEventListener("tap", [this, i, rewrite](engine::Event&) {
      SaveStore& store = game.store();
      auto add = [&](const char* key, double amount) { store.update(key, storeNumber(store, key) + amount); };
      switch (i + 1) {
        case 1: add("c_s_2", 1000); break;
        case 2: add("g_s_3", 1000); break;
        case 3: add("a_t_4", 1000); break;
        case 4: add("s_r_1", 5000); break;
        case 5: add("k_c_1", 10); break;
        case 6:
          // Level 5 is the last one at which the Game Mode button stays hidden, and case 8 sets 6,
          // the first that shows it. Nothing is rebuilt here, so the effect is seen at the next
          // build of the screen.
          store.update("i_s_r_n", 1);
          store.update("m_p_l", 5);
          break;
        case 7: store.update("i_s_r_n", 0); break;
        case 8: store.update("m_p_l", 6); break;
      }
      store.save();
      // This runs after the update, as the box reads its number from the store. The last three
      // shortcuts change no balance and have nothing to rewrite.
      if (rewrite) rewriteBalance(*rewrite);
      return true;
    });
  }
}

}  // namespace game
