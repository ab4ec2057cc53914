/*
 * Builds a simple title screen and leads on to the intro when it is tapped. create() puts an
 * unseen hit area and two texts into the scene's view; the tap listener plays a click and asks for
 * a cross-fade. destroy() stops channel 4, the one the click plays on.
 */
#include "game/startup/title_placeholder.hpp"

#include "engine/audio/audio.hpp"
#include "game/game.hpp"

namespace game {

void TitlePlaceholder::create(engine::SceneEvent&) {
  auto& display = game.engine().display();
  const Position& pos = game.position();
  engine::Group* view = this->view().get();

  // Takes the tap anywhere on the screen without drawing over the backdrop.
  auto hit = display.newRect(view, pos.CX, pos.CY, pos.CWA, pos.CHA);
  hit->name = "titleTapArea";
  hit->isVisible = false;
  hit->isHitTestable = true;

  engine::TextOptions title;
  title.text = "Drelvik";
  title.x = pos.CX;
  title.y = pos.CY - 60;
  title.font = game.globals().FONT;
  title.fontSize = 72;
  display.newText(view, title)->name = "titleName";

  engine::TextOptions tap;
  tap.text = "Tap to start";
  tap.x = pos.CX;
  tap.y = pos.CY + 80;
  tap.font = game.globals().FONT;
  tap.fontSize = 32;
  display.newText(view, tap)->name = "titleTapToStart";

  hit->addEventListener("tap", [this](engine::Event&) {
    // leaving becomes true only if the intro is registered. Otherwise it stays false, so a later
    // tap plays the click and asks for the scene again.
    if (leaving) return true;
    // A second tap during the cross-fade must not queue the change twice.
    leaving = game.isSceneRegistered("scene.intro.intro");
    engine::PlayOptions click;
    click.channel = 4;
    game.engine().audio().play(game.sfx().buttonClick, click);
    engine::SceneOptions opts;
    opts.effect = engine::SceneEffect::crossFade;
    opts.time = 500;
    game.engine().scenes().gotoScene("scene.intro.intro", opts);
    return true;
  });
}

void TitlePlaceholder::destroy(engine::SceneEvent&) { game.engine().audio().stop(4); }

}  // namespace game
