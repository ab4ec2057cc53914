#pragma once
#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// `robot_4`: a flier that strikes both sides at close range and stops to taunt.
class Robot4 : public RobotKindModule {
 public:
  explicit Robot4(LevelContext& level);
  // Two hit boxes "Robot_4_MeleeLike" (100) 50 to either side of (x, y).
  void robot_4AttackMeleeLike(double x, double y);
};

}  // namespace game
