#include "game/screens/mark_items.hpp"

#include "game/game.hpp"
#include "game/screens/screen_shared.hpp"

namespace game {

MarkItems::MarkItems(Game& game, ScreenShared& shared) : game(game) { shared.loadMarkItems(game); }

engine::Group* MarkItems::create(engine::Group* group, double x, double y) {
  auto badge = game.engine().display().newImageRect(group, kImage, 32, 32);
  badge->name = kName;
  badge->x = x;
  badge->y = y;
  badge->filter.kind = engine::Filter::Kind::Contrast;
  badge->filter.amount = 1.5;
  return group;
}

}  // namespace game
