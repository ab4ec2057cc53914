#pragma once
#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// `robot_13`: a heavy walker that sits to rain bullets up and down the whole
// screen and strikes through a colour-inverted copy of itself.
class Robot13 : public RobotKindModule {
 public:
  explicit Robot13(LevelContext& level);
  // Sixteen rising and sixteen falling "Robot_13_Bullet" (100) in columns
  // 130 apart from the right edge leftward, wherever the robot stands; gone
  // at 5000 ms.
  void robotSitAndShoot(double x, double y);
  // "Robot_13_TeleportAttack" (20), a copy of the robot striking at (sx, sy)
  // mirrored as the soldier faces, for 900 ms.
  void robotTeleportAttack(double sx, double sy, double facing);
};

}  // namespace game
