#pragma once
#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// `robot_12`: a heavy runner whose jump sends a sweep of bullets across the
// screen and whose grenade leaves poison smoke where the soldier stands.
class Robot12 : public RobotKindModule {
 public:
  explicit Robot12(LevelContext& level);
  // Twenty "Robot_12_Bullet" (30) from the right half of the screen to
  // x = -100 in 2500 ms, wherever the robot stands; gone at 5000 ms.
  void robotJump(double x, double y);
  // "Robot_12_Poison" (10), a smoke of radius 80 at (tx, ty) for 5000 ms.
  void robotThrowPoison(double tx, double ty);
};

}  // namespace game
