#pragma once

namespace game {

struct LevelContext;

// Fills the level piece slots (robot kinds, pillar, taunt bubble, spawners,
// magazine, counters) once, when the level runtime loads.
void fillLevelPieces(LevelContext& level);

}  // namespace game
