#include "game/roster/roster_screen.hpp"

#include "game/roster/roster_shared.hpp"

namespace game {

RosterScreen::RosterScreen(Game& game, std::shared_ptr<RosterShared> shared)
    : ScreenBase(game, "roster:"), shared(std::move(shared)) {}

RosterScreen::~RosterScreen() = default;

EffectScope RosterScreen::scope() const {
  EffectScope s;
  s.game = &game;
  s.view = view().get();
  s.tag = tag();
  s.owner = lifeToken();
  return s;
}

}  // namespace game
