/*
 * Maps a soldier number to a newly made ability owned by the caller; nothing is cached, so two
 * calls give separate objects, and the result needs a null test when the number may be out of
 * range.
 */
#include "game/soldiers/abilities/abilities.hpp"

namespace game {

std::unique_ptr<SoldierAbility> makeSoldierAbility(int soldier) {
  switch (soldier) {
    case 1: return std::make_unique<DoubleGrenade>();
    case 2: return std::make_unique<ForcedRun>();
    case 3: return std::make_unique<Heal>();
    case 4: return std::make_unique<DamageShield>();
    case 5: return std::make_unique<TimedMine>();
    case 6: return std::make_unique<ElectroMagnet>();
    case 7: return std::make_unique<Teleport>();
    case 8: return std::make_unique<SpiderWebs>();
    case 9: return std::make_unique<HugeRocket>();
    case 10: return std::make_unique<AirStrike>();
    default: return nullptr;
  }
}

}  // namespace game
