// Every Story row (1 to 120) and every Dungeon row (1 to 20) can be won: the
// level runs as a player meets it, each robot is shot dead as it arrives
// through the router's bullet contact, and the level-complete overlay comes.
// Rows run in chunks, one test each, so ctest spreads them over the cores.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/physics.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/character.hpp"
#include "tests/support/game_harness.hpp"

namespace {

struct Rows {
  const char* mode;   // "n_g_l" Story, "d_g_l" Dungeon
  const char* level;  // the key of the row played
  int first, last;
};

void PrintTo(const Rows& r, std::ostream* os) { *os << r.mode << " rows " << r.first << " to " << r.last; }

std::string rowName(const ::testing::TestParamInfo<Rows>& info) {
  return std::string(info.param.mode[0] == 'n' ? "Story" : "Dungeon") + std::to_string(info.param.first) + "to" +
         std::to_string(info.param.last);
}

// Big frames keep the long rows cheap; every step of the level reads game time.
constexpr double kFrameMs = 50;
// The longest row schedules its last robot at 240 s.
constexpr double kRowLimitMs = 260000;
constexpr const char* kComplete = "scene.game.lib.gameCompleteOverlay";

class EveryRow : public ::testing::TestWithParam<Rows> {};

// A player bullet on the robot: one shot of a gun that kills at once.
engine::ObjectPtr shoot(testsupport::GameHarness& h, game::LevelContext& level, const game::Robot& robot) {
  auto& eng = h.engine();
  auto b = eng.display().newCircle(level.back.get(), robot.sprite->x, robot.sprite->y, 60);
  b->name = "Bullet";
  engine::BodyDef def;
  def.isSensor = true;
  def.gravityScale = 0;
  def.isBullet = true;
  engine::FixtureDef f;
  f.shape = engine::FixtureDef::Shape::circle;
  f.radius = 60;  // reaches the low body of kind 7 too
  def.fixtures.push_back(f);
  EXPECT_TRUE(eng.physics().addBody(b, def));
  b->set("myName", std::string("Bullet"));
  return b;
}

TEST_P(EveryRow, IsWonByShootingEachRobotAsItArrives) {
  const Rows rows = GetParam();
  testsupport::GameHarness h;
  h.start();
  for (int row = rows.first; row <= rows.last; ++row) {
    SCOPED_TRACE(std::string(rows.mode) + " row " + std::to_string(row));
    auto& store = h.store();
    for (const char* k : {"n_g_l", "d_g_l", "r_g_l", "s_g_l", "l_g_l", "c_g_l"}) store.update(k, 0.0);
    store.update(rows.mode, 1.0);
    store.update(rows.level, static_cast<double>(row));
    store.save();
    h.engine().scenes().setVariable("varSoldierID", 1.0);
    h.engine().scenes().gotoScene("scene.playGUI");
    ASSERT_TRUE(h.waitFor("scene.playGUI"));
    auto& level = h.game().gameManager().level();
    ASSERT_TRUE(level.character);

    // The bullet in flight at each robot; a robot still alive once it has
    // gone gets another.
    std::map<const game::Robot*, engine::WeakObject> shots;
    const double end = h.now() + kRowLimitMs;
    int shotsFired = 0;
    while (h.engine().scenes().getSceneName("overlay") != kComplete && h.now() < end) {
      // Nothing hurts him (he is under a shield the whole row), and his gun
      // kills with one shot whatever gun he picks up.
      level.character->setID("");
      level.damageRobotWithGun = 1e9;
      for (const auto& r : level.robots) {
        if (r->myName().empty()) continue;
        auto& bullet = shots[r.get()];
        if (auto b = bullet.lock(); b && !b->isRemoved()) continue;
        bullet = shoot(h, level, *r);
        ++shotsFired;
      }
      h.engine().frame(kFrameMs);
    }
    EXPECT_EQ(h.engine().scenes().getSceneName("overlay"), kComplete)
        << shotsFired << " shots, " << level.robotsLeft.size() << " left, dead " << level.character->isDead << " after "
        << (h.now() - end + kRowLimitMs) << " ms, scene " << h.scene();
    for (const auto& line : h.engine().console().lines()) EXPECT_EQ(line.find("is not in the game yet"), std::string::npos);
    EXPECT_GT(shotsFired, 0);
    h.engine().scenes().gotoScene("scene.menu");
    ASSERT_TRUE(h.waitFor("scene.menu"));
  }
}

std::vector<Rows> chunks() {
  std::vector<Rows> out;
  for (int first = 1; first <= 120; first += 5) out.push_back({"n_g_l", "m_p_l", first, first + 4});
  for (int first = 1; first <= 20; first += 5) out.push_back({"d_g_l", "d_m_p_l", first, first + 4});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryRow, ::testing::ValuesIn(chunks()), rowName);

}  // namespace
