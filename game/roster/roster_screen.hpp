#pragma once
#include <memory>

#include "game/roster/effect_scope.hpp"
#include "game/screens/screen_base.hpp"

namespace game {

class Game;
class RosterShared;

// A roster screen: the common screen ground with the roster's shared sheets
// and popups; its timers and tweens carry the tag "roster:" and the scene name.
class RosterScreen : public ScreenBase {
 public:
  RosterScreen(Game& game, std::shared_ptr<RosterShared> shared);
  ~RosterScreen() override;

 protected:
  // Where the shared pieces (popup, flights, unlock effect) of this build live.
  EffectScope scope() const;

  std::shared_ptr<RosterShared> shared;
};

}  // namespace game
