#include "game/screens/mark_items.hpp"

#include "game/game.hpp"

namespace game {

engine::Group* MarkItems::create(Game& game, engine::Group* group, double x, double y) {
  auto badge = game.engine().display().newImageRect(group, kImage, 32, 32);
  badge->name = kName;
  badge->x = x;
  badge->y = y;
  badge->filter.kind = engine::Filter::Kind::Contrast;
  badge->filter.amount = 1.5;
  return group;
}

}  // namespace game
