#include "game/roster/currency_bar.hpp"

#include "game/game.hpp"
#include "game/rounding.hpp"

namespace game {

namespace {
constexpr double kBoxW = 140, kBoxH = 30, kIcon = 32;
constexpr double kColumnGap = 150;  // box centres of the two columns
double boxX(const Position& pos, int column) { return pos.R - kBoxW / 2 - 10 - (1 - column) * kColumnGap; }
}  // namespace

CurrencyBar::CurrencyBar(Game& game, engine::Group* parent, bool withKeys) : game(game) {
  addBox(parent, Currency::gems, 0, 0);
  addBox(parent, Currency::coins, 1, 0);
  addBox(parent, Currency::alienTokens, 0, 1);
  addBox(parent, Currency::rankScore, 1, 1);
  if (withKeys) addBox(parent, Currency::keys, 1, 2);
}

double CurrencyBar::leftEdge(const Position& pos) { return boxX(pos, 0) - kBoxW / 2; }

void CurrencyBar::addBox(engine::Group* parent, Currency c, int column, int row) {
  auto& display = game.engine().display();
  const auto& pos = game.position();
  const double x = boxX(pos, column);
  const double y = pos.T + 30 + 40 * row;
  const std::string name = currencyName(c);

  Box b;
  b.background = display.newImageRect(parent, "scene/game/img/valutaBG.png", kBoxW, kBoxH);
  b.background->x = x;
  b.background->y = y;
  b.background->name = "valutaBG_" + name;
  b.icon = display.newImageRect(parent, currencyIcon(c), kIcon, kIcon);
  b.icon->x = x - kBoxW / 2 + kIcon / 2;
  b.icon->y = y;
  b.icon->name = "valutaIcon_" + name;

  engine::TextOptions t;
  t.font = game.globals().FONT;
  t.fontSize = 25;
  t.align = "right";
  b.balance = display.newText(parent, t);
  b.balance->anchorX = 1;  // right-aligned near the right end
  b.balance->x = x + kBoxW / 2 - 8;
  b.balance->y = y;
  b.balance->name = "txt_" + name;
  boxes[c] = b;
  refresh(c);
}

void CurrencyBar::refresh(Currency c) { setBalance(c, game.store().getNumber(currencyKey(c), 0)); }

void CurrencyBar::setBalance(Currency c, double balance) {
  auto it = boxes.find(c);
  if (it != boxes.end()) it->second.balance->setText(wholeText(balance));
}

std::shared_ptr<engine::TextObject> CurrencyBar::text(Currency c) const {
  auto it = boxes.find(c);
  return it == boxes.end() ? nullptr : it->second.balance;
}

std::shared_ptr<engine::ImageObject> CurrencyBar::icon(Currency c) const {
  auto it = boxes.find(c);
  return it == boxes.end() ? nullptr : it->second.icon;
}

}  // namespace game
