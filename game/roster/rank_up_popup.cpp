#include "game/roster/rank_up_popup.hpp"

#include <cmath>

#include "engine/audio/audio.hpp"
#include "game/game.hpp"
#include "game/roster/currency_bar.hpp"

namespace game {

RankUpOptions RankUpOptions::soldier(const Position& pos) {
  RankUpOptions o;
  o.coinStart = {-50, 200, pos.T - 200};
  o.gemStart = {600, 800, pos.T + 20};
  return o;
}

RankUpPopup::RankUpPopup(const EffectScope& scope, RankUpOptions options) : scope(scope), opts(std::move(options)) {}

std::shared_ptr<RankUpPopup> RankUpPopup::open(const EffectScope& scope, const SheetDescriptor* coinSheet,
                                               CurrencyBar* bar, const RankUpOptions& options) {
  auto p = std::make_shared<RankUpPopup>(scope, options);
  if (scope.game && scope.view) p->build(coinSheet, bar);
  return p;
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

  auto backdrop = display.newRect(view, pos.CX, pos.CY, pos.CWA + 2, pos.CHA + 2);
  backdrop->name = "rankUpBackdrop";
  backdrop->fill = engine::Color::rgb(0, 0, 0);
  backdrop->alpha = 0.95;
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
  b.isEnabled = false;
  std::weak_ptr<RankUpPopup> weak = weak_from_this();
  b.onPress = [weak](const engine::ButtonEvent&) {
    if (auto self = weak.lock()) {
      engine::PlayOptions o;
      self->scope.game->engine().audio().play(self->scope.game->sfx().closeButtonClick, o);
      self->close();
    }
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
      if (!self || !self->open_) return;
      self->closeButton->setEnabled(true);
      auto f = self->scope.tween();
      f.time = 100;
      self->scope.game->engine().transitions().fadeIn(self->closeButton, f);
    };
    tr.to(centre, p);
  }

  auto& rng = eng.random();
  coinAmount = static_cast<int>(rng.next(60, 100));
  gemAmount = static_cast<int>(rng.next(8, 15));
  if (opts.avatar3Bonus && game.store().getNumber("a_t_v_3_e", 0) == 1) {
    coinAmount = static_cast<int>(raisedValue(coinAmount, 20));
    gemAmount = static_cast<int>(raisedValue(gemAmount, 20));
  }

  const double rowY = pos.CY + 225;
  auto coinIcon = display.newImageRect(view, currencyIcon(Currency::coins), 42, 42);
  coinIcon->name = "rankUpCoinIcon";
  coinIcon->x = pos.CX - 110;
  coinIcon->y = rowY;
  coinText = amountText(pos.CX - 89, rowY, coinAmount, "txt_rankUpCoins");
  auto gemIcon = display.newImageRect(view, currencyIcon(Currency::gems), 42, 42);
  gemIcon->name = "rankUpGemIcon";
  gemIcon->x = pos.CX + 40;
  gemIcon->y = rowY;
  gemText = amountText(pos.CX + 61, rowY, gemAmount, "txt_rankUpGems");

  objects = {backdrop, title, badge, centre, closeButton, coinIcon, coinText, gemIcon, gemText};

  flyCurrency(scope, coinSheet, coinAmount, Currency::coins, opts.coinStart, coinIcon);
  flyCurrency(scope, coinSheet, gemAmount, Currency::gems, opts.gemStart, gemIcon);

  countUp = eng.timers().performWithDelay(
      kCountTickMs,
      [weak](const engine::TimerEvent& ev) {
        if (auto self = weak.lock()) self->tick(ev.count);
      },
      scope.timer(kCountTicks));

  // The reward is in the store before anything on screen has moved.
  auto& store = game.store();
  const double coinsNow = store.getNumber(currencyKey(Currency::coins), 0) + coinAmount;
  const double gemsNow = store.getNumber(currencyKey(Currency::gems), 0) + gemAmount;
  store.update(currencyKey(Currency::coins), coinsNow);
  store.update(currencyKey(Currency::gems), gemsNow);
  if (bar) {
    bar->setBalance(Currency::coins, coinsNow);
    bar->setBalance(Currency::gems, gemsNow);
  }
  store.save();
}

void RankUpPopup::tick(int count) {
  if (!open_) return;
  // The running totals c * k / 100, to the nearest whole number, halves up.
  const long long k = count;
  coinText->setText(" +" + std::to_string((coinAmount * k + 50) / 100));
  gemText->setText(" +" + std::to_string((gemAmount * k + 50) / 100));
}

void RankUpPopup::close() {
  if (!open_) return;
  open_ = false;
  if (countUp) scope.game->engine().timers().cancel(countUp);
  for (auto& o : objects) o->removeSelf();
  objects.clear();
}

}  // namespace game
