/*
 * Builds the title scene from a light streak, a half-transparent background and the game's name,
 * and routes input on all three to leave(), which plays the click and starts the change to the
 * intro scene.
 */
#include "game/screens/title_screen.hpp"

#include "engine/fx/emitters.hpp"
#include "game/game.hpp"

namespace game {

void TitleScreen::create(engine::SceneEvent&) {
  beginBuild();
  auto& eng = game.engine();
  auto& display = eng.display();
  const Position& pos = game.position();
  stopChannelsWhenGone(4, 4, 500);

  auto streak = eng.emitters().newLightStreak(root(), pos.CX, pos.CY);
  streak->name = "titleLightStreak";

  auto bg = display.newImageRect(root(), "scene/game/img/welcomeScreen/bg.jpg", 1500, 779);
  bg->name = "titleBackground";
  bg->x = pos.CX;
  bg->y = pos.CY;
  bg->alpha = 0.5;

  auto title = text(root(), "Drelvik", pos.CX, pos.CY, 80, "titleName");
  engine::TweenParams in = tween();
  in.xScale = 2.5;
  in.yScale = 2.5;
  in.time = 3333;
  in.easing = engine::Easing::outQuad;
  eng.transitions().from(title, in);

  bg->addEventListener("tap", [this](engine::Event&) { return leave(); });
  streak->addEventListener("tap", [this](engine::Event&) { return leave(); });
  // The title acts as soon as the finger comes down.
  title->addEventListener("touch", [this](engine::Event& ev) {
    if (ev.phase != engine::Event::Phase::Began) return false;
    return leave();
  });
}

bool TitleScreen::leave() {
  // With three listeners ending here, a second call may come while the scene is already leaving.
  // It counts as handled but must not replay the click or start another change.
  if (isLeaving()) return true;
  play(game.sfx().buttonClick);
  leaveTo("scene.intro.intro", 500);
  return true;
}

}  // namespace game
