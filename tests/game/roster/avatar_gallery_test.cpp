// The avatar gallery: owned and locked cards, "New!" until equipped, and
// equipping on the touch that begins on a portrait, which leaves exactly one
// avatar equipped and returns home with its picture.
#include <gtest/gtest.h>

#include <string>

#include "game/roster/avatar_gallery_screen.hpp"
#include "tests/game/roster/roster_fixture.hpp"

namespace {

using rostertest::RosterGame;

// Checks the gallery both by what is on screen and by what is stored. For avatar n the key a_t_v_n
// marks it owned, with _e added for equipped and _c for seen; avatar 1 is owned without its key
// being set. Stored values go in before the scene is entered, and touches then go to the named
// parts of a card. Equipping changes the flags of the whole set, so tests look at all sixteen and
// not just the one touched. The last test calls the equip helper directly, with no screen.
constexpr const char* kGallery = "scene.avatars.avatars";

// Adds one for each flag that equals 1, over avatars 1 to 16, so it shows both none equipped and
// several equipped.
int equippedCount(RosterGame& g) {
  int n = 0;
  for (int m = 1; m <= 16; ++m) n += g.num("a_t_v_" + std::to_string(m) + "_e") == 1;
  return n;
}

// Reads the picture path from the home button's normal view, which must be an image. An empty
// string means the button is not on screen.
std::string homeAvatar(RosterGame& g) {
  auto b = g.button("homeAvatar");
  if (!b) return "";
  return std::static_pointer_cast<engine::ImageObject>(b->defaultView())->path;
}

TEST(AvatarGallery, FirstStartShowsOnlyAvatarOneOwnedAndEquipped) {
  RosterGame g;
  g.go(kGallery);
  EXPECT_TRUE(g.shows("Avatars"));
  EXPECT_TRUE(g.shows("Only equipped avatar buff will be used."));
  EXPECT_EQ(g.textOf("avatarBuff_1"), "All weapon damage +5%");
  EXPECT_TRUE(g.byName("avatarEquipped_1"));
  EXPECT_FALSE(g.byName("avatarNew_1"));
  EXPECT_FALSE(g.byName("avatarLock_1"));
  auto first = g.byName("avatarPortrait_1");
  for (int n = 2; n <= 16; ++n) {
    const std::string id = std::to_string(n);
    SCOPED_TRACE(n);
    EXPECT_TRUE(g.byName("avatarLock_" + id));
    EXPECT_FALSE(g.byName("avatarBuff_" + id));
    EXPECT_FALSE(g.byName("avatarNew_" + id));
    EXPECT_FALSE(g.byName("avatarEquipped_" + id));
    // The sheet and frame number belong to the image type, so the found object is cast first.
    // Frame n of the sheet is the picture of avatar n.
    auto portrait = std::dynamic_pointer_cast<engine::ImageObject>(g.byName("avatarPortrait_" + id));
    ASSERT_TRUE(portrait && portrait->sheet);
    EXPECT_EQ(portrait->frameIndex, n);
    EXPECT_DOUBLE_EQ(portrait->alpha, 0.4);
    EXPECT_DOUBLE_EQ(g.byName("avatarFrame_" + id)->alpha, 0.1);
    // Cards fill three columns 220 apart and rows 260 apart, counted from avatar 1. Avatar 6 has
    // (6 - 1) % 3 = 2 and (6 - 1) / 3 = 1, so it stands 440 right and 260 down.
    EXPECT_DOUBLE_EQ(portrait->x - first->x, 220.0 * ((n - 1) % 3));
    EXPECT_DOUBLE_EQ(portrait->y - first->y, 260.0 * ((n - 1) / 3));
  }
  // A locked card takes no touch.
  g.pressDown(g.byName("avatarPortrait_2"));
  // Gives a scene change time to happen, had the touch started one.
  g.advance(300);
  EXPECT_EQ(g.scene(), kGallery);
  EXPECT_TRUE(g.plays("sounds/sfx/avatarEquipped.mp3").empty());
}

TEST(AvatarGallery, TheScrollBarShowsOnArrival) {
  RosterGame g;
  g.go(kGallery);
  auto list = g.as<engine::ScrollView>("avatarList");
  ASSERT_TRUE(list);
  const engine::Bounds window = RosterGame::windowOf(*list);
  // The content has to be taller than its window, or there would be nothing to scroll and a
  // visible bar would mean little.
  EXPECT_GT(list->scrollHeight(), window.height());  // rows below the fold
  auto bar = list->scrollBarGroup();
  EXPECT_TRUE(bar->isEffectivelyVisible());
  const engine::Bounds b = bar->contentBounds();
  EXPECT_NEAR(b.yMin, window.yMin, 1e-6);  // at the top, not yet scrolled
  EXPECT_LE(b.yMax, g.game().position().B);
}

TEST(AvatarGallery, BuffTextsOfEveryOwnedAvatar) {
  RosterGame g;
  // Starts at 2 because avatar 1 is owned from the first start. None of these gets a seen flag, so
  // all of them should be marked new.
  for (int n = 2; n <= 16; ++n) g.set("a_t_v_" + std::to_string(n), true);
  g.go(kGallery);
  const char* buffs[] = {"All weapon damage +5%",
                         "Rewarded coins +5%",
                         "Weapon upgrades +20% rewards",
                         "Open alien chest +10% alien tokens",
                         "All weapon damage +10%",
                         "Soldier Special Buffs +20% damage",
                         "Open alien chest +20% alien tokens",
                         "Alien pets +50% damage",
                         "Spawned alien key +1",
                         "Spawned big coin +2",
                         "Movement speed +25%",
                         "Per killed enemy +10 coins",
                         "Per killed enemy +20 rank points",
                         "Collected guns and big coins x3 reward",
                         "Per killed enemy +20 coins",
                         "Per killed enemy +60 rank points"};
  for (int n = 1; n <= 16; ++n) {
    const std::string id = std::to_string(n);
    // The texts are listed from index 0 while avatars count from 1, hence n - 1. Avatar 1, the one
    // equipped, is the only card without "New!".
    EXPECT_EQ(g.textOf("avatarBuff_" + id), buffs[n - 1]) << n;
    EXPECT_EQ(g.byName("avatarNew_" + id) != nullptr, n != 1) << n;
    EXPECT_FALSE(g.byName("avatarLock_" + id)) << n;
  }
}

TEST(AvatarGallery, ANewAvatarIsEquippedAsTheTouchBeginsAndShowsAtHome) {
  RosterGame g;
  g.set("f_t_e_t_l", 1.0);  // past the tutorial
  g.set("a_t_v_7", true);
  // Together with avatar 1, equipped from the start, this makes two at once. Equipping seven must
  // clear both, which a change of only the first one found would miss.
  g.set("a_t_v_3_e", 1.0);  // a broken save with several equipped
  g.go("scene.home");
  ASSERT_TRUE(g.byName("markItems"));  // the home's badge for a new avatar
  ASSERT_TRUE(g.tapName("homeAvatar"));
  ASSERT_TRUE(g.waitFor(kGallery));
  ASSERT_TRUE(g.byName("avatarNew_7"));
  auto list = dynamic_cast<game::AvatarGalleryScreen*>(g.engine().scenes().getScene(kGallery))->scrollView();
  // Avatar 7 is in the third row, 2 * 260 = 520 below the first, so the list is moved at once,
  // with no scrolling time, to bring the card into reach of the touch.
  list->scrollToPosition(std::nullopt, -300, 0);
  g.frame();

  // Through the "New!" drawn over it, and before the finger lifts.
  g.engine().audio().clearCalls();
  g.pressDown(g.byName("avatarNew_7"));
  EXPECT_EQ(g.plays("sounds/sfx/avatarEquipped.mp3").size(), 1u);
  // Read before any time passes, so the flags must have been saved by the touch itself and not by
  // the later change of scene.
  const auto saved = g.savedOptions();
  for (int m = 1; m <= 16; ++m) {
    const std::string k = "a_t_v_" + std::to_string(m);
    EXPECT_EQ(saved[k + "_e"], m == 7 ? 1 : 0) << m;
    // Only the avatar equipped becomes seen; one and three lose their equipped flag without
    // gaining a seen one.
    EXPECT_EQ(saved[k + "_c"], m == 7 ? 1 : 0) << m;
  }
  ASSERT_TRUE(g.waitFor("scene.home"));
  g.advance(100);
  // The gallery is removed after leaving, not just hidden, so the next visit builds its cards from
  // the flags just saved.
  EXPECT_FALSE(g.engine().scenes().getScene(kGallery));
  EXPECT_EQ(homeAvatar(g), "scene/avatars/img/rankingAvatars/avatar_7.jpg");
  // Seven was the only new avatar, so once it is seen the home has nothing left to mark.
  EXPECT_FALSE(g.byName("markItems"));

  // Seen now: no "New!" on the next visit, and the mark on avatar 7 alone.
  ASSERT_TRUE(g.tapName("homeAvatar"));
  ASSERT_TRUE(g.waitFor(kGallery));
  EXPECT_FALSE(g.byName("avatarNew_7"));
  EXPECT_TRUE(g.byName("avatarEquipped_7"));
  EXPECT_FALSE(g.byName("avatarEquipped_1"));
}

// Touching the avatar already worn takes the same path as any other: the sound plays, its seen
// flag is set and the home opens. The saved equipped flags must come out as they went in.
TEST(AvatarGallery, EquippingTheEquippedOneSavesTheSameAndGoesHome) {
  RosterGame g;
  g.go(kGallery);
  const auto before = g.savedOptions();
  g.engine().audio().clearCalls();
  g.pressDown(g.byName("avatarEquipped_1"));
  EXPECT_EQ(g.plays("sounds/sfx/avatarEquipped.mp3").size(), 1u);
  EXPECT_EQ(equippedCount(g), 1);
  EXPECT_EQ(g.num("a_t_v_1_e"), 1);
  EXPECT_EQ(g.num("a_t_v_1_c"), 1);
  const auto after = g.savedOptions();
  for (int m = 1; m <= 16; ++m) {
    const std::string k = "a_t_v_" + std::to_string(m) + "_e";
    EXPECT_EQ(after[k], before[k]) << k;
  }
  ASSERT_TRUE(g.waitFor("scene.home"));
}

TEST(AvatarGallery, BackGoesHomeAndChangesNothing) {
  RosterGame g;
  g.set("a_t_v_5", true);
  g.go(kGallery);
  // Drops the sounds and stops made while entering, so the counts below belong to leaving alone.
  g.engine().audio().clearCalls();
  ASSERT_TRUE(g.tapName("btn_back"));
  ASSERT_TRUE(g.waitFor("scene.home"));
  g.advance(100);
  EXPECT_FALSE(g.engine().scenes().getScene(kGallery));
  EXPECT_EQ(g.num("a_t_v_1_e"), 1);
  // Avatar 5 was on show as new, but looking at it is not enough: it stays unseen until it is
  // equipped.
  EXPECT_EQ(g.num("a_t_v_5_c"), 0);
  // Numbers 4 to 32 inclusive make 29 stops, one for each, while 1 to 3 are left playing.
  EXPECT_EQ(g.stopsOf(4, 32).size(), 29u);
  EXPECT_TRUE(g.stopsOf(1, 3).empty());
}

}  // namespace

// The one helper every equip goes through.
TEST(EquipAvatar, OneEquippedOneSeenOthersUntouched) {
  RosterGame g;
  // Marks avatar 4 as seen beforehand, to show that equipping nine sets its own seen flag without
  // clearing those of others.
  g.set("a_t_v_4_c", 1.0);
  game::equipAvatar(g.store(), 9);
  EXPECT_EQ(equippedCount(g), 1);
  EXPECT_EQ(g.num("a_t_v_9_e"), 1);
  EXPECT_EQ(g.num("a_t_v_9_c"), 1);
  EXPECT_EQ(g.num("a_t_v_4_c"), 1);  // others' seen flags stay
  EXPECT_EQ(g.num("a_t_v_1_c"), 0);
  EXPECT_EQ(g.savedOptions()["a_t_v_9_e"], 1);
  // Numbers outside 1 to 16 must leave nine equipped. The values 0 and 17 lie just beyond each
  // end, and a clear of the old flag before the range check would show here.
  for (int bad : {0, 17, -3}) {
    game::equipAvatar(g.store(), bad);
    EXPECT_EQ(g.num("a_t_v_9_e"), 1) << bad;
  }
}
