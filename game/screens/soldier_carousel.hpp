#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/widgets.hpp"

namespace game {

class Game;
class ScreenShared;

// The home screen's middle band: ten soldier cards on a sideways strip. A
// touch that ends on an unlocked soldier chooses him for the next battle
// (saved in h_s_c_N, handed on in varSoldierID); locked soldiers carry
// "Unlock", affordable upgrades a pulsing icon, and both open the soldier's
// detail screen.
class SoldierCarousel {
 public:
  struct Soldier {
    const char* name;
    const char* voice;   // field of the sfx table
    const char* phrase;  // in the speech bubble
  };
  static constexpr int kSoldiers = 10;
  static const std::array<Soldier, kSoldiers>& soldiers();
  // 1..10, or null.
  static const Soldier* soldier(int n);
  // The sheet module and sequence of soldier n's idle animation.
  static std::string frontSheet(int n) { return "scene.home.soldier_" + std::to_string(n) + "_front"; }
  // A touch that moves this far sideways belongs to the strip.
  static constexpr double kHandOver = 5;
  static constexpr double kSpacing = 200;
  // A speech bubble stands this far right of its soldier, this wide.
  static constexpr double kBubbleDx = 90, kBubbleW = 150;

  // `openDetail` leaves the home screen for soldier n's detail screen.
  SoldierCarousel(Game& game, ScreenShared& shared, std::string tag, std::function<void(int)> openDetail);
  // Builds the strip in `parent`, opened with the chosen soldier (and the
  // bubble he gets when chosen again) in view. `clearBelow`, a y of the
  // parent's frame, is the bottom of what the home draws over the strip's
  // upper edge (the rebirth badge): the upgrade icons stand below it.
  void create(engine::Group* parent, double clearBelow = 0);

  // The soldier chosen now (the one varSoldierID names).
  int selected() const { return chosen; }
  const std::shared_ptr<engine::ScrollView>& strip() const { return view; }
  engine::SpriteObject* sprite(int n) const;

 private:
  struct Card {
    std::shared_ptr<engine::SpriteObject> sprite;
    std::shared_ptr<engine::TextObject> name;
    std::shared_ptr<engine::ImageObject> shadow, padlock;
    std::shared_ptr<engine::Button> unlock, upgrade;
    std::shared_ptr<engine::RoundedRectObject> backing;
    // Takes the sprite's touches, over the marker and bubbles laid on him and
    // under his buttons.
    std::shared_ptr<engine::RectObject> pad;
    double x = 0, y = 0;
  };
  void makeCard(int n);
  // Scrolls the least that shows soldier n's card and bubble whole.
  void bringIntoView(int n);
  void lockPass(int n);
  bool onSpriteTouch(int n, engine::Event& ev);
  void select(int n);
  void placeMarker(int n);
  // Puts obj into the strip just under card n's touch pad.
  void underPad(int n, const engine::ObjectPtr& obj);
  int savedChoice() const;

  Game& game;
  ScreenShared& shared;
  std::string tag;
  std::function<void(int)> openDetail;
  std::shared_ptr<engine::ScrollView> view;
  engine::Group* content = nullptr;
  std::array<Card, kSoldiers> cards;
  engine::ObjectPtr marker;
  int chosen = 1;
  double clearBelow = 0;
  double windowTop = 0;  // in the parent's frame
};

}  // namespace game
