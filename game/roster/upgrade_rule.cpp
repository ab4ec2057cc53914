/*
 * Works out what a soldier, gun or pet upgrade costs and yields, and carries it out on the save
 * store. UpgradeRule::of picks a family's currency, unit cost and percentage; the rule then builds
 * an item's store keys, readUpgrade loads the item's numbers through them, and applyUpgrade takes
 * the cost and writes the raised numbers back. Levels, limits and values become whole numbers on
 * reading, so the raise is integer arithmetic, while balances stay doubles.
 */
#include "game/roster/upgrade_rule.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/rounding.hpp"
#include "game/startup/first_start.hpp"
#include "game/startup/save_store.hpp"

namespace game {

namespace {

// The first-start value of a key, for a store that lacks it.
double firstStartNumber(const std::string& key, double fallback) {
  for (const auto& d : firstStartDefaults())
    if (d.key == key) return engine::asNumber(d.value, fallback);
  return fallback;
}

// Looks in the store first, then in the first-start values, then takes the fallback. The result is
// rounded and kept within +-1e15, which leaves raisedValue room to multiply it.
long long readWhole(const SaveStore& store, const std::string& key, double fallback) {
  return nearestWhole(store.getNumber(key, firstStartNumber(key, fallback)));
}

// Floor division that is right for negative numerators too.
long long floorDiv(long long a, long long b) {
  long long q = a / b;
  // C++ division truncates toward zero, so an inexact negative result is one too high: -150 / 100
  // gives -1 and is lowered to -2, while -200 / 100 is exact and stays -2.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

const char* currencyKey(Currency c) {
  switch (c) {
    case Currency::coins:
      return "c_s_2";
    case Currency::gems:
      return "g_s_3";
    case Currency::alienTokens:
      return "a_t_4";
    case Currency::rankScore:
      return "s_r_1";
    case Currency::keys:
      return "k_c_1";
  }
  return "";
}

const char* currencyIcon(Currency c) {
  switch (c) {
    case Currency::coins:
      return "scene/game/img/coin.png";
    case Currency::gems:
      return "scene/game/img/gem.png";
    case Currency::alienTokens:
      return "scene/game/img/alienTokenValuta.png";
    case Currency::rankScore:
      return "scene/game/img/score.png";
    case Currency::keys:
      return "scene/game/img/key.png";
  }
  return "";
}

const char* currencyName(Currency c) {
  switch (c) {
    case Currency::coins:
      return "coins";
    case Currency::gems:
      return "gems";
    case Currency::alienTokens:
      return "alienTokens";
    case Currency::rankScore:
      return "rankScore";
    case Currency::keys:
      return "keys";
  }
  return "";
}

UpgradeRule UpgradeRule::of(UpgradeFamily f, const Globals& g) {
  UpgradeRule r;
  r.family = f;
  switch (f) {
    case UpgradeFamily::soldier:
      r.currency = Currency::coins;
      r.unitCost = g.PLAYER_UPGRADE_COST;
      r.percent = g.PLAYER_UPGRADE_HEALTH;
      r.valueCaption = "Health: ";
      break;
    case UpgradeFamily::gun:
      r.currency = Currency::coins;
      r.unitCost = g.GUN_UPGRADE_COST;
      r.percent = g.GUN_UPGRADE_DAMAGE;
      r.valueCaption = "Damage (each bullet): ";
      break;
    case UpgradeFamily::pet:
      r.currency = Currency::alienTokens;
      r.unitCost = g.PET_UPGRADE_COST;
      r.percent = g.PET_UPGRADE_DAMAGE;
      r.valueCaption = "Damage: ";
      break;
  }
  return r;
}

static const char* prefixOf(UpgradeFamily f) {
  switch (f) {
    case UpgradeFamily::soldier:
      return "s_";
    case UpgradeFamily::gun:
      return "g_";
    case UpgradeFamily::pet:
      return "p_";
  }
  return "";
}

std::string UpgradeRule::levelKey(int item) const { return prefixOf(family) + std::to_string(item) + "_l"; }
std::string UpgradeRule::limitKey(int item) const { return prefixOf(family) + std::to_string(item) + "_l_m"; }
std::string UpgradeRule::valueKey(int item) const {
  return prefixOf(family) + std::to_string(item) + (family == UpgradeFamily::soldier ? "_h" : "_d");
}

// With old 25 and 10 percent: 25 * 110 + 50 = 2800, and 2800 / 100 = 28, which is 27.5 with its
// half rounded up.
long long raisedValue(long long old, long long percent) {
  // old * (100 + percent) / 100, rounded half up: floor((old * (100 + p) + 50) / 100).
  return floorDiv(old * (100 + percent) + 50, 100);
}

long long upgradeCost(long long level, long long unitCost) { return level * unitCost; }

UpgradeState readUpgrade(const SaveStore& store, const UpgradeRule& rule, int item) {
  UpgradeState s;
  s.level = readWhole(store, rule.levelKey(item), 1);
  s.limit = readWhole(store, rule.limitKey(item), 10);
  s.value = readWhole(store, rule.valueKey(item), 0);
  // The cost is derived from the level on each read and has no key of its own.
  s.cost = upgradeCost(s.level, rule.unitCost);
  return s;
}

UpgradeOutcome applyUpgrade(SaveStore& store, const UpgradeRule& rule, int item) {
  UpgradeOutcome out;
  const UpgradeState before = readUpgrade(store, rule, item);
  const std::string key = currencyKey(rule.currency);
  const double balance = store.getNumber(key, 0);
  out.cost = before.cost;
  out.balance = balance;
  out.after = before;
  // The limit is tested before the balance, so an item past it reports maxed even when the player
  // is also short. With limit 10, level 10 still passes and becomes 11, which is then refused.
  if (!before.canUpgrade()) {
    out.status = UpgradeStatus::maxed;
    return out;
  }
  // A negative cost (a broken save) would pay the player; it is not an upgrade either.
  if (!(balance >= static_cast<double>(before.cost)) || before.cost < 0) {
    // The balance test is written as a negated >=, so a NaN balance, which compares false, ends
    // here too.
    out.status = UpgradeStatus::shortfall;
    return out;
  }
  out.status = UpgradeStatus::upgraded;
  out.balance = balance - static_cast<double>(before.cost);
  store.update(key, out.balance);
  out.after.level = before.level + 1;
  out.after.value = raisedValue(before.value, rule.percent);
  // This is the price of the next step: from level 3 at 200 a unit, out.cost stays 600 and
  // out.after.cost becomes 800.
  out.after.cost = upgradeCost(out.after.level, rule.unitCost);
  store.update(rule.levelKey(item), static_cast<double>(out.after.level));
  store.update(rule.valueKey(item), static_cast<double>(out.after.value));
  return out;
}

double storedNumber(const SaveStore& store, const std::string& key, double fallback) {
  return store.getNumber(key, firstStartNumber(key, fallback));
}

double levelBarScale(long long level) {
  static constexpr std::array<double, 11> kScale = {0.01, 0.3, 0.6, 0.9, 1.2, 1.5, 1.7, 2, 2.3, 2.6, 3};
  // Level 1 maps to index 0 and scale 0.01, level 11 to index 10 and scale 3; level 0 reads as 1
  // and level 15 as 11.
  const long long i = std::clamp<long long>(level, 1, 11) - 1;
  return kScale[static_cast<std::size_t>(i)];
}

}  // namespace game
