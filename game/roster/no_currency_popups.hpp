#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/widgets/widgets.hpp"

namespace game {

class Game;

// A small modal warning of a shortfall ("Not enough coins!"). It belongs to no
// screen: built once on the display's top layer, above every scene, and from
// then on only shown and hidden. While shown its dimmer takes every touch and
// tap, so only its close button works; hidden it takes none.
class NoCurrencyPopup {
 public:
  NoCurrencyPopup(Game& game, std::string name, std::string message);
  ~NoCurrencyPopup();
  NoCurrencyPopup(const NoCurrencyPopup&) = delete;
  NoCurrencyPopup& operator=(const NoCurrencyPopup&) = delete;

  // Builds the five objects, hidden, unless they exist.
  void build();
  bool isBuilt() const { return !objects.empty(); }
  // Plays the warning sound and makes the popup fully opaque at once.
  void show();
  // Fully transparent at once; no sound.
  void hide();
  bool isShown() const { return shown; }
  const std::string& message() const { return text; }

 private:
  void setAlpha(double a);

  Game& game;
  std::string name;  // object names start with it ("noCoins_close")
  std::string text;
  std::vector<engine::ObjectPtr> objects;  // dimmer, panel, icon, message, close button
  bool shown = false;
};

// The three popups, one set for the whole run of the app.
class NoCurrencyPopups {
 public:
  explicit NoCurrencyPopups(Game& game);

  NoCurrencyPopup& coins() { return noCoins; }
  NoCurrencyPopup& gems() { return noGems; }
  NoCurrencyPopup& alienTokens() { return noAlienTokens; }

  void showNoCoinsWarning() { noCoins.show(); }
  void hideNoCoinsWarning() { noCoins.hide(); }
  void showNoGemsWarning() { noGems.show(); }
  void hideNoGemsWarning() { noGems.hide(); }
  void showNoAlienTokensWarning() { noAlienTokens.show(); }
  void hideNoAlienTokensWarning() { noAlienTokens.hide(); }

 private:
  NoCurrencyPopup noCoins, noGems, noAlienTokens;
};

}  // namespace game
