#pragma once
#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// `robot_6`: a flier that fires a six-way burst, throws two boomerang hands
// and hurts by contact.
class Robot6 : public RobotKindModule {
 public:
  explicit Robot6(LevelContext& level);
  // Six "Robot_6_Bullet" (150) out of (x, y) up, down and along the
  // diagonals; gone 1200 ms later.
  void robotShoot(double x, double y);
  // Two "Robot_6_BulletHands" (75) out to either side of (tx, ty) and back in
  // 1600 ms, then gone.
  void robotShootHands(double x, double y, double tx, double ty, double v);
};

}  // namespace game
