#pragma once
#include <memory>

#include "game/screens/screen_base.hpp"

namespace game {

class Game;
class ScreenShared;

// A hub screen: the common screen ground with the hub's shared state; its
// timers and transitions carry the tag "screen:" and the scene name.
class Screen : public ScreenBase {
 public:
  Screen(Game& game, std::shared_ptr<ScreenShared> shared);
  ~Screen() override;

 protected:
  std::shared_ptr<ScreenShared> shared;
};

}  // namespace game
