#pragma once
#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// `robot_11`: a heavy walker that drags the soldier to itself, pins him in a
// ring of poison drops and strikes both sides at once.
class Robot11 : public RobotKindModule {
 public:
  explicit Robot11(LevelContext& level);
  // The telekinesis picture flies from (sx, sy) to 30 below (rx, ry) in
  // 1500 ms and the soldier with it.
  void robotTelekinesis(double rx, double ry, double sx, double sy, Character& soldier);
  // Five "Robot_11_poisonBullet" (2) lying around (sx, sy); he is held there for 500 ms.
  void robotPoisonBullet(double sx, double sy, Character& soldier);
  // Two hit boxes "Robot_11_MeleeLike" (115) to either side, for 150 ms.
  void robot_11AttackMeleeLike(double x, double y);
};

}  // namespace game
