#pragma once
#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// `robot_8`: a heavy runner that leaps onto the soldier, kicks with an
// invisible leg blow and hurts by contact.
class Robot8 : public RobotKindModule {
 public:
  explicit Robot8(LevelContext& level);
  // The robot itself goes 300 straight up in 600 ms, then onto (tx, ty) in 200 ms.
  void robotJump(double x, double y, double tx, double ty, Robot& robot);
  // Two hit boxes "Robot_8_MeleeLike" (210) to either side, 30 lower.
  void robotHeadAttackMeleeLike(double x, double y);
};

}  // namespace game
