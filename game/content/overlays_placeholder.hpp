#pragma once

namespace game {

class Game;

// Empty end-of-level overlays, registered only while no real one is.
void registerOverlayPlaceholders(Game& game);

}  // namespace game
