// Attack buffs: the pickups' schedule and the three effects on the manual clock.
#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/physics/physics.hpp"
#include "game/content/attack_buffs.hpp"
#include "game/soldiers/character.hpp"
#include "game/startup/position.hpp"
#include "game/startup/sound_tables.hpp"
#include "tests/game/combat/battle.hpp"

namespace {

using combat::Battle;
using combat::contact;
using game::AttackBuffSpawner;

// n counts from 1. The cast to a reference throws when the slot holds another type, so a wrong
// module fails here and not later.
AttackBuffSpawner& buff(Battle& b, int n) {
  return dynamic_cast<AttackBuffSpawner&>(*b.level().pieces.spawningBuff[static_cast<std::size_t>(n - 1)]);
}

// A level with no robots coming and the soldier's body out of the way, so no
// pickup is collected by chance.
void enterQuietLevel(Battle& b, int soldierLevel = 11) {
  // Saved before enterLevel because the level is built from the stored values.
  b.set("s_1_l", soldierLevel);
  b.enterLevel();
  b.physics().setActive(*b.level().character->sprite, false);
}

std::vector<engine::ObjectPtr> named(Battle& b, const char* name) { return combat::allNamed(*b.level().back, name); }

// Gives one channel per matching play call, in call order, so the size counts the plays and the
// values show where they went. File and loop count must both match, and calls add up until
// clearCalls.
std::vector<int> playsOf(Battle& b, const char* field, int loops) {
  std::vector<int> out;
  const std::string file = game::sfxGameFile(field);
  for (const auto& c : b.eng->audio().calls())
    if (c.op == "play" && c.file == file && c.loops == loops) out.push_back(c.channel);
  return out;
}

// With an interval of 20000 ms the pickups come at 20000 and 40000 and leave at 28000 and 48000.
// The checks stand about 50 to 150 ms to either side of those moments, so a frame of rounding does
// not matter.
TEST(AttackBuffs, TwoPickupsOneDrawnIntervalApartEachGoneEightSecondsLater) {
  for (int n = 1; n <= 3; ++n) {
    const game::BuffKind& k = game::buffKind(n);
    SCOPED_TRACE(k.module);
    // A seed of its own for each buff gives each pass its own drawn interval.
    Battle b(100 + static_cast<std::uint64_t>(n));
    enterQuietLevel(b);
    auto& s = buff(b, n);
    // The other spawners are stopped so that the one spawn sound counted below can only come from
    // this buff.
    for (int other = 1; other <= 3; ++other) buff(b, other).controller("stop");
    s.create(*b.level().back, n);  // anew, so the clock starts here
    const double t = s.params().spawnTime;
    EXPECT_GE(t, 15000);
    EXPECT_LE(t, 40000);
    EXPECT_FALSE(s.effectBound());
    b.eng->audio().clearCalls();
    b.run(t - 50);
    EXPECT_TRUE(named(b, k.pickupID).empty()) << "nothing at once";
    b.run(100);
    auto first = named(b, k.pickupID);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->getString("ID"), k.pickupID);
    EXPECT_EQ(std::static_pointer_cast<engine::ImageObject>(first[0])->path, k.pickupImage);
    EXPECT_TRUE(b.physics().hasBody(*first[0]));
    EXPECT_EQ(first[0]->filter.kind, engine::Filter::Kind::Contrast);
    EXPECT_TRUE(s.effectBound());
    EXPECT_EQ(playsOf(b, "specialBuffSpawned", 0).size(), 1u);
    b.run(7900);
    EXPECT_FALSE(first[0]->isRemoved());
    b.run(200);
    EXPECT_TRUE(first[0]->isRemoved());
    // The clock stands at t + 8150 here, so this run ends at 2t + 50, just after the second
    // pickup. The shortest interval, 15000, still leaves a positive time to run.
    b.run(t - 8100);
    EXPECT_EQ(named(b, k.pickupID).size(), 1u) << "the second at twice the interval";
    // Ends at 3t + 9050. A third pickup due at 3t would already have gone again, which is why the
    // placed count is checked as well.
    b.run(t + 9000);
    EXPECT_TRUE(named(b, k.pickupID).empty());
    EXPECT_EQ(s.placed().size(), 2u) << "never a third";
  }
}

// Spawner 2 is created with number 1. The run covers two intervals at their longest, 40000 ms
// each, so a late pickup would show up too.
TEST(AttackBuffs, AnotherBuffsNumberNeverPlacesNorBindsTheEffect) {
  Battle b;
  enterQuietLevel(b, 1);
  auto& s = buff(b, 2);
  s.create(*b.level().back, 1);
  b.run(2 * 40000 + 100);
  EXPECT_TRUE(s.placed().empty());
  EXPECT_FALSE(s.effectBound());
  // With no effect bound, the call returns without placing a column.
  s.createEffect(*b.level().back, 100, 400);
  EXPECT_TRUE(named(b, "lightningEffect_ID").empty());
}

TEST(AttackBuffs, FourRocketsCrossFromBeyondTheRightEdgeAndAreGoneWithinFourSeconds) {
  Battle b;
  enterQuietLevel(b);
  auto& s = buff(b, 1);
  // Placing a pickup is what binds the effect, so the tests that call createEffect themselves do
  // this first.
  ASSERT_TRUE(s.placeOne());
  s.createEffect(*b.level().back, 0, 0);
  const game::Position& pos = b.game->position();
  auto rockets = named(b, "rocketEffect_ID");
  ASSERT_EQ(rockets.size(), 4u);
  for (const auto& r : rockets) {
    EXPECT_GE(r->x, pos.R + 100);
    EXPECT_LE(r->x, pos.R + 200);
    EXPECT_GE(r->y, pos.CY + 10);
    EXPECT_LE(r->y, pos.B - 30);
    EXPECT_EQ(r->getString("ID"), "rocketEffect_ID");
    // The rocket carries no amount of its own, so its damage cannot be read from the object as it
    // is for a robot's bullet.
    EXPECT_TRUE(engine::isNil(r->get("damage")));
    EXPECT_TRUE(b.physics().hasBody(*r));
    auto sprite = std::static_pointer_cast<engine::SpriteObject>(r);
    EXPECT_EQ(sprite->sequence(), "rocket");
    EXPECT_TRUE(sprite->isPlaying());
  }
  // Every rocket is still flying at 3350 ms and gone at 4050 ms, which brackets flights of
  // differing length without naming one.
  b.run(3350);
  for (const auto& r : rockets) {
    EXPECT_FALSE(r->isRemoved());
    EXPECT_GT(r->x, pos.L - 50);
  }
  b.run(700);
  for (const auto& r : rockets) EXPECT_TRUE(r->isRemoved());
}

TEST(AttackBuffs, LightningColumnsStayAndHurtEveryRobotThatEntersThem) {
  Battle b;
  enterQuietLevel(b);
  auto& s = buff(b, 2);
  ASSERT_TRUE(s.placeOne());
  // Each call adds one column with two caps, so column i owns caps 2i and 2i + 1: the second
  // column has caps 2 and 3.
  s.createEffect(*b.level().back, 0, 0);
  s.createEffect(*b.level().back, 0, 0);
  auto columns = named(b, "lightningEffect_ID");
  ASSERT_EQ(columns.size(), 2u);
  auto caps = named(b, "lightningCap");
  ASSERT_EQ(caps.size(), 4u);
  // Column, upper cap, lower cap, in that order, the lower one turned over.
  for (int i = 0; i < 2; ++i) {
    const auto& col = columns[static_cast<std::size_t>(i)];
    const auto& up = caps[static_cast<std::size_t>(2 * i)];
    const auto& down = caps[static_cast<std::size_t>(2 * i + 1)];
    EXPECT_EQ(up->x, col->x);
    EXPECT_EQ(up->y, col->y - 100);
    EXPECT_EQ(up->xScale, 2);
    EXPECT_EQ(down->y, col->y + 100);
    EXPECT_EQ(down->xScale, -2);
    EXPECT_EQ(down->yScale, -2);
  }
  b.run(60000);
  for (const auto& c : columns) EXPECT_FALSE(c->isRemoved());
  // Apart, so each robot stands in one column only.
  columns[0]->x = 200;
  columns[1]->x = 600;

  std::vector<game::RobotPtr> robots;
  for (const auto& c : columns) robots.push_back(b.addRobot(2, 1000, c->x, c->y));
  // Standing in a column for 100 ms costs 20 once. The hit belongs to the entry and is not
  // repeated on each frame.
  b.run(100);
  for (const auto& r : robots) EXPECT_EQ(r->currentHealth(), 980);
  // Out and in again: hurt again.
  for (const auto& r : robots) r->sprite->x += 200;
  // The shift puts the robots at 400 and 800, clear of both columns, and the frames let the
  // contacts end. Without them the return would not count as a new entry.
  b.run(100);
  for (std::size_t i = 0; i < robots.size(); ++i) robots[i]->sprite->x = columns[i]->x;
  b.run(100);
  for (const auto& r : robots) EXPECT_EQ(r->currentHealth(), 960);
}

// The falls end between 3350 and 4050 ms, all spheres are home by 9050, the swings have begun by
// 10050 and everything is gone by 14550. The bolt sound marks the end of a fall and the second
// sound the start of a swing.
TEST(AttackBuffs, SpheresFallHomeWaitSwingAndShareChannel19) {
  Battle b;
  enterQuietLevel(b);
  auto& s = buff(b, 3);
  ASSERT_TRUE(s.placeOne());
  b.eng->audio().clearCalls();
  const game::Position& pos = b.game->position();
  s.createEffect(*b.level().back, 300, 450);
  auto spheres = named(b, "sphereEffect_ID");
  ASSERT_EQ(spheres.size(), 3u);
  for (const auto& o : spheres) {
    EXPECT_EQ(o->y, pos.T);
    EXPECT_EQ(std::static_pointer_cast<engine::SpriteObject>(o)->sequence(), "sphere");
  }
  b.run(3350);
  EXPECT_TRUE(playsOf(b, "specialBuffsSphereBolts", 1).empty());
  for (const auto& o : spheres) EXPECT_GT(o->y, pos.T);
  b.run(700);  // every fall has ended
  // Three entries of 19 mean that each sphere played its sound and that all of them used the one
  // channel.
  EXPECT_EQ(playsOf(b, "specialBuffsSphereBolts", 1), (std::vector<int>{19, 19, 19}));
  b.run(4000 + 1000);  // 9.05 s: every sphere has arrived, none swings yet
  for (const auto& o : spheres) {
    EXPECT_DOUBLE_EQ(o->x, 300);
    EXPECT_DOUBLE_EQ(o->y, 450);
  }
  EXPECT_TRUE(playsOf(b, "specialBuffsSphereBolts2", 4).empty());
  b.run(1000);  // 2 s after the last arrival
  EXPECT_EQ(playsOf(b, "specialBuffsSphereBolts2", 4), (std::vector<int>{19, 19, 19}));
  EXPECT_TRUE(b.eng->audio().isChannelPlaying(19));
  b.run(4500);  // 14.55 s: the last swing is over
  for (const auto& o : spheres) EXPECT_TRUE(o->isRemoved());
  EXPECT_FALSE(b.eng->audio().isChannelPlaying(19));
}

// The router reads the soldier's place when its 100 ms timer fires.
TEST(AttackBuffs, SpheresHomeOnWhereTheSoldierWas100MsAfterThePickup) {
  Battle b;
  enterQuietLevel(b);
  auto& lvl = b.level();
  auto& s = buff(b, 3);
  // placeOne gives a pickup without waiting for the schedule and binds the effect the router will
  // start.
  auto pickup = s.placeOne();
  ASSERT_TRUE(pickup);
  auto& hero = *lvl.character->sprite;
  // The soldier's body is switched off, so this contact has to be handed over by hand.
  contact(b, pickup, lvl.character->sprite);
  EXPECT_TRUE(pickup->isRemoved());
  EXPECT_TRUE(named(b, "sphereEffect_ID").empty());
  b.run(50);
  hero.x = 300;
  hero.y = 450;
  // Crosses the 100 ms mark at 120 ms, while he stands at (300, 450). The move to (700, 500) comes
  // after the reading and must not change the target.
  b.run(70);
  hero.x = 700;
  hero.y = 500;
  auto spheres = named(b, "sphereEffect_ID");
  ASSERT_EQ(spheres.size(), 3u);
  b.run(9000);
  for (const auto& o : spheres) {
    EXPECT_DOUBLE_EQ(o->x, 300);
    EXPECT_DOUBLE_EQ(o->y, 450);
  }
}

// Each effect's body reaches a robot in its way through the physics and the
// router; avatar 6 adds a fifth.
TEST(AttackBuffs, EffectBodiesHurtTheRobotsTheyTouch) {
  struct Case {
    int buff;
    bool avatar6;
    double damage;
  };
  // Avatar 6 turns 25 into 30, 20 into 24 and 10 into 12.
  const Case cases[] = {{1, false, 25}, {1, true, 30}, {2, false, 20}, {2, true, 24}, {3, false, 10}, {3, true, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.buff) + (c.avatar6 ? " with avatar 6" : ""));
    Battle b;
    // The flag has to be in the store before the level is built.
    if (c.avatar6) b.set("a_t_v_6_e", 1);
    enterQuietLevel(b);
    auto& s = buff(b, c.buff);
    ASSERT_TRUE(s.placeOne());
    s.createEffect(*b.level().back, 100, 600);
    auto effects = named(b, game::buffKind(c.buff).effectID);
    ASSERT_FALSE(effects.empty());
    // One effect object only, so one contact.
    for (std::size_t i = 1; i < effects.size(); ++i) effects[i]->removeSelf();
    const auto& e = effects[0];
    // The robot is put in the effect's path: a rocket flies left along its own y and meets it at
    // 480, a column already stands on it, and a sphere falls onto it at y 200.
    const double x = c.buff == 1 ? 480 : e->x;
    const double y = c.buff == 3 ? 200 : e->y;
    auto robot = b.addRobot(2, 1000, x, y);
    // Long enough for a whole rocket crossing or a whole fall, both over by 4050 ms.
    b.run(4100);
    EXPECT_EQ(robot->currentHealth(), 1000 - c.damage);
  }
}

}  // namespace
