// Robot kinds 5 to 13: what create makes in each game mode, and every band
// of their chase-and-attack steps.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/content/robots/robot_kind_module.hpp"
#include "tests/game/robots/robot_fixture.hpp"
#include "tests/game/robots/stepper.hpp"

namespace {

using robots_test::RobotLevel;
using robots_test::Stepper;

constexpr double kFrame = RobotLevel::kFrame;

TEST(LaterKinds, HealthByGameModeAndWhatCreateMakes) {
  struct Case {
    int kind;
    const char* mode;
    int reborn;
    double health;
    bool fallback;  // the kind has no health for the mode
  };
  const Case cases[] = {
      {5, "n_g_l", 0, 400, false},  {5, "n_g_l", 1, 800, false},   {5, "d_g_l", 1, 500, false},
      {5, "s_g_l", 0, 400, true},   {6, "n_g_l", 0, 500, false},   {6, "n_g_l", 1, 1000, false},
      {6, "d_g_l", 0, 600, false},  {7, "n_g_l", 0, 1600, false},  {7, "n_g_l", 1, 3200, false},
      {7, "d_g_l", 0, 2000, false}, {7, "s_g_l", 1, 99999, false}, {8, "n_g_l", 0, 2400, false},
      {8, "n_g_l", 1, 5000, false}, {8, "d_g_l", 0, 2800, false},  {8, "s_g_l", 0, 99999, false},
      {8, "r_g_l", 0, 2400, true},  {9, "n_g_l", 0, 2000, false},  {9, "n_g_l", 1, 4000, false},
      {9, "d_g_l", 0, 2400, false}, {9, "s_g_l", 0, 99999, false}, {10, "n_g_l", 1, 5600, false},
      {10, "d_g_l", 0, 3200, false}, {10, "s_g_l", 0, 99999, false}, {11, "n_g_l", 0, 3000, false},
      {11, "d_g_l", 1, 3600, false}, {11, "l_g_l", 0, 3000, true}, {12, "n_g_l", 1, 6800, false},
      {12, "d_g_l", 0, 4000, false}, {12, "s_g_l", 1, 99999, false}, {13, "n_g_l", 0, 4000, false},
      {13, "n_g_l", 1, 8000, false}, {13, "d_g_l", 0, 5000, false}, {13, "s_g_l", 0, 99999, false},
  };
  struct Look {
    double damage;
    const char* first;
  };
  const Look looks[] = {{0, "robot_1_deadSide"},    {150, "robot_1_Attack"}, {0, "robot_1_Attack"},
                        {210, "robot_1_Jump"},     {210, "robot_1_ThreeShots"}, {230, "robot_1_Walk"},
                        {250, "robot_1_Idle"},     {280, "robot_1_Grenade"},    {300, "robot_1_Walk"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " " + c.mode + " reborn " + std::to_string(c.reborn));
    RobotLevel f;
    f.setMode(c.mode);
    f.store().update("i_s_r_n", c.reborn);
    f.build();
    auto r = f.level->pieces.robotKind(c.kind)->create(*f.level->back, f.soldier);
    EXPECT_EQ(r->health, c.health);
    EXPECT_EQ(r->currentHealth(), c.health);
    EXPECT_EQ(dynamic_cast<game::RobotKindModule*>(f.level->pieces.robotKind(c.kind))->maxHealth, c.health);
    EXPECT_EQ(f.consoleCount("robot_" + std::to_string(c.kind) + ": no health for this game mode"),
              c.fallback ? 1 : 0);
    EXPECT_EQ(f.consoleCount("no frames for"), 0);
    EXPECT_EQ(r->myName(), "Robot_" + std::to_string(c.kind));
    const Look& look = looks[c.kind - 5];
    EXPECT_EQ(r->damage, look.damage);
    EXPECT_EQ(engine::isNil(r->sprite->get("damage")), look.damage == 0);
    EXPECT_EQ(r->sprite->sequence(), look.first);
    EXPECT_TRUE(f.eng->physics().hasBody(*r->sprite));
    EXPECT_EQ(r->healthBar->x, -10);
    EXPECT_EQ(r->healthBar->y, -34);
    // Kind 9 is tinted in every mode; the others keep their colours.
    EXPECT_EQ(r->sprite->filter.kind, c.kind == 9 ? engine::Filter::Kind::HueRotate : engine::Filter::Kind::None);
    if (c.kind == 9) {
      EXPECT_EQ(r->sprite->filter.amount, 250);
    }
  }
}

// One row per band of a kind: what the step plays and makes, and when the
// next step comes.
struct Band {
  int kind;
  double L;
  int side;
  const char* sequence;         // "" when the moving sequence (or none) stands
  const char* atOnce;           // a sound of the step itself, "" none
  const char* attackSound;      // "" none
  std::vector<double> attackAt;  // ms after the step
  double nextStepMs;            // < 0: the move's own time
  bool taunt = false;
  // The next step is known by this sound instead of the step sound.
  const char* nextSound = "";
};

const char* const kAttackSounds[] = {
    "robot5Shot",        "robot5ShotRadioactive", "robot6Shot",          "robot6ShotHands",    "robot7MeleeAttack",
    "robot7Shuriken",    "robot8Jumps",           "robot8AttackLeg",     "robot9Shot",         "robot9ShotMagnet",
    "robot10BulletShot", "robot10RocketShot",     "robot11Telekinesis",  "robot11ShotBullets", "robot11MeleeAttack",
    "robot12Bullets",    "robot12Gas",            "robot13Shot"};
const char* const kStepWords[] = {"robot7AttackScream", "robot8AttackScream", "robot9AttackScream",
                                  "robot10AttackScream", "robot10ChargeBullet", "robot12Jumps"};

void checkBand(const Band& c) {
  SCOPED_TRACE("kind " + std::to_string(c.kind) + " L " + std::to_string(c.L) + " side " + std::to_string(c.side));
  Stepper f;
  f.make(c.kind);
  const auto move = f.step(c.L, c.side);
  if (*c.sequence) {
    EXPECT_EQ(f.robot->sprite->sequence(), c.sequence);
  } else if (c.side != 0) {
    EXPECT_EQ(f.robot->sprite->sequence(), f.behaviour->moving);
  }
  if (c.side != 0) {
    EXPECT_EQ(f.robot->sprite->xScale, c.side);
  }
  for (const char* s : kStepWords) {
    const auto at = f.played(s);
    if (std::string(s) == c.atOnce) {
      EXPECT_EQ(at, std::vector<double>{f.t0});
    } else {
      EXPECT_TRUE(at.empty()) << s;
    }
  }
  EXPECT_EQ(f.named("alienText").size(), c.taunt ? 1u : 0u);
  const double next = f.nextStepAfter(6000, c.nextSound);
  EXPECT_NEAR(next, c.nextStepMs < 0 ? move.timeMs : c.nextStepMs, kFrame + 1);
  f.run(std::max(0.0, 2600 - (f.now() - f.t0)));
  for (const char* s : kAttackSounds) {
    const auto at = f.played(s);
    if (std::string(s) != c.attackSound) {
      EXPECT_TRUE(at.empty()) << s;
      continue;
    }
    ASSERT_EQ(at.size(), c.attackAt.size());
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] - f.t0, c.attackAt[i], kFrame + 1);
  }
}

TEST(LaterKinds, EveryBandOfKindsFiveToEight) {
  const Band cases[] = {
      // kind 5: the shot band lies inside the short wait's, and its wait stands
      {5, 20, 1, "robot_1_sideShot", "", "robot5Shot", {500}, 1800},
      {5, 30, 0, "", "", "", {}, 500},
      {5, 100, -1, "robot_1_sideRadioactiveAttack", "", "robot5ShotRadioactive", {500}, 1600},
      {5, 170, 1, "robot_1_sideIdle", "", "", {}, 1500, true},
      {5, 210, 1, "", "", "", {}, -1},
      // kind 6
      {6, 10, 1, "", "", "", {}, 500},
      {6, 200, 1, "robot_1_sideIdle", "", "", {}, 1500, true},
      {6, 160, -1, "robot_1_sideFlightSlow", "", "", {}, -1},
      {6, 100, 1, "robot_1_Attack", "", "robot6ShotHands", {500}, 1500},
      {6, 50, 1, "robot_1_sideShotRound", "", "robot6Shot", {1500}, 2200},
      // kind 7: the scream comes with the blows; the second blow is silent
      {7, 12, 1, "robot_1_Attack", "robot7AttackScream", "robot7MeleeAttack", {1000}, 2800},
      {7, 5, 1, "", "robot7AttackScream", "", {}, 500},
      {7, 100, -1, "robot_1_AttackShuriken", "", "robot7Shuriken", {1200}, 1500},
      {7, 60, 1, "", "", "", {}, -1},
      // kind 8
      {8, 10, 1, "robot_1_AttackLeg", "robot8AttackScream", "robot8AttackLeg", {1000}, 1900},
      // it lands on him, so its next step is a scream there
      {8, 100, 1, "robot_1_Jump", "", "robot8Jumps", {400}, 2400, false, "robot8AttackScream"},
      {8, 50, -1, "", "", "", {}, -1},
  };
  for (const auto& c : cases) checkBand(c);
}

TEST(LaterKinds, EveryBandOfKindsNineToThirteen) {
  const Band cases[] = {
      // kind 9: steps of 15 to 70 percent
      {9, 10, 1, "", "robot9AttackScream", "", {}, 500},
      {9, 150, -1, "robot_1_Magnet", "", "robot9ShotMagnet", {1000}, 1200},
      {9, 40, 1, "robot_1_ThreeShots", "", "robot9Shot", {500}, 1400},
      {9, 90, 1, "", "", "", {}, -1},
      // kind 10: the scream only below 15, the short wait below 20
      {10, 10, 0, "", "robot10AttackScream", "", {}, 500},
      {10, 17, 0, "", "", "", {}, 500},
      {10, 70, 1, "robot_1_ShootAround", "robot10ChargeBullet", "robot10BulletShot", {2400}, 3500},
      {10, 150, -1, "robot_1_ShootRocket", "", "robot10RocketShot", {500}, 1100},
      {10, 110, 1, "", "", "", {}, -1},
      // kind 11; closer than 50 it only holds
      {11, 150, 1, "robot_1_Idle", "", "robot11Telekinesis", {1000}, 1800},
      {11, 25, -1, "robot_1_AttackHand", "", "robot11MeleeAttack", {200}, 1200},
      {11, 60, 1, "robot_1_Shoot", "", "robot11ShotBullets", {1000}, 1200},
      {11, 3, 0, "", "", "", {}, 1000},
      {11, 35, 1, "", "", "", {}, -1},
      // kind 12: the smoke comes after the next step has started
      {12, 150, 1, "robot_1_Jump", "robot12Jumps", "robot12Bullets", {1800}, 1800},
      {12, 50, -1, "robot_1_Grenade", "", "robot12Gas", {1000}, 900},
      {12, 100, 1, "", "", "", {}, -1},
      // kind 13
      {13, 200, 1, "robot_1_Run", "", "", {}, -1},
      {13, 130, 1, "robot_1_Sit", "", "robot13Shot", {1600}, 2400, true},
      {13, 50, -1, "robot_1_AttackHand", "", "robot11MeleeAttack", {1500}, 900},
      {13, 5, 0, "", "", "", {}, 1000},
      {13, 95, 1, "", "", "", {}, -1},
  };
  for (const auto& c : cases) checkBand(c);
}

}  // namespace
