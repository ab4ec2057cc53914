/*
 * Sends a spray of currency sprites from a start area to the centre of a target object.
 * flyCurrency works out that centre once, in the view's coordinates, then draws a random start for
 * each sprite, has makeFlyer build it and hands it to a tween that removes it on arrival. It keeps
 * no list of the sprites; their tweens carry the scope's tag.
 */
#include "game/roster/flying_currency.hpp"

#include <algorithm>

#include "game/game.hpp"
#include "game/rounding.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

namespace {

const char* firstFrame(Currency c) {
  switch (c) {
    case Currency::gems:
      return "Gem1";
    case Currency::alienTokens:
      return "alienToken1";
    default:
      return "Coin1";
  }
}

engine::ObjectPtr makeFlyer(Game& game, engine::Group* view, const SheetDescriptor* sheet, Currency c) {
  auto& display = game.engine().display();
  if (sheet) {
    // With no sheet, or no sequence to be had from it, control falls through to the still icon.
    if (auto seq = makeSequence(*sheet, "spin", firstFrame(c), 6, 400, 0)) {
      auto s = display.newSprite(view, sheet->getSheet(), {*seq});
      s->play();
      return s;
    }
  }
  return display.newImageRect(view, currencyIcon(c), 32, 32);
}

}  // namespace

void flyCurrency(const EffectScope& scope, const SheetDescriptor* coinSheet, int count, Currency currency,
                 const FlightStart& start, const engine::ObjectPtr& target) {
  if (!scope.game || !scope.view || !target || count <= 0) return;
  Game& game = *scope.game;
  auto& rng = game.engine().random();
  // The target's centre in the view's frame.
  const engine::Bounds b = target->contentBounds();
  double tx = 0, ty = 0;
  if (!scope.view->contentToLocal((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, tx, ty)) return;

  const std::string name = std::string("flying_") + currencyName(currency);
  for (int i = 1; i <= count; ++i) {
    const double x0 = static_cast<double>(rng.next(nearestWhole(start.xMin), nearestWhole(start.xMax)));
    const double r1 = static_cast<double>(rng.next(1, 5));
    // The max keeps the range from turning over when r2Max is 0 or less.
    const double r2 = static_cast<double>(rng.next(1, std::max(1, start.r2Max)));
    auto flyer = makeFlyer(game, scope.view, coinSheet, currency);
    flyer->name = name;
    // The offset grows with i: with r1 = 2 the first sprite starts 2 to the right of its x0, the
    // fifth 10.
    flyer->x = x0 + i * r1;
    flyer->y = start.rising ? start.y - i * r2 : start.y + i * r2;

    engine::TweenParams p = scope.tween();
    p.x = tx;
    p.y = ty;
    p.alpha = 0.5;
    p.xScale = 0.3;
    p.yScale = 0.4;
    p.time = static_cast<double>(rng.next(800, 1600));
    p.onComplete = [](const engine::ObjectPtr& o) { o->removeSelf(); };
    game.engine().transitions().to(flyer, p);
  }
}

}  // namespace game
