#include "game/content/level_pieces.hpp"

#include "game/level/level_context.hpp"

namespace game {

// No piece exists yet: every slot stays empty and the runtime skips it.
void fillLevelPieces(LevelContext&) {}

}  // namespace game
