#pragma once
#include "engine/display/display_object.hpp"
#include "game/roster/effect_scope.hpp"
#include "game/roster/upgrade_rule.hpp"

namespace game {

class SheetDescriptor;

// Where the flying sprites of one currency start: x drawn anew for each
// sprite in [xMin, xMax], y fixed (view coordinates, which are content ones).
// Sprite i is set off by i * r2 from y, r2 random in 1..r2Max, downwards or,
// for a spray that rises, upwards.
struct FlightStart {
  double xMin = 0, xMax = 0, y = 0;
  int r2Max = 5;
  bool rising = false;
};

// One spinning coin, gem or alien token per unit of `count`, each flying in a
// straight line to the centre of `target` over 800 to 1600 ms while it fades
// to half and shrinks, and removed when it arrives. Sprite i starts at
// (X + i * r1, Y + i * r2) with r1 random in 1..5 (r2: FlightStart). The sprites go on top
// of the scope's view. A missing coin sheet flies the currency's icon instead.
void flyCurrency(const EffectScope& scope, const SheetDescriptor* coinSheet, int count, Currency currency,
                 const FlightStart& start, const engine::ObjectPtr& target);

}  // namespace game
