#pragma once
#include <memory>

#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// `robot_9`: a heavy runner with three shots and a magnet ball that pulls the
// soldier back to where he stood when it was fired.
class Robot9 : public RobotKindModule {
 public:
  explicit Robot9(LevelContext& level);
  // Three "Robot_9_Bullet" (70) 60 in front of the newest robot, at 10, 20
  // and 30 above y, flying at speed1 to speed3; gone 4000 ms later.
  void robotNineShooting(double x, double y, double speed1, double speed2, double speed3);
  // "Robot_9_MagnetBullet": one turn on its way to (tx, ty) in 1000 ms,
  // fading out over 3000 ms; from 1500 to 3000 ms the soldier is drawn to
  // (tx, ty).
  std::shared_ptr<engine::ImageObject> robotShootMagnet(double x, double y, double tx, double ty, double speed,
                                                        Character& soldier);
};

}  // namespace game
