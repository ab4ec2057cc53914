// Story level 1 from a fresh save, the whole game headless: the robots-left
// counter, the pillar, the robot, its chase and its blows, and the teardown.
#include <gtest/gtest.h>

#include "engine/core/vec2.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/character.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using testsupport::GameHarness;

constexpr double kFrame = GameHarness::kFrameMs;

int plays(GameHarness& h, const std::string& field) {
  int n = 0;
  for (const auto& c : h.engine().audio().calls())
    n += c.op == "play" && c.file == game::sfxGameFile(field);
  return n;
}

TEST(StoryLevelOne, ARobotOfKindOneComesAtThirteenSecondsAndFights) {
  GameHarness h;
  h.start();
  h.engine().scenes().setVariable("varSoldierID", 1.0);
  h.engine().scenes().gotoScene("scene.playGUI");
  auto& level = h.game().gameManager().level();
  for (int i = 0; i < 600 && !level.back; ++i) h.frame();
  ASSERT_TRUE(level.back);
  const double start = h.now();
  ASSERT_TRUE(h.waitFor("scene.playGUI"));

  EXPECT_EQ(h.textOf("robotsLeftText"), "1");
  EXPECT_EQ(h.store().getNumber("m_p_l"), 1);

  h.advance(start + 11000 - 2 * kFrame - h.now());
  EXPECT_FALSE(h.byName("robotPillar"));
  h.advance(3 * kFrame);
  auto pillar = h.byName("robotPillar");
  ASSERT_TRUE(pillar);
  const double px = pillar->x, py = pillar->y;

  // The creation counts from the frame that showed the pillar.
  h.advance(start + 13000 - 2 * kFrame - h.now());
  EXPECT_TRUE(level.robots.empty());
  h.advance(4 * kFrame);
  ASSERT_EQ(level.robots.size(), 1u);
  auto robot = level.robots[0];
  EXPECT_EQ(robot->kind, 1);
  EXPECT_EQ(robot->myName(), "Robot_1");
  // At the pillar's point; the fence wall may push a robot that arrives on it.
  EXPECT_NEAR(robot->sprite->x, px, 3);
  EXPECT_NEAR(robot->sprite->y, py, 30);

  // It closes in on the soldier and, once close, strikes with its hit boxes.
  auto distance = [&] {
    return engine::length(engine::sub({level.character->x(), level.character->y()},
                                      {robot->sprite->x, robot->sprite->y}));
  };
  const double first = distance();
  bool struck = false;
  for (int i = 0; i < 60 * 60 && !struck; ++i) {
    h.frame();
    struck = !h.allNamed("Robot_1_MeleeLike").empty();
  }
  EXPECT_TRUE(struck);
  EXPECT_LT(distance(), first);
  EXPECT_GE(plays(h, "robotHitsPlayer"), 1);
  EXPECT_GE(plays(h, "robotSteps"), 1);
  EXPECT_EQ(robot->sprite->sequence(), "robot_1_Attack");

  // Leaving the level ends the chase: nothing of it plays on.
  h.engine().scenes().gotoScene("scene.menu");
  ASSERT_TRUE(h.waitFor("scene.menu"));
  const int steps = plays(h, "robotSteps") + plays(h, "robot1SaysExterminate") + plays(h, "robotHitsPlayer");
  h.advance(5000);
  EXPECT_EQ(plays(h, "robotSteps") + plays(h, "robot1SaysExterminate") + plays(h, "robotHitsPlayer"), steps);
  EXPECT_TRUE(level.robots.empty());
}

}  // namespace
