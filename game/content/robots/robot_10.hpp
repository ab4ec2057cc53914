#pragma once
#include <memory>

#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// `robot_10`: a heavy walker with a scatter shot of seven bullets and a
// rocket that ends in a solid blast.
class Robot10 : public RobotKindModule {
 public:
  explicit Robot10(LevelContext& level);
  // Seven "Robot_10_Bullet" (30) in a row before the newest robot, each
  // moved twice to random points near (tx, ty); gone 3000 ms later.
  void robotShootingBullets(double x, double y, double tx, double ty);
  // "Robot_10_RocketBullet" (40) to (tx, ty) in 2000 ms, then the blast
  // "robot_10_BombCircle" (50) there for 600 ms.
  std::shared_ptr<engine::ImageObject> robotShootRocket(double x, double y, double tx, double ty, double speed,
                                                        Robot& robot);

 private:
  void explode(engine::Group& g, double x, double y);
};

}  // namespace game
