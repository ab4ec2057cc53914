// Robot kinds 1 to 4: what create makes in each game mode, the hit flash, the
// newest robot speaking for its kind, and kind 1's Run-mode mine.
#include <gtest/gtest.h>

#include "game/content/robots/robot_1.hpp"
#include "game/content/robots/robot_2.hpp"
#include "game/content/robots/robot_3.hpp"
#include "tests/game/robots/robot_fixture.hpp"

namespace {

using robots_test::RobotLevel;

constexpr double kFrame = RobotLevel::kFrame;

// Calls the kind's create directly and skips the pillar, so the robot is there at once and stays
// at x 0. The list entry has to be added by hand here. Tests of speed and tint go through
// spawnRobotFromPillar instead.
game::RobotPtr makeRobot(RobotLevel& f, int kind) {
  auto r = f.level->pieces.robotKind(kind)->create(*f.level->back, f.soldier);
  f.level->robots.push_back(r);
  return r;
}

TEST(RobotKinds, HealthByGameModeAndWhatCreateMakes) {
  struct Case {
    int kind;
    const char* mode;
    int reborn;
    double health;
    // Such a robot gets the health its kind has in n_g_l without rebirth, and a console line says
    // so: kind 4 in s_g_l falls back to 350.
    bool fallback;  // the kind has no health for the mode
  };
  const Case cases[] = {
      {1, "n_g_l", 0, 200, false}, {1, "n_g_l", 1, 400, false}, {1, "d_g_l", 1, 250, false},
      {1, "r_g_l", 1, 300, false}, {1, "s_g_l", 0, 200, true},  {1, "l_g_l", 0, 200, true},
      {2, "n_g_l", 0, 300, false}, {2, "n_g_l", 1, 600, false}, {2, "d_g_l", 0, 350, false},
      {2, "r_g_l", 0, 300, true},  {3, "n_g_l", 0, 250, false}, {3, "n_g_l", 1, 500, false},
      {3, "d_g_l", 0, 300, false}, {3, "r_g_l", 0, 250, true},  {4, "n_g_l", 0, 350, false},
      {4, "n_g_l", 1, 700, false}, {4, "d_g_l", 0, 450, false}, {4, "r_g_l", 0, 500, false},
      {4, "s_g_l", 0, 350, true},
  };
  // Indexed by kind - 1. Kind 3 does no harm by touch; the damage of 75 is carried by its shots,
  // as a later test checks.
  const double contactDamage[] = {20, 40, 0, 100};
  // The four kinds share sequence names that begin with robot_1, so the prefix does not tell the
  // kind.
  const char* firstSequence[] = {"robot_1_Attack", "robot_1_deadSide", "robot_1_deadSide", "robot_1_sideAttack"};
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " " + c.mode + " reborn " + std::to_string(c.reborn));
    // A fresh level for each case keeps the console count and the stored flags of one case out of
    // the next.
    RobotLevel f;
    f.setMode(c.mode);
    f.store().update("i_s_r_n", c.reborn);
    f.build();
    auto r = makeRobot(f, c.kind);
    EXPECT_EQ(r->health, c.health);
    EXPECT_EQ(r->currentHealth(), c.health);
    auto* module = dynamic_cast<game::RobotKindModule*>(f.level->pieces.robotKind(c.kind));
    EXPECT_EQ(module->maxHealth, c.health);
    EXPECT_EQ(f.consoleCount("robot_" + std::to_string(c.kind) + ": no health for this game mode"), c.fallback ? 1 : 0);

    EXPECT_EQ(r->myName(), "Robot_" + std::to_string(c.kind));
    const double damage = contactDamage[c.kind - 1];
    EXPECT_EQ(r->damage, damage);
    // The damage is held twice, on the robot and as a number on its sprite, and the two must
    // agree.
    EXPECT_EQ(r->sprite->getNumber("damage"), damage);
    EXPECT_TRUE(f.eng->physics().hasBody(*r->sprite));
    EXPECT_EQ(r->sprite->sequence(), firstSequence[c.kind - 1]);
    EXPECT_FALSE(r->sprite->isPlaying());
    EXPECT_EQ(r->sprite->x, 0);
    for (engine::DisplayObject* bar : {static_cast<engine::DisplayObject*>(r->healthBar.get()),
                                       static_cast<engine::DisplayObject*>(r->healthBarBG.get())}) {
      EXPECT_EQ(bar->width, 30);
      EXPECT_EQ(bar->height, 3);
      EXPECT_EQ(bar->anchorX, 0);
      // With the sprite at x 0 this is an offset of 10 to the left. The height is the one at
      // creation; once a robot moves, its bar is kept 50 above it.
      EXPECT_EQ(bar->x, -10);
      EXPECT_EQ(bar->y, -34);
      EXPECT_EQ(bar->parent(), f.level->back.get());
    }
    EXPECT_DOUBLE_EQ(r->healthBar->alpha, 0.8);
    EXPECT_EQ(r->healthBar->fill.g, 1);
    EXPECT_EQ(r->healthBar->fill.r, 0);
    EXPECT_DOUBLE_EQ(r->healthBarBG->alpha, 0.6);
    // Bars lie above their robot.
    const auto& kids = f.level->back->getChildren();
    // Gives the place in the child list, where a later child is drawn over an earlier one. The
    // parent check above makes sure that the bar is in this list.
    const auto at = [&](const engine::DisplayObject* o) {
      return std::find_if(kids.begin(), kids.end(), [o](const auto& k) { return k.get() == o; }) - kids.begin();
    };
    EXPECT_LT(at(r->sprite.get()), at(r->healthBar.get()));
  }
}

TEST(RobotKinds, NewestRobotSetsTheKindsMaxHealthEachBarKeepsItsOwn) {
  RobotLevel f;
  f.setMode("n_g_l");
  f.build();
  auto first = makeRobot(f, 1);
  // Changed between the two creations to show that the flag is read when a robot is made: the
  // first has 200 and the second 400.
  f.store().update("i_s_r_n", 1);
  auto second = makeRobot(f, 1);
  auto* module = dynamic_cast<game::RobotKindModule*>(f.level->pieces.robotKind(1));
  // The module holds one maximum for the whole kind, and the latest creation overwrites it. Code
  // that measures an older robot against it would use 400 for a robot that began with 200.
  EXPECT_EQ(module->maxHealth, 400);
  EXPECT_EQ(first->currentHealth(), 200);
  EXPECT_EQ(second->currentHealth(), 400);
}

TEST(RobotKinds, HitFlashEndsTwoHundredMsAfterTheFirstHit) {
  RobotLevel f;
  f.build();
  auto r = makeRobot(f, 3);
  auto* kind = f.level->pieces.robotKind(3);
  kind->showRobotHit(*r);
  EXPECT_EQ(r->sprite->alpha, 0.5);
  f.run(100);
  // A second hit must not restart the flash. It is due to end at 200, and the check comes at 201;
  // a restart would hold the alpha at 0.5 until 300.
  kind->showRobotHit(*r);
  f.run(100 + 1);
  EXPECT_EQ(r->sprite->alpha, 1);
}

TEST(RobotKinds, DungeonTintsKindsOneToFourEachWithItsOwnAngle) {
  for (const char* mode : {"d_g_l", "n_g_l"}) {
    RobotLevel f;
    f.setMode(mode);
    f.build();
    for (int kind = 1; kind <= 4; ++kind) f.level->steps->spawnRobotFromPillar(kind);
    // The robots appear about 2000 ms after the call, and one more frame lets that timer fire.
    f.run(2000 + kFrame);
    ASSERT_EQ(f.level->robots.size(), 4u);
    for (const auto& r : f.level->robots) {
      if (std::string(mode) == "d_g_l") {
        EXPECT_EQ(r->sprite->filter.kind, engine::Filter::Kind::HueRotate);
        EXPECT_GE(r->sprite->filter.amount, 50);
        EXPECT_LE(r->sprite->filter.amount, 300);
        // The angle is a whole number of degrees, which this checks without knowing the draw.
        EXPECT_EQ(r->sprite->filter.amount, std::floor(r->sprite->filter.amount));
      } else {
        // The same spawn in n_g_l shows that the tint belongs to the mode and not to the kinds.
        EXPECT_EQ(r->sprite->filter.kind, engine::Filter::Kind::None);
      }
    }
  }
}

TEST(RobotKinds, SpeedsByModeAndRebirth) {
  struct Case {
    const char* mode;
    int reborn;
    int kind;
    double speed;
  };
  // Rebirth does not count everywhere: in r_g_l kind 1 has 130 with or without it, while kind 4
  // goes from 100 to 120.
  const Case cases[] = {
      {"n_g_l", 0, 1, 60}, {"n_g_l", 1, 1, 90}, {"r_g_l", 1, 1, 130}, {"r_g_l", 0, 1, 130}, {"r_g_l", 1, 4, 120},
      {"r_g_l", 0, 4, 100}, {"n_g_l", 0, 2, 40}, {"n_g_l", 1, 2, 80},  {"d_g_l", 0, 3, 80},  {"d_g_l", 1, 3, 100},
  };
  for (const auto& c : cases) {
    RobotLevel f;
    f.setMode(c.mode);
    f.store().update("i_s_r_n", c.reborn);
    f.build();
    f.level->steps->spawnRobotFromPillar(c.kind);
    f.run(2000 + kFrame);
    ASSERT_EQ(f.level->robots.size(), 1u);
    EXPECT_EQ(f.level->robots[0]->speed, c.speed) << c.mode << " " << c.reborn << " kind " << c.kind;
  }
}

TEST(RobotKinds, ShotsStartByTheNewestRobotsState) {
  RobotLevel f;
  f.build();
  auto older = makeRobot(f, 2);
  auto newer = makeRobot(f, 2);
  newer->sprite->setSequence("robot_1_sideWalk");
  newer->sprite->play();
  auto* k2 = dynamic_cast<game::Robot2*>(f.level->pieces.robotKind(2));
  // The older robot is firing, but the newer one walks: the shot starts left of the point.
  older->sprite->setSequence("robot_1_sideShoot");
  older->sprite->play();
  auto shot = k2->robotShoot(200, 400, 400);
  // A robot that is not in a shooting sequence puts the shot 9 to the left of the given point: 200
  // - 9 = 191. The height is 20 above it: 400 - 20 = 380.
  EXPECT_EQ(shot->x, 191);
  EXPECT_EQ(shot->y, 380);
  EXPECT_EQ(shot->getString("myName"), "Robot_2_Bullet");

  auto three = makeRobot(f, 3);
  three->sprite->setSequence("robot_1_sideShoot");
  three->sprite->play();
  three->sprite->xScale = 1;
  auto* k3 = dynamic_cast<game::Robot3*>(f.level->pieces.robotKind(3));
  // The robot faces right but the velocity is to the left. The start still moves 20 to the right,
  // 300 + 20 = 320, so it follows the facing and not the sign of the velocity.
  auto shot3 = k3->robotShoot(300, 400, -400);
  EXPECT_EQ(shot3->x, 320);
  EXPECT_EQ(shot3->y, 380);
  EXPECT_EQ(shot3->getNumber("damage"), 75);
  EXPECT_EQ(shot3->width, 64);
  f.run(50);
  EXPECT_LT(shot3->x, 320);
  // Paused at the end of a level, the newest no longer counts as firing.
  three->sprite->pause();
  // The sequence is still the shooting one, but it no longer plays, so the offset is the left one
  // again: 300 - 9 = 291.
  EXPECT_EQ(k3->robotShoot(300, 400, 400)->x, 291);
}

// A Run-mode kind-1 robot from the spawn path, and its mine.
struct MineLevel : RobotLevel {
  game::RobotPtr robot;
  double created = 0;
  void make() {
    setMode("r_g_l");
    build(900, 600);
    level->steps->spawnRobotFromPillar(1);
    // Runs to just about the time of the spawn, then goes on by single milliseconds, so that
    // created lies close to the real moment. The countdown checks are measured from it.
    run(2000);
    while (level->robots.empty()) run(1);
    created = now();
    robot = level->robots[0];
  }
  // Returns the whole calls because the channel is checked too; played() would give just the
  // times.
  std::vector<engine::AudioCall> beeps() {
    std::vector<engine::AudioCall> out;
    for (const auto& c : eng->audio().calls())
      if (c.op == "play" && c.file == game::sfxGameFile("abilityBombCountdown")) out.push_back(c);
    return out;
  }
};

TEST(RobotKinds, RunMineCountsDownFollowsItsRobotAndBlasts) {
  MineLevel f;
  f.make();
  ASSERT_TRUE(f.robot->lightningMine);
  ASSERT_TRUE(f.robot->lightningMineText);
  auto text = f.robot->lightningMineText;
  // The starting text has no leading space, while the texts set by the ticks do.
  EXPECT_EQ(text->text(), "5");
  EXPECT_EQ(text->fontSize, 34);
  // The follower needs a frame to run before the positions can be compared.
  f.run(kFrame);
  // The follower keeps the mine on the robot and the text above it.
  EXPECT_NEAR(f.robot->lightningMine->x, f.robot->sprite->x, 3);
  EXPECT_NEAR(text->y, f.robot->sprite->y - 30, 3);

  std::vector<std::string> shown;
  for (int tick = 1; tick <= 4; ++tick) {
    // Each run goes to a time counted from the creation, 1 ms past the tick, so small errors do
    // not add up over the ticks.
    f.run(f.created + tick * 1000 + 1 - f.now());
    shown.push_back(text->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{" 4", " 3", " 2", " 1"}));
  // The object with this name is the blast area, separate from the mine that is carried, and it
  // must not exist during the countdown.
  EXPECT_TRUE(f.named("robot_1_LightningMine").empty());

  // The fifth tick beeps and blasts together, so there are five beeps although the text changed
  // just four times.
  f.run(f.created + 5000 + 1 - f.now());
  const auto beeps = f.beeps();
  ASSERT_EQ(beeps.size(), 5u);
  for (std::size_t i = 0; i < beeps.size(); ++i) {
    EXPECT_EQ(beeps[i].channel, 28);
    EXPECT_NEAR(beeps[i].time - f.created, 1000.0 * (i + 1), kFrame);
  }
  EXPECT_EQ(f.playedCount("robotSelfExplosion"), 1);
  EXPECT_TRUE(text->isRemoved());
  EXPECT_FALSE(f.robot->lightningMineText);
  auto blast = f.named("robot_1_LightningMine");
  ASSERT_EQ(blast.size(), 1u);
  EXPECT_EQ(blast[0]->getNumber("damage"), 80);
  EXPECT_EQ(blast[0]->width, 160);
  // The area that does the damage is fully transparent; what the player sees is the separate
  // mineBlow object, 40 higher.
  EXPECT_EQ(blast[0]->fill.a, 0);
  EXPECT_NEAR(blast[0]->x, f.robot->lightningMine->x, 1e-9);
  ASSERT_EQ(f.named("mineBlow").size(), 1u);
  EXPECT_NEAR(f.named("mineBlow")[0]->y, blast[0]->y - 40, 1e-9);

  // The blast area, its picture and the mine itself are gone within 500 ms of the blast.
  f.run(f.created + 5500 + 1 - f.now());
  EXPECT_TRUE(f.named("robot_1_LightningMine").empty());
  EXPECT_TRUE(f.named("mineBlow").empty());
  EXPECT_TRUE(f.named("lightningMine").empty());
}

TEST(RobotKinds, RunMineStopsOnceTheLevelHasFinished) {
  MineLevel f;
  f.make();
  auto text = f.robot->lightningMineText;
  f.run(2500);
  // Set between the second tick and the third. The run of 600 then goes past the third, at 3000,
  // which is still carried out.
  f.store().update("g_i_f", 1);
  f.run(600);
  EXPECT_EQ(text->text(), " 2");  // that tick still beeps and counts
  // Goes past the times of the fourth and fifth ticks and of the clean-up, so a countdown that
  // went on would show in the counts below.
  f.run(f.created + 5500 + 1 - f.now());
  EXPECT_EQ(f.beeps().size(), 3u);
  EXPECT_EQ(f.playedCount("robotSelfExplosion"), 0);
  EXPECT_TRUE(f.named("robot_1_LightningMine").empty());
  EXPECT_TRUE(f.named("lightningMine").empty());
  // Stopping takes away the mine but leaves its text, which keeps the last number shown.
  EXPECT_FALSE(text->isRemoved());
  EXPECT_EQ(text->text(), " 2");
}

TEST(RobotKinds, NoMineOutsideRunMode) {
  RobotLevel f;
  f.setMode("n_g_l");
  f.build();
  auto r = makeRobot(f, 1);
  EXPECT_FALSE(r->lightningMine);
  // Longer than the full countdown of 5000, so silence here means that no countdown was started.
  f.run(6000);
  EXPECT_EQ(f.playedCount("abilityBombCountdown"), 0);
}

}  // namespace
