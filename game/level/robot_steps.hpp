#pragma once
#include <memory>

#include "engine/core/vec2.hpp"

namespace game {

struct LevelContext;
struct Robot;
struct RobotBehaviour;
struct RobotCheck;

// The move of one step: from the robot toward the soldier, turned by
// `turnDraw` degrees and `percentDraw` percent of the distance long.
struct StepMove {
  int angle = 0;           // direction after the turn, degrees (0 up, clockwise)
  double length = 0;       // L, the step length the bands are tested on
  engine::Vec2 target;     // whole numbers
  double timeMs = 0;       // timeConstant x L / speed
};
StepMove planStepMove(engine::Vec2 robot, engine::Vec2 soldier, int turnDraw, int percentDraw, double speed,
                      double timeConstant);

// The robots' spawn and chase-and-attack steps, defined anew for each level.
// A robot advances by a chain of moves and waits, each a transition of the
// robot that runs the next step when it ends; whatever cancels or pauses the
// robot's transitions ends or holds the chain.
class RobotSteps {
 public:
  explicit RobotSteps(LevelContext& level);
  // A warning pillar at a random point of the lower half and, 2000 ms later, a
  // robot of the kind there. While the soldier is dead: nothing, and the most
  // recently scheduled creation is called off. A kind without a module makes
  // nothing (its schedule entry said so once).
  void spawnRobotFromPillar(int kind);
  // The robot's next move, attack or wait; freezes it once the level is over.
  void robotBehaviourStep(Robot& robot);

 private:
  void createRobot(int kind, double x, double y);
  void startFollower(const std::shared_ptr<Robot>& robot, const RobotBehaviour& b);
  void startWait(Robot& robot, double ms);
  void runCheck(Robot& robot, const RobotCheck& check, int sign);
  std::weak_ptr<Robot> handle(const Robot& robot) const;

  LevelContext& level;
};

// Create step 11: makes the level's robot steps (level.steps).
void defineRobotSteps(LevelContext& level);

}  // namespace game
