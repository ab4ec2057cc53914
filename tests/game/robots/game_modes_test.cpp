// Every game mode's set-up: the level rows of Story and Dungeon, the fixed
// schedules of Run and Survive, the clocks of Survive and Luck, and the spawn
// timing of the robots.
#include <gtest/gtest.h>

#include "game/content/alien_text.hpp"
#include "game/level/level_tables.hpp"
#include "tests/game/robots/robot_fixture.hpp"

namespace {

using robots_test::RobotLevel;
using robots_test::SpawnCall;

constexpr double kFrame = RobotLevel::kFrame;

// Copies the recorded calls of one spawner in the order they were made. The result is empty when
// that spawner was never started, which several tests use as their check.
std::vector<SpawnCall> callsOf(const RobotLevel& f, const std::string& spawner) {
  std::vector<SpawnCall> out;
  for (const auto& c : f.calls)
    if (c.spawner == spawner) out.push_back(c);
  return out;
}

int robotsOfKind(const RobotLevel& f, int kind) {
  int n = 0;
  for (const auto& r : f.level->robots) n += r->kind == kind;
  return n;
}

// Runs one frame before asking, so an overlay requested during the last frame has a chance to come
// up. The call therefore moves game time on; the name is empty when no overlay is shown.
std::string overlay(RobotLevel& f) {
  f.run(kFrame);
  return f.eng->scenes().getSceneName("overlay");
}

TEST(GameModes, StoryLevelOnePillarAtElevenSecondsRobotAtThirteen) {
  RobotLevel f;
  f.setMode("n_g_l");
  f.store().update("m_p_l", 1);
  f.build(480, 500);
  f.setUp();
  auto count = f.text("robotsLeftText");
  ASSERT_TRUE(count);
  EXPECT_EQ(count->text(), "1");
  EXPECT_EQ(count->x, f.pos().CX + 24);
  EXPECT_EQ(count->y, f.pos().T + 70);
  EXPECT_EQ(f.level->robotsLeft.size(), 1u);
  EXPECT_TRUE(f.calls.empty());  // no big coins, no alien keys, no traps

  // Within a frame of the due time (frames are 1/60 s).
  const double start = f.now();
  // Stops two frames short of 11 s, where no pillar may stand yet. The three frames that follow
  // end one frame past the due time, so the pillar is pinned to within a few frames.
  f.run(11000 - 2 * kFrame);
  EXPECT_TRUE(f.named("robotPillar").empty());
  f.run(3 * kFrame);
  auto pillars = f.named("robotPillar");
  ASSERT_EQ(pillars.size(), 1u);
  const double px = pillars[0]->x, py = pillars[0]->y;
  EXPECT_GE(px, 20);
  EXPECT_LE(px, f.pos().CW - 50);
  EXPECT_GE(py, f.pos().CY);
  EXPECT_LE(py, f.pos().CH - 50);
  // The random point is a whole number, so x equals its own floor.
  EXPECT_EQ(px, std::floor(px));
  EXPECT_EQ(f.playedCount("enemyPillar"), 1);

  // Measured from start again, so the frames already run do not add up to an error. The robot is
  // due 2000 ms after its pillar: 11000 + 2000 = 13000.
  f.run(start + 13000 - 2 * kFrame - f.now());
  EXPECT_TRUE(f.level->robots.empty());
  f.run(3 * kFrame);
  ASSERT_EQ(f.level->robots.size(), 1u);
  auto robot = f.level->robots[0];
  EXPECT_EQ(robot->kind, 1);
  EXPECT_EQ(robot->health, 200);
  // Placed at the pillar's point; its first step has just begun.
  EXPECT_NEAR(robot->sprite->x, px, 2);
  EXPECT_NEAR(robot->sprite->y, py, 2);

  // Distance from the point (480, 500) given to build. It must shrink over the next three seconds,
  // which shows that the robot heads for the soldier rather than just moving.
  const double before = engine::length(engine::sub({480, 500}, {robot->sprite->x, robot->sprite->y}));
  f.run(3000);
  const double after = engine::length(engine::sub({480, 500}, {robot->sprite->x, robot->sprite->y}));
  EXPECT_LT(after, before);
  // Either sound will do, since which of the two plays in these three seconds is left open.
  EXPECT_GE(f.playedCount("robotSteps") + f.playedCount("robot1SaysExterminate"), 1);
}

// Three spawns are asked for at 0, 500 and 1000 ms, the last with the soldier dead. That last call
// makes no pillar of its own and cancels the creation still pending for kind 4, while kind 1's,
// due about 2000 ms, is left alone.
TEST(GameModes, ASpawnWhileTheSoldierIsDeadCancelsOnlyTheLatestCreation) {
  RobotLevel f;
  f.build();
  f.level->steps->spawnRobotFromPillar(1);
  f.run(500);
  f.level->steps->spawnRobotFromPillar(4);
  f.run(500);
  f.soldier.isDead = true;
  f.level->steps->spawnRobotFromPillar(2);
  // Still the pillars of kinds 1 and 4; the call for kind 2 added none.
  EXPECT_EQ(f.named("robotPillar").size(), 2u);
  f.run(3000);
  // Kind 1's earlier creation still comes and freezes at its first step.
  ASSERT_EQ(f.level->robots.size(), 1u);
  EXPECT_EQ(f.level->robots[0]->kind, 1);
  const double x = f.level->robots[0]->sprite->x;
  f.run(2000);
  // Exact equality is meant here: a frozen robot takes no step at all, however small, in two
  // seconds.
  EXPECT_EQ(f.level->robots[0]->sprite->x, x);
}

TEST(GameModes, StoryLevelFortyFiveStartsThreeSlotsInsectsAndItsBarrels) {
  RobotLevel f;
  f.setMode("n_g_l");
  f.store().update("m_p_l", 45);
  f.build();
  f.setUp();
  const double start = f.now();
  EXPECT_EQ(f.text("robotsLeftText")->text(), "3");
  EXPECT_EQ(f.consoleCount("is not in the game yet"), 0);

  ASSERT_EQ(callsOf(f, "spawningCoins").size(), 1u);
  EXPECT_EQ(callsOf(f, "spawningCoins")[0].args, (std::vector<double>{9000, 20000, 4}));
  EXPECT_EQ(callsOf(f, "spawningAlienKey")[0].args, (std::vector<double>{15000, 40000, 1}));
  ASSERT_EQ(callsOf(f, "spawningCrates").size(), 1u);
  EXPECT_EQ(callsOf(f, "spawningCrates")[0].args, (std::vector<double>{3000, 5, 5, 0}));
  EXPECT_TRUE(callsOf(f, "spawningBuff_1").empty());

  f.run(3000 + kFrame);
  // The first burst: two insects, each with a pillar, beside kind 1's pillar.
  EXPECT_EQ(f.named("insect").size(), 2u);
  EXPECT_EQ(f.named("robotPillar").size(), 3u);
  for (const auto& i : f.named("insect")) EXPECT_NEAR(i->alpha, 0.1, 1e-9);
  f.run(4200);
  EXPECT_TRUE(f.named("insect").empty());  // flown up and gone
  bool stopped = false;
  // The audio calls are kept as a log, so the whole log is searched for a stop on channel 29,
  // wherever it was made.
  for (const auto& c : f.eng->audio().calls()) stopped |= c.op == "stopAfter" && c.channel == 29;
  EXPECT_TRUE(stopped);

  f.run(start + 12100 - f.now());
  EXPECT_EQ(robotsOfKind(f, 1), 1);
  EXPECT_EQ(robotsOfKind(f, 3), 1);
  // Slot 1's kind 7 came at 8000 + 2000.
  EXPECT_EQ(robotsOfKind(f, 7), 1);
}

TEST(GameModes, BossRowShowsTheBannerAndItRisesToTheTop) {
  RobotLevel f;
  f.setMode("n_g_l");
  f.store().update("m_p_l", 120);
  f.build();
  f.setUp();
  auto banner = f.text("bossBanner");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->text(), "BOSS FIGHT");
  EXPECT_EQ(banner->fontSize, 120);
  EXPECT_EQ(banner->y, f.pos().B + 100);
  // One frame past 1600 ms the banner's rise and shrink are over, so its end position and scale
  // can be compared exactly.
  f.run(1000 + 600 + kFrame);
  EXPECT_EQ(banner->y, f.pos().T + 120);
  EXPECT_EQ(banner->xScale, 0.3);
  EXPECT_EQ(f.playedCount("bossRound"), 1);
  EXPECT_EQ(callsOf(f, "spawningObjects_4")[0].args, (std::vector<double>{3000, 4, 0, 2}));
  EXPECT_EQ(f.text("robotsLeftText")->text(), "6");
  EXPECT_EQ(f.consoleCount("is not in the game yet"), 0);
  // No banner below level 120's kin.
  RobotLevel g;
  g.setMode("n_g_l");
  g.store().update("m_p_l", 119);
  g.build();
  g.setUp();
  EXPECT_FALSE(g.text("bossBanner"));
}

// The Story rows find the gates: coins start at level 4 and keys at level 5. Avatar 10 changes
// only the coins' arguments and avatar 9 only the keys'. The other modes run with level 1 stored
// and still get both, so the gates hold in Story alone; Luck has its own figures.
TEST(GameModes, PickupsByModeLevelAndAvatar) {
  struct Case {
    const char* mode;
    int storyLevel;
    int avatar;  // 0, 9 or 10 equipped
    std::vector<double> coins, keys;  // empty: not started
  };
  const Case cases[] = {
      {"n_g_l", 3, 0, {}, {}},
      {"n_g_l", 4, 0, {9000, 20000, 4}, {}},
      {"n_g_l", 5, 0, {9000, 20000, 4}, {15000, 40000, 1}},
      {"n_g_l", 5, 10, {9000, 15000, 6}, {15000, 40000, 1}},
      {"n_g_l", 5, 9, {9000, 20000, 4}, {15000, 30000, 2}},
      {"d_g_l", 1, 0, {9000, 20000, 4}, {15000, 40000, 1}},
      {"r_g_l", 1, 0, {9000, 20000, 4}, {15000, 40000, 1}},
      {"s_g_l", 1, 10, {9000, 15000, 6}, {15000, 40000, 1}},
      {"l_g_l", 1, 0, {5000, 10000, 12}, {18000, 28000, 2}},
      {"l_g_l", 1, 10, {4000, 10000, 14}, {18000, 28000, 2}},
      {"l_g_l", 1, 9, {5000, 10000, 12}, {15000, 28000, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " level " + std::to_string(c.storyLevel) + " avatar " +
                 std::to_string(c.avatar));
    RobotLevel f;
    f.setMode(c.mode);
    f.store().update("m_p_l", c.storyLevel);
    // Avatar 0 writes no flag, so the level starts with none equipped.
    if (c.avatar) f.store().update("a_t_v_" + std::to_string(c.avatar) + "_e", 1);
    f.build();
    f.setUp();
    const auto coins = callsOf(f, "spawningCoins"), keys = callsOf(f, "spawningAlienKey");
    EXPECT_EQ(coins.empty() ? std::vector<double>{} : coins[0].args, c.coins);
    EXPECT_EQ(keys.empty() ? std::vector<double>{} : keys[0].args, c.keys);
    // Coins come before keys.
    if (!coins.empty() && !keys.empty()) {
      EXPECT_EQ(f.calls[0].spawner, "spawningCoins");
    }
  }
}

// The buffs add up with the soldier's level: none at 6, one at 8, two at 10 and three at 11. The
// last three rows use level 11 as well, so their empty lists come from the mode and not from a low
// level.
TEST(GameModes, AttackBuffsBySoldierLevelInStoryAndDungeonOnly) {
  struct Case {
    const char* mode;
    int soldierLevel;
    std::vector<std::string> buffs;
  };
  const Case cases[] = {
      {"n_g_l", 6, {}},
      {"n_g_l", 8, {"spawningBuff_1"}},
      {"n_g_l", 10, {"spawningBuff_1", "spawningBuff_2"}},
      {"d_g_l", 11, {"spawningBuff_1", "spawningBuff_2", "spawningBuff_3"}},
      {"r_g_l", 11, {}},
      {"s_g_l", 11, {}},
      {"l_g_l", 11, {}},
  };
  for (const auto& c : cases) {
    RobotLevel f;
    f.setMode(c.mode);
    f.build();
    // Set after build and before setUp, because setUp is what starts the buff spawners and so
    // needs the level by then.
    f.level->soldierLevel = c.soldierLevel;
    f.setUp();
    std::vector<std::string> got;
    for (const auto& call : f.calls)
      if (call.spawner.rfind("spawningBuff_", 0) == 0) {
        got.push_back(call.spawner);
        // The first argument repeats the number at the end of the name: for "spawningBuff_2", '2'
        // - '0' gives 2. This works for single digits only.
        EXPECT_EQ(call.args[0], call.spawner.back() - '0');
      }
    EXPECT_EQ(got, c.buffs) << c.mode << " " << c.soldierLevel;
  }
}

TEST(GameModes, DungeonLevelOneAppliesItsRow) {
  RobotLevel f;
  f.setMode("d_g_l");
  f.store().update("d_m_p_l", 1);
  f.build();
  f.setUp();
  const double start = f.now();
  EXPECT_EQ(f.text("robotsLeftText")->text(), "20");
  ASSERT_EQ(callsOf(f, "spawningObjects_1").size(), 1u);
  EXPECT_EQ(callsOf(f, "spawningObjects_1")[0].args, (std::vector<double>{0, 0, 1, 2}));
  f.run(start + 3000 + 2 * kFrame - f.now());
  EXPECT_EQ(robotsOfKind(f, 1), 1);
  f.run(6000);
  EXPECT_EQ(robotsOfKind(f, 1), 2);
}

TEST(GameModes, ALevelWithoutARowGetsOnlyItsPickups) {
  RobotLevel f;
  f.setMode("n_g_l");
  // One past the last Story row, 120. The mode's pickups do not depend on a row, so they still
  // start, but there is no robot counter and no robot even after a minute.
  f.store().update("m_p_l", 121);
  f.build();
  f.setUp();
  EXPECT_FALSE(f.text("robotsLeftText"));
  EXPECT_TRUE(f.level->robotsLeft.empty());
  EXPECT_EQ(f.calls.size(), 2u);  // coins and keys
  f.run(60000);
  EXPECT_TRUE(f.level->robots.empty());
}

TEST(GameModes, RunBringsThirteenRobotsOfKindsOneAndFour) {
  RobotLevel f;
  f.setMode("r_g_l");
  f.build(480, 600);
  f.setUp();
  const double start = f.now();
  EXPECT_EQ(f.text("robotsLeftText")->text(), "13");
  EXPECT_TRUE(callsOf(f, "spawningCrates").empty());
  f.run(start + 3000 + 2 * kFrame - f.now());
  EXPECT_EQ(robotsOfKind(f, 1), 1);
  EXPECT_EQ(robotsOfKind(f, 4), 0);
  // Kind 4 every 4 s from 4 s to 24 s, kind 1 every 7 s from 7 s to 42 s.
  f.run(start + 26100 - f.now());
  EXPECT_EQ(robotsOfKind(f, 4), 6);
  EXPECT_EQ(robotsOfKind(f, 1), 4);
  // Now at 44.1 s, kind 1's slots at 28, 35 and 42 s have delivered too, the last at 44 s: 4 + 3 =
  // 7. With kind 4's 6 that is the 13 the counter showed.
  f.run(18000);
  EXPECT_EQ(robotsOfKind(f, 1), 7);
  EXPECT_EQ(robotsOfKind(f, 4), 6);
  for (const auto& r : f.level->robots) EXPECT_EQ(r->health, r->kind == 1 ? 300 : 500);
}

// ---- clocks ----

struct ClockLevel : RobotLevel {
  double start = 0;
  // Stores 7 under both result keys first, so a test can tell a result that was written from one
  // left alone: Survive replaces the 7, Luck must not. The start time is taken after setUp, so
  // at() counts from the start of the clock.
  void make(const char* mode) {
    setMode(mode);
    store().update("s_g_l_s", 7);
    store().update("s_g_l_c", 7);
    build();
    setUp();
    start = now();
  }
  // Runs to an absolute time since start, so calls must be made in rising order of ms.
  void at(double ms) { run(start + ms - now()); }
  // A clock that has been removed reads as "(none)", which no running face can show, so the tests
  // can tell a stopped clock from one taken away.
  std::string face() {
    auto t = text("clockText");
    return t ? t->text() : "(none)";
  }
};

TEST(GameModes, SurviveCountsUpToThirtyAndWins) {
  ClockLevel f;
  f.make("s_g_l");
  EXPECT_EQ(f.face(), "0");
  EXPECT_FALSE(f.text("robotsLeftText"));
  EXPECT_EQ(f.level->robotsLeft.size(), 2u);
  EXPECT_EQ(f.consoleCount("is not in the game yet"), 0);
  // The extra 1 ms carries the run past the tick itself. Ticked faces are padded to two
  // characters, hence " 1", while the first face is a bare "0".
  f.at(1000 + 1);
  EXPECT_EQ(f.face(), " 1");
  f.at(29000 + 1);
  EXPECT_EQ(f.face(), "29");
  EXPECT_FALSE(f.level->levelWon);
  EXPECT_TRUE(f.calls.size() == 2u);  // only the pickups so far
  f.at(30000 + 1);
  EXPECT_TRUE(f.level->levelWon);
  // The results grow with the ticks, 16 of score and 8 of coins for each: 30 × 16 = 480 and 30 × 8
  // = 240.
  EXPECT_EQ(f.store().getNumber("s_g_l_s"), 480);
  EXPECT_EQ(f.store().getNumber("s_g_l_c"), 240);
  EXPECT_EQ(f.face(), "(none)");
  EXPECT_TRUE(f.named("clockPlate").empty());
  EXPECT_FALSE(f.soldier.sprite->isVisible);
  ASSERT_EQ(f.calls.size(), 4u);
  EXPECT_EQ(f.calls[2].spawner, "updateCollectedCoins");
  EXPECT_EQ(f.calls[3].spawner, "updateCollectedScore");
  EXPECT_EQ(overlay(f), "scene.game.lib.gameCompleteOverlay");
  // Ten more seconds must not bring a second win, which would add another pair of commit calls.
  f.at(40000);
  EXPECT_EQ(f.calls.size(), 4u);  // the clock has stopped
}

TEST(GameModes, SurviveDeathKeepsTheTickResultAndNeverWins) {
  struct Case {
    double deathMs;
    double score, coins;
    const char* face;
  };
  // Between the 5th and 6th second; and one tick before the end.
  const Case cases[] = {{5500, 96, 48, " 5"}, {29500, 480, 240, "29"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deathMs);
    ClockLevel f;
    f.make("s_g_l");
    f.at(c.deathMs);
    f.soldier.isDead = true;
    // The tick after the death still writes its result but leaves the face alone. Dying at 5500
    // ms, the 6 s tick stores 6 × 16 = 96 and 6 × 8 = 48 while the face stays at " 5"; dying at
    // 29500 ms, the 30 s tick stores the full 480 and 240 without a win.
    f.at(c.deathMs + 1000);
    EXPECT_EQ(f.store().getNumber("s_g_l_s"), c.score);
    EXPECT_EQ(f.store().getNumber("s_g_l_c"), c.coins);
    EXPECT_EQ(f.face(), c.face);  // the face stays
    // Well past 30 s, where a living soldier would have won.
    f.at(35000);
    EXPECT_FALSE(f.level->levelWon);
    EXPECT_TRUE(f.soldier.sprite->isVisible);
    EXPECT_EQ(f.calls.size(), 2u);  // no commits
    EXPECT_EQ(overlay(f), "");
    EXPECT_EQ(f.store().getNumber("s_g_l_s"), c.score);
  }
}

TEST(GameModes, LuckCountsDownFromNinetyAndWinsWithoutRobots) {
  ClockLevel f;
  f.make("l_g_l");
  EXPECT_EQ(f.face(), "90");
  f.at(1000 + 1);
  EXPECT_EQ(f.face(), "89");
  f.at(81000 + 1);
  EXPECT_EQ(f.face(), " 9");
  f.at(89000 + 1);
  EXPECT_EQ(f.face(), " 1");
  EXPECT_FALSE(f.level->levelWon);
  f.at(90000 + 1);
  EXPECT_TRUE(f.level->levelWon);
  EXPECT_EQ(f.face(), "(none)");
  EXPECT_EQ(overlay(f), "scene.game.lib.gameCompleteOverlay");
  EXPECT_TRUE(f.level->robots.empty());
  EXPECT_TRUE(f.level->robotsLeft.empty());
  EXPECT_EQ(f.store().getNumber("s_g_l_s"), 7);  // Luck writes no Survive result
  EXPECT_EQ(f.calls.back().spawner, "updateCollectedScore");
}

TEST(GameModes, LuckDeathOneTickBeforeTheEndStopsTheClock) {
  ClockLevel f;
  f.make("l_g_l");
  f.at(89500);
  f.soldier.isDead = true;
  // The tick at 90 s finds him dead, so it neither wins nor takes the face from " 1" to 0.
  f.at(95000);
  EXPECT_FALSE(f.level->levelWon);
  EXPECT_EQ(f.face(), " 1");
  EXPECT_EQ(overlay(f), "");
  EXPECT_TRUE(f.soldier.sprite->isVisible);
}

TEST(GameModes, LuckDrawsEachTrapCountAndVariantOnceInOrder) {
  RobotLevel f;
  f.setMode("l_g_l");
  f.build();
  const std::uint64_t seed = 31337;
  // Seeded after build and right before setUp, so draws made while building cannot shift the
  // sequence. The second generator with the same seed then repeats setUp's draws one by one.
  f.eng->random().seed(seed);
  f.setUp();
  engine::Random ref(seed);
  struct Expect {
    const char* spawner;
    double interval;
    int maxCount, maxVariant;
  };
  const Expect order[] = {{"spawningObjects_1", 8000, 3, 3}, {"spawningObjects_2", 14000, 5, 2},
                          {"spawningObjects_3", 10000, 15, 0}, {"spawningObjects_4", 20000, 4, 2},
                          {"generateStones", 3000, 50, 0},     {"spawningCrates", 10000, 10, 0}};
  // The first two calls are the coins and the keys; the traps follow them.
  std::vector<SpawnCall> traps(f.calls.begin() + 2, f.calls.end());
  ASSERT_EQ(traps.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    const double count = double(ref.next(0, order[i].maxCount));
    // The count must be drawn before the variant, as in the level. A maxVariant of 0 means no draw
    // at all: drawing here anyway would put the reference one number ahead for every later trap.
    const double variant = order[i].maxVariant ? double(ref.next(1, order[i].maxVariant)) : 0;
    EXPECT_EQ(traps[i].spawner, order[i].spawner);
    EXPECT_EQ(traps[i].args, (std::vector<double>{order[i].interval, count, 0, variant})) << order[i].spawner;
  }
}

// ---- the pillar and the taunt bubble ----

TEST(RobotPillar, StandsFullSizeThenShrinksAndGoes) {
  RobotLevel f;
  f.build();
  const double y = f.pos().CY + 10;
  f.level->pieces.spawnRobotPillar->create(*f.level->back, 300, y);
  auto pillar = std::dynamic_pointer_cast<engine::SpriteObject>(f.named("robotPillar").at(0));
  EXPECT_EQ(pillar->x, 300);
  EXPECT_EQ(pillar->y, y);
  EXPECT_DOUBLE_EQ(pillar->alpha, 0.7);
  EXPECT_EQ(pillar->sequence(), "robotPillar");
  EXPECT_TRUE(pillar->isPlaying());
  EXPECT_EQ(f.playedCount("enemyPillar"), 1);
  // At 2300 ms the pillar still has full size, at about 2800 it is partly shrunk, and by about
  // 3300 it is gone. The shared pointer held here lets the object be read after its removal.
  f.run(2300);
  EXPECT_EQ(pillar->xScale, 1);
  f.run(500 + kFrame);
  EXPECT_LT(pillar->xScale, 1);
  EXPECT_GT(pillar->xScale, 0.1);
  f.run(500);
  EXPECT_TRUE(pillar->isRemoved());
  EXPECT_EQ(pillar->x, 300);
}

TEST(AlienText, BubbleAboveThePointForAMomentWithARandomWord) {
  RobotLevel f;
  f.build();
  const std::uint64_t seed = 5;
  f.eng->random().seed(seed);
  engine::Random ref(seed);
  // next(1, 6) counts from 1, so 1 is taken off for the array index. The word has to be the first
  // draw after seeding for this to match.
  const std::string word = game::AlienTextModule::kTaunts[ref.next(1, 6) - 1];
  // Kind 13 at (500, 400) taunts 40 above itself.
  f.level->pieces.alienText->showAlienText(500, 360);
  auto cloud = f.named("alienTextCloud").at(0);
  auto text = f.text("alienText");
  // The bubble sits 20 right of the point and the cloud 50 above it: 500 + 20 = 520 and 360 - 50 =
  // 310. The text is 10 higher still, at 300.
  EXPECT_EQ(cloud->x, 520);
  EXPECT_EQ(cloud->y, 310);
  EXPECT_EQ(cloud->width, 75);
  EXPECT_EQ(cloud->height, 50);
  EXPECT_EQ(text->x, 520);
  EXPECT_EQ(text->y, 300);
  EXPECT_EQ(text->text(), word);
  EXPECT_EQ(text->fontSize, 18);
  EXPECT_EQ(text->font, f.game->globals().FONTALIEN);
  EXPECT_EQ(text->fill.r, 0);
  EXPECT_EQ(f.playedCount("robot4Radio"), 1);
  f.run(500);
  f.level->pieces.alienText->showAlienText(100, 400);
  EXPECT_EQ(f.named("alienText").size(), 2u);
  // The first bubble is now 1101 ms old and the second 601, so only the second is left. Each runs
  // on its own time, and 500 ms later the second reaches the same age and goes with its cloud.
  f.run(600 + 1);
  EXPECT_EQ(f.named("alienText").size(), 1u);  // the first has gone
  f.run(500);
  EXPECT_TRUE(f.named("alienText").empty());
  EXPECT_TRUE(f.named("alienTextCloud").empty());
}

}  // namespace
