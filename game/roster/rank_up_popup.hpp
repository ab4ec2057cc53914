#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/timers.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/roster/effect_scope.hpp"
#include "game/roster/flying_currency.hpp"

namespace game {

class CurrencyBar;
class SheetDescriptor;
struct Position;

// What sets one copy of the rank-up reward popup apart from another.
struct RankUpOptions {
  std::string title = "Rank up";
  std::string centreImage = "scene/game/img/rankUp/thumbsUp.png";
  // The badge's and the centre image's turn; the close button comes alive when it ends.
  double turnMs = 2200;
  // The weapon screen's copy: both amounts +20 % (rounded) while avatar 3 is equipped.
  bool avatar3Bonus = false;
  FlightStart coinStart, gemStart;

  // The soldier screen's copy, the reference for the others.
  static RankUpOptions soldier(const Position& pos);
};

// The full-screen reward that follows every upgrade: grants a random 60 to 100
// coins and 8 to 15 gems, adds and saves them at once (the bar's coin and gem
// boxes show the new balances), then counts the amounts up on screen in 100
// ticks of 20 ms while the coins and gems fly to their icons. Its backdrop
// takes every touch; the close button acts on press, from the end of the turn.
class RankUpPopup : public std::enable_shared_from_this<RankUpPopup> {
 public:
  static constexpr double kCountTickMs = 20;
  static constexpr int kCountTicks = 100;

  // Opens it in the scope's view. `bar` may be null.
  static std::shared_ptr<RankUpPopup> open(const EffectScope& scope, const SheetDescriptor* coinSheet, CurrencyBar* bar,
                                           const RankUpOptions& options);

  // Removes the popup's objects and ends its count-up; safe to call twice.
  void close();
  bool isOpen() const { return open_; }
  bool canClose() const { return closeButton && closeButton->isEnabled(); }
  int coins() const { return coinAmount; }
  int gems() const { return gemAmount; }

  RankUpPopup(const EffectScope& scope, RankUpOptions options);

 private:
  void build(const SheetDescriptor* coinSheet, CurrencyBar* bar);
  void tick(int count);
  std::shared_ptr<engine::TextObject> amountText(double x, double y, int amount, const std::string& name);

  EffectScope scope;
  RankUpOptions opts;
  int coinAmount = 0, gemAmount = 0;
  bool open_ = false;
  std::vector<engine::ObjectPtr> objects;  // the nine, for closing
  std::shared_ptr<engine::Button> closeButton;
  std::shared_ptr<engine::TextObject> coinText, gemText;
  engine::TimerId countUp = 0;
};

}  // namespace game
