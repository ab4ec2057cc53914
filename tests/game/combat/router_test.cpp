// The collision router: which rule a pair of tags fits, and what each rule does.
#include <gtest/gtest.h>

#include "engine/display/display.hpp"
#include "engine/physics/physics.hpp"
#include "game/level/collision_router.hpp"
#include "game/soldiers/character.hpp"
#include "game/soldiers/soldier.hpp"
#include "tests/game/combat/battle.hpp"

namespace {

using combat::Battle;

// A bare object carrying the given tags (field=value, separated by ';').
engine::ObjectPtr tagged(engine::Display& d, const std::string& tags) {
  // The bare object gets no physics body here, so a match in these tests rests on its tag fields
  // alone.
  auto obj = d.newRect(nullptr, 0, 0, 1, 1);
  std::size_t start = 0;
  // Each pass takes one item up to the next ';' and splits it at the first '='.
  // "ID=;ID2=character_ID2" sets ID to an empty string, then ID2 to "character_ID2". Every item
  // needs its '=': without one, eq + 1 wraps to 0 and the whole item becomes both field and value.
  while (start < tags.size()) {
    const auto end = tags.find(';', start);
    const std::string item = tags.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const auto eq = item.find('=');
    obj->set(item.substr(0, eq), item.substr(eq + 1));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return obj;
}

// One row of the table: the tag strings of two objects, in the form tagged() reads, and the number
// of the rule expected for them.
struct MatchCase {
  const char* a;
  const char* b;
  int rule;  // 0: no rule fits
};

// Where a rule fits, its first object must stand in a, because the test compares the match's one
// with a whichever way round the pair is handed in. Rows with 0 can stand either way. Every rule
// from 1 to 33 has at least one row, and the near misses, such as an emptied ID or a wrong robot
// number, sit close to the rule they just fail.
const MatchCase kMatches[] = {
    {"myName=circle", "myName=Robot_7", 1},
    {"myName=char_6_electroMagnetArea", "myName=Robot_5", 2},
    {"myName=char_6_electroMagnetArea", "myName=Robot_9", 0},
    {"myName=char_5_MineCircle", "myName=Robot_13", 3},
    {"myName=robot_1_LightningMine", "myName=Robot_4", 4},
    {"myName=robot_1_LightningMine", "myName=Robot_2", 0},
    {"myName=char_9_hugeRocketArea", "myName=Robot_3", 5},
    {"myName=char_10_airStrikeArea", "myName=Robot_11", 6},
    {"myName=char_8_spiderWebObject", "myName=Robot_2", 7},
    {"myName=char_8_spiderWebObject", "myName=Robot_8", 0},
    {"myName=Bullet", "myName=Robot_1", 8},
    {"myName=Bullet", "myName=", 0},  // a dying robot has lost its tag
    {"myName=Robot_8", "ID=character_ID;ID2=character_ID2", 9},
    {"myName=Robot_9", "ID=character_ID;ID2=character_ID2", 0},  // its body does not hurt
    {"myName=robot_10_BombCircle", "ID=character_ID", 9},
    {"myName=Robot_13_TeleportAttack", "ID=character_ID", 9},
    {"myName=robot_1_LightningMine", "ID=character_ID", 10},
    {"ID=toxicBarrel_ID", "ID=character_ID", 11},
    {"ID=fireTrap_ID", "ID=character_ID", 12},
    {"ID=sawTrap_ID", "ID=character_ID", 13},
    {"ID=thornsTrap_ID", "ID=character_ID", 14},
    {"ID=teleporter_ID", "ID=character_ID", 15},
    {"ID=teleporter_ID", "ID=;ID2=character_ID2", 0},  // shield up
    {"ID=botTrap_ID", "ID=character_ID", 16},
    {"ID=movingThorns_ID", "ID=character_ID", 17},
    {"ID=jumpad_ID", "ID=character_ID", 18},
    {"myName=Robot_2_Bullet", "ID=character_ID", 19},
    {"myName=Robot_2_Bullet", "ID=;ID2=character_ID2", 0},
    {"myName=Robot_13_Bullet", "ID=character_ID", 19},
    {"myName=Robot_7_Shuriken", "ID=character_ID", 20},
    {"myName=Robot_12_Poison", "ID=character_ID", 20},
    {"myName=Robot_11_poisonBullet", "ID=character_ID", 21},
    {"myName=Robot_5_Bullet", "ID=spawningBarrel_ID", 22},
    {"myName=Robot_9_Bullet", "ID=spawningBarrel_ID", 0},  // passes barrels
    {"myName=Robot_9_MagnetBullet", "ID=character_ID", 0},
    {"myName=alienPetArea", "myName=Robot_6", 23},
    {"myName=alienPetBullet", "myName=Robot_10", 24},
    {"ID=lightningEffect_ID", "myName=Robot_12", 25},
    {"ID=rocketEffect_ID", "myName=Robot_1", 26},
    {"ID=sphereEffect_ID", "myName=Robot_2", 27},
    {"ID=spawningGun_ID", "ID=character_ID", 28},
    {"ID=spawningGun_ID", "ID=;ID2=character_ID2", 28},  // pickups work under a shield
    {"ID=spawningCoin_ID", "ID2=character_ID2", 29},
    {"ID=attackBuffLightning_ID", "ID=character_ID", 30},
    {"ID=attackBuffRocket_ID", "ID=character_ID", 31},
    {"ID=attackBuffSphere_ID", "ID=character_ID", 32},
    {"ID=spawningAlienKey_ID", "ID=character_ID", 33},
    {"ID=spawningStone_ID", "ID=character_ID", 0},
    {"ID=bullets_ID", "myName=Robot_1", 0},
    {"myName=robot_1", "myName=Bullet", 0},  // tags are case-sensitive
    {"myName=Robot_14", "myName=Bullet", 0},
    {"myName=Robot_01", "myName=Bullet", 0},
};

// Runs each row twice, once as written and once swapped, on objects made for that row. Failures
// are EXPECTs that print both tag strings, so one bad row doesn't hide the others.
TEST(CollisionRouter, EachPairOfTagsFitsItsRuleInEitherOrder) {
  engine::ManualClock clock;
  engine::Console console;
  engine::Display d(clock, console);
  for (const MatchCase& c : kMatches) {
    const auto a = tagged(d, c.a), b = tagged(d, c.b);
    for (const bool swap : {false, true}) {
      // A contact can report its two objects in either order, so matchRule has to find the same
      // rule both ways.
      const auto m = swap ? game::matchRule(b, a) : game::matchRule(a, b);
      // A null rule means that nothing fits and is turned into 0 to compare with the table. No
      // real rule uses 0, as the numbers start at 1.
      EXPECT_EQ(m.rule ? m.rule->number : 0, c.rule) << c.a << " with " << c.b << (swap ? " (swapped)" : "");
      // In the swapped run a was passed second, so this holds only if the router puts the pair
      // back in the rule's order.
      if (m.rule) { EXPECT_EQ(m.one, a) << "the pair is put in the rule's order: " << c.a; }
    }
  }
}

// A rule's number must be its place in the list plus one: index 0 holds rule 1 and index 32 holds
// rule 33. A rule put in the middle shifts the numbers after it, and the rows of kMatches that
// name them must follow.
TEST(CollisionRouter, RulesAreTestedInTheirNumberedOrder) {
  const auto& rules = game::levelRules();
  ASSERT_EQ(rules.size(), 33u);
  for (std::size_t i = 0; i < rules.size(); ++i) EXPECT_EQ(rules[i].number, static_cast<int>(i) + 1);
}

// Checks only that a level comes up with its display group, its soldier and a registered collision
// listener, where 0 counts as none. The first two are ASSERTs because nothing else means much
// without them.
TEST(CollisionRouterInLevel, SmokeLevelBuilds) {
  Battle b;
  b.enterLevel();
  ASSERT_TRUE(b.level().back);
  ASSERT_NE(b.level().character, nullptr);
  EXPECT_NE(b.level().collisionListener, 0u);
}

}  // namespace
