#pragma once

namespace game {

struct LevelContext;
struct Robot;

// The robots' spawn and chase-and-attack steps, defined anew for each level.
class RobotSteps {
 public:
  explicit RobotSteps(LevelContext& level);
  // A warning pillar at a random point and, 2000 ms later, a robot of the kind there.
  void spawnRobotFromPillar(int kind);
  // The robot's next move, attack or wait; freezes it once the level is over.
  void robotBehaviourStep(Robot& robot);

 private:
  LevelContext& level;
};

// Create step 11: makes the level's robot steps (level.steps).
void defineRobotSteps(LevelContext& level);

}  // namespace game
