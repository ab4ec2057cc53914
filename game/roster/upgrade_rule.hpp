#pragma once
#include <string>

#include "game/startup/globals.hpp"

namespace game {

class SaveStore;

// The balances the screens show and spend.
enum class Currency { coins, gems, alienTokens, rankScore, keys };
const char* currencyKey(Currency c);   // "c_s_2", "g_s_3", "a_t_4", "s_r_1", "k_c_1"
const char* currencyIcon(Currency c);  // "scene/game/img/coin.png" ...
const char* currencyName(Currency c);  // "coins", "gems", ... (object names)

enum class UpgradeFamily { soldier, gun, pet };

// What sets one family's upgrades apart. Soldiers and guns cost coins, pets
// alien tokens; the unit cost and the percentage come from the globals.
struct UpgradeRule {
  UpgradeFamily family = UpgradeFamily::soldier;
  Currency currency = Currency::coins;
  long long unitCost = 0;
  long long percent = 0;
  std::string valueCaption;  // "Health: ", "Damage (each bullet): ", "Damage: "

  static UpgradeRule of(UpgradeFamily f, const Globals& g);
  std::string levelKey(int item) const;  // s_N_l, g_N_l, p_N_l
  std::string limitKey(int item) const;  // s_N_l_m ...
  std::string valueKey(int item) const;  // s_N_h, g_N_d, p_N_d
};

// One upgrade's raise in whole numbers: old * percent / 100 + old, to the
// nearest whole number with halves up. No floating point, so ten upgrades land
// exactly on the stored maxima.
long long raisedValue(long long old, long long percent);
// The upgrade from stored level L costs L units.
long long upgradeCost(long long level, long long unitCost);

// An item's upgrade values as the store holds them. A missing key reads as
// its first-start value.
struct UpgradeState {
  long long level = 1;
  long long limit = 10;
  long long value = 0;
  long long cost = 0;  // of the next upgrade
  // Allowed while the stored level is at most the limit (so up to level 11).
  bool canUpgrade() const { return level <= limit; }
};
UpgradeState readUpgrade(const SaveStore& store, const UpgradeRule& rule, int item);

enum class UpgradeStatus { upgraded, shortfall, maxed };

struct UpgradeOutcome {
  UpgradeStatus status = UpgradeStatus::maxed;
  long long cost = 0;
  double balance = 0;  // of the family's currency, after paying
  UpgradeState after;  // the item's values after the upgrade (or as they were)
};

// One press of an upgrade button: checks the balance when it pays (an exact
// balance suffices, no balance goes below 0), takes the cost, raises the level
// by one and the value by the percentage. Memory only: the caller saves. On a
// shortfall or past the limit nothing changes.
UpgradeOutcome applyUpgrade(SaveStore& store, const UpgradeRule& rule, int item);

// A stored number; a missing key (the store prints "no field ...") reads as
// its first-start value, or `fallback` when there is none.
double storedNumber(const SaveStore& store, const std::string& key, double fallback = 0);

// The level bar's scale for a stored level 1..11 (clamped).
double levelBarScale(long long level);

}  // namespace game
