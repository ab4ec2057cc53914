/*
 * Builds a picture button and runs its cooldown: startCooldown dims it and shrinks a dark overlay,
 * then runs the caller's callback, which in the callers here ends in cooled. The object must be
 * held by a shared_ptr, because the end of the tween checks a weak pointer to it.
 */
#include "game/soldiers/cooldown_button.hpp"

#include "engine/engine.hpp"
#include "game/level/level_context.hpp"

namespace game {

CooldownButton::CooldownButton(LevelContext& level, engine::Group& group, const std::string& picture, double x,
                               double y, double waitTime, std::string which, std::function<void()> onRelease)
    : ctx(level), parent(group), wait(waitTime), tag(std::move(which)) {
  engine::ButtonOptions o;
  // Read from tag, since which has already been moved into it.
  o.id = tag;
  o.x = x;
  o.y = y;
  o.width = kSize;
  o.height = kSize;
  o.defaultFile = picture;
  o.onRelease = [fn = std::move(onRelease)](const engine::ButtonEvent&) {
    if (fn) fn();
  };
  btn = ctx.engine().widgets().newButton(&group, std::move(o));
}

// Dims but does not disable: the tap handlers disable the button before they call this.
void CooldownButton::startCooldown(double seconds, std::function<void()> cool) {
  const double duration = seconds > 0 ? seconds : (wait > 0 ? wait : 1);
  auto& disp = ctx.engine().display();
  const double w = kSize, h = kSize;
  if (overlay) overlay->removeSelf();
  // With anchorY 0 this y is the top edge, so the shade shrinks upwards: for a button at y 300 it
  // covers 268 to 332 and closes at 268.
  overlay = disp.newRect(&parent, btn->x, btn->y - h / 2, w, h);
  overlay->anchorY = 0;
  overlay->fill = engine::Color::rgb(0, 0, 0);
  overlay->alpha = 0.5;
  overlay->name = tag + "_shower";
  btn->alpha = 0.7;

  auto p = ctx.tween();
  p.height = 0;
  p.time = duration * 1000;
  p.onComplete = [self = weak_from_this(), cool = std::move(cool)](const engine::ObjectPtr&) {
    if (self.expired()) return;
    if (cool) cool();
  };
  ctx.engine().transitions().to(overlay, std::move(p));
}

void CooldownButton::cooled() {
  if (overlay) overlay->removeSelf();
  overlay = nullptr;
  btn->setEnabled(true);
  btn->alpha = 1;
}

}  // namespace game
