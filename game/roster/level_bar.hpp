#pragma once
#include <memory>

#include "engine/display/display_object.hpp"

namespace game {

class Game;

// The level bar of a detail screen: the dark "hp_black_bg.png" 121 long at
// alpha 0.6 with a thin white outline, and the fill, 13 thick and 40 (40.2
// lying down) long at scale 1, growing from the lower (left) end. Its scale
// when built follows the stored level (levelBarScale); each upgrade on the
// screen adds 0.3 to the present scale.
class LevelBar {
 public:
  enum class Direction { upward, rightward };

  LevelBar(Game& game, engine::Group* parent, double x, double y, Direction dir, engine::Color fill,
           long long storedLevel);

  // One upgrade's step; a bar already past its full length stays.
  void step();
  double scale() const;
  const std::shared_ptr<engine::RectObject>& fill() const { return bar; }

  static constexpr double kLength = 121;

 private:
  Direction dir;
  std::shared_ptr<engine::RectObject> bar;
};

}  // namespace game
