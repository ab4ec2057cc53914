#pragma once
#include <memory>

#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// `robot_2`: a slow walker that fires straight shots.
class Robot2 : public RobotKindModule {
 public:
  explicit Robot2(LevelContext& level);
  // One bullet "Robot_2_Bullet" (40) flying at (vx, 0); its start follows
  // the newest kind-2 robot's firing sequence and facing.
  std::shared_ptr<engine::ImageObject> robotShoot(double x, double y, double vx);
};

}  // namespace game
