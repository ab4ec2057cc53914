#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics.hpp"
#include "tests/game/abilities/ability_fixture.hpp"

namespace {

using abilitytest::AbilityFixture;

TEST_F(AbilityFixture, EverySoldierButTheFirstHasHisAbilityFromTheFirstLevelInEveryMode) {
  for (int n = 2; n <= 10; ++n) {
    SCOPED_TRACE(n);
    enterLevel(n, {{"m_p_l", 1.0}});
    ASSERT_NE(soldier().abilityButton(), nullptr);
    EXPECT_NE(soldier().bombButton(), nullptr);
    EXPECT_EQ(soldier().abilityButton()->waitTime(), soldier().data().abilityCooldown);
    leaveLevel();
  }
  for (const char* mode : {"d_g_l", "r_g_l", "s_g_l", "l_g_l"}) {
    SCOPED_TRACE(mode);
    // The chosen mode appears twice, first as 0.0 and then as 1.0, so the pair at the end has to
    // win. The others stay at zero, which leaves one mode switched on.
    enterLevel(7, {{"n_g_l", 0.0}, {"d_g_l", 0.0}, {"r_g_l", 0.0}, {"s_g_l", 0.0}, {"l_g_l", 0.0}, {mode, 1.0}});
    EXPECT_NE(soldier().abilityButton(), nullptr);
    leaveLevel();
  }
}

TEST_F(AbilityFixture, WebsLandNearHerStayAndAccumulate) {
  enterQuiet(8);
  standClear();
  const double x = character().x(), y = character().y();
  for (int use = 1; use <= 4; ++use) {
    press();
    h.advance(650);
    // Three webs come from one use and none replaces an older one, so the count goes 3, 6, 9, 12.
    EXPECT_EQ(count("char_8_spiderWebObject"), 3u * use);
  }
  EXPECT_EQ(playsOf("abilitySpiderWeb"), 12u);
  h.advance(10000);
  const auto webs = h.allNamed("char_8_spiderWebObject");
  ASSERT_EQ(webs.size(), 12u);
  for (const auto& w : webs) {
    EXPECT_FALSE(w->isRemoved());
    EXPECT_GE(w->x, x - 100);
    EXPECT_LE(w->x, x + 100);
    EXPECT_GE(w->y, y - 30);
    EXPECT_LE(w->y, y + 60);
    EXPECT_DOUBLE_EQ(w->width, 100);
    EXPECT_TRUE(h.engine().physics().hasBody(*w));
  }
}

TEST_F(AbilityFixture, AWebKillsTheFirstRobotOfKindsOneToSixAndLetsTheOthersPass) {
  enterQuiet(8);
  press();
  h.advance(650);
  const auto webs = h.allNamed("char_8_spiderWebObject");
  ASSERT_EQ(webs.size(), 3u);
  struct Case {
    int kind;
    bool dies;
  };
  // The order matters, as there are only three webs. Kinds 3 and 6 use up one each (3 to 2, then 2
  // to 1), and the last web serves both 7 and 13, which leave it in place. A third robot that
  // dies, put before those two, would leave them no web to stand on.
  for (const Case k : {Case{3, true}, Case{6, true}, Case{7, false}, Case{13, false}}) {
    SCOPED_TRACE(k.kind);
    engine::ObjectPtr web;
    for (const auto& w : webs)
      if (!w->isRemoved()) web = w;
    ASSERT_TRUE(web);
    const std::size_t before = count("char_8_spiderWebObject");
    auto r = standIn(k.kind, 1000, web->x, web->y);
    h.advance(100);
    EXPECT_EQ(r->myName().empty(), k.dies);
    // Where webs overlap, the robot uses up just one of them.
    EXPECT_EQ(count("char_8_spiderWebObject"), before - (k.dies ? 1 : 0));
    if (k.dies) continue;
    // A survivor would go on standing on the web when the next robot arrives, so it is taken away
    // by hand, together with its health bar, which is a separate object.
    r->sprite->removeSelf();
    r->healthBar->removeSelf();
  }
  // Three sounds for the webs thrown and one for each of the two robots killed.
  EXPECT_EQ(playsOf("abilitySpiderWeb"), 3u + 2u);
}

TEST_F(AbilityFixture, TheRocketCrossesAlongOneLineWhereverHeStands) {
  enterQuiet(9);
  character().sprite->x = pos().L + 100;
  const double y = pos().CY + 100;
  press();
  auto rocket = h.byName("rocketObject");
  auto area = h.byName("char_9_hugeRocketArea");
  auto flame = h.byName("rocketFlameEffect");
  ASSERT_TRUE(rocket && area && flame);
  EXPECT_DOUBLE_EQ(rocket->x, -200);
  EXPECT_DOUBLE_EQ(flame->x, -300);
  EXPECT_DOUBLE_EQ(flame->xScale, 1.4);
  EXPECT_DOUBLE_EQ(flame->yScale, 0.4);
  EXPECT_DOUBLE_EQ(flame->alpha, 0.5);
  EXPECT_DOUBLE_EQ(area->width, 600);
  EXPECT_DOUBLE_EQ(area->alpha, 0);
  // A robot on the line takes 90 and a tenth of his 97, once for the contact.
  auto robot = standIn(2, 500, pos().CX, y);
  h.advance(1300);
  // Halfway along a path from -200 to 200 beyond the right edge, which is pos().R + 400 long. With
  // pos().R at 1000, for example, that is -200 + 700 = 500.
  EXPECT_NEAR(rocket->x, -200 + (pos().R + 400) / 2, 1);
  EXPECT_DOUBLE_EQ(rocket->y, y);
  EXPECT_NEAR(area->x, rocket->x, 1e-3);
  EXPECT_NEAR(rocket->x - flame->x, 100, 1);
  EXPECT_EQ(playsOf("abilityHugeRocketExplosion"), 0u);
  h.advance(1150);
  EXPECT_EQ(playsOf("abilityHugeRocketExplosion"), 1u);
  // One contact takes 500 - 99.7 = 400.3, held as 400. A second hit from the same area would leave
  // about 300, so this also shows that the robot is hit once while the area passes over it.
  EXPECT_DOUBLE_EQ(robot->currentHealth(), 400);  // 99.7 off, kept whole
  h.advance(200);
  for (const auto& o : {rocket, area, flame}) EXPECT_TRUE(o->isRemoved());
}

TEST_F(AbilityFixture, TheAirStrikeDropsTwentyMissilesAndTakesThemAwayAt2500) {
  enterQuiet(10);
  press();
  EXPECT_EQ(playsOf("abilityAirStrike"), 1u);
  const auto missiles = h.allNamed("airStrikeObject");
  const auto areas = h.allNamed("char_10_airStrikeArea");
  ASSERT_EQ(missiles.size(), 20u);
  ASSERT_EQ(areas.size(), 20u);
  for (int i = 1; i <= 20; ++i) {
    const auto& m = missiles[static_cast<std::size_t>(i - 1)];
    const auto& a = areas[static_cast<std::size_t>(i - 1)];
    EXPECT_DOUBLE_EQ(m->x, pos().L - 100 + 100 * i);
    EXPECT_DOUBLE_EQ(m->y, pos().T + 10 * i);
    EXPECT_DOUBLE_EQ(a->x, m->x);
    EXPECT_DOUBLE_EQ(a->width, 100);
  }
  auto robot = standIn(12, 2000, pos().L + 600, pos().CY + 50);
  h.advance(1000);
  const auto& m5 = missiles[4];
  // The fifth missile starts at pos().L + 400 and pos().T + 50. After a second it has moved 50 to
  // the right and is halfway down to pos().B + 250, below the bottom edge.
  EXPECT_NEAR(m5->x, pos().L + 450, 0.5);
  EXPECT_NEAR(m5->y, (pos().T + 50 + pos().B + 250) / 2, 0.5);
  h.advance(910);
  EXPECT_EQ(playsOf("abilityAirStrikeExplosion"), 1u);
  h.advance(600);
  for (const auto& o : missiles) EXPECT_TRUE(o->isRemoved());
  for (const auto& o : areas) EXPECT_TRUE(o->isRemoved());
  // Each area that crossed it dealt 90 and a tenth of his 103 (100.3, kept whole).
  const double taken = 2000 - robot->currentHealth();
  // With single hits of 100, the two checks together ask for a multiple of 100 above 100, so at
  // least two areas must have reached the robot. Its 2000 health leaves room for many more.
  EXPECT_GT(taken, 100);
  EXPECT_DOUBLE_EQ(std::fmod(taken, 100), 0);
}

}  // namespace
