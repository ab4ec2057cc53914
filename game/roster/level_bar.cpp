/*
 * Draws a level bar as a background, an outline and a coloured fill, either upright or lying down.
 * Only the fill changes later: its scale along the bar's length is the whole state, set from the
 * stored level and then raised by step.
 */
#include "game/roster/level_bar.hpp"

#include "game/game.hpp"
#include "game/roster/upgrade_rule.hpp"

namespace game {

namespace {
constexpr double kThick = 15;
constexpr double kFullScale = 3;
}  // namespace

LevelBar::LevelBar(Game& game, engine::Group* parent, double x, double y, Direction dir, engine::Color fillColor,
                   long long storedLevel)
    : dir(dir) {
  auto& display = game.engine().display();
  const bool up = dir == Direction::upward;
  // The image lies on its side; turned upright it is 121 tall.
  auto back = display.newImageRect(parent, "scene/soldiers/img/hp_black_bg.png", kLength, kThick);
  back->name = "levelBarBG";
  back->x = x;
  back->y = y;
  if (up) back->rotation = 90;
  back->alpha = 0.6;
  auto outline = display.newRect(parent, x, y, up ? kThick : kLength, up ? kLength : kThick);
  outline->name = "levelBarOutline";
  outline->fill = engine::Color::rgb(0, 0, 0, 0);
  outline->strokeWidth = 1;
  outline->strokeColor = engine::Color::rgb(1, 1, 1, 0.5);

  if (up) {
    // The bottom edge lies at y + 121 / 2 - 0.5 = y + 60 and is the anchor, so scaling grows the
    // fill upwards; at scale 3 its 40 become 120 and reach y - 60.
    bar = display.newRect(parent, x, y + kLength / 2 - 0.5, 13, 40);
    bar->anchorY = 1;
  } else {
    bar = display.newRect(parent, x - 60, y, 40.2, 13);
    bar->anchorX = 0;
  }
  bar->name = "levelBar";
  bar->fill = fillColor;
  (up ? bar->yScale : bar->xScale) = levelBarScale(storedLevel);
}

double LevelBar::scale() const { return dir == Direction::upward ? bar->yScale : bar->xScale; }

void LevelBar::step() {
  double& s = dir == Direction::upward ? bar->yScale : bar->xScale;
  // The test comes before the addition, so a scale of 2.8 still goes to 3.1 and then stays there.
  if (s <= kFullScale) s += 0.3;
}

}  // namespace game
