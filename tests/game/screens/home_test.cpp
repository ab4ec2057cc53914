// The home screen as the player finds it: what it shows for a given save,
// Battle's two rules, the badges, the bottom bar and the developer shortcuts.
#include <gtest/gtest.h>

#include "engine/display/text_fit.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/rounding.hpp"
#include "game/screens/store_read.hpp"
#include "tests/game/screens/hub.hpp"

namespace {

using hubtest::Hub;
using testsupport::GameHarness;

// Gives null when no such button exists; tests use that to check that a button is absent.
std::shared_ptr<engine::Button> button(GameHarness& h, const std::string& name) {
  return h.as<engine::Button>(name);
}

// Badges share one name, so they are counted through allNamed, leaving out those already removed.
int badgeCount(GameHarness& h) {
  int n = 0;
  for (auto& b : h.allNamed("markItems")) n += !b->isRemoved();
  return n;
}

TEST(HomeScreen, FirstStartShowsTheBareHubUnderTheTutorial) {
  Hub hub;
  hub.home();
  auto& h = *hub;
  const auto& pos = h.game().position();

  auto mode = button(h, "homeGameMode");
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->alpha, 0);  // Story level 1: hidden and takes no press
  auto battle = button(h, "homeBattle");
  ASSERT_NE(battle, nullptr);
  // With the Game Mode button hidden, Battle stands on the centre line and not 65 to the right of
  // it.
  EXPECT_DOUBLE_EQ(battle->x, pos.CX);
  EXPECT_TRUE(battle->isEnabled());
  EXPECT_FALSE(h.shows("Story"));

  auto avatar = button(h, "homeAvatar");
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(std::static_pointer_cast<engine::ImageObject>(avatar->defaultView())->path,
            "scene/avatars/img/rankingAvatars/avatar_1.jpg");
  EXPECT_EQ(h.byName("homeRebornBadge"), nullptr);
  for (const char* k : {"balance_c_s_2", "balance_g_s_3", "balance_a_t_4", "balance_s_r_1", "balance_k_c_1"})
    EXPECT_EQ(h.textOf(k), "0") << k;
  EXPECT_EQ(badgeCount(h), 0);
  EXPECT_NE(h.byName("introExplainCover"), nullptr);
  EXPECT_EQ(h.variable("varSoldierID"), engine::Value{1.0});

  // The tutorial takes every touch: the bottom bar beneath does nothing.
  hub.stub("scene.guns.guns");
  // The guns scene is stubbed first, so staying on the home screen shows that the tap was blocked
  // and not that its target was absent.
  h.tapName("homeGuns");
  h.advance(1000);
  EXPECT_EQ(h.scene(), "scene.home");
  EXPECT_TRUE(h.shows("1. Equip avatars to be stronger."));
}

// A hint's picture is drawn over its text, so the two may not meet. The text
// leaves its place only where the picture would stand on it: on the
// narrowest screen, hint 3's soldier beside the "3.".
TEST(HomeScreen, NoTutorialPictureStandsOnItsHint) {
  struct Case {
    int w, h;
    int moved;  // the one hint whose text steps aside, 0 for none
  } cases[] = {{960, 640, 3}, {1280, 720, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    GameHarness::Options o;
    o.windowWidth = c.w;
    o.windowHeight = c.h;
    Hub hub(o);
    hub.home();
    auto& h = *hub;
    const auto& pos = h.game().position();
    // The text and picture are looked up again for each hint, since Next may replace them. The
    // ninth hint must have a Next button too.
    for (int hint = 1; hint <= 9; ++hint) {
      SCOPED_TRACE(hint);
      auto text = h.byName("introExplainText");
      auto picture = h.byName("introExplainPicture");
      ASSERT_TRUE(text && picture);
      const engine::Bounds t = text->contentBounds(), p = picture->contentBounds();
      // Two boxes are apart when one ends before the other begins on either axis, so a single true
      // comparison is enough. Touching edges count as apart.
      EXPECT_TRUE(t.xMax <= p.xMin || p.xMax <= t.xMin || t.yMax <= p.yMin || p.yMax <= t.yMin);
      EXPECT_TRUE(t.xMin >= pos.L && t.xMax <= pos.R);
      const bool inPlace = text->x == pos.CX && text->y == pos.CY + 100;
      // Works in both directions: the named hint must have moved and the others must not. With
      // moved at 0 no hint matches, so all nine have to be in place.
      EXPECT_EQ(inPlace, hint != c.moved);
      ASSERT_TRUE(h.tapText("Next"));
    }
  }
}

// One save and what the home screen draws from it. nextLevel goes to m_p_l and dungeonLevel to
// d_m_p_l. The tickets go into all three stocks, so it is the chosen flag that decides which
// maximum is shown: 1 in Run reads 1/2, while 3 in Luck reads 3/3.
struct LabelCase {
  const char* what;
  const char* flag;
  double nextLevel, reborn, dungeonLevel, tickets;
  const char* name;   // "" when no mode name is drawn
  const char* lower;  // "" when none
  const char* cover;  // button over Battle: "homeReborn", "finishButton" or ""
  bool besideGameMode;
};

TEST(HomeScreen, TheGameModeButtonAndBattleFollowTheSave) {
  // The level fields hold the next level to play, so 121 means that all 120 Story levels are won,
  // and 21 that the Dungeon is finished. At 121 the rebirth flag decides between the button that
  // starts the rebirth and the finished label.
  const LabelCase cases[] = {
      {"story before level 6", "n_g_l", 3, 0, 1, 0, "", "", "", false},
      {"story from level 6", "n_g_l", 6, 0, 1, 0, "Story", "Level: 6", "", true},
      {"all 120 won, not reborn", "n_g_l", 121, 0, 1, 0, "Story", "Start Reborn", "homeReborn", true},
      {"all 120 won after the rebirth", "n_g_l", 121, 1, 1, 0, "Story", "All levels complete", "finishButton", true},
      {"dungeon under way", "d_g_l", 30, 0, 7, 0, "Dungeon", "Level: 7", "", true},
      {"dungeon done", "d_g_l", 30, 0, 21, 0, "Dungeon", "All levels complete", "finishButton", true},
      {"run", "r_g_l", 30, 0, 1, 1, "Run", "1/2", "", true},
      {"survive", "s_g_l", 30, 1, 1, 2, "Survive", "2/2", "", true},
      {"luck", "l_g_l", 30, 0, 1, 3, "Luck", "3/3", "", true},
      {"co-op", "c_g_l", 30, 0, 1, 0, "Co-op", "", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Hub hub;
    hub.home([&](game::SaveStore& s) {
      Hub::veteran(s);
      // Exactly one flag is 1. The others are written as 0 so that the mode already chosen in the
      // veteran save does not stay set beside it.
      for (const char* f : {"n_g_l", "d_g_l", "r_g_l", "s_g_l", "l_g_l", "c_g_l"}) s.update(f, std::string(f) == c.flag ? 1 : 0);
      s.update("m_p_l", c.nextLevel);
      s.update("i_s_r_n", c.reborn);
      s.update("d_m_p_l", c.dungeonLevel);
      for (const char* k : {"r_g_l_e", "s_g_l_e", "l_g_l_e"}) s.update(k, c.tickets);
    });
    auto& h = *hub;
    const auto& pos = h.game().position();
    EXPECT_EQ(h.textOf("homeModeName"), c.name);
    EXPECT_EQ(h.textOf("homeModeLine"), c.lower);
    const std::string flag = c.flag;
    EXPECT_EQ(h.byName("homeModeTicket") != nullptr, flag == "r_g_l" || flag == "s_g_l" || flag == "l_g_l");
    EXPECT_EQ(button(h, "homeGameMode")->alpha, c.besideGameMode ? 1 : 0);
    EXPECT_DOUBLE_EQ(button(h, "homeBattle")->x, c.besideGameMode ? pos.CX + 65 : pos.CX);
    // Each cover is checked for absence as well as presence, so a case with "" fails if either
    // button appears. A cover that is present must share Battle's x, or part of Battle would show
    // beside it.
    for (const char* cover : {"homeReborn", "finishButton"}) {
      auto b = button(h, cover);
      EXPECT_EQ(b != nullptr, std::string(c.cover) == cover) << cover;
      if (b) {
        EXPECT_DOUBLE_EQ(b->x, button(h, "homeBattle")->x);
      }
    }
  }
}

TEST(HomeScreen, BattleSpendsATicketOnlyInTheTicketModesAndStopsAtNone) {
  struct Case {
    const char* flag;
    const char* stock;
    double before, after;
  };
  // In the first three rows the stock belongs to the chosen mode and drops by one. The last three
  // pair a mode without tickets with some ticket stock, which has to keep its 1.
  const Case cases[] = {
      {"r_g_l", "r_g_l_e", 1, 0}, {"s_g_l", "s_g_l_e", 2, 1}, {"l_g_l", "l_g_l_e", 3, 2},
      {"n_g_l", "r_g_l_e", 1, 1}, {"d_g_l", "s_g_l_e", 1, 1}, {"c_g_l", "l_g_l_e", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    Hub hub;
    hub.stub("scene.playGUI");
    hub.home([&](game::SaveStore& s) {
      Hub::veteran(s);
      s.update("m_p_l", 30);
      s.update("i_s_r_n", 1);
      for (const char* f : {"n_g_l", "d_g_l", "r_g_l", "s_g_l", "l_g_l", "c_g_l"}) s.update(f, std::string(f) == c.flag ? 1 : 0);
      for (const char* k : {"r_g_l_e", "s_g_l_e", "l_g_l_e"}) s.update(k, c.before);
    });
    auto& h = *hub;
    h.engine().audio().clearCalls();
    ASSERT_TRUE(h.tapName("homeBattle"));
    // Read straight after the press, before the scene changes: the ticket is spent and saved by
    // the press itself, not by the play scene.
    EXPECT_EQ(h.savedOptions().at(c.stock), c.after);
    auto clicks = h.plays("sounds/sfx/buttonClick2.mp3");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].channel, 4);
    ASSERT_TRUE(h.waitFor("scene.playGUI"));
    // The home view has to be gone once play is on.
    EXPECT_FALSE(h.engine().scenes().hasView("scene.home"));
  }

  // The last Run ticket spent: the next visit shows Battle dimmed, with the reason.
  Hub hub;
  hub.stub("scene.playGUI");
  hub.home([](game::SaveStore& s) {
    Hub::veteran(s);
    s.update("m_p_l", 30);
    s.update("n_g_l", 0);
    s.update("r_g_l", 1);
    s.update("r_g_l_e", 1);
  });
  auto& h = *hub;
  h.tapName("homeBattle");
  ASSERT_TRUE(h.waitFor("scene.playGUI"));
  // Whether Battle is enabled is looked at after a second build, which takes the stock of 0 from
  // the running game's save.
  hub.reenterHome();
  auto battle = button(h, "homeBattle");
  EXPECT_FALSE(battle->isEnabled());
  EXPECT_DOUBLE_EQ(battle->alpha, 0.2);
  ASSERT_TRUE(h.shows("No tickets left"));
  EXPECT_EQ(h.visibleText("No tickets left")->fill.r, 1);
  // Whole, inside the screen, and not below the button's middle.
  const auto where = h.visibleText("No tickets left")->contentBounds();
  EXPECT_GE(where.yMin, 0);
  EXPECT_LT(where.yMax, battle->contentBounds().yMin + battle->contentBounds().height() / 2);
  // A tap on the dimmed button must neither start a battle nor take the stock below zero. 500 ms
  // leaves time for a wrong scene change to show.
  h.tapName("homeBattle");
  h.advance(500);
  EXPECT_EQ(h.scene(), "scene.home");
  EXPECT_EQ(h.savedOptions().at("r_g_l_e"), 0);
}

// Battle stands 20 below the top edge, less than the reason's line at its
// size: the line shrinks into that room and keeps clear of the edge and of
// Battle, over Battle beside the Game Mode button or alone on the centre
// line (Story restarted after a rebirth, Run still chosen).
TEST(HomeScreen, NoTicketsLeftStandsClearOfTheTopEdgeAndOfBattle) {
  // Level 30 shows the Game Mode button, with Battle at CX + 65. Level 3 hides it and puts Battle
  // at CX, although Run is the chosen mode in both.
  for (int level : {30, 3}) {
    SCOPED_TRACE("Story level " + std::to_string(level));
    Hub hub;
    hub.home([&](game::SaveStore& s) {
      Hub::veteran(s);
      s.update("m_p_l", level);
      s.update("i_s_r_n", 1);
      s.update("n_g_l", 0);
      s.update("r_g_l", 1);
      s.update("r_g_l_e", 0);
    });
    auto& h = *hub;
    auto line = h.visibleText("No tickets left");
    ASSERT_TRUE(line);
    const auto text = line->contentBounds(), battle = button(h, "homeBattle")->contentBounds();
    const double top = h.game().position().T;
    // At least one unit of room is kept on each side, above the text and between it and Battle.
    EXPECT_GE(text.yMin, top + 1);
    EXPECT_LE(text.yMax, battle.yMin - 1);
    EXPECT_LE(line->measuredHeight(), text.height());  // the line fits the room it was given
    // The line may shrink to fit, but not below the engine's smallest readable size.
    EXPECT_GE(line->fontSize, engine::kMinReadableFontSize);
    // Compared with Battle's own middle and not with CX, so the same check serves both places.
    EXPECT_DOUBLE_EQ((text.xMin + text.xMax) / 2, (battle.xMin + battle.xMax) / 2);
    EXPECT_LE(line->measuredWidth(), battle.width());
  }
}

TEST(HomeScreen, AGunDamageAboveItsMaximumDisablesBattleWithoutAWord) {
  // A damage equal to the maximum is still allowed; one above it is not. Both cases differ by that
  // one point alone.
  for (double extra : {1.0, 0.0}) {
    SCOPED_TRACE(extra);
    Hub hub;
    hub.stub("scene.playGUI");
    hub.home([&](game::SaveStore& s) {
      Hub::veteran(s);
      // The maximum is read from the same save, so the test holds if the gun's numbers change.
      s.update("g_5_d", s.getNumber("g_5_d_m") + extra);
    });
    auto& h = *hub;
    auto battle = button(h, "homeBattle");
    EXPECT_EQ(battle->isEnabled(), extra == 0);
    // Alpha stays at 1, unlike the 0.2 of a Battle without tickets, so the player sees no
    // difference until pressing.
    EXPECT_DOUBLE_EQ(battle->alpha, 1);
    EXPECT_FALSE(h.shows("No tickets left"));
    h.tapName("homeBattle");
    h.advance(400);
    EXPECT_EQ(h.scene(), extra == 0 ? "scene.playGUI" : "scene.home");
  }
}

TEST(HomeScreen, BadgesMarkWhatWaits) {
  struct Case {
    const char* what;
    std::function<void(game::SaveStore&)> edit;
    std::vector<std::pair<double, double>> points;  // from the centre of the marked control
    const char* control;
  };
  // Badges for one control are stacked on the same point, so the number of points matters as much
  // as their place. Score 9000 passes the Dungeon, Run and Luck thresholds and gives three. Score
  // 3000 would give two, but the seen flag of Run takes one away. Survive needs level 6 as well as
  // the rebirth, while the Dungeon badge needs its score alone.
  const Case cases[] = {
      {"ten keys and the free keys ready: two badges on one point",
       [](game::SaveStore& s) {
         s.update("k_c_1", 10);
         s.update("a_c_a_r", 1);
       },
       {{18, -16}, {18, -16}},
       "homeAlienChest"},
      {"nine keys", [](game::SaveStore& s) { s.update("k_c_1", 9); }, {}, "homeAlienChest"},
      {"rank 1500 before level 6: the Dungeon badge where the hidden button stands",
       [](game::SaveStore& s) { s.update("s_r_1", 1500); }, {{55, -25}}, "homeGameMode"},
      {"rank 9000: Dungeon, Run and Luck", [](game::SaveStore& s) { s.update("s_r_1", 9000); },
       {{55, -25}, {55, -25}, {55, -25}}, "homeGameMode"},
      {"run seen", [](game::SaveStore& s) {
         s.update("s_r_1", 3000);
         s.update("r_g_l_s_o", 1);
       },
       {{55, -25}}, "homeGameMode"},
      {"reborn before level 6: no Survive badge", [](game::SaveStore& s) { s.update("i_s_r_n", 1); }, {},
       "homeGameMode"},
      {"reborn from level 6: Survive", [](game::SaveStore& s) {
         s.update("i_s_r_n", 1);
         s.update("m_p_l", 6);
       },
       {{55, -25}}, "homeGameMode"},
      {"a new avatar", [](game::SaveStore& s) { s.update("a_t_v_3", true); }, {{26, -26}}, "homeAvatar"},
      {"a new avatar already seen", [](game::SaveStore& s) {
         s.update("a_t_v_3", true);
         s.update("a_t_v_3_c", 1);
       },
       {}, "homeAvatar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Hub hub;
    hub.home([&](game::SaveStore& s) {
      Hub::veteran(s);
      // Milestones collected: the season bar's badge has its own story.
      for (int n = 1; n <= 65; ++n) s.update("c_r_" + std::to_string(n), 1);
      // Applied after the veteran values and the milestones, so a case can override either.
      c.edit(s);
    });
    auto& h = *hub;
    auto marked = h.byName(c.control);
    ASSERT_NE(marked, nullptr);
    auto badges = h.allNamed("markItems");
    // The badges of the whole screen are counted, so a stray one on another control fails the case
    // as well. The assertion also keeps the loop below from reading past the end of points.
    ASSERT_EQ(badges.size(), c.points.size());
    for (std::size_t i = 0; i < badges.size(); ++i) {
      EXPECT_DOUBLE_EQ(badges[i]->x, marked->x + c.points[i].first);
      EXPECT_DOUBLE_EQ(badges[i]->y, marked->y + c.points[i].second);
      EXPECT_EQ(std::static_pointer_cast<engine::ImageObject>(badges[i])->path,
                "scene/game/img/gui/collectableItems.png");
      EXPECT_EQ(badges[i]->filter.kind, engine::Filter::Kind::Contrast);
    }
  }
}

TEST(HomeScreen, ABadgeShowsOnlyWhileTheControlItMarksShows) {
  // Level 5 is the last with the Game Mode button hidden and 6 the first with it shown.
  for (double nextLevel : {5.0, 6.0}) {
    SCOPED_TRACE(nextLevel);
    Hub hub;
    hub.home([&](game::SaveStore& s) {
      Hub::veteran(s);
      s.update("m_p_l", nextLevel);
      s.update("s_r_1", 9000);  // Dungeon, Run and Luck: made also while the button is hidden
      s.update("k_c_1", 10);
    });
    auto& h = *hub;
    h.frame();
    const bool open = nextLevel > 5;
    auto mode = button(h, "homeGameMode");
    ASSERT_EQ(mode->alpha > 0, open);
    int modeBadges = 0, others = 0;
    for (auto& b : h.allNamed("markItems")) {
      // The badges share a name, so those of the Game Mode button are told apart by their offset
      // of 55 from it.
      const bool onMode = b->x == mode->x + 55;
      modeBadges += onMode;
      others += !onMode;
      // The chest's and the season bar's stand by controls that show.
      EXPECT_EQ(b->isEffectivelyVisible(), open || !onMode);
    }
    // Three are expected at level 5 too: the badges exist there but are not visible.
    EXPECT_EQ(modeBadges, 3);
    // Ten keys give the chest its badge. The count is a lower bound because the milestones are
    // left uncollected here and the season bar may add its own.
    EXPECT_GE(others, 1);
  }
}

TEST(HomeScreen, AfterTheRebirthTheFirstUpgradeIconStandsBelowTheBadge) {
  for (double reborn : {0.0, 1.0}) {
    SCOPED_TRACE(reborn);
    Hub hub;
    hub.home([&](game::SaveStore& s) {
      Hub::veteran(s);
      s.update("i_s_r_n", reborn);
      s.update("c_s_2", 250);  // soldier 1's next upgrade
    });
    auto& h = *hub;
    auto icon = button(h, "soldierUpgrade_1");
    // Alpha 1 means that 250 was enough to offer the upgrade; without it there would be no visible
    // icon to measure.
    ASSERT_TRUE(icon && icon->alpha == 1);
    auto sprite = h.byName("soldierSprite_1");
    if (reborn == 0) {
      // Nothing in the way: the icon keeps its place above and left of him.
      EXPECT_DOUBLE_EQ(icon->y, sprite->y - sprite->height / 2 + 30);
      // Without a rebirth there is no badge, and the code below would read the bounds of a null
      // object.
      continue;
    }
    const engine::Bounds skull = h.byName("homeRebornBadge")->contentBounds(), b = icon->contentBounds();
    // The small tolerance allows for rounding when the icon is placed exactly at the badge's lower
    // edge.
    EXPECT_GE(b.yMin, skull.yMax - 1e-6);
    EXPECT_LT(b.yMin, sprite->contentBounds().yMin + sprite->height / 2);  // still in his upper half
    // The backing has to move down with the icon, or the icon would stand apart from its plate.
    EXPECT_DOUBLE_EQ(h.byName("soldierUpgradeBacking_1")->y, icon->y);
  }
}

// Eight digits at the balance's size would run onto the icon: the figure
// shrinks into the room between the icon and the plate's right end.
TEST(HomeScreen, AnEightDigitBalanceStaysClearOfItsIconInsideItsPlate) {
  Hub hub;
  hub.home([](game::SaveStore& s) {
    Hub::veteran(s);
    for (const char* k : {"c_s_2", "g_s_3", "a_t_4", "s_r_1", "k_c_1"}) s.update(k, 99999999);
  });
  auto& h = *hub;
  // k is a std::string because "balance_" + k would not compile with two plain character pointers.
  for (const std::string k : {"c_s_2", "g_s_3", "a_t_4", "s_r_1", "k_c_1"}) {
    SCOPED_TRACE(k);
    auto t = h.as<engine::TextObject>("balance_" + k);
    ASSERT_TRUE(t);
    // The balance is written without group spaces, unlike the rank scores on the game-mode cards.
    EXPECT_EQ(t->text(), "99999999");
    const auto text = t->contentBounds(), icon = h.byName("balanceIcon_" + k)->contentBounds(),
               plate = h.byName("balancePlate_" + k)->contentBounds();
    // The left end must clear the icon by one unit, while the right end may reach the edge of the
    // plate.
    EXPECT_GE(text.xMin, icon.xMax + 1);
    EXPECT_LE(text.xMax, plate.xMax);
    // Shrinking must not shift the figure up or down: its middle stays on the middle of the plate.
    EXPECT_NEAR((text.yMin + text.yMax) / 2, (plate.yMin + plate.yMax) / 2, 1e-6);
    EXPECT_GE(t->fontSize, engine::kMinReadableFontSize);
  }
}

TEST(HomeScreen, TheRebirthBadgeAndTheEquippedAvatarShow) {
  Hub hub;
  hub.home([](game::SaveStore& s) {
    Hub::veteran(s);
    s.update("i_s_r_n", 1);
    // Avatar 1 is the one equipped until now, so it is cleared before 12 is set; otherwise two
    // would be marked as equipped.
    s.update("a_t_v_1_e", 0);
    s.update("a_t_v_12_e", 1);
    s.update("c_s_2", 1234.5);
  });
  auto& h = *hub;
  EXPECT_NE(h.byName("homeRebornBadge"), nullptr);
  auto sprite = h.as<engine::SpriteObject>("rebornBadge");
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->isPlaying());
  EXPECT_EQ(sprite->numFrames(), 32);
  EXPECT_DOUBLE_EQ(sprite->xScale, 1.5);
  EXPECT_EQ(std::static_pointer_cast<engine::ImageObject>(button(h, "homeAvatar")->defaultView())->path,
            "scene/avatars/img/rankingAvatars/avatar_12.jpg");
  // A balance with a fraction is shown as a whole number, and the half rounds up: 1234.5 becomes
  // 1235.
  EXPECT_EQ(h.textOf("balance_c_s_2"), "1235");
}

TEST(HomeScreen, OnlyTheFirstBuildRereadsTheSaveFile) {
  Hub hub;
  auto& h = *hub;
  // The game is started without hub.home, so the first reenterHome below is the first build of the
  // home screen.
  h.start();
  Hub::veteran(h.store());
  // From here the file holds the veteran values, and the 777 set next differs from it.
  h.store().save();
  h.store().update("c_s_2", 777);  // in memory only: the reread drops it
  hub.reenterHome();
  EXPECT_EQ(h.textOf("balance_c_s_2"), "0");
  // Again set in memory and not saved. The second build shows 555, so it took the value from
  // memory; a reread would have brought back 0.
  h.store().update("c_s_2", 555);
  hub.reenterHome();
  EXPECT_EQ(h.textOf("balance_c_s_2"), "555");
}

TEST(HomeScreen, AMissingChoiceFallsBackToTheFirstItemWithoutRewritingTheSave) {
  Hub hub;
  hub.home([](game::SaveStore& s) {
    Hub::veteran(s);
    // Clearing both choices leaves the save with no soldier chosen and no avatar equipped.
    s.update("h_s_c_1", 0);
    s.update("a_t_v_1_e", 0);
  });
  auto& h = *hub;
  EXPECT_TRUE(h.printed("no soldier chosen in the save: soldier 1"));
  EXPECT_TRUE(h.printed("no avatar equipped in the save: avatar 1"));
  // The fallback goes into the running game's variable, while the two saved values checked below
  // stay 0.
  EXPECT_EQ(h.variable("varSoldierID"), engine::Value{1.0});
  EXPECT_EQ(h.savedOptions().at("h_s_c_1"), 0);
  EXPECT_EQ(h.savedOptions().at("a_t_v_1_e"), 0);
}

TEST(HomeScreen, TheBottomBarLeadsToItsScreensAndAMissingOneLeavesTheHomeAsItIs) {
  Hub hub;
  hub.stub("scene.box.box");
  hub.home(Hub::veteran);
  auto& h = *hub;
  // Any bar button whose screen is not built yet leaves the home as it is.
  for (const auto& [id, scene] : std::vector<std::pair<std::string, std::string>>{
           {"homeGuns", "scene.guns.guns"}, {"homeSoldiers", "scene.soldiers.soldiers"},
           {"homeAlienPets", "scene.alienPets.alienPets"}, {"homeLeaderboard", "scene.rank.rank"},
           {"homeSettings", "scene.settings"}}) {
    // Screens that are registered are passed over, so the list needs no change when one of them is
    // added.
    if (h.game().isSceneRegistered(scene)) continue;
    h.tapName(id);
    // 600 ms is longer than the home screen's 500 ms cross-fade, so a change of scene would have
    // finished by now.
    h.advance(600);
    EXPECT_TRUE(h.printed("scene not found: " + scene));
    EXPECT_EQ(h.scene(), "scene.home");
    EXPECT_TRUE(h.engine().scenes().hasView("scene.home"));
    // Still being able to find Battle shows that the failed change did not take the home's
    // contents down.
    ASSERT_NE(button(h, "homeBattle"), nullptr);
  }

  h.engine().audio().clearCalls();
  h.tapName("homeAlienChest");
  ASSERT_TRUE(h.waitFor("scene.box.box"));
  // For a stopAfter call the recorded volume is the delay in milliseconds. Leaving for the chest
  // ends the music on channel 1 after 1500 ms, which the other exit tested below does not do.
  bool chestStopsMusic = false;
  for (const auto& c : h.soundCalls())
    if (c.op == "stopAfter" && c.channel == 1 && c.volume == 1500) chestStopsMusic = true;
  EXPECT_TRUE(chestStopsMusic);
  EXPECT_FALSE(h.engine().scenes().hasView("scene.home"));
  EXPECT_NE(h.engine().scenes().getScene("scene.home"), nullptr);  // the module stays loaded
}

TEST(HomeScreen, TheHomeMusicPlaysOnAcrossVisitsAndLeavingStopsOnlyTheHomeSounds) {
  Hub hub;
  hub.stub("scene.guns.guns");
  hub.home(Hub::veteran);
  auto& h = *hub;
  EXPECT_EQ(h.plays("sounds/bg/homeScreenBG.mp3").size(), 1u);
  EXPECT_EQ(h.plays("sounds/bg/homeScreenBG.mp3")[0].channel, 1);
  EXPECT_EQ(h.plays("sounds/bg/homeScreenBG.mp3")[0].loops, -1);
  h.engine().audio().clearCalls();
  h.tapName("homeGuns");
  ASSERT_TRUE(h.waitFor("scene.guns.guns"));
  // The stops are due 1000 ms after the press at the latest setting checked below, so after 1200
  // ms they have run and channel 1 must have outlived them.
  h.advance(1200);
  EXPECT_TRUE(h.engine().audio().isChannelPlaying(1));
  int stops = 0;
  for (const auto& c : h.soundCalls())
    if (c.op == "stopAfter") {
      ++stops;
      EXPECT_GE(c.channel, 4);
      EXPECT_EQ(c.volume, 500 + 500);  // taken as the cross-fade starts
    }
  // No stop is below channel 4, so the music's channel 1 is not among the 29.
  EXPECT_EQ(stops, 29);
  h.engine().audio().clearCalls();
  // The music is started again only if its channel is silent, so coming back neither restarts nor
  // doubles it.
  hub.reenterHome();
  EXPECT_TRUE(h.plays("sounds/bg/homeScreenBG.mp3").empty());  // still playing: left alone
}

TEST(HomeScreen, DeveloperShortcutsOnlyWithTheDeveloperSwitch) {
  {
    // The inner block ends this Hub before the one with the switch on is created.
    Hub hub;
    hub.home(Hub::veteran);
    EXPECT_EQ(hub->byName("developerShortcut_1"), nullptr);
  }
  testsupport::GameHarness::Options o;
  o.developer = true;
  Hub hub(o);
  hub.home(Hub::veteran);
  auto& h = *hub;
  struct Case {
    int circle;
    const char* key;
    double value;
    const char* box;
  };
  // The order matters because the circles share one save. Circle 8 sets the level to 6 before
  // circle 6 sets it to 5, so each leaves its own mark. Circle 6 also sets the rebirth flag, which
  // gives circle 7 a 1 to turn back into 0. The box is null where no balance shows the value.
  const Case cases[] = {{1, "c_s_2", 1000, "balance_c_s_2"}, {2, "g_s_3", 1000, "balance_g_s_3"},
                        {3, "a_t_4", 1000, "balance_a_t_4"}, {4, "s_r_1", 5000, "balance_s_r_1"},
                        {5, "k_c_1", 10, "balance_k_c_1"},   {8, "m_p_l", 6, nullptr},
                        {6, "m_p_l", 5, nullptr},            {7, "i_s_r_n", 0, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.circle);
    ASSERT_TRUE(h.tapName("developerShortcut_" + std::to_string(c.circle)));
    EXPECT_EQ(h.savedOptions().at(c.key), c.value);
    // The figure is checked right after the tap, so the shortcut has to refresh the balance in
    // place, without another visit.
    if (c.box) {
      EXPECT_EQ(h.textOf(c.box), game::wholeText(c.value));
    }
    if (c.circle == 6) {
      EXPECT_EQ(h.savedOptions().at("i_s_r_n"), 1);
    }
  }
}

}  // namespace
