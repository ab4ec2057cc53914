#include "game/soldiers/abilities/abilities.hpp"

namespace game {

// Each grenade explodes and tests its rings on its own: a robot or the soldier
// inside both blasts is hurt twice.
void DoubleGrenade::run(Soldier& soldier) {
  Character* c = soldier.character();
  if (!c || !c->sprite) return;
  const GrenadeStyle style{1, false};
  const double x = c->x(), y = c->y();
  soldier.throwGrenade(x, y, style);
  soldier.throwGrenade(x, y, style);
}

}  // namespace game
