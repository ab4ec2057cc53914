#pragma once
#include <string>
#include <variant>

namespace engine {

// A loosely typed value: what the game keeps on display objects (collision
// tags, damage) and what user-editable files hold.
using Value = std::variant<std::monostate, double, bool, std::string>;

inline bool isNil(const Value& v) { return std::holds_alternative<std::monostate>(v); }
inline double asNumber(const Value& v, double fallback = 0) {
  if (auto p = std::get_if<double>(&v)) return *p;
  return fallback;
}
inline bool asBool(const Value& v, bool fallback = false) {
  if (auto p = std::get_if<bool>(&v)) return *p;
  return fallback;
}
inline std::string asString(const Value& v, const std::string& fallback = {}) {
  if (auto p = std::get_if<std::string>(&v)) return *p;
  return fallback;
}

}  // namespace engine
