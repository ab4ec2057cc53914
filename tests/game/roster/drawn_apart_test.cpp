// What the roster draws stays apart where the player must tell things apart:
// a list's scroll bar beside its cards, the chest's reward row under the
// burst, a weapon card's name above its rarity line. Measured in the frame's
// own pixels, so a glyph's descender or a burst's spike counts as drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/roster/alien_chest_screen.hpp"
#include "tests/engine/render/render_fixtures.hpp"
#include "tests/game/roster/roster_fixture.hpp"

namespace {

using rostertest::RosterGame;

// The box, in content units, of the pixels that the objects change when they
// are hidden: what they add to the frame as drawn now. Empty when nothing.
// A change of a channel by less than this is the faintest antialiasing.
constexpr int kChanged = 24;
std::optional<engine::Bounds> drawnExtent(RosterGame& g, const std::vector<engine::ObjectPtr>& objects) {
  const auto with = rendertest::drawnFrame(g.engine().renderer());
  std::vector<bool> was;
  for (const auto& o : objects) {
    was.push_back(o->isVisible);
    o->isVisible = false;
  }
  const auto without = rendertest::drawnFrame(g.engine().renderer());
  for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->isVisible = was[i];
  EXPECT_TRUE(with && without);
  if (!with || !without) return std::nullopt;
  EXPECT_EQ(with->w, without->w);
  EXPECT_EQ(with->h, without->h);
  if (with->w != without->w || with->h != without->h) return std::nullopt;
  const rendertest::PixelBox d = rendertest::differences(with.get(), without.get(), kChanged - 1);
  if (d.empty()) return std::nullopt;
  const double unit = g.engine().display().content().pixelsPerUnit;
  return engine::Bounds{d.x0 / unit, d.y0 / unit, (d.x1 + 1) / unit, (d.y1 + 1) / unit};
}

std::optional<engine::Bounds> drawnExtent(RosterGame& g, const engine::ObjectPtr& o) {
  return drawnExtent(g, std::vector<engine::ObjectPtr>{o});
}

struct ListCase {
  const char* scene;
  const char* list;
};

TEST(RosterLists, TheScrollBarStandsBesideTheCardsAtTheTopAndAtTheEnd) {
  const ListCase lists[] = {{rostertest::kGuns, "gunList"},
                            {rostertest::kPets, "alienPetList"},
                            {rostertest::kRoster, "soldierList"},
                            {"scene.avatars.avatars", "avatarList"}};
  for (const ListCase& c : lists) {
    SCOPED_TRACE(c.list);
    // The first start shows the locks; owned cards show every other piece.
    for (bool owned : {false, true}) {
      SCOPED_TRACE(owned ? "owned" : "locked");
      RosterGame g;
      if (owned) {
        for (int n = 1; n <= 16; ++n) g.set("a_t_v_" + std::to_string(n), true);
        for (int n = 1; n <= 4; ++n) g.set("a_p_" + std::to_string(n), true);
        for (int n = 1; n <= 10; ++n) g.set("s_l_" + std::to_string(n), true);
      }
      g.go(c.scene);
      auto view = g.as<engine::ScrollView>(c.list);
      ASSERT_TRUE(view);
      for (double to : {0.0, -1e6}) {
        SCOPED_TRACE(to == 0 ? "top" : "end");
        view->scrollToPosition(std::nullopt, to, 0);
        g.frame();
        const auto& bar = view->scrollBarGroup();
        ASSERT_TRUE(bar->isEffectivelyVisible());
        const auto barDrawn = drawnExtent(g, bar);
        ASSERT_TRUE(barDrawn);
        // The cards as drawn with the bar away: what the bar would stand on.
        bar->isVisible = false;
        const auto cards = drawnExtent(g, view->content()->self());
        bar->isVisible = true;
        ASSERT_TRUE(cards);
        EXPECT_LE(cards->xMax, barDrawn->xMin) << "the cards end at " << cards->xMax << ", the bar begins at "
                                               << barDrawn->xMin;
      }
    }
  }
}

// Opens a reward popup; returns false when it did not open.
struct PopupCase {
  const char* what;
  bool (*open)(RosterGame&);
};

bool crackChest(RosterGame& g) {
  g.set("k_c_1", 10.0);
  g.go(game::AlienChestScreen::kName);
  g.advance(1100);
  auto b = g.byName("btn_open");
  if (!b) return false;
  g.pressDown(b);
  g.release(b);
  g.advance(3100);  // the reward comes at 3 s
  return g.byName("rankUpBadge") != nullptr;
}

bool upgradeGun(RosterGame& g) {
  g.set("c_s_2", 1000.0);
  g.openGun(1);
  return g.tapName("btn_upgrade") && g.byName("rankUpBadge") != nullptr;
}

TEST(RewardPopups, TheRewardRowLiesBelowTheBurstAsItTurnsAndAtRest) {
  const PopupCase popups[] = {{"the chest cracked", crackChest}, {"a weapon's rank up", upgradeGun}};
  for (const PopupCase& c : popups) {
    SCOPED_TRACE(c.what);
    RosterGame g;
    ASSERT_TRUE(c.open(g));
    std::vector<engine::ObjectPtr> row;
    for (const char* name : {"rankUpCoinIcon", "rankUpGemIcon", "rankUpAlienTokenIcon", "txt_rankUpCoins",
                             "txt_rankUpGems", "txt_rankUpAlienTokens"})
      if (auto o = g.byName(name)) row.push_back(o);
    ASSERT_GE(row.size(), 4u);
    auto burst = g.byName("rankUpBadge");
    // The chest's cover lies over the popup for its first half second.
    for (double step : {600.0, 600.0, 1200.0}) {
      g.advance(step);
      SCOPED_TRACE(burst->rotation);
      for (auto& o : row) o->isVisible = false;
      const auto burstDrawn = drawnExtent(g, burst);
      for (auto& o : row) o->isVisible = true;
      const auto rowDrawn = drawnExtent(g, row);
      ASSERT_TRUE(burstDrawn && rowDrawn);
      EXPECT_LT(burstDrawn->yMax, rowDrawn->yMin);
      EXPECT_LE(rowDrawn->yMax, g.game().position().B);
    }
  }
}

struct CardsCase {
  const char* scene;
  const char* list;
  int cards;
  double rowPitch;  // of the card grid, three to a row
};

TEST(RosterCards, EveryNameStandsClearAboveItsRarityLine) {
  const CardsCase lists[] = {{rostertest::kGuns, "gunList", game::kGunCount, 340},
                             {rostertest::kPets, "alienPetList", 4, 360}};
  for (const CardsCase& c : lists) {
    SCOPED_TRACE(c.list);
    RosterGame g;
    g.go(c.scene);
    auto view = g.as<engine::ScrollView>(c.list);
    ASSERT_TRUE(view);
    for (int n = 1; n <= c.cards; ++n) {
      const std::string id = std::to_string(n);
      SCOPED_TRACE(g.textOf("cardName_" + id));
      // Its row at the window's top.
      view->scrollToPosition(std::nullopt, -c.rowPitch * ((n - 1) / 3), 0);
      g.frame();
      const auto name = drawnExtent(g, g.byName("cardName_" + id));
      const auto rarity = drawnExtent(g, g.byName("cardRarity_" + id));
      ASSERT_TRUE(name && rarity);
      EXPECT_LT(name->yMax, rarity->yMin) << "the name's foot at " << name->yMax << ", the rarity's top at "
                                          << rarity->yMin;
    }
  }
}

}  // namespace
