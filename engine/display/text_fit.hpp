#pragma once
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/display/geometry.hpp"

namespace engine {

// Texts that must show whole in the room a screen gives them.

// The smallest size a fitted text is shrunk to: below it a phone can't read it.
inline constexpr double kMinReadableFontSize = 12;

// Fits a text without changing what it says. With a wrap box, the lines wrap
// in it and the size shrinks, a point at a time, until every line fits its
// height; without one, the size shrinks until the line is at most maxWidth
// wide (maxWidth <= 0: nothing to fit). Never below minSize. True when it fits.
bool fitText(TextObject& t, double minSize = kMinReadableFontSize, double maxWidth = 0);

// Moves an object inward by as much as it reaches past `area` (content units),
// keeping `margin` from the edges; its size is left alone. An object wider
// than the area keeps its left (top) edge at the margin.
void keepInside(DisplayObject& o, const Bounds& area, double margin = 0);

// Moves an object off `obstacle` (content units) by the shortest of the four
// straight moves that leaves `margin` between them and keeps it inside `area`;
// an object already clear, or with no such move, stays. True when it is clear.
bool keepClear(DisplayObject& o, const Bounds& obstacle, const Bounds& area, double margin = 0);
// The same off several obstacles at once: the shortest move, straight or
// along both axes, that leaves `margin` to each of them and keeps it inside
// `area` (stepping off one never puts it on another).
bool keepClear(DisplayObject& o, const std::vector<Bounds>& obstacles, const Bounds& area, double margin = 0);

}  // namespace engine
