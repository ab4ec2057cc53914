/*
 * Sets up a flier whose one attack, a pair of hit boxes thrown outward, serves two distance bands
 * with different animations and timing. The constructor fills the behaviour table, and its delayed
 * calls lead back to the melee method, which passes the blow to the shared strike().
 */
#include "game/content/robots/robot_4.hpp"

namespace game {
namespace {

RobotKindSpec kindSpec() {
  RobotKindSpec s;
  s.kind = 4;
  s.health = {350, 700, 450, 500, std::nullopt};
  s.damage = 100;
  s.body = barAndPost(40, 40);
  s.sequences = {
      {"robot_1_sideAttack", "Attack_000", 30, 3000, 0},
      {"robot_1_deadSide", "Death_000", 18, 1800, 1},
      {"robot_1_sideFlightAttack", "Flight_attack_000", 12, 1200, 0},
      {"robot_1_sideFlightSlow", "Flight_slow_000", 12, 1200, 0},
      {"robot_1_sideIdle", "Idle_000", 15, 1500, 0},
  };
  return s;
}

}  // namespace

Robot4::Robot4(LevelContext& level) : RobotKindModule(level, kindSpec()) {
  behave.speed = 100;
  behave.speedReborn = 120;
  behave.turn = 1;
  behave.dungeonHue = true;
  behave.moving = "robot_1_sideFlightSlow";
  behave.stepSound = &SfxGame::robot4Fly;
  behave.barOffset = {-10, -40};

  // The robot's position is read when each delay ends, so a second blow spreads from wherever the
  // robot is by then.
  auto strike = [this](const AttackArgs& a) { robot_4AttackMeleeLike(a.rx, a.ry); };

  RobotCheck taunt;
  taunt.above = 120;
  taunt.below = 200;
  taunt.side = true;
  taunt.sequence = "robot_1_sideIdle";
  taunt.sounds = {&SfxGame::robot4Fly};
  // Zero still counts as a taunt, because the field is optional; it puts the text at the robot's
  // own height.
  taunt.tauntDy = 0;
  taunt.waitMs = 1500;

  // Facing right it strikes twice in flight and once standing; facing left
  // the other way round.
  RobotCheck flightAttack;
  flightAttack.above = 15;
  flightAttack.below = 30;
  flightAttack.side = true;
  flightAttack.sequence = "robot_1_sideFlightAttack";
  flightAttack.delayed.push_back({500, 0, strike});
  flightAttack.delayed.push_back({1500, 1, strike});
  flightAttack.waitMs = 1200;

  RobotCheck standAttack;
  standAttack.above = 5;
  standAttack.below = 15;
  standAttack.side = true;
  standAttack.sequence = "robot_1_sideAttack";
  standAttack.delayed.push_back({500, 0, strike});
  standAttack.delayed.push_back({1500, -1, strike});
  standAttack.waitMs = 3000;

  // The limits are strict and the bands do not overlap, so at most one check acts per step; at
  // exactly 15 neither attack does.
  behave.checks = {taunt, flightAttack, standAttack};
}

void Robot4::robot_4AttackMeleeLike(double x, double y) {
  // The boxes start 50 to the left and right of the robot and move apart at 120.
  strike({&SfxGame::robot4Melee, 0, "Robot_4_MeleeLike", 100, bothSides(120)}, x, y);
}

}  // namespace game
