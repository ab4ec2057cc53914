/*
 * Shows a "not enough" message over the screen, one popup for each of three currencies. A popup is
 * built once, on demand or ahead of time, and then kept: show and hide only switch the alpha of
 * its objects and the shown flag. All of its objects stand in one list, which both setAlpha and
 * the destructor walk.
 */
#include "game/roster/no_currency_popups.hpp"

#include "engine/audio/audio.hpp"
#include "game/game.hpp"

namespace game {

NoCurrencyPopup::NoCurrencyPopup(Game& game, std::string name, std::string message)
    : game(game), name(std::move(name)), text(std::move(message)) {}

NoCurrencyPopup::~NoCurrencyPopup() {
  // The objects outlive no popup: their close button points back here.
  for (auto& o : objects) o->removeSelf();
}

void NoCurrencyPopup::build() {
  // Lets show call build each time without stacking up a second set of objects.
  if (isBuilt()) return;
  auto& display = game.engine().display();
  // The objects hang in the display's top layer and not in a screen's view, so the popup has to
  // remove them itself.
  engine::Group* top = display.topLayer().get();
  const auto& pos = game.position();
  const double cx = pos.CX, cy = pos.CY;
  constexpr double kPanelW = 336, kPanelH = 231;

  auto dimmer = display.newImageRect(top, "scene/game/img/nocoins/bg_black_no_coins.png", 1920, 1080);
  dimmer->name = name + "_dimmer";
  dimmer->x = cx;
  dimmer->y = cy;
  // Nothing beneath reacts while the popup is shown.
  dimmer->addEventListener("touch", [](engine::Event&) { return true; });
  dimmer->addEventListener("tap", [](engine::Event&) { return true; });

  auto panel = display.newImageRect(top, "scene/game/img/nocoins/bg_no_coins.png", kPanelW, kPanelH);
  panel->name = name + "_panel";
  panel->x = cx;
  panel->y = cy;

  auto icon = display.newImageRect(top, "scene/game/img/nocoins/alert_icon.png", 24, 24);
  icon->name = name + "_alert";
  // 24 in from the panel's left and top edges: cx - 168 + 24 = cx - 144. The close button mirrors
  // it at cx + 144.
  icon->x = cx - kPanelW / 2 + 24;
  icon->y = cy - kPanelH / 2 + 24;

  engine::TextOptions t;
  t.text = text;
  t.x = cx;
  t.y = cy;
  t.font = game.globals().FONT;
  t.fontSize = 26;
  t.align = "center";
  auto message = display.newText(top, t);
  message->name = name + "_message";

  engine::ButtonOptions b;
  b.id = name + "_close";
  b.x = cx + kPanelW / 2 - 24;
  b.y = cy - kPanelH / 2 + 24;
  b.width = 32;
  b.height = 32;
  b.defaultFile = "scene/game/img/nocoins/btn_close.png";
  // Closes the moment it is pressed down.
  b.onPress = [this](const engine::ButtonEvent&) { hide(); };
  auto close = game.engine().widgets().newButton(top, b);

  // An object left out of this list would stay visible after hide and remain on the display after
  // the popup is gone.
  objects = {dimmer, panel, icon, message, close};
  // Built unseen, so a screen can prepare the popup before it is needed.
  setAlpha(0);
}

void NoCurrencyPopup::show() {
  build();
  engine::PlayOptions o;
  // Plays on each call, even when the popup is already up.
  game.engine().audio().play(game.sfx().noValutaWarning, o);
  setAlpha(1);
  shown = true;
}

void NoCurrencyPopup::hide() {
  if (!isBuilt()) return;
  setAlpha(0);
  shown = false;
}

void NoCurrencyPopup::setAlpha(double a) {
  for (auto& obj : objects) obj->alpha = a;
}

// The first string also prefixes the object names, as in noCoins_panel and noCoins_close, which
// keeps the three sets apart.
NoCurrencyPopups::NoCurrencyPopups(Game& game)
    : noCoins(game, "noCoins", "Not enough coins!"),
      noGems(game, "noGems", "Not enough gems!"),
      noAlienTokens(game, "noAlienTokens", "Not enough alien tokens!") {}

}  // namespace game
