/*
 * Runs the home screen's free coin bag and gift, which pay a currency into the save when touched
 * after a countdown. FreeOfferSpec finds the offers that still have claims left, and
 * HomeScreen::makeOffers builds a FreeOffer for each. The offer's timer updates the countdown
 * until stopTimer marks it ready; act then grants, saves, has the balance box rewritten and starts
 * the countdown again. The claim time and count live in the store, so waiting carries on across
 * rebuilds of the screen.
 */
#include "game/screens/free_offers.hpp"

#include <iterator>
#include <tuple>

#include "game/game.hpp"
#include "game/roster/flying_currency.hpp"
#include "game/rounding.hpp"
#include "game/screens/claim_countdown.hpp"
#include "game/screens/home_screen.hpp"
#include "game/screens/screen_shared.hpp"
#include "game/screens/store_read.hpp"

namespace game {

namespace {

// FreeOffer keeps a reference to its spec and the lookups below return pointers to these
// constants, so they need to stay at namespace scope.
constexpr FreeOfferSpec kCoinBag{"homeCoinBag", "f_c_b_t", "f_c_b_c_m", 86400, 10, Currency::coins, 1000,
                                 "scene/game/img/gui/coinsBag.png", "FREE COINS!", 3, 100, false};
// The order is the chain: each stage is opened by the count of the one before it.
constexpr FreeOfferSpec kGifts[] = {
    {"homeGift", "f_g_m_t", "f_g_m_c_m", 300, 9, Currency::coins, 100, "scene/game/img/gui/freeGift.png",
     "FREE GIFT!", 5, 100, true},
    {"homeGift", "f_g_g_t", "f_g_g_c_m", 600, 5, Currency::gems, 15, "scene/game/img/gui/freeGift.png",
     "FREE GEMS!", 5, 50, true},
    {"homeGift", "f_a_t_t", "f_a_t_c_m", 900, 5, Currency::alienTokens, 25, "scene/game/img/gui/freeGift.png",
     "FREE TOKENS!", 5, 50, true},
};

}  // namespace

const FreeOfferSpec* FreeOfferSpec::coinBag(const SaveStore& store) {
  return storeNumber(store, kCoinBag.countKey) < kCoinBag.total ? &kCoinBag : nullptr;
}

const FreeOfferSpec* FreeOfferSpec::giftStage(const SaveStore& store) {
  // A stage is built once the one before it has made all its claims.
  for (std::size_t i = 0; i < std::size(kGifts); ++i) {
    // With counts 9, 2 and 0 the first stage is full, the second is open because 9 == 9, and 2 < 5
    // returns the gems stage.
    const bool before = i == 0 || storeNumber(store, kGifts[i - 1].countKey) == kGifts[i - 1].total;
    if (before && storeNumber(store, kGifts[i].countKey) < kGifts[i].total) return &kGifts[i];
    if (!before) return nullptr;
  }
  return nullptr;
}

FreeOffer::FreeOffer(Game& game, const EffectScope& scope, const FreeOfferSpec& spec, double x, double y,
                     const SheetDescriptor* coinSheet, Hooks hooks)
    : game(game), scope(scope), offer(spec), coinSheet(coinSheet), hooks(std::move(hooks)) {
  auto& display = game.engine().display();
  image = display.newImageRect(scope.view, offer.image, 64, 64);
  image->name = offer.id;
  image->x = x;
  image->y = y;
  image->addEventListener("touch", [this](engine::Event& ev) { return onTouch(ev); });
  engine::TextOptions t;
  t.font = game.globals().FONT;
  t.fontSize = 20;
  t.align = "center";
  t.x = x;
  t.y = y - 45;
  text = display.newText(scope.view, t);
  text->name = std::string(offer.id) + "Text";
  // This comes last because it writes to both the image and the text.
  startTimer();
}

// The image may outlive us in a view not yet let go: it must not call back.
FreeOffer::~FreeOffer() {
  if (image) image->removeEventListeners("touch");
}

// With a period of 300, a claim at 1000 and the clock at 1120, 180 seconds are left. Zero or less
// means the claim is due.
long long FreeOffer::remaining() const {
  const double now = static_cast<double>(game.engine().clock().wallSeconds());
  return nearestWhole(static_cast<double>(offer.period) - (now - storeNumber(game.store(), offer.timeKey)));
}

void FreeOffer::startTimer() {
  auto& timers = game.engine().timers();
  image->alpha = 0.5;
  text->setText("checking...");
  isReady = false;
  // Cancelling first keeps a second call from leaving two countdowns running on the same text.
  if (timer) timers.cancel(timer);
  timer = timers.performWithDelay(1000, [this](const engine::TimerEvent&) { tick(); }, scope.timer(0));
}

void FreeOffer::tick() {
  const long long r = remaining();
  text->setText(claimCountdownText(r));
  if (r <= 0) stopTimer();
}

void FreeOffer::stopTimer() {
  auto& eng = game.engine();
  image->alpha = 1;
  if (timer) eng.timers().cancel(timer);
  timer = 0;
  // Both tweens run on the text together, with different lengths and opposite stretches, which
  // makes the wobble.
  for (auto [xs, ys, ms] : {std::tuple{1.1, 0.9, 500.0}, std::tuple{0.9, 1.1, 1000.0}}) {
    auto p = scope.tween();
    p.xScale = xs;
    p.yScale = ys;
    p.time = ms;
    p.iterations = offer.pulses;
    p.easing = engine::Easing::outElastic;
    eng.transitions().to(text, p);
  }
  text->setText(offer.readyText);
  isReady = true;
}

// Only a phase other than Began sets `used`, after which touches are swallowed without effect.
bool FreeOffer::onTouch(engine::Event& ev) {
  if (used) return true;
  if (ev.phase != engine::Event::Phase::Began) {
    used = true;
    return true;
  }
  act();
  if (storeNumber(game.store(), offer.countKey) >= offer.total) {
    image->isVisible = false;
    text->isVisible = false;
    // The last claim has just started a new countdown through act, which must not go on for a
    // hidden offer.
    if (timer) game.engine().timers().cancel(timer);
    timer = 0;
  }
  return true;
}

void FreeOffer::act() {
  auto& eng = game.engine();
  const Sfx& sfx = game.sfx();
  if (offer.click) {
    engine::PlayOptions o;
    o.channel = 4;
    eng.audio().play(sfx.buttonClick, o);
  }
  SaveStore& store = game.store();
  const double count = storeNumber(store, offer.countKey);
  // The click above has already sounded by now, so a touch on an offer that isn't ready is still
  // heard.
  if (!isReady || count >= offer.total) return;

  eng.audio().play(sfx.coinsCollected, {});
  const char* balanceKey = currencyKey(offer.currency);
  // Time, balance and count are all updated before the one save, so a claim is stored with its
  // payment. The hook comes after them because the balance box is rewritten from the store.
  store.update(offer.timeKey, static_cast<double>(eng.clock().wallSeconds()));
  store.update(balanceKey, storeNumber(store, balanceKey) + static_cast<double>(offer.grant));
  store.update(offer.countKey, count + 1);
  store.save();
  if (hooks.balanceChanged) hooks.balanceChanged(offer.currency);
  startTimer();
  // The spray starts at the offer and spreads down and to the right of it.
  const FlightStart start{image->x, image->x, image->y};
  flyCurrency(scope, coinSheet, offer.sprites, offer.currency, start,
              hooks.balanceIcon ? hooks.balanceIcon(offer.currency) : nullptr);
}

void HomeScreen::makeOffers() {
  // Old offers go first, so their destructors take the touch listeners off before new ones are
  // built.
  offers.clear();
  EffectScope s;
  s.game = &game;
  s.view = root();
  s.tag = tag();
  s.owner = lifeToken();
  const SheetDescriptor* coins = shared->sheet(game, "scene.game.lib.sprites.coins_sprite");
  FreeOffer::Hooks hooks;
  hooks.balanceChanged = [this](Currency c) { rewriteBalance(c); };
  // The icon is looked up when a claim is made, not when the offer is built; a currency with no
  // box gives null.
  hooks.balanceIcon = [this](Currency c) -> engine::ObjectPtr {
    auto it = balances.find(c);
    return it == balances.end() ? nullptr : it->second.icon;
  };
  if (const FreeOfferSpec* bag = FreeOfferSpec::coinBag(game.store())) {
    const auto p = layout.bottomBar[HomeLayout::coinBag];
    offers.push_back(std::make_unique<FreeOffer>(game, s, *bag, p.x, p.y, coins, hooks));
  }
  if (const FreeOfferSpec* gift = FreeOfferSpec::giftStage(game.store())) {
    const auto p = layout.bottomBar[HomeLayout::gift];
    offers.push_back(std::make_unique<FreeOffer>(game, s, *gift, p.x, p.y, coins, hooks));
  }
}

}  // namespace game
