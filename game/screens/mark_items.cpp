#include "game/screens/mark_items.hpp"

#include "game/game.hpp"

namespace game {

bool MarkItems::shows(const engine::DisplayObject& marked, const engine::Group* group) {
  if (marked.isRemoved()) return false;
  for (const engine::DisplayObject* o = &marked; o && o != group; o = o->parent())
    if (!o->isVisible || o->alpha <= 0) return false;
  return true;
}

engine::Group* MarkItems::create(Game& game, engine::Group* group, double x, double y,
                                 const engine::ObjectPtr& marked) {
  auto badge = game.engine().display().newImageRect(group, kImage, 32, 32);
  badge->name = kName;
  badge->x = x;
  badge->y = y;
  badge->filter.kind = engine::Filter::Kind::Contrast;
  badge->filter.amount = 1.5;
  if (!marked) return group;
  badge->isVisible = shows(*marked, group);
  // The control may be shown or hidden later (the chest's free-keys button);
  // the badge follows each frame, and the follower ends with the badge.
  std::weak_ptr<engine::DisplayObject> weakBadge = badge, weakMarked = marked;
  game.engine().frames().add(
      [weakBadge, weakMarked](const engine::FrameEvent&) {
        auto b = weakBadge.lock();
        if (!b || b->isRemoved()) return;
        auto m = weakMarked.lock();
        b->isVisible = m && shows(*m, b->parent());
      },
      {}, std::weak_ptr<const void>(badge));
  return group;
}

}  // namespace game
