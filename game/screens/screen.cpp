/*
 * Adds the hub's tag prefix and its shared state to the common screen base.
 */
#include "game/screens/screen.hpp"

#include "game/screens/screen_shared.hpp"

namespace game {

Screen::Screen(Game& game, std::shared_ptr<ScreenShared> shared)
    : ScreenBase(game, "screen:"), shared(std::move(shared)) {}

Screen::~Screen() = default;

}  // namespace game
