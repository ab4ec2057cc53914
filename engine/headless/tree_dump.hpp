#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/display/display_object.hpp"

namespace engine {

// The display tree as JSON: for every object its type, name, text, on-screen
// box in content units, alpha and visibility, with its children.
nlohmann::json dumpTree(const DisplayObject& root);

// A visible text object showing exactly this text (front-most first), or null.
ObjectPtr findVisibleText(const DisplayObject& root, const std::string& text);
// The first object (depth first, front-most last) with this name, or null.
ObjectPtr findByName(const DisplayObject& root, const std::string& name);

}  // namespace engine
