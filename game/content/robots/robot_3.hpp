#pragma once
#include "game/content/robots/walking_shooter.hpp"

namespace game {

// `robot_3`: a quicker walker with heavier straight shots "Robot_3_Bullet" (75).
class Robot3 : public WalkingShooter {
 public:
  explicit Robot3(LevelContext& level);
};

}  // namespace game
