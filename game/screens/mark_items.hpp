#pragma once
#include <memory>

#include "engine/display/display_object.hpp"

namespace game {

class Game;
class ScreenShared;

// The "new" badge ("scene.game.lib.modules.markItems"): a small picture that
// marks a control behind which something waits. The caller decides by its own
// test whether a control gets one and where; the badge lives in the caller's
// view. Loading the module the first time rereads the save store.
class MarkItems {
 public:
  static constexpr const char* kImage = "scene/game/img/gui/collectableItems.png";
  static constexpr const char* kName = "markItems";

  MarkItems(Game& game, ScreenShared& shared);
  // Adds the badge centred on (x, y), over what the group holds; returns the group.
  engine::Group* create(engine::Group* group, double x, double y);

 private:
  Game& game;
};

}  // namespace game
