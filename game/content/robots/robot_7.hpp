#pragma once
#include <memory>

#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// `robot_7`: a heavy runner with two invisible blows and a shuriken that
// spins on the soldier's spot and comes back.
class Robot7 : public RobotKindModule {
 public:
  explicit Robot7(LevelContext& level);
  // Six hit boxes "Robot_7_MeleeLike" (100) in a ring around (x, y).
  void robotAttackMeleeLike(double x, double y);
  // Two hit boxes "Robot_7_MeleeLike" (100) sweeping out sideways, 30 lower.
  void robotSecondAttackMeleeLike(double x, double y);
  // "Robot_7_Shuriken" (60): out to (tx, ty) in a second, spinning there
  // until it flies back to (x, y) and vanishes 7000 ms after the throw.
  std::shared_ptr<engine::ImageObject> robotThrowShuriken(double x, double y, double tx, double ty, double v);
};

}  // namespace game
