// The season reward bar under Battle: its badge follows the milestones as the
// home screen finds them at build, and a tap leads to the Reward screen.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/screens/hub.hpp"

namespace {

using hubtest::Hub;

// Badges standing at the bar's right end, on its upper edge.
int barBadges(testsupport::GameHarness& h) {
  const auto& pos = h.game().position();
  int n = 0;
  for (auto& b : h.allNamed("markItems"))
    n += !b->isRemoved() && std::abs(b->x - (pos.CX + 134)) < 1e-9 && std::abs(b->y - (pos.T + 110 - 16)) < 1e-9;
  return n;
}

TEST(SeasonBar, TheBadgeShowsWhileSomeReachedMilestoneIsNotCollected) {
  struct Case {
    const char* what;
    double score;
    int collectedUpTo;  // c_r_1 .. c_r_N set to 1
    int badges;
  } cases[] = {
      {"first start", 0, 0, 0},
      {"the first threshold", 250, 0, 1},
      {"one point short", 249, 0, 0},
      {"several waiting give one badge", 9000, 0, 1},
      {"all reached ones collected", 9000, 14, 0},
      {"one of them left", 9000, 13, 1},
      {"everything collected", 200000, 65, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hub hub;
    hub.home([&](game::SaveStore& s) {
      Hub::veteran(s);
      s.update("s_r_1", c.score);
      for (int n = 1; n <= c.collectedUpTo; ++n) s.update("c_r_" + std::to_string(n), 1);
    });
    auto& h = *hub;
    EXPECT_TRUE(h.shows("Season 1"));
    EXPECT_TRUE(h.shows("Rewards"));
    EXPECT_EQ(barBadges(h), c.badges);
  }
}

TEST(SeasonBar, ATapLeadsToTheRewardScreen) {
  Hub hub;
  hub.home([](game::SaveStore& s) {
    Hub::veteran(s);
    s.update("s_r_1", 250);
  });
  auto& h = *hub;
  const auto clicks = h.plays("sounds/sfx/buttonClick2.mp3").size();
  ASSERT_TRUE(h.tapName("homeSeasonBar"));
  ASSERT_TRUE(h.waitFor("scene.ranking.ranking"));
  const auto after = h.plays("sounds/sfx/buttonClick2.mp3");
  ASSERT_EQ(after.size(), clicks + 1);
  EXPECT_EQ(after.back().channel, 4);
  EXPECT_TRUE(h.shows("Reward"));
  EXPECT_TRUE(h.shows("Rank score: 250"));
}

}  // namespace
