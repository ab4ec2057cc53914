#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "game/roster/upgrade_rule.hpp"
#include "game/startup/position.hpp"

namespace game {

class Game;

// One balance on its plate, as home and the detail screens show it: the box
// "valutaBG.png", 140 x 30, its 32 x 32 icon at the left end and the balance,
// rounded, right-aligned near the right end. A long balance shrinks into the
// room between the icon and that end rather than run onto the icon.
class BalanceBox {
 public:
  BalanceBox(Game& game, engine::Group* parent, Currency c, double x, double y);
  void set(double balance);

  std::shared_ptr<engine::ImageObject> plate, icon;
  std::shared_ptr<engine::TextObject> text;
};

// The player's balances at the top right of a detail screen, in two columns:
// gems and coins on the upper row, alien tokens and rank score under them,
// keys (weapon and pet screens) on a third row under the rank score.
class CurrencyBar {
 public:
  CurrencyBar(Game& game, engine::Group* parent, bool withKeys);
  // The content x of the bar's left end (its left column's boxes).
  static double leftEdge(const Position& pos);

  // Shows the balance now stored.
  void refresh(Currency c);
  void setBalance(Currency c, double balance);
  // The balance text of a box, or null when the bar has no such box.
  std::shared_ptr<engine::TextObject> text(Currency c) const;
  // The icon of a box (the target of flying currency), or null.
  std::shared_ptr<engine::ImageObject> icon(Currency c) const;

 private:
  void addBox(engine::Group* parent, Currency c, int column, int row);

  Game& game;
  std::map<Currency, BalanceBox> boxes;
};

}  // namespace game
