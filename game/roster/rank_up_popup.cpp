/*
 * Draws random reward amounts, adds them to the save and plays the reward show over the current
 * view. open() creates the popup in a shared_ptr and only then calls build(), because
 * weak_from_this() gives nothing inside a constructor. build() lays out the frame and the close
 * button, buildAmounts() draws, grants and saves, and tick() merely moves the displayed totals.
 * The callbacks hold weak pointers, so the caller must keep the pointer open() returns, or the
 * close button and the count-up do nothing.
 */
#include "game/roster/rank_up_popup.hpp"

#include <cmath>

#include "engine/audio/audio.hpp"
#include "game/game.hpp"
#include "game/roster/currency_bar.hpp"

namespace game {

namespace {

// Object names of an amount's icon and text: "rankUpCoinIcon", "txt_rankUpCoins" ...
const char* iconName(Currency c) {
  // A currency without a case of its own, coins among them, gets the coin name; textName() follows
  // the same rule.
  switch (c) {
    case Currency::gems: return "rankUpGemIcon";
    case Currency::alienTokens: return "rankUpAlienTokenIcon";
    case Currency::keys: return "rankUpKeyIcon";
    default: return "rankUpCoinIcon";
  }
}
const char* textName(Currency c) {
  switch (c) {
    case Currency::gems: return "txt_rankUpGems";
    case Currency::alienTokens: return "txt_rankUpAlienTokens";
    case Currency::keys: return "txt_rankUpKeys";
    default: return "txt_rankUpCoins";
  }
}

}  // namespace

RankUpOptions RankUpOptions::soldier(const Position& pos) {
  // Both flights are placed from the top edge, pos.T. The amounts stay empty, which makes the
  // constructor fill in the default pair from these two starts.
  RankUpOptions o;
  o.coinStart = {-50, 200, pos.T - 200};
  o.gemStart = {600, 800, pos.T + 20};
  return o;
}

RankUpPopup::RankUpPopup(const EffectScope& scope, RankUpOptions options) : scope(scope), opts(std::move(options)) {
  // Defaults apply only when the caller listed nothing. The last number is the icon's offset from
  // the centre: coins 110 to the left, gems 40 to the right.
  if (opts.amounts.empty()) {
    opts.amounts.push_back({Currency::coins, 60, 100, opts.coinStart, -110});
    opts.amounts.push_back({Currency::gems, 8, 15, opts.gemStart, 40});
  }
}

std::shared_ptr<RankUpPopup> RankUpPopup::open(const EffectScope& scope, const SheetDescriptor* coinSheet,
                                               CurrencyBar* bar, const RankUpOptions& options) {
  auto p = std::make_shared<RankUpPopup>(scope, options);
  // Without a game or a view nothing is drawn or granted; the caller still gets a popup, but
  // isOpen() is false and close() does nothing.
  if (scope.game && scope.view) p->build(coinSheet, bar);
  return p;
}

int RankUpPopup::amount(Currency c) const {
  // If a currency is listed twice, the first entry is the one reported.
  for (const Drawn& d : drawn)
    if (d.spec.currency == c) return d.value;
  return 0;
}

std::shared_ptr<engine::TextObject> RankUpPopup::amountText(double x, double y, int amount, const std::string& name) {
  engine::TextOptions t;
  t.text = " +" + std::to_string(amount);
  t.font = scope.game->globals().FONT;
  t.fontSize = 30;
  auto txt = scope.game->engine().display().newText(scope.view, t);
  txt->anchorX = 0;  // to the right of its icon
  txt->x = x;
  txt->y = y;
  txt->name = name;
  return txt;
}

void RankUpPopup::build(const SheetDescriptor* coinSheet, CurrencyBar* bar) {
  Game& game = *scope.game;
  auto& eng = game.engine();
  auto& display = eng.display();
  auto& tr = eng.transitions();
  const auto& pos = game.position();
  engine::Group* view = scope.view;
  open_ = true;
  if (opts.openSound) eng.audio().play(opts.openSound, {});

  auto backdrop = display.newRect(view, pos.CX, pos.CY, pos.CWA + 2, pos.CHA + 2);
  backdrop->name = "rankUpBackdrop";
  backdrop->fill = engine::Color::rgb(0, 0, 0);
  backdrop->alpha = 0.95;
  // Returning true marks the event as handled, so it goes no further than the backdrop.
  backdrop->addEventListener("touch", [](engine::Event&) { return true; });
  backdrop->addEventListener("tap", [](engine::Event&) { return true; });

  engine::TextOptions t;
  t.text = opts.title;
  t.font = game.globals().FONT;
  t.fontSize = 40;
  t.align = "center";
  t.x = pos.CX;
  t.y = pos.T - 60;
  auto title = display.newText(view, t);
  title->name = "txt_rankUp";
  {
    // The title starts 60 above the top edge and springs down to 45 below it.
    auto p = scope.tween();
    p.y = pos.T + 45;
    p.time = 2000;
    p.easing = engine::Easing::outElastic;
    tr.to(title, p);
  }

  auto badge = display.newImageRect(view, "scene/game/img/rankUp/rankUp.png", 400, 400);
  badge->name = "rankUpBadge";
  badge->x = pos.CX;
  badge->y = pos.CY;
  {
    auto p = scope.tween();
    p.rotation = -360;
    p.time = opts.turnMs;
    p.easing = engine::Easing::outExpo;
    tr.to(badge, p);
  }

  auto centre = display.newImageRect(view, opts.centreImage, 90, 90);
  centre->name = "rankUpThumbsUp";
  centre->x = pos.CX;
  centre->y = pos.CY;

  engine::ButtonOptions b;
  b.id = "btn_rankUpClose";
  b.x = pos.CX + 200;
  b.y = pos.CY - 200;
  b.width = 40;
  b.height = 40;
  b.defaultFile = "scene/game/img/rankUp/btn_close.png";
  // Disabled and fully transparent until the centre image's turn completes; that tween's
  // onComplete brings the button to life, so there is no separate timer to keep in step with
  // turnMs.
  b.isEnabled = false;
  // The popup owns the button and the button owns this callback, so a strong pointer in it would
  // form a cycle and the popup would never be freed.
  std::weak_ptr<RankUpPopup> weak = weak_from_this();
  b.onPress = [weak](const engine::ButtonEvent&) {
    // The locked pointer keeps the popup alive to the end of the callback, even if onClose drops
    // the owner's last reference. onClose runs after close(), so it finds isOpen() already false.
    auto self = weak.lock();
    if (!self || !self->open_) return;
    if (self->opts.closeSound) self->scope.game->engine().audio().play(self->scope.game->sfx().closeButtonClick, {});
    self->close();
    if (self->opts.onClose) self->opts.onClose();
  };
  closeButton = eng.widgets().newButton(view, b);
  closeButton->alpha = 0;
  {
    auto p = scope.tween();
    p.rotation = 360;
    p.time = opts.turnMs;
    p.easing = engine::Easing::outExpo;
    p.onComplete = [weak](const engine::ObjectPtr&) {
      auto self = weak.lock();
      // The owner may have called close() during the turn; the button is then already off the
      // screen.
      if (!self || !self->open_) return;
      self->closeButton->setEnabled(true);
      auto f = self->scope.tween();
      f.time = 100;
      self->scope.game->engine().transitions().fadeIn(self->closeButton, f);
    };
    tr.to(centre, p);
  }

  // This assignment has to come before buildAmounts(), which appends its icons and texts;
  // afterwards it would drop them from the list and close() would leave them on screen.
  objects = {backdrop, title, badge, centre, closeButton};
  if (opts.showAmounts) buildAmounts(coinSheet, bar);
}

void RankUpPopup::buildAmounts(const SheetDescriptor* coinSheet, CurrencyBar* bar) {
  Game& game = *scope.game;
  auto& eng = game.engine();
  auto& display = eng.display();
  const auto& pos = game.position();
  engine::Group* view = scope.view;

  auto& rng = eng.random();
  for (const RankUpAmount& a : opts.amounts) drawn.push_back({a, static_cast<int>(rng.next(a.min, a.max)), nullptr});
  const bool avatar3 = opts.avatar3Bonus && game.store().getNumber("a_t_v_3_e", 0) == 1;
  for (Drawn& d : drawn) {
    // The avatar bonus comes first and the caller's bonus gets the raised value: a draw of 60
    // becomes 72 before opts.bonus sees it.
    if (avatar3) d.value = static_cast<int>(raisedValue(d.value, 20));
    if (opts.bonus) d.value = opts.bonus(d.spec.currency, d.value);
  }

  const double rowY = pos.CY + opts.iconRowDy;
  std::vector<engine::ObjectPtr> icons;
  for (Drawn& d : drawn) {
    auto icon = display.newImageRect(view, currencyIcon(d.spec.currency), 42, 42);
    icon->name = iconName(d.spec.currency);
    icon->x = pos.CX + d.spec.iconDx;
    icon->y = rowY;
    d.text = amountText(icon->x + opts.amountDx, rowY, d.value, textName(d.spec.currency));
    objects.push_back(icon);
    objects.push_back(d.text);
    icons.push_back(icon);
  }
  // Started once every icon exists. icons and drawn were filled side by side, so the same index
  // pairs a flight with its target.
  for (std::size_t i = 0; i < drawn.size(); ++i)
    flyCurrency(scope, coinSheet, drawn[i].value, drawn[i].spec.currency, drawn[i].spec.start, icons[i]);

  std::weak_ptr<RankUpPopup> weak = weak_from_this();
  // 100 ticks of 20 ms make a count-up of 2 seconds. It affects only the texts, so closing early
  // takes nothing from the reward.
  countUp = eng.timers().performWithDelay(
      kCountTickMs,
      [weak](const engine::TimerEvent& ev) {
        if (auto self = weak.lock()) self->tick(ev.count);
      },
      scope.timer(kCountTicks));

  // The reward is in the store before anything on screen has moved.
  auto& store = game.store();
  for (const Drawn& d : drawn) {
    // The balance is read afresh for each entry, so two entries of one currency add up instead of
    // the second replacing the first.
    const double now = store.getNumber(currencyKey(d.spec.currency), 0) + d.value;
    store.update(currencyKey(d.spec.currency), now);
    if (bar) bar->setBalance(d.spec.currency, now);
  }
  if (opts.alsoSave) opts.alsoSave(store);
  store.save();
}

void RankUpPopup::tick(int count) {
  if (!open_) return;
  // The running totals a * k / 100, to the nearest whole number, halves up.
  const long long k = count;
  // With 75 granted, tick 50 gives (3750 + 50) / 100 = 38 and tick 100 gives 7550 / 100 = 75, the
  // full amount. The divisor is kCountTicks written out, so the two must change together.
  for (const Drawn& d : drawn) d.text->setText(" +" + std::to_string((d.value * k + 50) / 100));
}

void RankUpPopup::close() {
  if (!open_) return;
  // Cleared first, which makes a repeated call return at once. drawn is left filled, so amount()
  // still answers after closing.
  open_ = false;
  // 0 means no count-up was started, as when showAmounts is false.
  if (countUp) scope.game->engine().timers().cancel(countUp);
  for (auto& o : objects) o->removeSelf();
  objects.clear();
}

}  // namespace game
