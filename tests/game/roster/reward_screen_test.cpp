// The Reward screen: rows collectable from their threshold on, collected once
// in one save, the touch handed to the strip after 5 units sideways, and every
// row paying exactly what the table says.
#include <gtest/gtest.h>

#include <string>

#include "engine/widgets/widgets.hpp"
#include "game/roster/reward_screen.hpp"
#include "tests/game/roster/roster_fixture.hpp"

namespace {

using rostertest::RosterGame;
constexpr const char* kReward = "scene.ranking.ranking";

struct RewardGame : RosterGame {
  void open(double rankScore) {
    set("s_r_1", rankScore);
    go(kReward);
  }
  std::shared_ptr<engine::ScrollView> strip() { return as<engine::ScrollView>("rewardStrip"); }
  // Scrolls row n to the middle of the window.
  void show(int n) { strip()->scrollToPosition(480 - 350.0 * n, std::nullopt, 0); }
  bool tapRow(int n) {
    show(n);
    return tapName("rewardBox_" + std::to_string(n));
  }
  int saves() const { return countPrinted("data saved"); }
  bool marked(const std::string& what, int n) {
    auto o = byName("reward" + what + "_" + std::to_string(n));
    return o && !o->isRemoved();
  }
};

bool overlap(const engine::Bounds& a, const engine::Bounds& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}
double middle(const engine::Bounds& b) { return (b.xMin + b.xMax) / 2; }

TEST(TitleBlock, TheLinesClearThePlateAndTheBalanceBoxes) {
  struct Case {
    const char* scene;
    double storyNext;
  } cases[] = {
      {kReward, 1}, {"scene.box.box", 1}, {"scene.reborn.reborn", 121}, {"scene.guns.guns", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    RewardGame g;
    g.set("m_p_l", c.storyNext);
    g.go(c.scene);
    const engine::Bounds plate = g.byName("titlePlate")->contentBounds();
    EXPECT_NEAR(middle(g.byName("txt_title")->contentBounds()), middle(plate), 1e-6);
    // The Reward screen's rank score stays centred under the title.
    if (auto score = g.byName("txt_rankScore")) EXPECT_NEAR(middle(score->contentBounds()), middle(plate), 1e-6);
    for (const char* line : {"titleLineLeft", "titleLineRight"}) {
      SCOPED_TRACE(line);
      const engine::Bounds b = g.byName(line)->contentBounds();
      EXPECT_FALSE(overlap(b, plate));
      EXPECT_GE(b.xMin, g.game().position().L);
      g.each([&](const engine::DisplayObject& o) {
        if (o.name.rfind("valuta", 0) == 0) EXPECT_FALSE(overlap(b, o.contentBounds())) << o.name;
      });
    }
  }
}

TEST(RewardScreen, ARowIsCollectableFromItsThresholdAndCollectedOnce) {
  RewardGame g;
  g.open(250);
  EXPECT_TRUE(g.shows("Rank score: 250"));
  EXPECT_TRUE(g.marked("Collectable", 1));
  EXPECT_FALSE(g.marked("Collectable", 2));  // 500: locked
  EXPECT_FALSE(g.marked("Collected", 2));

  const int saves = g.saves();
  const auto soundsBefore = g.soundCalls().size();
  ASSERT_TRUE(g.tapRow(1));
  EXPECT_EQ(g.num("c_s_2"), 100);
  EXPECT_EQ(g.saves(), saves + 1);  // flag and reward in one save
  const auto saved = g.savedOptions();
  EXPECT_EQ(saved["c_r_1"], 1);
  EXPECT_EQ(saved["c_s_2"], 100);
  EXPECT_EQ(g.textOf("txt_coins"), "100");
  EXPECT_TRUE(g.marked("Collected", 1));
  EXPECT_EQ(g.allNamed("flying_coins").size(), 100u);
  std::vector<std::string> played;
  for (auto i = soundsBefore; i < g.soundCalls().size(); ++i)
    if (g.soundCalls()[i].op == "play") played.push_back(g.soundCalls()[i].file);
  EXPECT_EQ(played, (std::vector<std::string>{"sounds/sfx/rankingReward.mp3", "sounds/sfx/coinsCollected.mp3"}));

  // Again, and a locked row: nothing at all.
  const auto callsNow = g.soundCalls().size();
  ASSERT_TRUE(g.tapRow(1));
  ASSERT_TRUE(g.tapRow(2));
  EXPECT_EQ(g.num("c_s_2"), 100);
  EXPECT_EQ(g.num("g_s_3"), 0);
  EXPECT_EQ(g.saves(), saves + 1);
  EXPECT_EQ(g.soundCalls().size(), callsNow);
  // The score text and the other columns stay as built.
  EXPECT_TRUE(g.shows("Rank score: 250"));

  // A new visit shows the collected mark alone.
  g.advance(2000);
  g.go("scene.home");
  g.go(kReward);
  EXPECT_TRUE(g.marked("Collected", 1));
  EXPECT_FALSE(g.marked("Collectable", 1));
}

TEST(RewardScreen, OnePointBelowTheThresholdIsLocked) {
  RewardGame g;
  g.open(249);
  EXPECT_FALSE(g.marked("Collectable", 1));
  ASSERT_TRUE(g.tapRow(1));
  EXPECT_EQ(g.num("c_s_2"), 0);
  EXPECT_EQ(g.num("c_r_1"), 0);
}

TEST(RewardScreen, ATouchMovingMoreThanFiveUnitsSidewaysScrollsInstead) {
  for (double dx : {-6.0, 6.0, 5.0, -5.0}) {
    SCOPED_TRACE(dx);
    RewardGame g;
    g.open(500);
    g.show(2);
    double x, y;
    g.centre(*g.byName("rewardBox_2"), x, y);
    const double before = g.strip()->getContentPosition().first;
    g.touch(engine::Event::Phase::Began, x, y);
    g.touch(engine::Event::Phase::Moved, x + dx, y);
    const bool handedOver = std::abs(dx) > 5;
    EXPECT_EQ(g.engine().display().focus().get() == g.strip().get(), handedOver);
    // From there on the strip follows the finger.
    const double further = handedOver ? -40 : 0;
    g.touch(engine::Event::Phase::Moved, x + dx + further, y);
    g.touch(engine::Event::Phase::Ended, x + dx + further, y);
    EXPECT_DOUBLE_EQ(g.strip()->getContentPosition().first - before, further);
    EXPECT_EQ(g.num("c_r_2"), handedOver ? 0 : 1);
    EXPECT_EQ(g.num("g_s_3"), handedOver ? 0 : 25);
  }
}

TEST(RewardScreen, AnAvatarRowOnlyGivesTheAvatar) {
  RewardGame g;
  g.open(750);
  ASSERT_TRUE(g.tapRow(3));
  EXPECT_TRUE(g.store().getBool("a_t_v_2"));
  EXPECT_EQ(g.num("a_t_v_2_e"), 0);
  EXPECT_EQ(g.num("a_t_v_2_c"), 0);
  EXPECT_EQ(g.num("a_t_v_1_e"), 1);
  EXPECT_EQ(g.num("c_r_3"), 1);
  EXPECT_EQ(g.plays("sounds/sfx/avatarCollected.mp3").size(), 1u);
}

TEST(RewardScreen, EveryRowCollectedPaysTheTableAndAllFifteenAvatars) {
  RewardGame g;
  g.open(105000);
  for (int n = 1; n <= 65; ++n) EXPECT_TRUE(g.marked("Collectable", n)) << n;
  // In an order of the player's choosing: from the far end back.
  for (int n = 65; n >= 1; --n) {
    ASSERT_TRUE(g.tapRow(n)) << n;
    EXPECT_EQ(g.num("c_r_" + std::to_string(n)), 1) << n;
  }
  EXPECT_EQ(g.num("c_s_2"), 5000);
  EXPECT_EQ(g.num("g_s_3"), 739);
  EXPECT_EQ(g.num("a_t_4"), 1800);
  EXPECT_EQ(g.num("k_c_1"), 46);
  for (int a = 2; a <= 16; ++a) EXPECT_TRUE(g.store().getBool("a_t_v_" + std::to_string(a))) << a;
  EXPECT_EQ(g.textOf("txt_keys"), "46");
  // Leaving while the last effects still fly loses nothing.
  g.go("scene.home");
  EXPECT_EQ(g.savedOptions()["c_s_2"], 5000);
}

}  // namespace
