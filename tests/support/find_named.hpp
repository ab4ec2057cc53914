#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"

namespace testsupport {

// The first object named `name` inside g, depth first (null when none).
inline engine::ObjectPtr findNamed(const engine::Group& g, const std::string& name) {
  for (std::size_t i = 0; i < g.numChildren(); ++i) {
    const auto& c = g.child(i);
    if (c->name == name) return c;
    if (auto sub = std::dynamic_pointer_cast<engine::Group>(c))
      if (auto hit = findNamed(*sub, name)) return hit;
  }
  return nullptr;
}

// Every object named `name` inside g, depth first.
inline std::vector<engine::ObjectPtr> allNamed(const engine::Group& g, const std::string& name) {
  std::vector<engine::ObjectPtr> out;
  for (std::size_t i = 0; i < g.numChildren(); ++i) {
    const auto& c = g.child(i);
    if (c->name == name) out.push_back(c);
    if (auto sub = std::dynamic_pointer_cast<engine::Group>(c)) {
      auto more = allNamed(*sub, name);
      out.insert(out.end(), more.begin(), more.end());
    }
  }
  return out;
}

}  // namespace testsupport
