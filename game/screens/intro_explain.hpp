#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/widgets.hpp"
#include "game/screens/home_layout.hpp"

namespace game {

class Game;

// The home tutorial ("scene.game.lib.modules.introExplainFirstTime"): a dark
// cover over the whole home screen that takes every touch, and nine numbered
// hints, each a picture over the control it explains with an arrow at it.
// The ninth "Next" marks the tutorial done and leads to the player-name screen.
class IntroExplainFirstTime {
 public:
  struct Hint {
    int id = 0;
    std::string ieDesc;
    double ieArrowX = 0, ieArrowY = 0;
    double ieExpX = 0, ieExpY = 0;
    double ieExpW = 0, ieExpH = 0;
    double ieRot = 0;
  };
  static constexpr int kHints = 9;
  // The least room between a hint's text and its picture.
  static constexpr double kTextMargin = 6;
  static std::vector<Hint> hints(const Position& pos, const HomeLayout& home);

  // `tag` marks the overlay's transitions so its end can cancel them.
  IntroExplainFirstTime(Game& game, std::string tag);
  // Builds the overlay into the group and returns it.
  engine::Group* create(engine::Group* group);

  int hintNumber() const { return counter; }

 private:
  void showHint(const Hint& h);
  void next();
  void end();

  Game& game;
  std::string tag;
  engine::Group* group = nullptr;
  std::vector<Hint> table;
  int counter = 1;
  std::shared_ptr<engine::RectObject> cover;
  std::shared_ptr<engine::Button> nextButton;
  engine::ObjectPtr hintText, arrow, picture;
};

}  // namespace game
