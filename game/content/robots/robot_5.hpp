#pragma once
#include <memory>

#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// `robot_5`: a flying gunner with a straight shot and a radioactive ball
// thrown at where the soldier stands.
class Robot5 : public RobotKindModule {
 public:
  explicit Robot5(LevelContext& level);
  // "Robot_5_Bullet" (125) flying at (vx, 0) until it hits something.
  std::shared_ptr<engine::ImageObject> robotShoot(double x, double y, double vx);
  // "Robot_5_BulletRadioactive" (125): a turn on its way to (tx, ty) in
  // 1000 ms, faded out and gone 2000 ms after the throw.
  std::shared_ptr<engine::ImageObject> robotShootRadioactive(double x, double y, double tx, double ty, double v);

 private:
  // Beside the point on the newest robot's side while it plays `firing` facing right.
  engine::Vec2 startBeside(double x, double y, const char* firing) const;
};

}  // namespace game
