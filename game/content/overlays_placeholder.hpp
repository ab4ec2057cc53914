#pragma once

namespace game {

class Game;

// The end-of-level overlays, for the level host that registers them with its
// own scene (the same as registerContentScenes).
void registerOverlayPlaceholders(Game& game);

}  // namespace game
