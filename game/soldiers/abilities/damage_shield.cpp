/*
 * Raises the 5 s shield with its tick sound, given a character and group.
 */
#include "game/soldiers/abilities/abilities.hpp"
#include "game/soldiers/abilities/ability_kit.hpp"

namespace game {

void DamageShield::run(Soldier& soldier) {
  if (soldier.character() && soldier.group()) TimedShield::raise(soldier, true);
}

}  // namespace game
