/*
 * Goes through a display tree depth first, to describe it as JSON or to find one object in it. The
 * type tag is checked before each downcast, and only groups are descended into. Both finders use
 * walk, which visits a parent before its children and never stops early, so their callbacks decide
 * which match to keep.
 */
#include "engine/headless/tree_dump.hpp"

#include <cmath>

namespace engine {

// Rounds to two decimals: 33.3333 becomes 33.33.
static double round2(double v) { return std::round(v * 100.0) / 100.0; }

nlohmann::json dumpTree(const DisplayObject& obj) {
  nlohmann::json j;
  j["type"] = typeName(obj.type());
  j["name"] = obj.name;
  if (obj.type() == ObjectType::Text) j["text"] = static_cast<const TextObject&>(obj).text();
  const Bounds b = obj.contentBounds();
  // x and y are the centre of the content bounds, not the object's own x and y fields.
  j["x"] = round2((b.xMin + b.xMax) / 2);
  j["y"] = round2((b.yMin + b.yMax) / 2);
  j["width"] = round2(b.width());
  j["height"] = round2(b.height());
  j["alpha"] = round2(obj.alpha);
  // "visible" is the object's own flag, while "onScreen" is the test that findVisibleText also
  // applies.
  j["visible"] = obj.isVisible;
  j["onScreen"] = obj.isEffectivelyVisible();
  if (obj.type() == ObjectType::Sprite) {
    auto& s = static_cast<const SpriteObject&>(obj);
    j["sequence"] = s.sequence();
    j["frame"] = s.frame();
  }
  if (obj.type() == ObjectType::Image) {
    auto& im = static_cast<const ImageObject&>(obj);
    j["image"] = im.path;
  }
  if (obj.type() == ObjectType::Group) {
    auto arr = nlohmann::json::array();
    for (auto& c : static_cast<const Group&>(obj).getChildren()) arr.push_back(dumpTree(*c));
    j["children"] = std::move(arr);
  }
  return j;
}

static void walk(const DisplayObject& obj, const std::function<void(const DisplayObject&)>& fn) {
  fn(obj);
  if (obj.type() == ObjectType::Group)
    for (auto& c : static_cast<const Group&>(obj).getChildren()) walk(*c, fn);
}

ObjectPtr findVisibleText(const DisplayObject& root, const std::string& text) {
  ObjectPtr found;
  // Later in draw order is in front: keep the last match.
  walk(root, [&](const DisplayObject& o) {
    if (o.type() == ObjectType::Text && static_cast<const TextObject&>(o).text() == text && o.isEffectivelyVisible())
      found = const_cast<DisplayObject&>(o).self();
  });
  return found;
}

// The test on found keeps the first match, where findVisibleText keeps the last.
ObjectPtr findByName(const DisplayObject& root, const std::string& name) {
  ObjectPtr found;
  walk(root, [&](const DisplayObject& o) {
    if (!found && o.name == name) found = const_cast<DisplayObject&>(o).self();
  });
  return found;
}

}  // namespace engine
