/*
 * Builds the chest screen and runs its two independent flows, both of which read and write the key
 * count "k_c_1". Open goes from openChest() through three timers to rewardStep(), which checks the
 * keys again and hands the popup the amounts and the key deduction. The free keys go from the
 * cooldown ticker to touchFreeKeys(), then to grantFreeKeys() once an advert completion is
 * counted, and end in a rebuild of the screen. The callbacks capture `this`, so the later steps
 * first test isLeaving(), and destroy() cancels the advert wait.
 */
#include "game/roster/alien_chest_screen.hpp"

#include <cmath>

#include "engine/fx/emitters.hpp"
#include "game/content/rewarded_ad_wait.hpp"
#include "game/game.hpp"
#include "game/roster/free_keys_cooldown.hpp"
#include "game/roster/roster_shared.hpp"
#include "game/rounding.hpp"
#include "game/screens/claim_countdown.hpp"
#include "game/screens/mark_items.hpp"
#include "game/screens/store_read.hpp"

namespace game {

AlienChestScreen::AlienChestScreen(Game& game, std::shared_ptr<RosterShared> shared,
                                   std::shared_ptr<FreeKeysCooldown> cooldown)
    : RosterScreen(game, std::move(shared)), cooldown(std::move(cooldown)) {}

AlienChestScreen::~AlienChestScreen() = default;

// Avatar 4 is tested first, so the bonuses never add up: 80 tokens become 88 with avatar 4, also
// when both flags are set, and 96 with avatar 7 alone.
int AlienChestScreen::tokensWithBonus(int tokens, bool avatar4, bool avatar7) {
  if (avatar4) return static_cast<int>(raisedValue(tokens, 10));
  if (avatar7) return static_cast<int>(raisedValue(tokens, 20));
  return tokens;
}

void AlienChestScreen::create(engine::SceneEvent&) {
  beginBuild();
  // Set here and not only in the member initialisers, so that another create() on the same object
  // does not start with a used advert, a stale ticker id or an old popup.
  opening = false;
  freeKeysUsed = false;
  countdownTicker = 0;
  bgEffect.reset();
  unlockEffect.reset();
  openPopup.reset();
  adWait = std::make_unique<RewardedAdWait>(game, tag());
  auto& eng = game.engine();
  auto& audio = eng.audio();
  auto& display = eng.display();
  const auto& pos = game.position();
  engine::Group* g = root();

  auto bg = display.newImageRect(g, "scene/game/img/bg/alienBase_2.jpg", 1500, 779);
  bg->name = "alienChestBG";
  bg->x = pos.CX;
  bg->y = pos.CY;

  // The stop ends what played before; the stream started on channel 2 plays on.
  for (int ch = 1; ch <= 3; ++ch) audio.stopAfter(ch, 500);
  play(audio.loadStream("sounds/bg/enemyBaseBG2.mp3"), 2, -1);
  stopChannelsWhenGone(2, 2, 500);
  stopChannelsWhenGone(4, engine::Audio::kChannels, 500);

  buildTitle("Alien Chest", 0.9);
  buildBack("scene.home", 500);

  backgroundParticles = eng.emitters().newEmitter(g, "scene/box/effects/bg_particle.json");
  backgroundParticles->name = "alienChestParticles";
  backgroundParticles->x = pos.CX;
  backgroundParticles->y = pos.CY;
  backgroundParticles->xScale = backgroundParticles->yScale = 1.4;

  // The number picks the image alone; the reward does not depend on it.
  picture = static_cast<int>(eng.random().next(1, 10));
  auto chest = display.newImageRect(g, "scene/game/img/tresure/box_" + std::to_string(picture) + ".png", 300, 300);
  chest->name = "alienChest";
  chest->x = pos.CX;
  chest->y = pos.CY + 40;

  buildOpenButton();
  buildFreeKeys();
}

void AlienChestScreen::buildOpenButton() {
  auto& eng = game.engine();
  const auto& pos = game.position();
  engine::Group* g = root();
  const double x = pos.CX - 120, y = pos.B - 60;

  auto key = eng.display().newImageRect(g, "scene/game/img/key.png", 32, 32);
  key->name = "alienChestKeyIcon";
  key->x = x - 45;
  key->y = y - 45;
  // Starts just right of the key, where "10/10" starts: a longer count grows
  // away from the key rather than onto it.
  keyText = text(g, "", key->x + 28, y - 45, 30, "txt_keys");
  keyText->anchorX = 0;
  showKeys();

  auto o = buttonLook("btn_open", "Open", 30, 120, 40);
  o.x = x;
  o.y = y;
  o.onRelease = [this](const engine::ButtonEvent&) { openChest(); };
  openButton = eng.widgets().newButton(g, o);
  hint = text(g, "Collect more keys!", x, y + 38, 20, "txt_collectMoreKeys");
  // Comes last because it changes both the button and the hint, which must exist by then.
  showOpenByKeys();
}

void AlienChestScreen::showKeys() {
  if (keyText) keyText->setText(wholeText(storeNumber(game.store(), "k_c_1")) + "/10");
}

// Button and hint switch together on the stored count: with 9 keys the button is disabled at half
// alpha and the hint shows, with 10 the button works and the hint is hidden.
void AlienChestScreen::showOpenByKeys() {
  const bool enough = storeNumber(game.store(), "k_c_1") >= kKeysPerChest;
  openButton->setEnabled(enough);
  openButton->alpha = enough ? 1 : 0.5;
  hint->isVisible = !enough;
}

void AlienChestScreen::openChest() {
  // `opening` stays true from here until the popup closes or rewardStep() finds too few keys, so a
  // second press cannot start a second set of timers and pay twice.
  if (opening || isLeaving() || !openButton->isEnabled()) return;
  auto& eng = game.engine();
  const Sfx& sfx = game.sfx();
  const auto& pos = game.position();
  opening = true;
  play(sfx.unlock);
  openButton->setEnabled(false);

  auto& timers = eng.timers();
  // The three timers all count from the press: the cover appears at 10 ms, the burst starts to
  // fade at 2500, the reward comes at 3000, and the cover goes at about 3500 when the fade ends.
  // The popup is therefore opened while the cover still hides it. No key is taken before the last
  // timer.
  timers.performWithDelay(
      10,
      [this, &sfx, &pos](const engine::TimerEvent&) {
        auto& e = game.engine();
        play(sfx.alienChestOpened);
        // Half the diagonal reaches the corners from the centre, and 10 more leaves a margin: an
        // area of 800 by 600 gives a radius of 510.
        bgEffect = e.display().newCircle(root(), pos.CX, pos.CY, std::hypot(pos.CWA, pos.CHA) / 2 + 10);
        bgEffect->name = "bgEffect";
        bgEffect->fill = engine::Color::rgb(0, 0, 0);
        unlockEffect = e.emitters().newEmitter(root(), "scene/box/effects/particle_texture.json");
        unlockEffect->name = "unlockEffect";
        unlockEffect->x = pos.CX;
        unlockEffect->y = pos.CY;
      },
      timerOptions());
  timers.performWithDelay(
      2500,
      [this](const engine::TimerEvent&) {
        if (!unlockEffect) return;
        auto p = tween();
        p.alpha = 0;
        p.time = 1000;
        p.onComplete = [this](const engine::ObjectPtr&) {
          // Only the burst fades; the black circle stays opaque and is removed with it. Resetting
          // both pointers keeps later code from touching removed objects.
          if (unlockEffect) unlockEffect->removeSelf();
          if (bgEffect) bgEffect->removeSelf();
          unlockEffect.reset();
          bgEffect.reset();
        };
        game.engine().transitions().to(unlockEffect, p);
      },
      timerOptions());
  timers.performWithDelay(3000, [this](const engine::TimerEvent&) { rewardStep(); }, timerOptions());
}

void AlienChestScreen::rewardStep() {
  if (isLeaving()) return;
  SaveStore& store = game.store();
  // Read again: the keys may have changed since Open, and never go below 0.
  if (storeNumber(store, "k_c_1") < kKeysPerChest) {
    opening = false;
    showOpenByKeys();
    return;
  }
  const auto& pos = game.position();
  RankUpOptions o;
  o.title = "Alien chest cracked";
  o.centreImage = "scene/game/img/rankUp/alienBoxRewardIcon.png";
  o.amounts = {{Currency::coins, 220, 300, {-50, 200, pos.T - 200}, -170},
               {Currency::gems, 11, 16, {300, 500, pos.T + 20}, 0},
               {Currency::alienTokens, 80, 120, {600, 800, pos.T + 20}, 170}};
  // The icons keep the popup's own row, under the burst: 160 below the
  // centre put them on its lower spikes. Each amount just right of its icon,
  // the icons 170 apart: three amounts of up to " +300" at FONT 30 fit
  // between them.
  o.amountDx = 25;
  // Coins and gems pass through unchanged. The avatar flags are read when the popup asks for the
  // bonus.
  o.bonus = [this](Currency c, int v) {
    if (c != Currency::alienTokens) return v;
    return tokensWithBonus(v, storeIsOne(game.store(), "a_t_v_4_e"), storeIsOne(game.store(), "a_t_v_7_e"));
  };
  // The count is read from the store passed in, not taken from an earlier read, so 12 keys become
  // 2. The check above is what keeps the result from going below 0.
  o.alsoSave = [](SaveStore& s) { s.update("k_c_1", storeNumber(s, "k_c_1") - kKeysPerChest); };
  o.openSound = game.sfx().coinsCollected;
  o.closeSound = false;
  // Open stays blocked while the popup is up; closing it frees the button only if 10 keys are
  // left.
  o.onClose = [this] {
    opening = false;
    showOpenByKeys();
  };
  openPopup = RankUpPopup::open(scope(), shared->sheet("scene.game.lib.sprites.coins_sprite"), nullptr, o);
  // Called after the popup is opened, so that the text is read from the store after that step.
  showKeys();
  // The opening's cover stays over the popup until it fades.
  if (bgEffect) bgEffect->toFront();
  if (unlockEffect) unlockEffect->toFront();
}

void AlienChestScreen::buildFreeKeys() {
  auto& display = game.engine().display();
  const auto& pos = game.position();
  engine::Group* g = root();
  const double x = pos.CX + 120, y = pos.B - 60;

  freeKeysButton = display.newImageRect(g, "scene/game/img/gui/button.png", 120, 40);
  freeKeysButton->name = "btn_freeKeys";
  freeKeysButton->x = x;
  freeKeysButton->y = y;
  freeKeysButton->addEventListener("touch", [this](engine::Event& ev) { return touchFreeKeys(ev); });
  adIcon = display.newImageRect(g, "scene/game/img/ads/rewardedVideo.png", 32, 32);
  adIcon->name = "freeKeysAdIcon";
  adIcon->x = x - 38;
  adIcon->y = y;
  countdown = text(g, "", x + 16, y, 30, "txt_freeKeysCountdown");
  text(g, "Receive 2 free keys!", x, y + 38, 20, "txt_freeKeysCaption");
  // startTimer() writes to the countdown text, so that must exist first. The button and icon are
  // then hidden until stopTimer() shows them; the first tick comes a second later and cannot get
  // ahead of this.
  startTimer();
  freeKeysButton->alpha = 0;
  adIcon->alpha = 0;
  // Shown with the button, once the countdown finds the keys free.
  if (storeIsOne(game.store(), "a_c_a_r")) MarkItems::create(game, g, x + 55, y - 20, freeKeysButton);
}

// Restarts the cooldown and looks at it once a second. "checking..." stands until the first tick.
// An older ticker is cancelled first, so that two never write to the same text.
void AlienChestScreen::startTimer() {
  auto& timers = game.engine().timers();
  countdown->setText("checking...");
  cooldown->start();
  if (countdownTicker) timers.cancel(countdownTicker);
  countdownTicker = timers.performWithDelay(
      1000,
      [this](const engine::TimerEvent&) {
        const long long r = cooldown->remaining();
        if (r <= 0) {
          stopTimer();
          return;
        }
        countdown->setText(claimCountdownText(r));
      },
      timerOptions(0));
}

// Makes the keys claimable: full alpha is also what touchFreeKeys() tests, so showing the button
// and enabling it are one step. The ticker id goes back to 0 to mark that none runs.
void AlienChestScreen::stopTimer() {
  cooldown->check();
  freeKeysButton->alpha = 1;
  adIcon->alpha = 1;
  if (countdownTicker) game.engine().timers().cancel(countdownTicker);
  countdownTicker = 0;
  countdown->setText("Free");
}

// Claims the advert when a touch begins. Every path returns true, also for a touch that is ignored
// because the button is hidden, the advert was already used or the screen is leaving.
bool AlienChestScreen::touchFreeKeys(engine::Event& ev) {
  if (ev.phase != engine::Event::Phase::Began || freeKeysUsed || isLeaving() || freeKeysButton->alpha < 1) return true;
  Globals& globals = game.globals();
  // Only a completion reported after this ask counts as our advert.
  const long long before = globals.rewardedAdsCompleted;
  if (!showRewardedAdvert(game)) {
    // Nothing to watch: the wait is not used up, the player may try again.
    game.engine().console().print("no rewarded advert loaded");
    return true;
  }
  freeKeysUsed = true;
  advertsBeforeAsking = before;
  // The second function is the proof of watching: with 3 completions before asking, the count must
  // reach 4.
  adWait->start([this] { grantFreeKeys(); },
                [this, &globals] { return globals.rewardedAdsCompleted > advertsBeforeAsking; });

  SaveStore& store = game.store();
  // The time is saved when the advert is shown, not when the keys are granted, so an advert left
  // early still uses up the wait. It is stored before startTimer() starts the cooldown again.
  store.update("a_b_a_d_s", static_cast<double>(game.engine().clock().wallSeconds()));
  store.save();
  startTimer();
  freeKeysButton->alpha = 0;
  adIcon->alpha = 0;
  countdown->alpha = 0;
  play(game.sfx().unlock);
  return true;
}

// Runs as the callback of the advert wait. Only the key text is updated here; the Open button and
// its hint follow when closing the popup rebuilds the screen, for instance after 8 keys became 10.
void AlienChestScreen::grantFreeKeys() {
  if (isLeaving()) return;
  play(game.sfx().keysCollected);
  SaveStore& store = game.store();
  store.update("k_c_1", storeNumber(store, "k_c_1") + kFreeKeys);
  // buildFreeKeys() adds the mark only while this flag is 1, so the rebuilt screen has none.
  store.update("a_c_a_r", 0);
  store.save();
  showKeys();
  RankUpOptions o;
  o.title = "Free 2 keys received!";
  o.centreImage = "scene/game/img/rankUp/alienBoxRewardIcon.png";
  o.showAmounts = false;
  o.closeSound = false;
  o.onClose = [this] { reload(); };
  openPopup = RankUpPopup::open(scope(), nullptr, nullptr, o);
}

void AlienChestScreen::reload() {
  if (isLeaving()) return;
  auto& scenes = game.engine().scenes();
  // The removal may end this object, so the line after it uses only the local reference and a
  // static constant.
  scenes.removeScene(kName, true);
  scenes.gotoScene(kName);
}

void AlienChestScreen::destroy(engine::SceneEvent& ev) {
  // The wait holds callbacks that capture this screen, so it is cancelled before the base class
  // tears the rest down.
  if (adWait) adWait->cancel();
  if (backgroundParticles) backgroundParticles->stop();
  if (unlockEffect) unlockEffect->stop();
  opening = false;
  RosterScreen::destroy(ev);
}

}  // namespace game
