#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/timers.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/roster/effect_scope.hpp"
#include "game/roster/flying_currency.hpp"

namespace game {

class CurrencyBar;
class SaveStore;
class SheetDescriptor;
struct Position;

// One amount the popup draws, grants, counts up and flies.
struct RankUpAmount {
  Currency currency = Currency::coins;
  int min = 0, max = 0;  // drawn whole, both bounds included
  FlightStart start;
  double iconDx = 0;     // the icon's x from the centre
};

// What sets one copy of the rank-up reward popup apart from another.
struct RankUpOptions {
  std::string title = "Rank up";
  std::string centreImage = "scene/game/img/rankUp/thumbsUp.png";
  // The badge's and the centre image's turn; the close button comes alive when it ends.
  double turnMs = 2200;
  // The weapon screen's copy: both amounts +20 % (rounded) while avatar 3 is equipped.
  bool avatar3Bonus = false;
  FlightStart coinStart, gemStart;

  // The amounts, drawn in this order; empty: coins 60 to 100 from coinStart
  // and gems 8 to 15 from gemStart, as the soldier screen has them.
  std::vector<RankUpAmount> amounts;
  // False: title, badge, centre image and close button only; nothing is drawn or granted.
  bool showAmounts = true;
  double iconRowDy = 225;  // the icons' row, below the centre and clear of the burst
  double amountDx = 21;    // an amount text's left end, right of its icon's centre
  // A screen's own bonus on a drawn amount (the chest's avatar bonus on tokens).
  std::function<int(Currency, int)> bonus;
  // Further changes that go into the grant's one save (the chest's keys).
  std::function<void(SaveStore&)> alsoSave;
  engine::SoundHandle openSound;  // none: it opens silently
  bool closeSound = true;         // closeButtonClick when closed
  std::function<void()> onClose;  // after its close button has closed it

  // The soldier screen's copy, the reference for the others.
  static RankUpOptions soldier(const Position& pos);
};

// The full-screen reward that follows every upgrade: grants a random 60 to 100
// coins and 8 to 15 gems, adds and saves them at once (the bar's coin and gem
// boxes show the new balances), then counts the amounts up on screen in 100
// ticks of 20 ms while the coins and gems fly to their icons. Its backdrop
// takes every touch; the close button acts on press, from the end of the turn.
// Other screens set other amounts, sounds and a close of their own.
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
  int coins() const { return amount(Currency::coins); }
  int gems() const { return amount(Currency::gems); }
  // What was drawn of a currency (bonus included); 0 for one it does not grant.
  int amount(Currency c) const;

  RankUpPopup(const EffectScope& scope, RankUpOptions options);

 private:
  struct Drawn {
    RankUpAmount spec;
    int value = 0;
    std::shared_ptr<engine::TextObject> text;
  };
  void build(const SheetDescriptor* coinSheet, CurrencyBar* bar);
  void buildAmounts(const SheetDescriptor* coinSheet, CurrencyBar* bar);
  void tick(int count);
  std::shared_ptr<engine::TextObject> amountText(double x, double y, int amount, const std::string& name);

  EffectScope scope;
  RankUpOptions opts;
  std::vector<Drawn> drawn;
  bool open_ = false;
  std::vector<engine::ObjectPtr> objects;  // the popup's own, for closing
  std::shared_ptr<engine::Button> closeButton;
  engine::TimerId countUp = 0;
};

}  // namespace game
