#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"

namespace game {

class Game;

// The squash-and-stretch of pickups, hint arrows and hint texts: two scale
// transitions started together, 10 iterations each, elastic ease-out.
struct WobbleScales {
  double x1 = 1.05, y1 = 0.95;  // over a random 400..600 ms
  double x2 = 0.95, y2 = 1.05;  // over a random 800..1000 ms
};
void wobble(Game& game, const engine::ObjectPtr& obj, const std::string& tag, WobbleScales s = {});

// The pieces of one tutorial hint, in the order they were added.
using HintObjects = std::vector<engine::ObjectPtr>;

// "scene/game/img/gui/arrow.png" at 60 x 170 centred at (x, y), wobbling.
engine::ObjectPtr addHintArrow(Game& game, engine::Group& group, double x, double y, double rotation,
                               const std::string& tag, HintObjects& out);
// A black rounded rectangle (corner 10, alpha 0.5) of w x 50 centred at (x, y)
// with the text in FONT size 40 on it; the text wobbles.
void addHintLabel(Game& game, engine::Group& group, double x, double y, double w, const std::string& text,
                  const std::string& tag, HintObjects& out);
// Removes the objects after `ms`; those already gone are skipped.
void removeAfter(Game& game, HintObjects objects, double ms, const std::string& tag);

// Removes the objects with `owner`, in the same frame, whatever removes it.
void removeWith(const engine::ObjectPtr& owner, const HintObjects& objects);

// The hint over a pickup: an arrow `arrowDx` beside and 140 above it, the
// label `labelAbove` above the arrow; removed after `ms`, or with the pickup
// when that goes first (collected, or its life over), so that it never
// points at nothing.
HintObjects showPickupHint(Game& game, engine::Group& group, const engine::ObjectPtr& pickup, double arrowDx,
                           double labelAbove, const std::string& text, double ms, const std::string& tag);

}  // namespace game
