#pragma once
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/level/level_services.hpp"
#include "tests/support/robot_body.hpp"

namespace testsupport {

// A robot of kind k with no steps, as a story or a benchmark places it: a
// tagged 40 x 60 sprite with a robot's body (see hasBody), its bar and bar
// background at (x, y) of group. The caller adds it to the level's robots.
inline game::RobotPtr standInRobot(engine::Engine& eng, engine::Group& group, int kind, double health, double x,
                                   double y) {
  auto& d = eng.display();
  auto r = std::make_shared<game::Robot>();
  r->kind = kind;
  r->health = health;
  r->sprite = d.newSprite(&group, nullptr, {});
  r->sprite->name = "standIn";
  r->sprite->width = 40;
  r->sprite->height = 60;
  r->sprite->x = x;
  r->sprite->y = y;
  r->sprite->set("myName", "Robot_" + std::to_string(kind));
  (void)eng.physics().addBody(r->sprite, robotBody());
  r->healthBar = d.newRect(&group, x - 10, y - 50, 30, 3);
  r->healthBar->anchorX = 0;
  r->healthBar->set("health", health);
  r->healthBarBG = d.newImageRect(&group, "scene/soldiers/img/hp_black_bg.png", 30, 3);
  return r;
}

}  // namespace testsupport
