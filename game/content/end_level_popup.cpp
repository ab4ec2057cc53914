/*
 * Shows the end of a level, won or lost, and counts up what it earned. The constructor builds it
 * all in one go: it quiets the level, writes progress to the store, lays out the pieces and starts
 * the tweens and timers that reveal them. Above story level 5 an offer is added that goes round in
 * a loop: tick counts down, stopTimer opens the offer, pressOffer starts an advert and a new
 * countdown, and grant pays. Tweens and timers carry the popup's own tag, which the destructor
 * cancels.
 */
#include "game/content/end_level_popup.hpp"

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/audio/audio.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/content/rewards.hpp"
#include "game/game.hpp"
#include "game/level/game_manager.hpp"
#include "game/rounding.hpp"

namespace game {

namespace {

constexpr const char* kHints[] = {"Upgrade your alien pets!", "Upgrade your guns!",     "Use special buffs!",
                                  "Equip avatars to get stronger!", "Upgrade your weapons!", "Upgrade your soldiers!"};
// 100 steps of 20 ms, so a count-up takes 2 s.
constexpr int kSteps = 100;
constexpr double kStepMs = 20;
constexpr double kOfferWaitSeconds = 60;

// Reads a store value as a number, with 0 as the fallback.
double stored(Game& game, const char* key) { return engine::asNumber(game.store().get(key), 0); }

}  // namespace

// Reads the level's pieces afresh at each call, so a later call sees coins earned in the meantime.
// With no level loaded, or a piece absent, the total keeps its default.
LevelTotals EndLevelPopup::levelTotals(Game& game) {
  LevelTotals t;
  if (!game.gameManagerLoaded()) return t;
  const auto& p = game.gameManager().level().pieces;
  if (p.updateScore) t.score = p.updateScore->earnedScore;
  if (p.updateCoins) t.coins = p.updateCoins->earnedCoins;
  if (p.updateKeys) t.keys = p.updateKeys->earnedKeys;
  return t;
}

// tag is made from the address of alive, and wait takes tag, so the class has to declare the three
// in that order: members are initialised in order of declaration. The address keeps the tags of
// two living popups apart.
EndLevelPopup::EndLevelPopup(Game& game, Kind kind, engine::Group& group)
    : game(game),
      which(kind),
      // Its own tag: a popup's timers end with it, not with the level's.
      tag("endLevelPopup." + std::to_string(reinterpret_cast<std::uintptr_t>(alive.get()))),
      wait(game, tag) {
  build(group);
}

// Several callbacks capture this, so they must be cancelled before the members go.
EndLevelPopup::~EndLevelPopup() {
  auto& eng = game.engine();
  eng.timers().cancelTag(tag);
  eng.transitions().cancelTag(tag);
}

// Besides the tag, each timer gets alive as its owner, which ties it to the life of this popup.
engine::TimerOptions EndLevelPopup::timerOptions(int iterations) const {
  engine::TimerOptions o;
  o.iterations = iterations;
  o.tag = tag;
  o.owner = std::weak_ptr<const void>(alive);
  return o;
}

engine::TweenParams EndLevelPopup::tween() const {
  engine::TweenParams p;
  p.tag = tag;
  return p;
}

// With s_g_l set, the stored score is added to the level's own: 300 stored and 120 earned show
// 420. build zeroes the stored part on a defeat, which leaves 120.
double EndLevelPopup::shownScore() const {
  const double base = levelTotals(game).score;
  return flagIsOne(game.store(), "s_g_l") ? stored(game, "s_g_l_s") + base : base;
}

double EndLevelPopup::shownCoins() const {
  const double base = levelTotals(game).coins;
  return flagIsOne(game.store(), "s_g_l") ? stored(game, "s_g_l_c") + base : base;
}

void EndLevelPopup::build(engine::Group& group) {
  auto& eng = game.engine();
  auto& d = eng.display();
  auto& store = game.store();
  const Position& pos = game.position();
  const bool complete = which == Kind::complete;

  // 1. The level falls silent (music channels 1 to 3 play on); the jingle.
  for (int ch = 4; ch <= engine::Audio::kChannels; ++ch) eng.audio().stopAfter(ch, 500);
  eng.audio().play(complete ? game.sfxGame().levelComplete : game.sfxGame().levelDefeat);

  // 2. The level is over.
  if (complete) {
    store.update("g_i_f", 1);
    store.save();
  }

  // 3. The backdrop; it swallows touches once everything is built (step 7).
  backdrop = d.newImageRect(&group, "scene/game/img/endLevelPopUp/bg_black.png", 1920, 1080);
  backdrop->name = "popupBackdrop";
  backdrop->x = pos.CX;
  backdrop->y = pos.CY;

  // 4. Panel and the home button, hidden near the bottom.
  panel = d.newImageRect(&group, "scene/game/img/endLevelPopUp/bg_defeat.png", 600, 330);
  panel->name = "popupPanel";
  panel->x = pos.CX;
  panel->y = 0;
  homeBG = d.newImageRect(&group, "scene/game/img/endLevelPopUp/homeIconBG.png", 50, 50);
  homeBG->name = "homeIconBG";
  homeBG->x = pos.CX;
  homeBG->y = pos.B - 100;
  homeBG->alpha = 0;
  engine::ButtonOptions ho;
  ho.id = "homeButton";
  ho.x = pos.CX;
  ho.y = pos.B - 100;
  ho.width = 50;
  ho.height = 50;
  ho.defaultFile = "scene/game/img/endLevelPopUp/homeIcon.png";
  // Disabled as well as transparent, so it cannot be pressed unseen. The end of the score icon's
  // fade turns it on, after 4000 ms on a win and 2600 ms on a defeat.
  ho.isEnabled = false;
  // Callbacks that need nothing but the game capture this pointer instead of the popup.
  Game* g = &game;
  ho.onRelease = [g](const engine::ButtonEvent&) {
    engine::SceneOptions o;
    o.effect = engine::SceneEffect::fade;
    o.time = 400;
    g->engine().scenes().gotoScene("scene.home", o);
  };
  home = eng.widgets().newButton(&group, ho);
  home->alpha = 0;

  // 5. The title.
  title = d.newImageRect(&group,
                         complete ? "scene/game/img/endLevelPopUp/title_complete.png"
                                  : "scene/game/img/endLevelPopUp/title_defeat.png",
                         500, 90);
  title->name = "popupTitle";
  title->x = pos.CX;
  title->y = 0;

  // 6. Progress (complete) or the hint and the zeroed Survive result (defeat).
  const double fadeMs = complete ? 4000 : 2600;
  if (complete) {
    if (flagIsOne(store, "n_g_l")) {
      // Written before storyLevel is read further down, so the new level counts there: a win that
      // takes m_p_l from 5 to 6 already builds the offer and moves the home button lower.
      store.update("m_p_l", stored(game, "m_p_l") + 1);
      store.save();
    }
    if (flagIsOne(store, "d_g_l")) {
      store.update("d_m_p_l", stored(game, "d_m_p_l") + 1);
      store.save();
    }
  } else {
    engine::TextOptions o;
    // The upper bound has to match the number of hints, and 1 comes off to make an index: a draw
    // of 6 picks the last one.
    o.text = kHints[eng.random().next(1, 6) - 1];
    o.x = pos.CX;
    o.y = pos.CY - 80;
    o.font = game.globals().FONT;
    o.fontSize = 30;
    hintText = d.newText(&group, o);
    hintText->name = "defeatHint";
    hintText->alpha = 0;
    // Zeroed before the figures are made, so a lost Survive game starts them at 0, and neither the
    // count-up nor grant adds an old sum.
    store.update("s_g_l_c", 0);
    store.update("s_g_l_s", 0);
    store.save();
  }

  // Panel and title slide down.
  engine::TweenParams slide = tween();
  slide.time = 2000;
  slide.easing = engine::Easing::outExpo;
  slide.y = pos.CY + 40;
  eng.transitions().to(panel, slide);
  slide.y = pos.T + 50;
  eng.transitions().to(title, slide);

  if (complete) {
    struct Star {
      const char* file;
      double w, h, startX, endX, endY, turn;
    };
    // The stars come in from the left edge, the centre and the right edge and end 100 apart, the
    // middle one 20 higher. The left one turns the opposite way to the others.
    const Star stars[] = {
        {"scene/game/img/endLevelPopUp/star1.png", 90, 92, 0, pos.CX - 100, pos.T + 200, -360},
        {"scene/game/img/endLevelPopUp/star2.png", 92, 86, pos.CX, pos.CX, pos.T + 180, 360},
        {"scene/game/img/endLevelPopUp/star3.png", 90, 92, pos.CW, pos.CX + 100, pos.T + 200, 360},
    };
    for (const Star& s : stars) {
      auto star = d.newImageRect(&group, s.file, s.w, s.h);
      star->name = "popupStar";
      star->x = s.startX;
      star->y = 0;
      engine::TweenParams p = tween();
      p.x = s.endX;
      p.y = s.endY;
      p.rotation = s.turn;
      p.time = 2600;
      p.easing = engine::Easing::outExpo;
      eng.transitions().to(star, p);
    }
  } else {
    engine::TweenParams p = tween();
    p.alpha = 1;
    p.time = 2600;
    eng.transitions().to(hintText, p);
  }

  // 7. The figures, hidden, each showing its starting value.
  const double rowY = complete ? pos.CY - 40 : pos.CY - 20;
  const double keysY = complete ? pos.CY + 10 : pos.CY + 30;
  const LevelTotals totals = levelTotals(game);
  const bool survive = flagIsOne(store, "s_g_l");
  auto icon = [&](const char* file, double x, double y) {
    auto img = d.newImageRect(&group, file, 32, 32);
    img->name = "popupIcon";
    img->x = x;
    img->y = y;
    img->alpha = 0;
    return img;
  };
  auto figure = [&](double value, double rightX, double y, const char* name) {
    engine::TextOptions o;
    o.text = std::to_string(nearestWhole(value));
    o.font = game.globals().FONT;
    o.fontSize = 30;
    auto t = d.newText(&group, o);
    t->name = name;
    // The right edge stays put, so the number grows to the left as the count-up adds digits.
    t->anchorX = 1;
    t->x = rightX;
    t->y = y;
    t->alpha = 0;
    return t;
  };
  auto scoreIcon = icon("scene/game/img/score.png", pos.CX - 170, rowY);
  // In a Survive game the first text is the stored part alone. At 900 ms the count-up starts again
  // from 0 and runs to stored plus earned.
  scoreText = figure(survive ? stored(game, "s_g_l_s") : totals.score, pos.CX - 30, rowY, "popupScore");
  auto coinIcon = icon("scene/game/img/coin.png", pos.CX + 30, rowY);
  coinText = figure(survive ? stored(game, "s_g_l_c") : totals.coins, pos.CX + 170, rowY, "popupCoins");
  auto keyIcon = icon("scene/game/img/key.png", pos.CX - 30, keysY);
  keyText = figure(totals.keys, pos.CX + 40, keysY, "popupKeys");

  engine::TweenParams fade = tween();
  fade.alpha = 1;
  fade.time = fadeMs;
  // The score icon is left out because its own fade, started below, also brings up the home
  // button.
  for (const engine::ObjectPtr& o : {engine::ObjectPtr(coinIcon), engine::ObjectPtr(keyIcon),
                                     engine::ObjectPtr(scoreText), engine::ObjectPtr(coinText),
                                     engine::ObjectPtr(keyText)})
    eng.transitions().to(o, fade);
  // Once the score icon is in, the home button comes up to its place.
  const int storyLevel = static_cast<int>(stored(game, "m_p_l"));
  // Leaves room for the offer. On a win the offer's label comes to rest at CY + 100, which is the
  // button's place without an offer, so from level 6 the button goes to CY + 150.
  const double homeY = complete ? (storyLevel < 6 ? pos.CY + 100 : pos.CY + 150) : pos.CY + 160;
  engine::TweenParams scoreFade = fade;
  std::weak_ptr<engine::Button> homeWeak = home;
  std::weak_ptr<engine::DisplayObject> homeBGWeak = homeBG;
  std::string popupTag = tag;
  // Copies the tag so that these later tweens also end with the popup. The pieces are held weakly,
  // and one that has gone is skipped.
  scoreFade.onComplete = [g, homeWeak, homeBGWeak, homeY, popupTag](const engine::ObjectPtr&) {
    engine::TweenParams up;
    up.tag = popupTag;
    up.alpha = 1;
    up.y = homeY;
    up.time = 100;
    if (auto bg = homeBGWeak.lock()) g->engine().transitions().to(bg, up);
    if (auto h = homeWeak.lock()) {
      h->setEnabled(true);
      g->engine().transitions().to(h, up);
    }
  };
  eng.transitions().to(scoreIcon, scoreFade);

  // The count-up, 900 ms ahead.
  eng.timers().performWithDelay(
      900,
      [this](const engine::TimerEvent&) {
        game.engine().audio().play(game.sfxGame().valutaCollected);
        countUp(scoreText, [this] { return shownScore(); });
        countUp(coinText, [this] { return shownCoins(); });
        countUp(keyText, [this] { return levelTotals(game).keys; });
      },
      timerOptions());

  // The defeat popup gives the advert flag after 30 s, whatever any advert did.
  if (!complete)
    eng.timers().performWithDelay(
        30000, [g](const engine::TimerEvent&) { g->globals().AD_WATCHED_COMPLETLY = true; }, timerOptions());

  if (storyLevel > 5) buildOffer(group, keysY);

  // Nothing beneath the popup can be touched.
  backdrop->isHitTestable = true;
  backdrop->addEventListener("touch", [](engine::Event&) { return true; });
  backdrop->addEventListener("tap", [](engine::Event&) { return true; });
}

// Adds a hundredth of the target at each step and asks for the target anew each time. A steady 250
// gives 2.5, 5, 7.5 and so on up to 250 at step 100.
void EndLevelPopup::countUp(const std::shared_ptr<engine::TextObject>& text, std::function<double()> target) {
  // The sum is shared by all steps and stays unrounded; only the text is rounded. A target of 7
  // adds 0.07 a step, which would come to nothing if the sum itself were rounded.
  auto sum = std::make_shared<double>(0);
  std::weak_ptr<engine::TextObject> weak = text;
  game.engine().timers().performWithDelay(
      kStepMs,
      [sum, weak, target = std::move(target)](const engine::TimerEvent&) {
        *sum += target() / kSteps;
        if (auto t = weak.lock()) t->setText(std::to_string(nearestWhole(*sum)));
      },
      timerOptions(kSteps));
}

void EndLevelPopup::buildOffer(engine::Group& group, double keysY) {
  auto& eng = game.engine();
  auto& d = eng.display();
  const Position& pos = game.position();
  engine::ButtonOptions bo;
  bo.id = "doubleCoinsOffer";
  bo.x = pos.CX;
  bo.y = keysY + 50;
  bo.width = 100;
  bo.height = 40;
  bo.defaultFile = "scene/game/img/gui/button.png";
  bo.onPress = [this](const engine::ButtonEvent&) { pressOffer(); };
  offerButton = eng.widgets().newButton(&group, bo);
  // The button and its icon stay hidden during the countdown, while the label and the time are on
  // show from the start.
  offerButton->isVisible = false;

  adIcon = d.newImageRect(&group, "scene/game/img/ads/rewardedVideo.png", 50, 50);
  adIcon->name = "offerAdIcon";
  adIcon->x = pos.CX - 25;
  adIcon->y = keysY + 50;
  adIcon->isVisible = false;

  engine::TextOptions lo;
  lo.text = "Get x2 more coins!";
  lo.x = pos.CX;
  lo.y = pos.CY + 80;
  lo.font = game.globals().FONT;
  lo.fontSize = 20;
  labelText = d.newText(&group, lo);
  labelText->name = "offerLabel";
  engine::TweenParams p = tween();
  p.y = offerButton->y + 40;
  p.time = 2000;
  p.easing = engine::Easing::outElastic;
  eng.transitions().to(labelText, p);

  engine::TextOptions co;
  co.x = pos.CX + 15;
  co.y = keysY + 50;
  co.font = game.globals().FONT;
  co.fontSize = 30;
  countdownText = d.newText(&group, co);
  countdownText->name = "offerCountdown";
  // Comes last because startTimer returns at once when there is no countdownText.
  startTimer();
}

// The button's visibility is the offer's state; there is no separate flag to keep in step.
bool EndLevelPopup::offerReady() const { return offerButton && offerButton->isVisible; }

void EndLevelPopup::startTimer() {
  if (!countdownText) return;
  countdownText->setText("");
  // A countdown still running is cancelled first, so two never tick side by side. The text stays
  // blank until the first tick, 1 s later.
  if (countdownTimer) game.engine().timers().cancel(countdownTimer);
  countdownTimer =
      game.engine().timers().performWithDelay(1000, [this](const engine::TimerEvent&) { tick(); }, timerOptions(0));
}

void EndLevelPopup::tick() {
  const double now = static_cast<double>(game.engine().clock().wallSeconds());
  // Counts from the stored claim time. A claim at 1000 and a clock of 1015 leave 60 - 15 = 45,
  // shown as 00:00:45. With nothing stored the result is far below 0, and the offer opens on the
  // first tick.
  long long r = static_cast<long long>(kOfferWaitSeconds - (now - stored(game, "d_c_a_d_s")));
  // A claim time in the future (an edited save) never waits longer than the offer's period.
  r = std::min(r, static_cast<long long>(kOfferWaitSeconds));
  if (r <= 0) {
    stopTimer();
    return;
  }
  // r is between 1 and 60 here, so the text runs from 00:01:00 down to 00:00:01.
  const long long hours = r / 3600, minutes = (r - 3600 * hours) / 60, seconds = (r - 3600 * hours) % 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, minutes, seconds);
  countdownText->setText(buf);
}

// Opens the offer: all four pieces become visible, and with the button offerReady turns true.
// Setting the timer to 0 leaves the next startTimer nothing old to cancel.
void EndLevelPopup::stopTimer() {
  for (const engine::ObjectPtr& o : {engine::ObjectPtr(offerButton), adIcon, engine::ObjectPtr(labelText),
                                     engine::ObjectPtr(countdownText)}) {
    if (!o) continue;
    o->isVisible = true;
    o->alpha = 1;
  }
  if (countdownTimer) game.engine().timers().cancel(countdownTimer);
  countdownTimer = 0;
  if (countdownText) {
    countdownText->toFront();
    countdownText->setText("x2");
  }
}

// The claim time is stored before the countdown restarts, because tick measures from it. As it is
// saved, a popup opened later goes on with the same wait.
void EndLevelPopup::act() {
  game.store().update("d_c_a_d_s", static_cast<double>(game.engine().clock().wallSeconds()));
  game.store().save();
  startTimer();
}

void EndLevelPopup::pressOffer() {
  showRewardedAdvert(game);
  // grant is handed over here and pays later. act follows at once, so the 60 s count from the
  // press and not from the payment.
  wait.start([this] { grant(); });
  act();
  // Hides the time as well, though the countdown goes on behind it until stopTimer shows all four
  // again.
  for (const engine::ObjectPtr& o : {engine::ObjectPtr(offerButton), adIcon, engine::ObjectPtr(labelText),
                                     engine::ObjectPtr(countdownText)})
    if (o) o->isVisible = false;
  game.engine().audio().play(game.sfx().unlock);
}

void EndLevelPopup::grant() {
  auto& store = game.store();
  game.engine().audio().play(game.sfx().keysCollected);
  game.engine().audio().play(game.sfxGame().valutaCollected);
  const long long coins = nearestWhole(levelTotals(game).coins);
  const bool survive = flagIsOne(store, "s_g_l");
  // A Survive game with 100 stored and 30 earned in this level is due 2 * 100 + 30 = 230; without
  // Survive the same level is due 30.
  const long long due = survive ? 2 * nearestWhole(stored(game, "s_g_l_c")) + coins : coins;
  // Avatar 2's bonus lands on what the advert pays.
  const long long paid = rewardedCoins(due, flagIsOne(store, "a_t_v_2_e"));
  store.update("c_s_2", stored(game, "c_s_2") + static_cast<double>(paid));
  store.save();
  // The figure shows what the player now has from the level: the commit and the grant.
  const double shown = static_cast<double>(coins + paid);
  countUp(coinText, [shown] { return shown; });
}

}  // namespace game
