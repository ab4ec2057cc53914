/*
 * Draws the player's balances as plates with an icon and a number, and keeps them in a map by
 * currency. The store is read in refresh(), which passes the value to setBalance(), and that to
 * the box; setBalance() can also show a number that is not stored. The lookups accept a currency
 * without a box.
 */
#include "game/roster/currency_bar.hpp"

#include "engine/display/text_fit.hpp"
#include "game/game.hpp"
#include "game/rounding.hpp"

namespace game {

namespace {
constexpr double kBoxW = 140, kBoxH = 30, kIcon = 32;
constexpr double kFontSize = 25;
constexpr double kTextEnd = 8;   // from the box's right end
constexpr double kIconGap = 4;   // between the icon and the longest balance
constexpr double kColumnGap = 150;  // box centres of the two columns
// Centre of a column, counted from the right edge: column 1 lies at R - 80, column 0 at R - 230,
// which puts the bar's left end at R - 300.
double boxX(const Position& pos, int column) { return pos.R - kBoxW / 2 - 10 - (1 - column) * kColumnGap; }
}  // namespace

BalanceBox::BalanceBox(Game& game, engine::Group* parent, Currency c, double x, double y) {
  auto& display = game.engine().display();
  plate = display.newImageRect(parent, "scene/game/img/valutaBG.png", kBoxW, kBoxH);
  plate->x = x;
  plate->y = y;
  icon = display.newImageRect(parent, currencyIcon(c), kIcon, kIcon);
  icon->x = x - kBoxW / 2 + kIcon / 2;
  icon->y = y;

  engine::TextOptions t;
  t.font = game.globals().FONT;
  t.fontSize = kFontSize;
  t.align = "right";
  text = display.newText(parent, t);
  text->anchorX = 1;  // right-aligned near the right end
  text->x = x + kBoxW / 2 - kTextEnd;
  text->y = y;
}

void BalanceBox::set(double balance) {
  text->fontSize = kFontSize;  // a shorter balance takes the full size again
  text->setText(wholeText(balance));
  // The room left for the number is 140 - 32 - 4 - 8 = 96.
  engine::fitText(*text, engine::kMinReadableFontSize, kBoxW - kIcon - kIconGap - kTextEnd);
}

CurrencyBar::CurrencyBar(Game& game, engine::Group* parent, bool withKeys) : game(game) {
  addBox(parent, Currency::gems, 0, 0);
  addBox(parent, Currency::coins, 1, 0);
  addBox(parent, Currency::alienTokens, 0, 1);
  addBox(parent, Currency::rankScore, 1, 1);
  if (withKeys) addBox(parent, Currency::keys, 1, 2);
}

double CurrencyBar::leftEdge(const Position& pos) { return boxX(pos, 0) - kBoxW / 2; }

void CurrencyBar::addBox(engine::Group* parent, Currency c, int column, int row) {
  const Position& pos = game.position();
  // Rows are 40 apart, at T + 30, T + 70 and T + 110.
  BalanceBox b(game, parent, c, boxX(pos, column), pos.T + 30 + 40 * row);
  const std::string name = currencyName(c);
  b.plate->name = "valutaBG_" + name;
  b.icon->name = "valutaIcon_" + name;
  b.text->name = "txt_" + name;
  // The map's copy shares the display objects through its pointers. It must be in the map before
  // refresh(), which finds the box there.
  boxes.emplace(c, b);
  refresh(c);
}

void CurrencyBar::refresh(Currency c) { setBalance(c, game.store().getNumber(currencyKey(c), 0)); }

// Changes only what is shown, not the store; without a box for the currency it does nothing.
void CurrencyBar::setBalance(Currency c, double balance) {
  auto it = boxes.find(c);
  if (it != boxes.end()) it->second.set(balance);
}

std::shared_ptr<engine::TextObject> CurrencyBar::text(Currency c) const {
  auto it = boxes.find(c);
  return it == boxes.end() ? nullptr : it->second.text;
}

std::shared_ptr<engine::ImageObject> CurrencyBar::icon(Currency c) const {
  auto it = boxes.find(c);
  return it == boxes.end() ? nullptr : it->second.icon;
}

}  // namespace game
