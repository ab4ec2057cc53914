#pragma once
#include "engine/display/display_object.hpp"

namespace game {

class Game;

// The "new" badge ("scene.game.lib.modules.markItems"): a small picture that
// marks a control behind which something waits. The caller decides by its own
// test whether a control gets one and where; the badge lives in the caller's
// view. Any screen may draw it. The module's load rereads the save store once
// (ScreenShared::loadMarkItems); the home screen, always its first user, does that.
struct MarkItems {
  static constexpr const char* kImage = "scene/game/img/gui/collectableItems.png";
  static constexpr const char* kName = "markItems";

  // Adds the badge centred on (x, y), over what the group holds; returns the
  // group. The badge shows only while `marked` shows (visible, not fully
  // transparent, not removed, up to the group): a hidden control's badge
  // would sit on whatever stands there instead.
  static engine::Group* create(Game& game, engine::Group* group, double x, double y, const engine::ObjectPtr& marked);

  // Whether `marked` is drawn, seen from `group` (its own frame's alpha and
  // visibility, and those of its parents below `group`).
  static bool shows(const engine::DisplayObject& marked, const engine::Group* group);
};

}  // namespace game
