#pragma once

namespace game {

struct LevelContext;
struct Robot;

// Robot death and level completion, the health-bar colours, the floating
// damage numbers, the fence wall and the soldier clamp.
class RobotDeath {
 public:
  explicit RobotDeath(LevelContext& level);
  void robotKilled(Robot& robot);
  void colourHealthBar(Robot& robot);
  void showDamageNumber(double amount, double x, double y);

 private:
  LevelContext& level;
};

// Create step 14: makes level.death, the fence wall and the clamp listener.
void defineRobotDeath(LevelContext& level);

}  // namespace game
