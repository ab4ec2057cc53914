// Traps and obstacles: what each spawner places, how it moves and what "stop" ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/system.hpp"
#include "game/content/obstacle_spawner.hpp"
#include "game/soldiers/character.hpp"
#include "game/soldiers/soldier.hpp"
#include "game/startup/position.hpp"
#include "game/startup/sound_tables.hpp"
#include "tests/game/combat/battle.hpp"

namespace {

using combat::Battle;
using game::ObstacleSpawnerModule;

ObstacleSpawnerModule& spawner(Battle& b, const std::string& module) {
  auto& p = b.level().pieces;
  game::ObstacleSpawner* s = nullptr;
  if (module == "generateStones") s = p.generateStones.get();
  else if (module == "spawningCrates") s = p.spawningCrates.get();
  else s = p.spawningObjects[static_cast<std::size_t>(module.back() - '1')].get();
  return dynamic_cast<ObstacleSpawnerModule&>(*s);
}

void stopAll(Battle& b) {
  for (const char* m : {"spawningObjects_1", "spawningObjects_2", "spawningObjects_3", "spawningObjects_4",
                        "generateStones", "spawningCrates"})
    spawner(b, m).controller("stop");
}

double soldierHealth(Battle& b) { return b.level().soldier->healthBar()->getNumber("health"); }

// Endless plays of a level sound, as (channel) in call order.
std::vector<int> loopsOf(Battle& b, const char* field) {
  std::vector<int> out;
  const std::string file = game::sfxGameFile(field);
  for (const auto& c : b.eng->audio().calls())
    if (c.op == "play" && c.file == file && c.loops == -1) out.push_back(c.channel);
  return out;
}

enum class Moves { stays, slides, crosses, rolls };

struct KindCase {
  const char* module;
  int variant;
  const char* name;
  const char* id;
  double damage;      // -1: carries none
  const char* loop;   // level sound looped at placement, or ""
  int channel;        // of that loop; 0: any free one
  Moves motion;
};

TEST(Obstacles, EachKindCarriesItsTagDamageLoopAndMotion) {
  const KindCase cases[] = {
      {"spawningObjects_1", 1, "toxicBarrel", "toxicBarrel_ID", 11, "trapGasBarrels", 25, Moves::stays},
      {"spawningObjects_1", 2, "teleporter", "teleporter_ID", -1, "trapTeleporter", 26, Moves::stays},
      {"spawningObjects_1", 3, "botTrap", "botTrap_ID", 10, "trapBotMoving", 27, Moves::slides},
      {"spawningObjects_2", 1, "sawTrap", "sawTrap_ID", 10, "trapSaw", 28, Moves::slides},
      {"spawningObjects_2", 2, "fireTrap", "fireTrap_ID", 15, "trapFire", 29, Moves::stays},
      {"spawningObjects_3", 0, "movingThorns", "movingThorns_ID", 20, "trapMovingThorns", 30, Moves::crosses},
      {"spawningObjects_4", 1, "thornsTrap", "thornsTrap_ID", 20, "trapThorns", 31, Moves::stays},
      {"spawningObjects_4", 2, "jumpad", "jumpad_ID", -1, "", 0, Moves::stays},
      {"generateStones", 0, "spawningStone", "spawningStone_ID", -1, "trapRollingStones", 0, Moves::rolls},
      {"spawningCrates", 0, "spawningBarrel", "spawningBarrel_ID", -1, "", 0, Moves::stays},
  };
  Battle b;
  b.enterLevel();
  const game::Position& pos = b.game->position();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    stopAll(b);
    b.eng->audio().clearCalls();
    auto& s = spawner(b, k.module);
    s.create(*b.level().back, 5000, 0, 1, k.variant);
    const auto placed = s.listed();
    ASSERT_EQ(placed.size(), 1u);
    const auto obj = placed[0];
    EXPECT_EQ(obj->name, k.id);
    EXPECT_EQ(obj->getString("ID"), k.id);
    if (k.damage < 0) {
      EXPECT_TRUE(engine::isNil(obj->get("damage")));
    } else {
      EXPECT_EQ(obj->getNumber("damage"), k.damage);
    }
    EXPECT_TRUE(b.physics().hasBody(*obj));
    EXPECT_EQ(obj->filter.kind, engine::Filter::Kind::Contrast);
    EXPECT_DOUBLE_EQ(obj->filter.amount, 1.8);
    if (*k.loop) {
      const auto loops = loopsOf(b, k.loop);
      ASSERT_EQ(loops.size(), 1u);
      if (k.channel) {
        EXPECT_EQ(loops[0], k.channel);
      }
      EXPECT_TRUE(b.eng->audio().isChannelPlaying(loops[0]));
    }
    const double x0 = obj->x, y0 = obj->y;
    b.run(1000);
    switch (k.motion) {
      case Moves::stays:
        EXPECT_NEAR(obj->x, x0, 0.5);
        EXPECT_NEAR(obj->y, y0, 0.5);
        break;
      case Moves::slides:
        EXPECT_NE(obj->x, x0);
        EXPECT_DOUBLE_EQ(obj->y, y0);
        break;
      case Moves::crosses:
        EXPECT_EQ(x0, pos.R);
        EXPECT_LT(obj->x, x0 - 30);
        EXPECT_GT(obj->x, x0 - 100) << "the run takes 10 to 16 s";
        break;
      case Moves::rolls:
        EXPECT_EQ(x0, pos.R);
        EXPECT_GE(x0 - obj->x, 60 - 1);
        EXPECT_LE(x0 - obj->x, 120 + 2);
        EXPECT_LT(obj->rotation, -100);
        break;
    }
    obj->removeSelf();
  }
}

TEST(Obstacles, PlacesStayInsideTheirBands) {
  Battle b;
  b.enterLevel();
  const game::Position& pos = b.game->position();
  struct Band {
    const char* module;
    int variant;
    double xMin, xMax, yMin, yMax;
  };
  const Band bands[] = {
      {"spawningObjects_1", 1, 40, pos.CW - 80, pos.CY + 50, pos.B - 50},
      {"spawningObjects_2", 2, 20, pos.CW - 80, pos.CY + 50, pos.B - 50},
      {"spawningObjects_4", 1, 20, pos.CW - 50, pos.CY + 50, pos.B - 50},
      {"spawningObjects_4", 2, 20, pos.CW - 50, pos.B - 200, pos.B - 30},
      {"spawningCrates", 0, 20, pos.CW - 50, pos.CY + 50, pos.B - 50},
  };
  for (const auto& band : bands) {
    SCOPED_TRACE(std::string(band.module) + " " + std::to_string(band.variant));
    auto& s = spawner(b, band.module);
    // Placed at once and not stepped: no body has pushed another yet.
    s.create(*b.level().back, 5000, 0, 40, band.variant);
    for (const auto& o : s.listed()) {
      EXPECT_GE(o->x, band.xMin);
      EXPECT_LE(o->x, band.xMax);
      EXPECT_GE(o->y, band.yMin);
      EXPECT_LE(o->y, band.yMax);
      EXPECT_EQ(o->x, std::floor(o->x));
      o->removeSelf();
    }
  }
}

TEST(Obstacles, AKindTheModuleDoesNotHavePlacesNothing) {
  Battle b;
  b.enterLevel();
  auto& s = spawner(b, "spawningObjects_2");
  s.create(*b.level().back, 1000, 3, 2, 3);
  b.run(3500);
  EXPECT_TRUE(s.listed().empty());
  EXPECT_TRUE(loopsOf(b, "trapSaw").empty());
  EXPECT_TRUE(loopsOf(b, "trapFire").empty());
}

// What the level tables call for is on the field when the level is built,
// and still there 30 s later.
TEST(Obstacles, LevelRowsPlaceTheirTrapsWhenTheLevelIsBuilt) {
  struct Case {
    const char* mode;  // the game-mode key
    int level;
    std::vector<std::pair<const char*, std::size_t>> shown;
  };
  const Case cases[] = {
      {"n_g_l", 5, {{"spawningBarrel_ID", 5}}},
      {"n_g_l", 27, {{"fireTrap_ID", 3}, {"spawningBarrel_ID", 10}}},
      {"d_g_l", 1, {{"teleporter_ID", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.level));
    Battle b;
    b.set("n_g_l", 0);
    b.set(c.mode, 1);
    b.set(c.mode == std::string("d_g_l") ? "d_m_p_l" : "m_p_l", c.level);
    b.set("s_1_h", 1e6);
    b.enterLevel();
    for (const auto& [name, n] : c.shown) EXPECT_EQ(combat::allNamed(*b.level().back, name).size(), n) << name;
    b.run(30000);
    for (const auto& [name, n] : c.shown) EXPECT_EQ(combat::allNamed(*b.level().back, name).size(), n) << name;
  }
}

// Each trap reaches the soldier through its own body and the router: he
// walks into it and loses its damage once, or is drawn or thrown.
TEST(Obstacles, WalkingIntoEachTrapHurtsOrMovesTheSoldier) {
  struct Case {
    const char* module;
    int variant;
    double damage;   // lost once
    bool drawn;      // to the trap's centre
    bool thrown;     // 30 to 100 right of and above it
  };
  const Case cases[] = {
      {"spawningObjects_1", 1, 11, false, false}, {"spawningObjects_1", 2, 0, true, false},
      {"spawningObjects_1", 3, 10, false, false}, {"spawningObjects_2", 1, 10, false, false},
      {"spawningObjects_2", 2, 15, false, false}, {"spawningObjects_3", 0, 20, false, false},
      {"spawningObjects_4", 1, 20, false, false}, {"spawningObjects_4", 2, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " " + std::to_string(c.variant));
    Battle b;
    b.set("s_1_h", 1000);
    b.enterLevel();
    auto& lvl = b.level();
    auto& hero = *lvl.character->sprite;
    hero.x = 300;
    hero.y = 480;
    b.frame();
    auto& s = spawner(b, c.module);
    s.create(*lvl.back, 5000, 0, 1, c.variant);
    auto trap = s.listed().at(0);
    b.eng->transitions().cancel(trap.get());
    trap->x = hero.x + 60;
    trap->y = hero.y;
    b.frame();
    const double before = soldierHealth(b);
    auto& keys = b.eng->system();
    keys.dispatchKey("d", true);
    b.run(350);
    keys.dispatchKey("d", false);
    b.run(2500);
    EXPECT_EQ(soldierHealth(b), before - c.damage);
    if (c.drawn) {
      EXPECT_NEAR(hero.x, trap->x, 1);
      EXPECT_NEAR(hero.y, trap->y, 1);
    }
    if (c.thrown) {
      EXPECT_GE(hero.x - trap->x, 30 - 1);
      EXPECT_LE(hero.x - trap->x, 100 + 1);
      EXPECT_GE(trap->y - hero.y, 30 - 1);
      EXPECT_LE(trap->y - hero.y, 100 + 1);
    }
  }
}

// The soldier walks into a toxic barrel: its solid body stops him and each
// new contact costs 11, not every frame of it.
TEST(Obstacles, AToxicBarrelBlocksTheSoldierAndHurtsOncePerContact) {
  Battle b;
  b.enterLevel();
  auto& lvl = b.level();
  auto& s = spawner(b, "spawningObjects_1");
  s.create(*lvl.back, 5000, 0, 1, 1);
  auto barrel = s.listed().at(0);
  auto& hero = *lvl.character->sprite;
  barrel->x = hero.x + 100;
  barrel->y = hero.y;
  const double before = soldierHealth(b);
  auto& keys = b.eng->system();
  keys.dispatchKey("d", true);
  b.run(1500);  // 3 px a frame: he reaches it within 20 frames
  EXPECT_LT(hero.x, barrel->x - 30) << "stopped by the barrel";
  EXPECT_EQ(soldierHealth(b), before - 11);
  keys.dispatchKey("d", false);
  // Backing off and walking in again is a new contact.
  keys.dispatchKey("a", true);
  b.run(500);
  keys.dispatchKey("a", false);
  keys.dispatchKey("d", true);
  b.run(1000);
  keys.dispatchKey("d", false);
  EXPECT_EQ(soldierHealth(b), before - 22);
}

// Bot traps and moving thorns are moved by transitions; the contact has to
// begin where they are drawn, even with the soldier standing still.
TEST(Obstacles, MovedTrapsTouchTheSoldierWhereTheyAreDrawn) {
  struct Case {
    const char* module;
    int variant;
    double damage;
  };
  for (const Case& c : {Case{"spawningObjects_1", 3, 10}, Case{"spawningObjects_3", 0, 20}}) {
    SCOPED_TRACE(c.module);
    Battle b;
    b.enterLevel();
    auto& lvl = b.level();
    auto& hero = *lvl.character->sprite;
    b.run(2000);  // long enough for his body to fall asleep
    auto& s = spawner(b, c.module);
    s.create(*lvl.back, 5000, 0, 1, c.variant);
    auto trap = s.listed().at(0);
    b.eng->transitions().cancel(trap.get());
    trap->y = hero.y;
    trap->x = hero.x + 200;
    const double before = soldierHealth(b);
    b.run(200);
    EXPECT_EQ(soldierHealth(b), before) << "not yet there";
    engine::TweenParams p;
    p.x = hero.x;
    p.time = 500;
    b.eng->transitions().to(trap, p);
    b.run(700);
    EXPECT_EQ(soldierHealth(b), before - c.damage);
  }
}

TEST(Obstacles, TwoSawsShareChannel28AndTheSecondRestartsTheLoop) {
  Battle b;
  b.enterLevel();
  auto& s = spawner(b, "spawningObjects_2");
  b.eng->audio().clearCalls();
  s.create(*b.level().back, 1000, 1, 1, 1);
  b.run(1100);
  EXPECT_EQ(s.listed().size(), 2u);
  EXPECT_EQ(loopsOf(b, "trapSaw"), (std::vector<int>{28, 28}));
  EXPECT_TRUE(b.eng->audio().isChannelPlaying(28));
}

TEST(Obstacles, ASlidingTrapEndsItsSwingsWhereItStarted) {
  Battle b;
  b.enterLevel();
  auto& s = spawner(b, "spawningObjects_1");
  s.create(*b.level().back, 5000, 0, 1, 3);
  auto trap = s.listed().at(0);
  const double x0 = trap->x;
  b.run(40 * 8000 + 100);
  EXPECT_DOUBLE_EQ(trap->x, x0);
  EXPECT_EQ(b.eng->transitions().count(), 0u);
}

// A stone left of the line is still partly on screen: the sweep that finds
// it there stops it and fades it over several frames, then it goes. A level
// left mid-fade takes it with its group, and nothing of it runs on.
TEST(Obstacles, StonesRollInFromTheRightAndFadeOutPastTheLeftLine) {
  for (const bool leaveMidFade : {false, true}) {
    SCOPED_TRACE(leaveMidFade ? "left mid-fade" : "faded out");
    Battle b;
    b.enterLevel();
    auto& stones = spawner(b, "generateStones");
    stones.create(*b.level().back, 3000, 2, 0, 0);
    EXPECT_TRUE(stones.frameStepRunning());
    EXPECT_EQ(stones.sweepsRunning(), 1u);
    b.run(3100);
    ASSERT_EQ(stones.listed().size(), 1u);
    auto first = stones.listed()[0];
    const std::string image = std::static_pointer_cast<engine::ImageObject>(first)->path;
    EXPECT_EQ(image.rfind("scene/game/img/stones/ball_", 0), 0u) << image;
    // 910 px at 1.5 px a frame on average: about ten seconds to the line.
    bool crossed = false;
    double crossedAt = 0;
    std::vector<double> alphas;
    double fadeX = 0;
    for (int i = 0; i < 60 * 20 && !first->isRemoved(); ++i) {
      b.frame();
      if (first->isRemoved()) break;
      if (!crossed && first->x < game::kSweepX) {
        crossed = true;
        crossedAt = b.eng->clock().nowMs();
      }
      if (first->alpha < 1) {
        if (alphas.empty()) fadeX = first->x;
        alphas.push_back(first->alpha);
        EXPECT_FALSE(b.physics().hasBody(*first)) << "fade frame " << alphas.size();
        EXPECT_EQ(first->x, fadeX) << "stays where the sweep found it, fade frame " << alphas.size();
        if (leaveMidFade && alphas.size() == 10) break;
      }
    }
    ASSERT_TRUE(crossed);
    for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LT(alphas[i], alphas[i - 1]) << "frame " << i;
    if (leaveMidFade) {
      ASSERT_EQ(alphas.size(), 10u);
      const std::string tag = b.level().tag();
      b.eng->scenes().gotoScene("scene.menu");
      ASSERT_TRUE(b.harness.waitFor("scene.menu"));
      EXPECT_TRUE(first->isRemoved()) << "gone with the level's group";
      EXPECT_EQ(b.eng->transitions().cancelTag(tag), 0u);
      EXPECT_EQ(b.eng->timers().cancelTag(tag), 0u);
      EXPECT_EQ(b.eng->frames().removeTag(tag), 0u);
      b.run(2000);
      continue;
    }
    EXPECT_TRUE(first->isRemoved());
    ASSERT_GE(alphas.size(), 20u) << "a fade of about half a second, not a pop";
    EXPECT_LE(alphas.size(), 40u);
    EXPECT_LT(alphas.back(), 0.1) << "never gone at full opacity";
    EXPECT_LE(b.eng->clock().nowMs() - crossedAt, game::kSweepMs + game::kStoppedFadeMs + 20)
        << "the next sweep starts its fade";
    for (const auto& o : stones.listed()) EXPECT_NE(o, first);
  }
}

// A toxic barrel just under the fence wall leaves a stone no way past: it
// stops there, and once two sweeps in a row find it still it fades out and
// goes, as one past the line does. A stone rolling freely beside it stays.
TEST(Obstacles, AStoneWedgedAgainstABarrelIsDroppedByTheSweep) {
  Battle b;
  b.set("s_1_h", 1e6);
  b.enterLevel();
  auto& lvl = b.level();
  const game::Position& pos = b.game->position();
  lvl.character->sprite->x = pos.CX;
  lvl.character->sprite->y = pos.B - 60;
  auto& traps = spawner(b, "spawningObjects_1");
  traps.create(*lvl.back, 100000, 0, 0, 1);
  auto barrel = traps.placeOne();
  barrel->x = 300;
  barrel->y = pos.CY + 100;
  auto& stones = spawner(b, "generateStones");
  stones.create(*lvl.back, 100000, 0, 0, 0);
  auto wedged = stones.placeOne();
  wedged->x = 420;
  wedged->y = pos.CY + 50;  // rolling along the wall's underside
  auto free = stones.placeOne();
  free->y = pos.CY + 200;
  b.run(1500);
  const double stuckX = wedged->x;
  EXPECT_GT(stuckX, 300) << "held right of the barrel";

  // The first sweep measures it, the second finds it still once: it stays.
  b.run(2 * game::kSweepMs + 100 - 1500);
  EXPECT_FALSE(wedged->isRemoved());
  b.run(game::kSweepMs + game::kStoppedFadeMs + 100);
  EXPECT_TRUE(wedged->isRemoved());
  EXPECT_FALSE(free->isRemoved()) << "still rolling, at " << free->x;
  EXPECT_GT(free->x, game::kSweepX);
  ASSERT_EQ(stones.listed().size(), 1u);
  EXPECT_EQ(stones.listed()[0].get(), free.get());
}

// A stone rolls into a robot that stands still and is held there. The first
// sweep that finds it still leaves it: if the robot then steps away it rolls
// on. If the robot stands on, the next sweep judges it stopped, and it leaves
// visibly: it blocks nothing from then on, stays where it stopped and fades
// over several frames before it goes.
TEST(Obstacles, AStoneHeldByAStandingRobotRollsOnWhenFreedOrElseFadesOut) {
  for (const bool robotStepsAway : {true, false}) {
    SCOPED_TRACE(robotStepsAway ? "the robot steps away" : "the robot stands on");
    Battle b;
    b.set("s_1_h", 1e6);
    b.enterLevel();
    auto& lvl = b.level();
    const game::Position& pos = b.game->position();
    lvl.character->sprite->x = 100;
    lvl.character->sprite->y = pos.CY + 60;
    auto robot = b.addRobot(2, 1000, 700, pos.B - 100);
    // Between two steps: its step transition holds it where it is.
    engine::TweenParams stand;
    stand.x = robot->sprite->x;
    stand.y = robot->sprite->y;
    stand.time = 60000;
    b.eng->transitions().to(robot->sprite, stand);
    auto& stones = spawner(b, "generateStones");
    stones.create(*lvl.back, 100000, 0, 0, 0);
    auto stone = stones.placeOne();
    stone->x = robot->sprite->x + 60;
    stone->y = robot->sprite->y;

    b.run(2 * game::kSweepMs + 100);  // measured, then found still once
    EXPECT_FALSE(stone->isRemoved());
    EXPECT_TRUE(b.physics().hasBody(*stone));
    EXPECT_DOUBLE_EQ(stone->alpha, 1);
    const double heldX = stone->x;
    EXPECT_GT(heldX, robot->sprite->x) << "held right of the robot";
    EXPECT_LT(heldX, robot->sprite->x + 60);

    if (robotStepsAway) {
      b.eng->transitions().cancel(robot->sprite.get());
      robot->sprite->y -= 150;
      b.run(2 * game::kSweepMs + game::kStoppedFadeMs);
      EXPECT_FALSE(stone->isRemoved());
      EXPECT_DOUBLE_EQ(stone->alpha, 1);
      EXPECT_TRUE(b.physics().hasBody(*stone));
      EXPECT_LT(stone->x, heldX - 200) << "rolled on";
      continue;
    }

    // Frame by frame up to the judging sweep and through the fade.
    std::vector<double> alphas;
    bool judged = false;
    for (int i = 0; i < 240 && !stone->isRemoved(); ++i) {
      b.frame();
      if (stone->isRemoved()) break;
      if (!judged && stone->alpha == 1) continue;
      judged = true;
      alphas.push_back(stone->alpha);
      EXPECT_FALSE(b.physics().hasBody(*stone)) << "frame " << alphas.size();
      EXPECT_NEAR(stone->x, heldX, 20) << "stays where it stopped";
    }
    ASSERT_TRUE(judged);
    EXPECT_TRUE(stone->isRemoved()) << "gone once faded";
    EXPECT_GE(alphas.size(), 20u) << "a fade of about half a second, not a pop";
    EXPECT_LE(alphas.size(), 40u);
    for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LT(alphas[i], alphas[i - 1]) << "frame " << i;
    EXPECT_TRUE(stones.listed().empty());
  }
}

TEST(Obstacles, StonesComeEvenWhenTheLevelHasEndedAndOtherTrapsDoNot) {
  Battle b;
  b.enterLevel();
  b.set("g_i_f", 1);
  auto& stones = spawner(b, "generateStones");
  auto& crates = spawner(b, "spawningCrates");
  stones.create(*b.level().back, 1000, 2, 0, 0);
  crates.create(*b.level().back, 1000, 2, 1, 0);
  b.run(2100);
  EXPECT_EQ(stones.listed().size(), 2u);
  EXPECT_EQ(crates.listed().size(), 1u) << "only the one placed at once";
}

// A spawner's "stop" ends its spawn timer, sweeps, frame step and loops,
// also when it never placed anything; called twice it changes nothing more.
TEST(Obstacles, StopSilencesEverythingTheSpawnerStarted) {
  struct Case {
    const char* module;
    int variant;
    int timed, atOnce;
    bool loops;
  };
  const Case cases[] = {
      {"spawningObjects_1", 1, 3, 2, true}, {"spawningObjects_2", 2, 3, 1, true},
      {"spawningObjects_3", 0, 3, 0, true}, {"spawningObjects_3", 0, 0, 0, true},
      {"spawningObjects_4", 1, 2, 1, true}, {"spawningObjects_4", 2, 2, 1, false},
      {"generateStones", 0, 5, 0, true},    {"generateStones", 0, 0, 0, true},
      {"spawningCrates", 0, 3, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " timed " + std::to_string(c.timed));
    Battle b;
    b.enterLevel();
    auto& s = spawner(b, c.module);
    s.create(*b.level().back, 1000, c.timed, c.atOnce, c.variant);
    b.run(1500);
    const auto channels = s.loopChannels();
    for (int ch : channels) EXPECT_TRUE(b.eng->audio().isChannelPlaying(ch)) << ch;
    EXPECT_EQ(!channels.empty(), c.loops);
    const std::size_t before = s.listed().size();
    s.controller("stop");
    s.controller("stop");
    for (int ch : channels) EXPECT_FALSE(b.eng->audio().isChannelPlaying(ch)) << ch;
    EXPECT_FALSE(s.frameStepRunning());
    EXPECT_EQ(s.sweepsRunning(), 0u);
    std::vector<double> xs;
    for (const auto& o : s.listed()) xs.push_back(o->x);
    b.run(5000);
    EXPECT_EQ(s.listed().size(), before) << "nothing placed or swept after stop";
    const auto after = s.listed();
    if (std::string(c.module) == "generateStones") {
      for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i]->x, xs[i], 1) << "no frame step";
    }
  }
}

// Each placement sweeps as often as there are thorns then: a thorn that no
// later sweep meets ends its run at L - 50 and stays there.
TEST(Obstacles, MovingThornsLoopFromTheStartAndLaterSweepsTakeThePassedOnes) {
  const game::Position* pos = nullptr;
  {
    Battle b;
    b.enterLevel();
    pos = &b.game->position();
    b.eng->audio().clearCalls();
    auto& s = spawner(b, "spawningObjects_3");
    s.create(*b.level().back, 3000, 2, 0, 0);
    EXPECT_EQ(loopsOf(b, "trapMovingThorns"), (std::vector<int>{30}));
    b.run(6000);
    ASSERT_EQ(s.listed().size(), 2u);
    EXPECT_EQ(s.sweepsRunning(), 1u) << "the first sweep fired once, the second runs twice";
    auto first = s.listed()[0];
    b.run(16000);
    EXPECT_FALSE(first->isRemoved());
    EXPECT_EQ(first->x, pos->L - 50);
    EXPECT_EQ(s.sweepsRunning(), 0u);
    EXPECT_EQ(loopsOf(b, "trapMovingThorns").size(), 1u) << "started once, not per thorn";
  }
  Battle b;
  b.enterLevel();
  auto& s = spawner(b, "spawningObjects_3");
  s.create(*b.level().back, 3000, 6, 0, 0);
  b.run(3100);
  auto first = s.listed().at(0);
  b.run(17000);  // 20.1 s: the sixth thorn's first sweep has run
  EXPECT_TRUE(first->isRemoved()) << "past the line by 19 s at the latest";
}

}  // namespace
