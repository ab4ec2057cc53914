#include "game/content/overlays_placeholder.hpp"

#include "game/content/end_level_popup.hpp"

namespace game {

// The real overlays now stand where the empty ones stood.
void registerOverlayPlaceholders(Game& game) { registerContentScenes(game); }

}  // namespace game
