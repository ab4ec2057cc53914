/*
 * Two scenes that only lead on to another: one shows a picture and leaves by timer, the other
 * removes a named scene in the will phase and enters it again on the call that follows.
 */
#include "game/level/versus_screens.hpp"

#include "game/game.hpp"

namespace game {

void VersusSplash::create(engine::SceneEvent&) {
  auto& eng = game.engine();
  const Position& pos = game.position();
  // The timer gets only a weak reference to this token, which ties its callback, and the `this` it
  // captures, to the screen's lifetime.
  life = std::make_shared<int>(0);
  engine::TimerOptions once;
  once.owner = std::weak_ptr<const void>(life);
  eng.timers().performWithDelay(
      kShowMs,
      [this](const engine::TimerEvent&) {
        engine::SceneOptions o;
        o.effect = engine::SceneEffect::crossFade;
        o.time = kFadeMs;
        game.engine().scenes().gotoScene("scene.playGUI", o);
      },
      once);
  auto vs = eng.display().newImageRect(view().get(), "scene/game/img/bg/vsScreen/vs.jpg", 1500, 779);
  vs->name = "vsImage";
  vs->x = pos.CX;
  vs->y = pos.CY;
}

void VersusSplash::hide(engine::SceneEvent& ev) {
  if (ev.phase == engine::ScenePhase::did && view()) view()->removeSelf();
}

ReloadScreen::ReloadScreen(Game& game, std::shared_ptr<std::optional<std::string>> keptName)
    : game(game), kept(std::move(keptName)) {
  // Only the first screen fills the shared name; show() relies on it being set.
  if (!*kept) *kept = game.engine().scenes().getSceneName("previous");
}

void ReloadScreen::show(engine::SceneEvent& ev) {
  const std::string& name = **kept;
  // Reloading itself would never end.
  if (name.empty() || name == sceneName()) return;
  auto& scenes = game.engine().scenes();
  if (ev.phase == engine::ScenePhase::will) {
    scenes.removeScene(name);
    return;
  }
  engine::SceneOptions o;
  if (ev.params) o.params = *ev.params;
  scenes.gotoScene(name, o);
}

}  // namespace game
