// From the home screen's Battle button into rows that bring the later kinds:
// each robot is a sprite named by its tag and moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/vec2.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/character.hpp"
#include "tests/support/game_harness.hpp"

namespace {

struct Case {
  const char* mode;
  const char* rowKey;
  int row;
  int firstKind, lastKind;  // robots of these kinds come,
  std::size_t count;        // this many,
  double byMs;              // by this time after the level starts
};

TEST(BattleFromHome, RowsBringTheirLaterKindsAndTheyMove) {
  const Case cases[] = {
      {"n_g_l", "m_p_l", 20, 7, 7, 1, 26000 + 2000 + 500},
      {"n_g_l", "m_p_l", 27, 5, 5, 1, 26000 + 2000 + 500},
      {"d_g_l", "d_m_p_l", 17, 9, 9, 1, 20000 + 2000 + 500},
      {"s_g_l", "m_p_l", 30, 7, 13, 2, 2000 + 2000 + 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " row " + std::to_string(c.row));
    testsupport::GameHarness h;
    h.start();
    auto& s = h.store();
    s.update("f_t_g_l", 1);    // past the first-run story
    s.update("f_t_e_t_l", 1);  // and the tutorial
    for (const char* k : {"n_g_l", "d_g_l", "r_g_l", "s_g_l", "l_g_l", "c_g_l"}) s.update(k, 0.0);
    s.update(c.mode, 1.0);
    s.update(c.rowKey, static_cast<double>(c.row));
    s.update("s_g_l_e", 5.0);  // Survive tickets
    s.save();
    h.engine().scenes().gotoScene("scene.home");
    ASSERT_TRUE(h.waitFor("scene.home"));
    ASSERT_TRUE(h.tapName("homeBattle"));
    ASSERT_TRUE(h.waitFor("scene.playGUI"));
    auto& level = h.game().gameManager().level();
    const double start = h.now();
    std::vector<std::shared_ptr<game::Robot>> found;
    while (found.size() < c.count && h.now() < start + c.byMs) {
      if (level.character) level.character->setID("");  // he must live to see them
      h.frame();
      found.clear();
      for (const auto& r : level.robots)
        if (r->kind >= c.firstKind && r->kind <= c.lastKind) found.push_back(r);
    }
    ASSERT_EQ(found.size(), c.count);
    std::vector<engine::Vec2> was;
    for (const auto& r : found) {
      EXPECT_EQ(r->sprite->name, "Robot_" + std::to_string(r->kind));
      EXPECT_EQ(r->myName(), r->sprite->name);
      EXPECT_TRUE(h.byName(r->sprite->name));
      was.push_back({r->sprite->x, r->sprite->y});
    }
    // Each moves before long; between moves some stand to attack (kind 10's
    // scatter shot stands 3500 ms, and may come again at once).
    std::vector<bool> moved(found.size(), false);
    for (int i = 0; i < 60 * 15 && std::find(moved.begin(), moved.end(), false) != moved.end(); ++i) {
      level.character->setID("");
      h.frame();
      for (std::size_t k = 0; k < found.size(); ++k)
        moved[k] = moved[k] || found[k]->sprite->x != was[k].x || found[k]->sprite->y != was[k].y;
    }
    for (std::size_t k = 0; k < found.size(); ++k) EXPECT_TRUE(moved[k]) << found[k]->sprite->name;
    for (const auto& line : h.engine().console().lines())
      EXPECT_EQ(line.find("is not in the game yet"), std::string::npos) << line;
  }
}

}  // namespace
