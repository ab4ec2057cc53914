// The spawn controller pattern: gun pickups, big coins and alien keys.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/physics.hpp"
#include "game/content/collectables.hpp"
#include "game/content/gun_pickups.hpp"
#include "game/soldiers/character.hpp"
#include "tests/game/combat/battle.hpp"

namespace {

using combat::Battle;

// Each object named hintText is cast unchecked to TextObject, so no other kind of object in the
// back group may carry that name. The texts are copies, so a list taken before a frame does not
// change with it.
std::vector<std::string> hintTexts(Battle& b) {
  std::vector<std::string> out;
  for (const auto& o : combat::allNamed(*b.level().back, "hintText"))
    out.push_back(std::static_pointer_cast<engine::TextObject>(o)->text());
  return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Boxes that only share an edge count as apart: one ending at x 100 and one starting at x 100 give
// true. One separating axis is enough.
bool apart(const engine::Bounds& a, const engine::Bounds& o) {
  return a.xMax <= o.xMin || o.xMax <= a.xMin || a.yMax <= o.yMin || o.yMax <= a.yMin;
}

TEST(GunSpawner, OneAtOnceThenOnePerDrawnIntervalTenTimes) {
  Battle b;
  b.set("m_p_l", 4);
  b.enterLevel();
  auto& guns = static_cast<game::GunPickups&>(*b.level().pieces.spawningGuns);
  guns.create(*b.level().back);
  // The interval is drawn at random, so the test reads it back and times every later step from it
  // instead of from a constant.
  const double t = guns.params().spawnTime;
  EXPECT_GE(t, 11000);
  EXPECT_LE(t, 20000);
  EXPECT_EQ(guns.params().spawnOnTimer, 10);
  auto first = guns.lastPickup();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->getString("ID"), "spawningGun_ID");
  EXPECT_TRUE(b.physics().hasBody(*first));
  // 6900 ms and then 200 more put one look on each side of the 7000 ms life. The shared pointer
  // keeps the pickup readable after it has left the level.
  b.run(6900);
  EXPECT_FALSE(first->isRemoved());
  b.run(200);
  EXPECT_TRUE(first->isRemoved()) << "7000 ms from Story level 4 on";
  // Counts the spawn sounds in the audio log since it was last cleared, which shows how many guns
  // came without holding on to any of them.
  auto spawnSounds = [&] {
    int n = 0;
    for (const auto& c : b.eng->audio().calls())
      if (c.op == "play" && c.file == "sounds/sfxGame/gunSpawned.mp3") ++n;
    return n;
  };
  // Drops what was logged so far, so that the counts below hold timed spawns alone.
  b.eng->audio().clearCalls();
  // 7100 ms have run since create, so this stops 50 ms short of the first timed spawn. With t =
  // 11000 it runs 3850 ms, to 10950, and the next 100 ms cross 11000.
  b.run(t - 7100 - 50);
  EXPECT_EQ(spawnSounds(), 0);
  b.run(100);
  EXPECT_EQ(spawnSounds(), 1) << "the first timed one at T";
  // The clock now stands at 10 t + 50 ms, just past the tenth interval. The three further
  // intervals below would show an eleventh spawn if the limit of ten did not hold.
  b.run(t * 9);
  EXPECT_EQ(spawnSounds(), 10);
  b.run(t * 3);
  EXPECT_EQ(spawnSounds(), 10) << "none after the tenth timed one";
}

TEST(GunSpawner, FirstStoryLevelsOfferHeavyGunsWithTheirHint) {
  Battle b;
  b.enterLevel();
  auto& guns = static_cast<game::GunPickups&>(*b.level().pieces.spawningGuns);
  // The gun is drawn at random, so one spawn proves little; thirty draws make a gun from outside
  // the heavy ones likely to show.
  for (int i = 0; i < 30; ++i) {
    guns.spawnOne();
    ASSERT_TRUE(guns.spawn_random_guns);
    // rfind with position 0 can match at the start alone, which makes this a test of the prefix.
    EXPECT_TRUE(guns.spawn_random_guns->name.rfind("heavy_gun_", 0) == 0) << guns.spawn_random_guns->name;
  }
  // Called after the loop, so that lastPickup is a gun of age 0 and the times below count from its
  // spawn.
  guns.create(*b.level().back);
  auto pickup = guns.lastPickup();
  EXPECT_TRUE(has(hintTexts(b), "Pick Up Gun"));
  b.run(5100);
  EXPECT_FALSE(has(hintTexts(b), "Pick Up Gun"));
  EXPECT_FALSE(pickup->isRemoved());
  // 5100 + 5000 = 10100 ms, just past the pickup's life; the hint was gone by about half of that.
  b.run(5000);
  EXPECT_TRUE(pickup->isRemoved()) << "10000 ms on the first two levels";
}

TEST(GunSpawner, StoryLevelThreeShowsTheGrenadeHintWithEverySpawn) {
  Battle b;
  b.set("m_p_l", 3);
  b.enterLevel();
  auto& guns = static_cast<game::GunPickups&>(*b.level().pieces.spawningGuns);
  guns.spawnOne();
  EXPECT_TRUE(has(hintTexts(b), "Use grenades"));
  EXPECT_FALSE(has(hintTexts(b), "Pick Up Gun"));
  b.run(7100);
  EXPECT_FALSE(has(hintTexts(b), "Use grenades"));
}

TEST(Collectables, StoryLevelFourPlacesACoinAtOnceWithItsHint) {
  Battle b;
  b.set("m_p_l", 4);
  b.enterLevel();
  auto& coins = static_cast<game::CollectableSpawner&>(*b.level().pieces.spawningCoins);
  coins.create(*b.level().back, 12000, 12000, 4);
  // placed() keeps an entry for every coin placed, also after the coin has gone, so its size is a
  // running total and not the number lying in the level.
  ASSERT_EQ(coins.placed().size(), 1u);
  EXPECT_TRUE(has(hintTexts(b), "Collect Big Coin"));
  // The list holds weak pointers; locking while the coin is still there keeps it alive for the
  // isRemoved check after its 5000 ms.
  auto first = coins.placed()[0].lock();
  EXPECT_EQ(first->getString("ID"), "spawningCoin_ID");
  b.run(5100);
  EXPECT_TRUE(first->isRemoved()) << "a big coin lives 5000 ms";
  // The clock reaches 53100 ms: past the fourth interval at 48000 and short of a fifth at 60000.
  // One coin at once and four timed ones make five. The next 24000 ms pass 60000 and 72000 without
  // adding any.
  b.run(12000 * 4);
  EXPECT_EQ(coins.placed().size(), 5u);
  b.run(24000);
  EXPECT_EQ(coins.placed().size(), 5u);
  EXPECT_TRUE(coins.spawnCoins);
}

TEST(Collectables, KeysOnLevelFiveAndNoTimedSpawnsOnceTheLevelIsOver) {
  Battle b;
  b.set("m_p_l", 5);
  b.enterLevel();
  auto& keys = static_cast<game::CollectableSpawner&>(*b.level().pieces.spawningAlienKey);
  b.set("g_i_f", 1);
  keys.create(*b.level().back, 15000, 30000, 2);
  ASSERT_EQ(keys.placed().size(), 1u) << "placed at once even so";
  EXPECT_TRUE(has(hintTexts(b), "Collect Alien Key"));
  auto key = keys.placed()[0].lock();
  EXPECT_EQ(key->getString("ID"), "spawningAlienKey_ID");
  b.run(7900);
  EXPECT_FALSE(key->isRemoved());
  b.run(200);
  EXPECT_TRUE(key->isRemoved()) << "8000 ms";
  // Two intervals at their longest take 60000 ms, and 68100 have run by the end of this step, so
  // both timed keys would be listed by now if g_i_f did not hold them back.
  b.run(60000);
  EXPECT_EQ(keys.placed().size(), 1u);
  // Nothing is checked after these calls: they need only return, also when the spawner has been
  // stopped before.
  keys.controller("stop");
  keys.controller("stop");
  keys.controller("jump");
}

TEST(Collectables, ElsewhereTheFirstComesAfterOneInterval) {
  Battle b;
  b.set("m_p_l", 9);
  b.enterLevel();
  auto& coins = static_cast<game::CollectableSpawner&>(*b.level().pieces.spawningCoins);
  coins.create(*b.level().back, 9000, 9000, 4);
  EXPECT_TRUE(coins.placed().empty());
  b.run(9050);
  EXPECT_EQ(coins.placed().size(), 1u);
  EXPECT_TRUE(hintTexts(b).empty());
  coins.controller("stop");
  // At 9000 ms an interval, this stretch would bring three more coins, at 18000, 27000 and 36000,
  // had the stop not ended them.
  b.run(30000);
  EXPECT_EQ(coins.placed().size(), 1u);
}

// Collected through the router, a pickup takes its hint along in the frame
// it goes: no arrow is left pointing at where it lay.
TEST(PickupHints, GoWithTheirPickupInTheFrameItIsCollected) {
  struct Case {
    const char* text;
    int storyLevel;
    // Returns a strong pointer, since the spawners' own list is weak and the pickup must stay
    // readable after it is collected.
    std::function<engine::ObjectPtr(Battle&)> place;
  } cases[] = {
      {"Pick Up Gun", 1,
       [](Battle& b) {
         auto& guns = static_cast<game::GunPickups&>(*b.level().pieces.spawningGuns);
         guns.spawnOne();
         return guns.lastPickup();
       }},
      {"Collect Big Coin", 4,
       [](Battle& b) {
         auto& coins = static_cast<game::CollectableSpawner&>(*b.level().pieces.spawningCoins);
         coins.placeOne();
         return coins.placed().back().lock();
       }},
      {"Collect Alien Key", 5,
       [](Battle& b) {
         auto& keys = static_cast<game::CollectableSpawner&>(*b.level().pieces.spawningAlienKey);
         keys.placeOne();
         return keys.placed().back().lock();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Battle b;
    b.set("m_p_l", c.storyLevel);
    b.enterLevel();
    // Those the level placed at once are gone first.
    b.run(5100);
    auto pickup = c.place(b);
    ASSERT_TRUE(pickup);
    // Gathered while the hint is up and held by shared pointer, so that each piece can still be
    // asked whether it was removed. The count of three below also needs every older hint to be
    // gone.
    std::vector<engine::ObjectPtr> hint;
    for (const char* n : {"hintArrow", "hintBox", "hintText"})
      for (const auto& o : combat::allNamed(*b.level().back, n)) hint.push_back(o);
    ASSERT_EQ(hint.size(), 3u);
    ASSERT_TRUE(has(hintTexts(b), c.text));
    // One second is well inside the pickup's life (5000 ms for a big coin), so a removal in the
    // next few frames comes from the collection and not from its timer.
    b.run(1000);
    pickup->x = b.level().character->x();
    pickup->y = b.level().character->y();
    // The contact may take some frames to be handled. The loop ends after the frame that removes
    // the pickup, so the check inside still runs for that very frame.
    for (int i = 0; i < 10 && !pickup->isRemoved(); ++i) {
      b.frame();
      // Reads as "if the pickup is gone, so is this piece"; a piece that goes earlier passes.
      for (const auto& o : hint) EXPECT_TRUE(o->isRemoved() || !pickup->isRemoved()) << o->name << " outlived its pickup";
    }
    EXPECT_TRUE(pickup->isRemoved()) << "collected";
    EXPECT_FALSE(has(hintTexts(b), c.text));
  }
}

// The first battles at 960 x 640: the first gun collected at 3 s brings the
// magazine's hints; a second gun appears while they are up and is collected
// at once (a second set), and a third appears over both. No hint's plate
// lies on another's, no arrow over one, every plate stays on the screen
// with its text on it, and each gun's arrow stays over its gun.
TEST(PickupHints, NeverLieOnOneAnotherInTheFirstBattles) {
  const std::uint64_t seeds[] = {11, 39, 1, 5, 23, 64, 97, 130};
  for (int storyLevel : {1, 2})
    for (std::uint64_t seed : seeds) {
      SCOPED_TRACE("Story level " + std::to_string(storyLevel) + ", seed " + std::to_string(seed));
      Battle b(seed);
      b.set("m_p_l", storyLevel);
      b.enterLevel(false);
      auto& lvl = b.level();
      auto& guns = static_cast<game::GunPickups&>(*lvl.pieces.spawningGuns);
      const engine::Bounds screen{0, 0, 960, 640};
      // Only moves the gun onto the soldier; the pickup itself happens in the frames run next. The
      // ASSERT leaves this lambda alone, not the test.
      auto collect = [&] {
        auto gun = guns.lastPickup();
        ASSERT_TRUE(gun);
        gun->x = lvl.character->x();
        gun->y = lvl.character->y();
      };
      auto look = [&] {
        std::vector<engine::ObjectPtr> plates = combat::allNamed(*lvl.back, "hintBox");
        for (std::size_t i = 0; i < plates.size(); ++i) {
          const engine::Bounds a = plates[i]->contentBounds();
          EXPECT_TRUE(a.xMin >= screen.xMin && a.yMin >= screen.yMin && a.xMax <= screen.xMax && a.yMax <= screen.yMax)
              << "a plate past the screen at " << a.xMin << "," << a.yMin;
          // Starting at i + 1 compares each pair once and never a plate with itself. The ASSERT
          // below ends the look at the first overlap, which would otherwise be reported again
          // frame after frame.
          for (std::size_t j = i + 1; j < plates.size(); ++j) {
            const engine::Bounds o = plates[j]->contentBounds();
            ASSERT_TRUE(apart(a, o)) << "plates at " << a.xMin << "," << a.yMin << " and " << o.xMin << "," << o.yMin
                               << " at " << b.eng->clock().nowMs() << " ms";
          }
        }
        // An arrow across a plate lies under it and its words.
        const auto& kids = lvl.back->getChildren();
        // Gives the place among the group's children, where a later child is drawn over an earlier
        // one. An object that is not a direct child gets the child count, and so ranks above them
        // all.
        auto order = [&](const engine::ObjectPtr& o) { return std::find(kids.begin(), kids.end(), o) - kids.begin(); };
        for (const auto& arrow : combat::allNamed(*lvl.back, "hintArrow"))
          for (const auto& p : plates) {
            const engine::Bounds a = arrow->contentBounds(), o = p->contentBounds();
            // The exact opposite of apart: with strict comparisons, touching edges are not an
            // overlap.
            const bool across = a.xMin < o.xMax && o.xMin < a.xMax && a.yMin < o.yMax && o.yMin < a.yMax;
            EXPECT_TRUE(!across || order(arrow) < order(p)) << "an arrow over a plate at " << o.xMin << "," << o.yMin;
          }
        for (const auto& t : combat::allNamed(*lvl.back, "hintText")) {
          bool onOne = false;
          // Compared with ==, so a text counts as on its plate only when both stand at exactly the
          // same position, moves included.
          for (const auto& p : plates) onOne = onOne || (p->x == t->x && p->y == t->y);
          EXPECT_TRUE(onOne) << std::static_pointer_cast<engine::TextObject>(t)->text() << " off its plate";
        }
      };
      auto runLooking = [&](double ms) {
        // The small margin keeps rounding in the summed frame times from adding a frame: a clock
        // at 2999.9999999 counts as having reached 3000.
        const double end = b.eng->clock().nowMs() + ms - 1e-6;
        while (b.eng->clock().nowMs() < end) {
          b.frame();
          look();
          // A failed ASSERT in look returns from look only, so the loop has to ask for it here to
          // stop.
          if (HasFatalFailure()) return;
        }
      };
      // The timeline: first gun collected at 3000 ms, second spawned at 4000 and collected at
      // 4500, third spawned at 5500 and watched until 9500.
      runLooking(3000);
      collect();
      runLooking(1000);
      guns.spawnOne();
      auto second = guns.lastPickup();
      ASSERT_TRUE(second);
      bool pointsAtIt = false;
      // Several hints may be up, so one arrow over the new gun is enough. It stands 140 px higher:
      // a gun at y 500 needs an arrow at y 360.
      for (const auto& arrow : combat::allNamed(*lvl.back, "hintArrow"))
        pointsAtIt = pointsAtIt || (arrow->x == second->x && arrow->y == second->y - 140);
      EXPECT_TRUE(pointsAtIt) << "the new gun's arrow stays over it";
      runLooking(500);
      collect();
      runLooking(1000);
      guns.spawnOne();
      runLooking(4000);
      // Leaves the whole test, so the remaining seeds and levels do not run after a fatal failure.
      if (HasFatalFailure()) return;
    }
}

// The pieces of the head-up display on screen now, by name and box.
std::vector<std::pair<std::string, engine::Bounds>> hudShown(Battle& b) {
  // A piece of the display is checked only if its name stands here, so a new or renamed piece must
  // be entered or hints may cover it unnoticed.
  static const char* const names[] = {"healthBarBG",    "healthBar",     "healthText",    "ammoPanel",
                                      "ammoGun",        "ammoLabel",     "ammoRow",       "bulletIcon",
                                      "counterPlate",   "counterIcon",   "counterFigure", "robotsLeftPlate",
                                      "robotsLeftIcon", "robotsLeftText"};
  // Removed, hidden and fully transparent pieces are left out, because a hint may lie where
  // nothing is seen.
  std::vector<std::pair<std::string, engine::Bounds>> out;
  for (const char* n : names)
    for (const auto& o : b.harness.allNamed(n))
      if (!o->isRemoved() && o->isEffectivelyVisible() && o->alpha > 0) out.push_back({n, o->contentBounds()});
  return out;
}

// A hint stands 280 px above its pickup, so one placed high meets the head-up
// display. In the battles that teach a pickup (the gun in Story level 1, the
// big coin in 4, the alien key in 5), with the first gun picked up while the
// hint is up (the ammo panel comes then), no hint's plate or words lie on a
// piece of the display, every plate stays on the screen, and the arrow stays
// on its pickup. Without the mend these seeds put the hint on the robots-left
// plate, a counter or the ammo panel.
TEST(PickupHints, KeepClearOfTheHeadUpDisplay) {
  struct Case {
    int storyLevel;
    const char* pickup;
    // How far the arrow stands to the side of its pickup: with -5, a coin at x 400 has its arrow
    // at x 395.
    double arrowDx;
    std::vector<std::uint64_t> seeds;
  } const cases[] = {{1, "gunPickup", 0, {75, 1, 13}},
                     {4, "bigCoin", -5, {13, 17, 44, 49, 57, 65}},
                     {5, "alienKey", -5, {13, 3, 16, 22, 44, 46}}};
  const engine::Bounds screen{0, 0, 960, 640};
  for (const Case& c : cases)
    for (std::uint64_t seed : c.seeds) {
      SCOPED_TRACE("Story level " + std::to_string(c.storyLevel) + ", seed " + std::to_string(seed));
      Battle b(seed);
      b.set("m_p_l", c.storyLevel);
      b.enterLevel(false);
      auto& lvl = b.level();
      // Looked up before any frame has run, so the level must place this pickup on entry.
      auto pickup = combat::findNamed(*lvl.back, c.pickup);
      ASSERT_TRUE(pickup);
      // One look a frame; false at the first fault.
      auto look = [&] {
        std::vector<engine::ObjectPtr> hint = combat::allNamed(*lvl.back, "hintBox");
        // The words are checked as well as the plates, since a text can be wider than the plate
        // behind it.
        for (const auto& t : combat::allNamed(*lvl.back, "hintText")) hint.push_back(t);
        for (const auto& h : hint) {
          const engine::Bounds a = h->contentBounds();
          if (a.xMin < screen.xMin || a.yMin < screen.yMin || a.xMax > screen.xMax || a.yMax > screen.yMax) {
            // ADD_FAILURE with a return value, because the ASSERT macros need a function returning
            // void and this lambda returns bool.
            ADD_FAILURE() << h->name << " past the screen at " << a.xMin << "," << a.yMin;
            return false;
          }
          for (const auto& [name, o] : hudShown(b))
            if (!apart(a, o)) {
              ADD_FAILURE() << h->name << " at " << a.xMin << "," << a.yMin << " on the " << name << " at " << o.xMin
                            << "," << o.yMin << ", " << b.eng->clock().nowMs() << " ms";
              return false;
            }
        }
        const auto arrows = combat::allNamed(*lvl.back, "hintArrow");
        // With the pickup gone or no arrow up there is nothing to point at, so the frame passes
        // once plates and words are clear.
        if (pickup->isRemoved() || arrows.empty()) return true;
        for (const auto& arrow : arrows)
          if (std::abs(arrow->x - (pickup->x + c.arrowDx)) < 0.5 && std::abs(arrow->y - (pickup->y - 140)) < 0.5)
            return true;
        ADD_FAILURE() << "no arrow on the " << c.pickup << " at " << pickup->x << "," << pickup->y;
        return false;
      };
      bool clear = true;
      // 300 frames are 5 s, at the pace that makes frame 90 fall at 1.5 s. A fault ends this
      // battle after one report, and the next seed still runs.
      for (int f = 0; f < 300 && clear; ++f) {
        // The first gun, picked up 1.5 s in.
        if (f == 90) {
          // In levels 4 and 5 this is another object than the pickup under test. Guns there live
          // 7000 ms, so one placed at the start is still lying at 1.5 s.
          auto gun = combat::findNamed(*lvl.back, "gunPickup");
          ASSERT_TRUE(gun);
          gun->x = lvl.character->x();
          gun->y = lvl.character->y();
        }
        b.frame();
        clear = look();
      }
    }
}

}  // namespace
