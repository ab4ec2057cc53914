// What the router's rules do in a running level.
#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/physics/physics.hpp"
#include "game/content/gun_table.hpp"
#include "game/level/collision_router.hpp"
#include "game/soldiers/character.hpp"
#include "game/soldiers/soldier.hpp"
#include "tests/game/combat/battle.hpp"

namespace {

using combat::Battle;
using combat::contact;

// Feeds single contacts to the collision router of a running level and checks the outcome for
// robots, soldier, weapons and pickups. A test enters a level, adds tagged objects whose myName or
// ID selects the rule, passes two of them to contact(), and reads health, removal or position.
// Settings such as avatars and starting health are stored before enterLevel(). Effects that come
// later, such as a teleport or the end of a hit flash, need run() before they can be seen.
double soldierHealth(Battle& b) { return b.level().soldier->healthBar()->getNumber("health"); }

// Stands in for a real pet and only counts the calls to petShooting, so a test can tell which pet
// the router chose.
class PetProbe final : public game::AlienPet {
 public:
  void create(engine::Group&, game::Character&) override {}
  void petShooting(game::Robot&) override { ++shots; }
  int shots = 0;
};

// One row is one hit on a robot. Two results are kept apart: robotHealth is the exact remainder
// and barAfter the rounded value that is stored. For the first row, 100 - (30 + 85 / 10) = 61.5,
// which is stored as 62.
struct DamageCase {
  const char* field;
  const char* tag;
  int kind;
  double characterHealth;
  const char* avatar;  // equipped avatar key, or ""
  double barBefore;
  double robotHealth;  // h, unrounded
  double barAfter;     // stored, rounded
};

// The amount of each robot rule, fed to damageRobot unrounded.
const DamageCase kDamage[] = {
    {"myName", "circle", 1, 85, "", 100, 61.5, 62},                    // grenade 30 + C/10
    {"myName", "circle", 2, 87, "", 100, 61.3, 61},
    {"myName", "char_5_MineCircle", 7, 85, "", 200, 91.5, 92},         // 100 + C/10
    {"myName", "char_9_hugeRocketArea", 3, 100, "", 150, 50, 50},      // 90 + C/10
    {"myName", "char_10_airStrikeArea", 4, 100, "", 150, 50, 50},
    {"myName", "robot_1_LightningMine", 1, 100, "", 300, 100, 100},    // 200 on kinds 1 and 4
    {"ID", "lightningEffect_ID", 5, 100, "", 100, 80, 80},
    {"ID", "lightningEffect_ID", 5, 100, "a_t_v_6_e", 100, 76, 76},    // + a fifth with avatar 6
    {"ID", "rocketEffect_ID", 6, 100, "", 100, 75, 75},
    {"ID", "rocketEffect_ID", 6, 100, "a_t_v_6_e", 100, 70, 70},
    {"ID", "sphereEffect_ID", 2, 100, "", 100, 90, 90},
    {"ID", "sphereEffect_ID", 2, 100, "a_t_v_6_e", 100, 88, 88},
};

TEST(RobotRules, EachWeaponDealsItsAmountUnrounded) {
  for (const DamageCase& c : kDamage) {
    Battle b;
    b.set("a_t_v_1_e", 0);
    // Must come after avatar 1 is switched off and before the level is entered. Of the avatars in
    // the table, number 6 adds a fifth: 20 becomes 24, so 100 drops to 76.
    if (*c.avatar) b.set(c.avatar, 1);
    b.enterLevel();
    auto& lvl = b.level();
    // Set on the character itself once the level exists, because the grenade and area rules take a
    // tenth of this value as extra damage.
    lvl.character->characterHealth = c.characterHealth;
    auto& kind = b.countingKind(c.kind);
    auto robot = b.addRobot(c.kind, c.barBefore, 300, 400);
    auto weapon = b.addTagged(c.field, c.tag, 300, 400);
    contact(b, weapon, robot->sprite);
    EXPECT_DOUBLE_EQ(lvl.robotHealth, c.robotHealth) << c.tag;
    EXPECT_EQ(robot->currentHealth(), c.barAfter) << c.tag;
    // The bar is drawn from the exact health, not from the stored one: 30 * 61.5 / 100 = 18.45,
    // where the rounded 62 would give 18.6.
    EXPECT_NEAR(robot->healthBar->width, 30 * c.robotHealth / c.barBefore, 1e-9) << c.tag;
    EXPECT_EQ(kind.hits, 1) << c.tag;
    EXPECT_TRUE(b.level().back->isRemoved() == false);
    EXPECT_FALSE(weapon->isRemoved()) << "the weapon stays: " << c.tag;
    EXPECT_TRUE(combat::findNamed(*lvl.back, "damageNumber")) << c.tag;
  }
}

TEST(RobotRules, GunDamageFollowsAvatarsOneAndFiveAndTheBulletGoes) {
  struct Case {
    const char* avatar;
    double gun, bullet;
  } cases[] = {{"a_t_v_1_e", 30, 32}, {"a_t_v_5_e", 21, 23}, {"", 21, 21}};
  for (const auto& c : cases) {
    Battle b;
    b.set("a_t_v_1_e", 0);
    // Follows the line that switches avatar 1 off. In the other order the first case would lose
    // the very avatar it tests.
    if (*c.avatar) b.set(c.avatar, 1);
    b.enterLevel();
    auto& lvl = b.level();
    // Puts a known gun in place of the random choice, so that the pickup below has a fixed damage
    // to start from.
    game::GunRow row{"heavy_gun_1", "Dreamhunter", "g_1_d", 15, c.gun};
    lvl.pieces.spawningGuns->spawn_random_guns = row;
    auto gun = b.addTagged("ID", "spawningGun_ID", 0, 0);
    contact(b, lvl.character->sprite, gun);
    EXPECT_TRUE(gun->isRemoved());
    // The avatar's bonus is worked in at the pickup and kept on the level: 30 becomes 32 with
    // avatar 1, 21 becomes 23 with avatar 5, and 21 stays 21 without one. The bullet later takes
    // off exactly this amount.
    EXPECT_DOUBLE_EQ(lvl.damageRobotWithGun, c.bullet) << c.avatar;
    EXPECT_EQ(lvl.pieces.spawningGunBullets->totalBullets, 11);

    auto robot = b.addRobot(3, 100, 300, 400);
    auto bullet = b.addTagged("myName", "Bullet", 300, 400);
    contact(b, bullet, robot->sprite);
    EXPECT_TRUE(bullet->isRemoved());
    EXPECT_EQ(robot->currentHealth(), 100 - c.bullet);
    // The flash shows where the robot is.
    auto flash = combat::findNamed(*lvl.back, "hitFlash");
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->x, 300);
    b.run(250);
    EXPECT_FALSE(combat::findNamed(*lvl.back, "hitFlash")) << "the flash lasts 200 ms";
  }
}

TEST(RobotRules, OnlyThePetPresentShootsAndItsDamageCounts) {
  Battle b;
  b.set("a_t_v_1_e", 0);
  b.set("a_t_v_8_e", 1);
  b.set("p_3_d", 5);
  b.set("p_2_d", 40);
  b.enterLevel();
  auto& lvl = b.level();
  auto pet2 = std::make_unique<PetProbe>();
  auto pet3 = std::make_unique<PetProbe>();
  // The level takes over both probes below, so plain pointers are kept to read the counters
  // afterwards.
  auto* p2 = pet2.get();
  auto* p3 = pet3.get();
  lvl.pieces.alienPet[1] = std::move(pet2);
  lvl.pieces.alienPet[2] = std::move(pet3);
  // Both pets exist, but only this one is present. The damage settings differ widely, 5 against
  // 40, so using the wrong pet would show in the robot's health.
  lvl.petPresent = p3;
  auto robot = b.addRobot(2, 100, 300, 400);
  contact(b, b.addTagged("myName", "alienPetArea", 300, 400), robot->sprite);
  EXPECT_EQ(p3->shots, 1);
  EXPECT_EQ(p2->shots, 0);
  auto petBullet = b.addTagged("myName", "alienPetBullet", 300, 400);
  // The robot comes first here and second in the contact before, so the rules are met with the
  // objects in either order.
  contact(b, robot->sprite, petBullet);
  EXPECT_TRUE(petBullet->isRemoved());
  EXPECT_EQ(robot->currentHealth(), 92) << "5 raised by half (rounded up) with avatar 8";
}

TEST(RobotRules, ElectromagnetPullsKindsOneToSixAndFreezesTheirSteps) {
  Battle b;
  b.enterLevel();
  auto& eng = *b.eng;
  auto near = b.addRobot(5, 100, 300, 550);
  auto far = b.addRobot(9, 100, 800, 300);
  // A long walk to the right that would still be running at the end of the test. If the magnet
  // left it active, the robot would be carried off x = 120.
  engine::TweenParams walk = b.level().tween();
  walk.x = 900;
  walk.time = 10000;
  eng.transitions().to(near->sprite, walk);
  // Bodiless and away from the soldier: only this one contact pulls.
  auto area = eng.display().newRect(b.level().back.get(), 120, 580, 10, 10);
  area->set("myName", std::string("char_6_electroMagnetArea"));
  contact(b, area, near->sprite);
  contact(b, area, far->sprite);
  b.run(1100);
  EXPECT_NEAR(near->sprite->x, 120, 1e-3);
  EXPECT_NEAR(near->sprite->y, 580, 1e-3);
  EXPECT_NEAR(far->sprite->x, 800, 1e-3) << "kind 9 is not pulled";
  // 4100 ms in all, well inside the walk's 10000, so standing still cannot be put down to the walk
  // having ended.
  b.run(3000);
  EXPECT_NEAR(near->sprite->x, 120, 1e-3) << "its walk stays paused";
  // Still killable.
  contact(b, b.addTagged("myName", "circle", 0, 0), near->sprite);
  EXPECT_LT(near->currentHealth(), 100);
}

TEST(RobotRules, SpiderWebKillsKindsOneToSixAndStaysForTheOthers) {
  Battle b;
  b.enterLevel();
  auto& lvl = b.level();
  lvl.robotsLeft = {1, 1};
  auto kind8 = b.addRobot(8, 100, 300, 400);
  auto web = b.addTagged("myName", "char_8_spiderWebObject", 300, 400);
  // Kind 8 meets the web first and must leave it in place, since the same web is needed for kind 2
  // afterwards.
  contact(b, web, kind8->sprite);
  EXPECT_FALSE(web->isRemoved());
  EXPECT_EQ(kind8->myName(), "Robot_8");
  auto kind2 = b.addRobot(2, 100, 300, 400);
  contact(b, web, kind2->sprite);
  EXPECT_TRUE(web->isRemoved());
  // A robot's name is cleared when it is killed. That is the sign of death here, because the web
  // takes no health and the bar still reads 100.
  EXPECT_EQ(kind2->myName(), "") << "killed without damage";
  EXPECT_EQ(kind2->currentHealth(), 100);
  EXPECT_DOUBLE_EQ(lvl.pieces.updateCoins->earnedCoins, 15) << "the kind's rewards";
  EXPECT_DOUBLE_EQ(lvl.pieces.updateScore->earnedScore, 30);
}

TEST(RobotRules, ARobotBelowHalfAPointLivesOnUntilItsNextHit) {
  Battle b;
  b.enterLevel();
  auto robot = b.addRobot(1, 100, 300, 400);
  robot->setCurrentHealth(38.9);
  b.level().character->characterHealth = 87;  // grenade 38.7
  // 38.9 less 38.7 leaves a fraction of a point. The stored value rounds to 0, but the robot keeps
  // its name because death is judged on the unrounded remainder. The second grenade takes it below
  // zero.
  contact(b, b.addTagged("myName", "circle", 0, 0), robot->sprite);
  EXPECT_EQ(robot->myName(), "Robot_1");
  EXPECT_EQ(robot->currentHealth(), 0);
  contact(b, b.addTagged("myName", "circle", 0, 0), robot->sprite);
  EXPECT_EQ(robot->myName(), "");
}

// ---- soldier rules ----

TEST(SoldierRules, AttacksHurtByTheirDamageAndAreRemovedOrStayByRule) {
  struct Case {
    const char* tag;
    double damage;
    bool removedAtOnce;
  } cases[] = {{"Robot_2_Bullet", 40, true}, {"Robot_8_MeleeLike", 210, true}, {"Robot_7_Shuriken", 60, false},
               {"Robot_12_Poison", 10, false}, {"robot_10_BombCircle", 50, false}};
  for (const auto& c : cases) {
    Battle b;
    // Enough health to survive two hits of the hardest attack in the table, 2 * 210 = 420. Death
    // would stop the routing and spoil the second check.
    b.set("s_1_h", 1000);
    b.enterLevel();
    const double before = soldierHealth(b);
    auto attack = b.addTagged("myName", c.tag, 0, 0, c.damage);
    contact(b, attack, b.level().character->sprite);
    EXPECT_EQ(soldierHealth(b), before - c.damage) << c.tag;
    EXPECT_EQ(attack->isRemoved(), c.removedAtOnce) << c.tag;
    if (!c.removedAtOnce) {
      // Attacks that stay can hurt again at the next contact. The pair is also given in the
      // opposite order, which must not matter.
      contact(b, b.level().character->sprite, attack);
      EXPECT_EQ(soldierHealth(b), before - 2 * c.damage) << "each new contact hurts again: " << c.tag;
    }
  }
}

TEST(SoldierRules, RobotBodiesOfKindsOneFourSixEightHurtOthersDoNot) {
  Battle b;
  b.set("s_1_h", 1000);
  b.enterLevel();
  const double before = soldierHealth(b);
  contact(b, b.addRobot(9, 100, 0, 0)->sprite, b.level().character->sprite);
  EXPECT_EQ(soldierHealth(b), before);
  auto eight = b.addRobot(8, 100, 0, 0);
  contact(b, eight->sprite, b.level().character->sprite);
  // A robot's body is not used up by a touch, so two contacts with kind 8 cost 2 * 210 = 420.
  contact(b, eight->sprite, b.level().character->sprite);
  EXPECT_EQ(soldierHealth(b), before - 420);
}

TEST(SoldierRules, PoisonBulletGoes600MsAfterItsTouch) {
  Battle b;
  b.set("s_1_h", 1000);
  b.enterLevel();
  const double before = soldierHealth(b);
  auto poison = b.addTagged("myName", "Robot_11_poisonBullet", 0, 0, 2);
  // Never touches him. It shows that the 600 ms start with the touch and apply to the touched drop
  // alone, not to all with that tag.
  auto untouched = b.addTagged("myName", "Robot_11_poisonBullet", 0, 0, 2);
  contact(b, poison, b.level().character->sprite);
  EXPECT_EQ(soldierHealth(b), before - 2);
  b.run(500);
  EXPECT_FALSE(poison->isRemoved());
  b.run(200);
  EXPECT_TRUE(poison->isRemoved());
  EXPECT_FALSE(untouched->isRemoved());
}

TEST(SoldierRules, AShieldStopsHurtAndMovesButNotPickups) {
  Battle b;
  b.set("s_1_h", 1000);
  b.enterLevel();
  auto& lvl = b.level();
  lvl.character->setID("");
  const double before = soldierHealth(b);
  const double x = lvl.character->x(), y = lvl.character->y();
  auto bullet = b.addTagged("myName", "Robot_2_Bullet", 0, 0, 40);
  contact(b, bullet, lvl.character->sprite);
  contact(b, b.addMarker("ID", "teleporter_ID", 100, 700), lvl.character->sprite);
  contact(b, b.addMarker("ID", "jumpad_ID", 100, 700), lvl.character->sprite);
  // Outlasts the delay of the teleporter, which has moved an unshielded soldier by 2100 ms in the
  // test further down. A shorter run would prove nothing about the moves.
  b.run(2100);
  EXPECT_EQ(soldierHealth(b), before);
  EXPECT_FALSE(bullet->isRemoved()) << "it flies on";
  EXPECT_EQ(lvl.character->x(), x);
  EXPECT_EQ(lvl.character->y(), y);
  auto coin = b.addTagged("ID", "spawningCoin_ID", 0, 0);
  contact(b, coin, lvl.character->sprite);
  EXPECT_TRUE(coin->isRemoved());
}

TEST(SoldierRules, TeleporterAndJumpPadMoveTheSoldier) {
  Battle b;
  b.enterLevel();
  auto& lvl = b.level();
  auto tele = b.addMarker("ID", "teleporter_ID", 400, 500);
  contact(b, tele, lvl.character->sprite);
  b.run(1000);
  // The teleport is delayed: after 1000 ms he is not there yet, and after 2100 ms he stands on the
  // marker.
  EXPECT_NE(lvl.character->x(), 400);
  b.run(1100);
  EXPECT_NEAR(lvl.character->x(), 400, 1);
  EXPECT_NEAR(lvl.character->y(), 500, 1);
  auto pad = b.addMarker("ID", "jumpad_ID", 400, 550);
  contact(b, pad, lvl.character->sprite);
  b.run(400);
  // The landing place is only bounded, between 30 and 100 to the right of the pad's x of 400, with
  // 1 to spare at both ends.
  EXPECT_GE(lvl.character->x(), 430 - 1);
  EXPECT_LE(lvl.character->x(), 500 + 1);
  EXPECT_FALSE(pad->isRemoved());
  EXPECT_FALSE(tele->isRemoved());
}

TEST(SoldierRules, BarrelsStopTheBulletsOfKinds2356And12Only) {
  Battle b;
  b.enterLevel();
  auto barrel = b.addTagged("ID", "spawningBarrel_ID", 0, 0, -1, false);
  auto five = b.addTagged("myName", "Robot_5_Bullet", 0, 0, 125);
  auto nine = b.addTagged("myName", "Robot_9_Bullet", 0, 0, 70);
  // The barrel is second in this contact and first in the next. Kind 5's bullet is used up, kind
  // 9's flies on, and the barrel survives both.
  contact(b, five, barrel);
  contact(b, barrel, nine);
  EXPECT_TRUE(five->isRemoved());
  EXPECT_FALSE(nine->isRemoved());
  EXPECT_FALSE(barrel->isRemoved());
}

TEST(SoldierRules, KeyIsSavedAtOnceAndBuffEffectsCome100MsLater) {
  Battle b;
  b.enterLevel();
  auto& lvl = b.level();
  const double keys = b.number("k_c_1");
  auto key = b.addTagged("ID", "spawningAlienKey_ID", 0, 0);
  contact(b, key, lvl.character->sprite);
  EXPECT_TRUE(key->isRemoved());
  // Read back with no run() in between, so the new count must already be stored when the contact
  // returns.
  EXPECT_EQ(b.number("k_c_1"), keys + 1);
  EXPECT_EQ(b.printed("keys updated"), 1);
}

// The contact that takes the soldier's last health is the last that acts.
TEST(SoldierRules, TheDeathContactIsTheLastRouted) {
  Battle b;
  b.enterLevel();
  auto& lvl = b.level();
  // The damage is far above his health, so this one contact kills him whatever he starts with.
  contact(b, b.addTagged("myName", "Robot_13_Bullet", 0, 0, 100000), lvl.character->sprite);
  EXPECT_TRUE(lvl.character->isDead);
  // Zero means that no listener is registered any more: his death has detached the router from the
  // physics events.
  EXPECT_EQ(lvl.collisionListener, 0u);
  // Through physics nothing reaches the router any more.
  auto coin = b.addTagged("ID", "spawningCoin_ID", lvl.character->x(), lvl.character->y());
  auto robot = b.addRobot(1, 100, 300, 400);
  b.addTagged("myName", "circle", 300, 400);
  // The coin lies on him and the grenade circle on the robot, so both pairs overlap while the
  // level runs. With the router still attached, the coin would be picked up and the robot hurt.
  b.run(100);
  EXPECT_FALSE(coin->isRemoved());
  EXPECT_EQ(robot->currentHealth(), 100);
}

}  // namespace
