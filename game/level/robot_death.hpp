#pragma once
#include <string>

namespace game {

struct LevelContext;
struct Robot;

// Robot death and level completion, the health-bar colours, the floating
// damage numbers, the fence wall and the clamps that keep the soldier and the
// robots in the play area.
class RobotDeath {
 public:
  explicit RobotDeath(LevelContext& level);
  // Pays the kind's coins and score, takes the bars and the tag at once and
  // fades the robot out; the last fade of a level that is not lost wins it.
  // A robot whose tag is already gone is dying: nothing happens twice.
  void robotKilled(Robot& robot);
  // From the new health in level.robotHealth and the robot's maximum.
  void colourHealthBar(Robot& robot);
  void showDamageNumber(double amount, double x, double y);

 private:
  LevelContext& level;
};

// The kind of a robot tag ("Robot_1" .. "Robot_13"), or 0 for anything else.
int robotKindOfTag(const std::string& tag);

// The end of a fade-out (the robot is gone): the count drops and, when none
// is left and the level was not lost meanwhile, the level is won.
void robotFaded(LevelContext& level);
// Won by the last robot: the commit of the captured totals 2000 ms later (a
// timer nothing cancels), levelWon, the soldier hidden and bodiless, and the
// level-complete overlay.
void levelCompleteByLastRobot(LevelContext& level);

// Create step 14: makes level.death, the fence wall and the clamp listeners
// (the robots' lives until teardown).
void defineRobotDeath(LevelContext& level);

}  // namespace game
