#pragma once
#include <cmath>
#include <string>
#include <variant>

#include "game/startup/save_store.hpp"

namespace game {

// Reads of the save store as the hub's screens take them: a key that is
// missing or of another type counts as not set (the store prints its
// "no field" line for a missing one).

inline bool storeIsOne(const SaveStore& store, const std::string& key) {
  const engine::Value v = store.get(key);
  return std::holds_alternative<double>(v) && std::get<double>(v) == 1;
}

inline bool storeIsZero(const SaveStore& store, const std::string& key) {
  const engine::Value v = store.get(key);
  return std::holds_alternative<double>(v) && std::get<double>(v) == 0;
}

inline bool storeIsTrue(const SaveStore& store, const std::string& key) {
  const engine::Value v = store.get(key);
  return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

// A number, or 0 when the key holds none.
inline double storeNumber(const SaveStore& store, const std::string& key) {
  const engine::Value v = store.get(key);
  if (auto p = std::get_if<double>(&v); p && std::isfinite(*p)) return *p;
  return 0;
}

// A whole item number in [lo, hi] (a stored level, a count); nothing else passes.
inline bool wholeIn(double v, double lo, double hi) { return v >= lo && v <= hi && v == std::floor(v); }

}  // namespace game
