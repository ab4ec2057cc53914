#pragma once
// A robot made by the spawn path and stood still, for steps forced to a
// chosen length.
#include <string>
#include <utility>

#include "engine/core/random.hpp"
#include "game/content/robots/robot_behaviour.hpp"
#include "game/level/robot_steps.hpp"
#include "tests/game/robots/robot_fixture.hpp"

namespace robots_test {

// A robot of `kind` made by the spawn path, then stood at (x, y) with its
// chain stopped, ready for forced steps.
struct Stepper : RobotLevel {
  std::shared_ptr<game::Robot> robot;
  const game::RobotBehaviour* behaviour = nullptr;
  double t0 = 0;

  void make(int kind, double x = 300, double y = 450) {
    build(900, 600);
    level->steps->spawnRobotFromPillar(kind);
    run(2000 + RobotLevel::kFrame);
    ASSERT_EQ(level->robots.size(), 1u);
    robot = level->robots.back();
    behaviour = game::robotBehaviour(level->pieces.robotKind(kind));
    ASSERT_NE(behaviour, nullptr);
    eng->transitions().cancel(robot->sprite.get());
    robot->sprite->x = x;
    robot->sprite->y = y;
    robot->sprite->xScale = 1;
    eng->timers().cancelTag(level->tag());  // nothing left over from the spawn
    run(RobotLevel::kFrame);
    eng->audio().clearCalls();
  }

  // One step whose length comes out L, the soldier to the given side (-1, 1)
  // or straight below the robot (0).
  game::StepMove step(double L, int side) {
    const std::uint64_t seed = 99;
    engine::Random ref(seed);
    const int turn = static_cast<int>(ref.next(-behaviour->turn, behaviour->turn));
    const int percent = static_cast<int>(ref.next(behaviour->stepMin, behaviour->stepMax));
    const double D = L * 100.0 / percent;
    const engine::Vec2 at{robot->sprite->x, robot->sprite->y};
    if (side == 0) {
      soldier.sprite->x = at.x;
      soldier.sprite->y = at.y + D;
    } else {
      soldier.sprite->x = at.x + side * D;
      soldier.sprite->y = at.y;
    }
    eng->random().seed(seed);
    t0 = now();
    level->steps->robotBehaviourStep(*robot);
    const auto planned = game::planStepMove(at, {soldier.sprite->x, soldier.sprite->y}, turn, percent,
                                            robot->speed, behaviour->timeConstant);
    // Then far away, so the steps that follow are plain moves with a step sound.
    if (moveAway) {
      soldier.sprite->x = at.x + 2000 * (side == 0 ? 1 : side);
      soldier.sprite->y = at.y;
    }
    return planned;
  }
  bool moveAway = true;

  std::string stepSoundName() const {
    using S = game::SfxGame;
    const std::pair<game::LevelSound, const char*> names[] = {{&S::robot4Fly, "robot4Fly"},
                                                              {&S::robotHeavySteps, "robotHeavySteps"},
                                                              {&S::robotMetalSteps, "robotMetalSteps"}};
    for (const auto& [field, name] : names)
      if (behaviour->stepSound == field) return name;
    return "robotSteps";
  }

  // When the next step came: the first step sound after the step under test.
  double nextStepAfter(double untilMs = 6000, std::string sound = "") {
    if (sound.empty()) sound = stepSoundName();
    const double end = t0 + untilMs;
    while (now() < end) {
      run(RobotLevel::kFrame);
      for (double t : played(sound))
        if (t > t0 + 1) return t - t0;
    }
    return -1;
  }
};

}  // namespace robots_test
