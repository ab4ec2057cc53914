#pragma once
#include "game/content/robots/walking_shooter.hpp"

namespace game {

// `robot_2`: a slow walker that fires straight shots "Robot_2_Bullet" (40).
class Robot2 : public WalkingShooter {
 public:
  explicit Robot2(LevelContext& level);
};

}  // namespace game
