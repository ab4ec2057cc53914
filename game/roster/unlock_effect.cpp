/*
 * Plays the effect with two one-shot timers that share a small state object. The first starts the
 * sounds and creates the circle and the particles; the second removes them and makes the portrait
 * pop. The view, the portrait or the effect's own objects may be gone by the time a timer fires,
 * so the callbacks hold weak references and test them before use.
 */
#include "game/roster/unlock_effect.hpp"

#include <cmath>

#include "engine/fx/emitters.hpp"
#include "game/game.hpp"

namespace game {

namespace {

// Filled by the start timer and read by the end timer. Being weak, the references don't keep
// objects alive that the view has dropped, and the end timer skips whatever was never created.
struct UnlockEffectState {
  std::weak_ptr<engine::CircleObject> circle;
  std::weak_ptr<engine::Emitter> emitter;
};

}  // namespace

void playUnlockEffect(const EffectScope& scope, const engine::ObjectPtr& portrait,
                      const engine::SoundHandle& unlockedSound) {
  if (!scope.game || !scope.view) return;
  Game* game = scope.game;
  auto state = std::make_shared<UnlockEffectState>();
  engine::Group* view = scope.view;
  std::weak_ptr<engine::DisplayObject> viewAlive = view->self();
  engine::SoundHandle own = unlockedSound;

  game->engine().timers().performWithDelay(
      kUnlockEffectStartMs,
      [game, state, viewAlive, view, own](const engine::TimerEvent&) {
        // The order counts: view is a raw pointer, and isRemoved() may be called on it only once
        // viewAlive shows that the group still exists.
        if (viewAlive.expired() || view->isRemoved()) return;
        auto& eng = game->engine();
        engine::PlayOptions o;
        eng.audio().play(game->sfx().unlock, o);
        eng.audio().play(own, o);
        const auto& pos = game->position();
        // Half the diagonal plus 10, so the circle reaches past the corners: 800 by 600 gives 1000
        // / 2 + 10 = 510.
        const double radius = std::hypot(pos.CWA, pos.CHA) / 2 + 10;
        auto circle = eng.display().newCircle(view, pos.CX, pos.CY, radius);
        circle->name = "bgEffect";
        circle->fill = engine::Color::rgb(0, 0, 0);
        auto emitter = eng.emitters().newEmitter(view, kUnlockEmitterFile);
        emitter->name = "unlockEffect";
        emitter->x = pos.CX;
        emitter->y = pos.CY;
        state->circle = circle;
        state->emitter = emitter;
      },
      scope.timer());

  std::weak_ptr<engine::DisplayObject> weakPortrait = portrait;
  EffectScope s = scope;
  game->engine().timers().performWithDelay(
      kUnlockEffectEndMs,
      [game, state, weakPortrait, s](const engine::TimerEvent&) {
        if (auto e = state->emitter.lock()) {
          e->stop();
          e->removeSelf();
        }
        if (auto c = state->circle.lock()) c->removeSelf();
        auto p = weakPortrait.lock();
        if (!p || p->isRemoved()) return;
        auto& tr = game->engine().transitions();
        // back takes the scale p has here as its target, so it relies on tr.to() not changing p
        // before a later frame. Its delay equals grow's time, so the two run one after the other:
        // from scale 1 up to 2.5, then down to 1.
        auto grow = s.tween();
        grow.xScale = p->xScale + 1.5;
        grow.yScale = p->yScale + 1.5;
        grow.time = 200;
        tr.to(p, grow);
        auto back = s.tween();
        back.xScale = p->xScale;
        back.yScale = p->yScale;
        back.time = 200;
        back.delay = 200;
        tr.to(p, back);
      },
      scope.timer());
}

}  // namespace game
