#pragma once
#include <memory>

#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// `robot_3`: a quicker walker with heavier straight shots.
class Robot3 : public RobotKindModule {
 public:
  explicit Robot3(LevelContext& level);
  // One bullet "Robot_3_Bullet" (75) flying at (vx, 0).
  std::shared_ptr<engine::ImageObject> robotShoot(double x, double y, double vx);
};

}  // namespace game
