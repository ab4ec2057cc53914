#pragma once
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/vec2.hpp"
#include "game/startup/sound_tables.hpp"

namespace game {

struct Robot;
struct Character;

// A level sound, named by its field of the level sound table.
using LevelSound = engine::SoundHandle SfxGame::*;

// What a delayed attack call is handed, read when the call is made: the
// robot's position (rx, ry), the soldier's (sx, sy) and the side fixed at the
// step (-1 soldier to the left, 1 to the right, 0 no side check acted).
struct AttackArgs {
  double rx = 0, ry = 0, sx = 0, sy = 0;
  int sign = 0;
  Robot& robot;
  Character& soldier;
};

// One check of a kind's step: it acts when above < L < below (strict).
struct RobotCheck {
  double above = -std::numeric_limits<double>::infinity();
  double below = 0;
  // A side check also needs the soldier's x to differ from the robot's; it
  // turns the robot toward him.
  bool side = false;
  std::string sequence;              // set and played; empty: unchanged
  std::vector<LevelSound> sounds;    // played at once
  std::optional<double> tauntDy;     // showAlienText at (rx, ry + dy) at once
  struct Delayed {
    double ms = 0;
    int onlyFacing = 0;  // 0 always; -1 or 1 only when the step turned that way
    std::function<void(const AttackArgs&)> call;
  };
  std::vector<Delayed> delayed;
  // A wait that replaces the pending move or wait; none leaves it standing
  // (the robot acts while it moves on).
  std::optional<double> waitMs;

  // A check written as one line of its kind's table:
  // RobotCheck::band(15, 75).sideways().play("seq").after(500, fire).wait(1800)
  static RobotCheck band(double above, double below) {
    RobotCheck c;
    c.above = above;
    c.below = below;
    return c;
  }
  static RobotCheck closerThan(double below) { return band(-std::numeric_limits<double>::infinity(), below); }
  RobotCheck& sideways() { side = true; return *this; }
  RobotCheck& play(std::string s) { sequence = std::move(s); return *this; }
  RobotCheck& sound(LevelSound s) { sounds.push_back(s); return *this; }
  RobotCheck& taunt(double dy) { tauntDy = dy; return *this; }
  RobotCheck& after(double ms, std::function<void(const AttackArgs&)> call) {
    delayed.push_back({ms, 0, std::move(call)});
    return *this;
  }
  RobotCheck& wait(double ms) { waitMs = ms; return *this; }
};

// A kind's constants for the chase-and-attack steps.
struct RobotBehaviour {
  double speed = 0, speedReborn = 0;
  std::optional<double> speedRun;  // kind 1 in Run mode, whatever the rebirth
  int turn = 1;                    // largest change of direction, degrees
  int stepMin = 15, stepMax = 35;  // step fraction of the distance, percent
  double timeConstant = 1000;
  std::optional<double> hold;      // wait 1000 ms while closer than this
  double placeDy = 0;              // robot placed this far below the pillar's point
  LevelSound scream = nullptr;     // at the pillar
  bool dungeonHue = false;
  std::string moving;              // moving sequence
  LevelSound stepSound = nullptr;
  engine::Vec2 barOffset{-10, -50};  // health bar's left end from the robot
  std::vector<RobotCheck> checks;  // in the order they run
};

}  // namespace game
