/*
 * Turns the physics contacts of a level into damage, pickups and effects. The listener added by
 * registerLevelCollision hands each contact to onLevelCollision, which looks for the first row of
 * an ordered rule table that the pair fits and calls that row's function with the two objects in
 * the row's order. Functions that hurt a robot mostly end in damageRobot, while those about the
 * soldier pass the touched object to helpers that take the rest from LevelContext. That context is
 * the shared state: it owns the router, the listener's id and the flags that end the routing.
 */
#include "game/level/collision_router.hpp"

#include <algorithm>
#include <memory>

#include "engine/physics/physics.hpp"
#include "game/content/rewards.hpp"
#include "game/game.hpp"
#include "game/level/hazards.hpp"
#include "game/level/level_context.hpp"
#include "game/level/robot_death.hpp"
#include "game/rounding.hpp"
#include "game/soldiers/character.hpp"

namespace game {

namespace {

using Field = RouterRole::Field;
using engine::ObjectPtr;

RouterRole myName(std::vector<std::string> tags) { return {Field::myName, std::move(tags)}; }
RouterRole id(std::vector<std::string> tags) { return {Field::id, std::move(tags)}; }
RouterRole robot() { return {Field::robot, {}}; }
RouterRole robot1to6() { return {Field::robotKinds1to6, {}}; }
RouterRole soldier() { return {Field::soldier, {}}; }
RouterRole soldierOrID2() { return {Field::soldierOrID2, {}}; }

// The soldier's maximum health: the base of grenade and ability damage.
double soldierHealth(const LevelContext& level) { return level.character ? level.character->characterHealth : 0; }

// Draws 1 to 5 and shifts it to index 0 to 4, so impactSounds must hold five sounds before the
// first hit.
const engine::SoundHandle& metalImpact(LevelContext& level) {
  return level.impactSounds[static_cast<std::size_t>(level.random(1, 5) - 1)];
}

// A robot rule: the Robot behind the sprite, damaged with a metal impact.
void hitRobot(LevelContext& level, const ObjectPtr& sprite, double amount) {
  // The sound is drawn only once a Robot is found, so a contact with an unknown sprite uses up no
  // random number.
  if (Robot* r = level.findRobot(sprite.get())) damageRobot(level, *r, amount, metalImpact(level));
}

// Adds a tenth of the soldier's maximum health: base 30 with health 200 gives 30 + 200 * 10 / 100
// = 50. Without a soldier the base stands alone.
double withSoldierBonus(const LevelContext& level, double base) { return base + soldierHealth(level) * 10 / 100; }

void grenade(LevelContext& l, const ObjectPtr&, const ObjectPtr& r) { hitRobot(l, r, withSoldierBonus(l, 30)); }
void mine(LevelContext& l, const ObjectPtr&, const ObjectPtr& r) { hitRobot(l, r, withSoldierBonus(l, 100)); }
// A flat 200: this mine takes no bonus from the soldier's health, unlike the grenade, the other
// mine, the rocket and the strike.
void lightningMine(LevelContext& l, const ObjectPtr&, const ObjectPtr& r) { hitRobot(l, r, 200); }
void hugeRocket(LevelContext& l, const ObjectPtr&, const ObjectPtr& r) { hitRobot(l, r, withSoldierBonus(l, 90)); }
void airStrike(LevelContext& l, const ObjectPtr&, const ObjectPtr& r) { hitRobot(l, r, withSoldierBonus(l, 90)); }

// Rule 2: the robot's steps and animation stop for good; it is drawn to the area.
void electroMagnet(LevelContext& l, const ObjectPtr& area, const ObjectPtr& r) {
  Robot* robotObj = l.findRobot(r.get());
  // Both the Robot and its sprite are needed, so a robot whose sprite is gone is left untouched.
  if (!robotObj || !robotObj->sprite) return;
  auto& tr = l.engine().transitions();
  // The pause must come before the new tween is started below, or it would hold the pull to the
  // area as well.
  tr.pause(r.get());
  robotObj->sprite->pause();
  double x = 0, y = 0;
  pointInParentOf(*r, *area, x, y);
  engine::TweenParams p = l.tween();
  p.x = x;
  p.y = y;
  p.time = 1000;
  tr.to(r, std::move(p));
}

// Rule 7: the web goes and the robot dies at once, with its kind's rewards.
void spiderWeb(LevelContext& l, const ObjectPtr& web, const ObjectPtr& r) {
  web->removeSelf();
  // Calls robotKilled directly instead of damageRobot, so no damage number, bar change or hit
  // flash comes first. The web is used up even if no Robot is found.
  if (Robot* robotObj = l.findRobot(r.get()); robotObj && l.death) l.death->robotKilled(*robotObj);
  l.play(l.sfxGame().abilitySpiderWeb);
}

// Rule 8: the flash at the robot, the bullet goes, then the damage of the gun
// picked up last (read now, so bullets in flight hurt with a new gun).
void playerBullet(LevelContext& l, const ObjectPtr& bullet, const ObjectPtr& r) {
  if (l.pieces.spawningGunBullets) l.pieces.spawningGunBullets->redBulletCollision(r->x, r->y);
  // The bullet goes whether or not a Robot is found behind the sprite, so one bullet counts for
  // one contact.
  bullet->removeSelf();
  hitRobot(l, r, l.damageRobotWithGun);
}

void hurtStays(LevelContext& l, const ObjectPtr& a, const ObjectPtr&) { hurtSoldier(l, a, AfterHit::stays); }
void hurtRemoved(LevelContext& l, const ObjectPtr& a, const ObjectPtr&) { hurtSoldier(l, a, AfterHit::removed); }
void hurtLater(LevelContext& l, const ObjectPtr& a, const ObjectPtr&) { hurtSoldier(l, a, AfterHit::removedLater); }
void teleporter(LevelContext& l, const ObjectPtr& t, const ObjectPtr&) { teleportSoldier(l, t); }
void jumpPad(LevelContext& l, const ObjectPtr& p, const ObjectPtr&) { throwSoldier(l, p); }
// Acts on the bullet alone; the barrel it met is not passed on.
void barrel(LevelContext&, const ObjectPtr& b, const ObjectPtr&) { coverStopsBullet(b); }

// Rule 23: the pet present shoots; without one no pet area exists.
void petArea(LevelContext& l, const ObjectPtr&, const ObjectPtr& r) {
  if (Robot* robotObj = l.findRobot(r.get()); robotObj && l.petPresent) l.petPresent->petShooting(*robotObj);
}

// Rule 24: the present pet's saved damage, half as much again with avatar 8.
void petBullet(LevelContext& l, const ObjectPtr& b, const ObjectPtr& r) {
  b->removeSelf();
  // Zero means that the present pet was not found among the slots; the bullet is already gone by
  // then and does no damage.
  int number = 0;
  for (std::size_t i = 0; i < l.pieces.alienPet.size(); ++i)
    if (l.petPresent && l.pieces.alienPet[i].get() == l.petPresent) number = static_cast<int>(i) + 1;
  if (!number) return;
  // Slot index 1 gives number 2 and so the key "p_2_d". The number is the slot's position plus
  // one, so reordering alienPet would read another pet's damage.
  const engine::Value saved = l.store().get("p_" + std::to_string(number) + "_d");
  hitRobot(l, r, petDamage(engine::asNumber(saved, 0), flagIsOne(l.store(), "a_t_v_8_e")));
}

double buffAmount(LevelContext& l, double base) { return buffDamage(base, flagIsOne(l.store(), "a_t_v_6_e")); }

// Calls damageRobot itself because hitRobot would play a metal impact; this effect has its own
// sound.
void lightningEffect(LevelContext& l, const ObjectPtr&, const ObjectPtr& r) {
  if (Robot* robotObj = l.findRobot(r.get()))
    damageRobot(l, *robotObj, buffAmount(l, 20), l.sfxGame().electricityRobotImpact);
}
void rocketEffect(LevelContext& l, const ObjectPtr&, const ObjectPtr& r) { hitRobot(l, r, buffAmount(l, 25)); }
void sphereEffect(LevelContext& l, const ObjectPtr&, const ObjectPtr& r) { hitRobot(l, r, buffAmount(l, 10)); }

void gunPickup(LevelContext& l, const ObjectPtr& i, const ObjectPtr&) { collectGun(l, i); }
void bigCoin(LevelContext& l, const ObjectPtr& i, const ObjectPtr&) { collectBigCoin(l, i); }
// The last argument is the buff's number, which does not follow the order of the rules: rocket is
// 1, lightning 2 and sphere 3.
void lightningBuff(LevelContext& l, const ObjectPtr& i, const ObjectPtr&) { collectBuff(l, i, 2); }
void rocketBuff(LevelContext& l, const ObjectPtr& i, const ObjectPtr&) { collectBuff(l, i, 1); }
void sphereBuff(LevelContext& l, const ObjectPtr& i, const ObjectPtr&) { collectBuff(l, i, 3); }
void alienKey(LevelContext& l, const ObjectPtr& i, const ObjectPtr&) { collectAlienKey(l, i); }

// The position in this list decides which rule is tested first; the leading number is only a label
// that matchRule does not read. A pair without a row is ignored, such as the web of rule 7 with a
// robot of kind 9. A new robot bullet needs its tag in rule 19, 20 or 21 to hurt the soldier, and
// in rule 22 as well to be stopped by a barrel: "Robot_9_Bullet" is in 19 but not in 22, so it has
// no effect on barrels.
std::vector<RouterRule> makeRules() {
  return {
      {1, myName({"circle"}), robot(), grenade},
      {2, myName({"char_6_electroMagnetArea"}), robot1to6(), electroMagnet},
      {3, myName({"char_5_MineCircle"}), robot(), mine},
      {4, myName({"robot_1_LightningMine"}), myName({"Robot_1", "Robot_4"}), lightningMine},
      {5, myName({"char_9_hugeRocketArea"}), robot(), hugeRocket},
      {6, myName({"char_10_airStrikeArea"}), robot(), airStrike},
      {7, myName({"char_8_spiderWebObject"}), robot1to6(), spiderWeb},
      {8, myName({"Bullet"}), robot(), playerBullet},
      {9,
       myName({"Robot_1", "Robot_4", "Robot_6", "Robot_8", "robot_10_BombCircle", "Robot_13_TeleportAttack"}),
       soldier(), hurtStays},
      {10, myName({"robot_1_LightningMine"}), soldier(), hurtStays},
      {11, id({"toxicBarrel_ID"}), soldier(), hurtStays},
      {12, id({"fireTrap_ID"}), soldier(), hurtStays},
      {13, id({"sawTrap_ID"}), soldier(), hurtStays},
      {14, id({"thornsTrap_ID"}), soldier(), hurtStays},
      {15, id({"teleporter_ID"}), soldier(), teleporter},
      {16, id({"botTrap_ID"}), soldier(), hurtStays},
      {17, id({"movingThorns_ID"}), soldier(), hurtStays},
      {18, id({"jumpad_ID"}), soldier(), jumpPad},
      {19,
       myName({"Robot_1_MeleeLike", "Robot_2_Bullet", "Robot_3_Bullet", "Robot_4_MeleeLike", "Robot_5_Bullet",
               "Robot_5_BulletRadioactive", "Robot_6_Bullet", "Robot_6_BulletHands", "Robot_7_MeleeLike",
               "Robot_8_MeleeLike", "Robot_9_Bullet", "Robot_10_Bullet", "Robot_11_MeleeLike", "Robot_12_Bullet",
               "Robot_13_Bullet"}),
       soldier(), hurtRemoved},
      {20, myName({"Robot_7_Shuriken", "Robot_10_RocketBullet", "Robot_12_Poison"}), soldier(), hurtStays},
      {21, myName({"Robot_11_poisonBullet"}), soldier(), hurtLater},
      {22, myName({"Robot_2_Bullet", "Robot_3_Bullet", "Robot_5_Bullet", "Robot_6_Bullet", "Robot_12_Bullet"}),
       id({"spawningBarrel_ID"}), barrel},
      {23, myName({"alienPetArea"}), robot(), petArea},
      {24, myName({"alienPetBullet"}), robot(), petBullet},
      {25, id({"lightningEffect_ID"}), robot(), lightningEffect},
      {26, id({"rocketEffect_ID"}), robot(), rocketEffect},
      {27, id({"sphereEffect_ID"}), robot(), sphereEffect},
      {28, id({"spawningGun_ID"}), soldierOrID2(), gunPickup},
      {29, id({"spawningCoin_ID"}), soldierOrID2(), bigCoin},
      {30, id({"attackBuffLightning_ID"}), soldierOrID2(), lightningBuff},
      {31, id({"attackBuffRocket_ID"}), soldierOrID2(), rocketBuff},
      {32, id({"attackBuffSphere_ID"}), soldierOrID2(), sphereBuff},
      {33, id({"spawningAlienKey_ID"}), soldierOrID2(), alienKey},
  };
}

// A field that holds something other than a string never matches, so a cleared or numeric tag
// simply fails the test.
bool isTag(const engine::DisplayObject& obj, const char* field, const std::string& tag) {
  const engine::Value v = obj.get(field);
  const auto* s = std::get_if<std::string>(&v);
  return s && *s == tag;
}

}  // namespace

bool RouterRole::fits(const engine::DisplayObject& obj) const {
  switch (field) {
    case Field::myName: {
      // The value is held in a local because the pointer from get_if points into it.
      const engine::Value v = obj.get("myName");
      const auto* s = std::get_if<std::string>(&v);
      return s && std::find(tags.begin(), tags.end(), *s) != tags.end();
    }
    case Field::id: {
      const engine::Value v = obj.get("ID");
      const auto* s = std::get_if<std::string>(&v);
      return s && std::find(tags.begin(), tags.end(), *s) != tags.end();
    }
    case Field::robot:
      // A kind of 0 stands for a tag that is not a robot's.
      return robotKindOfTag(obj.getString("myName")) != 0;
    case Field::robotKinds1to6: {
      const int k = robotKindOfTag(obj.getString("myName"));
      return k >= 1 && k <= 6;
    }
    case Field::soldier:
      return isTag(obj, "ID", Character::kID);
    case Field::soldierOrID2:
      // Pickups accept either of two tags, while the damage rules ask for the first field only. An
      // object that carries just the second tag can therefore collect things but not be hurt
      // through those rules.
      return isTag(obj, "ID", Character::kID) || isTag(obj, "ID2", Character::kID2);
  }
  return false;
}

// The table is built on the first call and then lives until the program ends, so the rule pointers
// kept in a RouteMatch stay valid.
const std::vector<RouterRule>& levelRules() {
  static const std::vector<RouterRule> rules = makeRules();
  return rules;
}

// Both orders are tried on one rule before the next is looked at, so an earlier rule wins even
// when its pair arrives swapped. A robot as a and a "circle" as b give rule 1 with the circle
// first. A null object or a pair without a rule gives a match whose rule is null.
RouteMatch matchRule(const engine::ObjectPtr& a, const engine::ObjectPtr& b) {
  if (!a || !b) return {};
  for (const RouterRule& r : levelRules()) {
    if (r.one.fits(*a) && r.other.fits(*b)) return {&r, a, b};
    if (r.one.fits(*b) && r.other.fits(*a)) return {&r, b, a};
  }
  return {};
}

void damageRobot(LevelContext& level, Robot& robot, double amount, const engine::SoundHandle& sound) {
  // A robot without a sprite or bar takes no damage at all, not even a sound.
  if (!robot.sprite || !robot.healthBar) return;
  level.play(sound);
  const double h = robot.currentHealth() - amount;
  // Holds the exact result, which can be negative. It is set before the death module is called, at
  // a time when the robot itself still carries its old health.
  level.robotHealth = h;
  if (level.death) {
    level.death->showDamageNumber(amount, robot.sprite->x, robot.sprite->y);
    level.death->colourHealthBar(robot);
  }
  if (RobotKind* kind = level.pieces.robotKind(robot.kind)) kind->showRobotHit(robot);
  robot.setCurrentHealth(static_cast<double>(nearestWhole(h)));
  // The bar is 30 wide at full health: 40 left of 120 gives 30 * 40 / 120 = 10. At zero or below
  // the width is left alone, and a full health of 0 is kept out of the division.
  if (h > 0 && robot.health > 0) robot.healthBar->width = 30 * h / robot.health;
  // The test is on h, not the stored whole number: 0 < h < 0.5 lives on.
  if (h <= 0 && level.death) level.death->robotKilled(robot);
}

CollisionRouter::CollisionRouter(LevelContext& level) : level(level) {}

void CollisionRouter::onLevelCollision(const engine::CollisionEvent& ev) {
  // Only the start of a contact counts, so staying in touch does not repeat the damage.
  if (ev.phase != "began") return;
  // Tags are read now: an earlier contact of the step may have cleared them.
  const RouteMatch m = matchRule(ev.object1, ev.object2);
  if (m.rule && m.rule->act) m.rule->act(level, m.one, m.other);
  // The contact that ended the level was routed in full; nothing after it is.
  const bool dead = level.character && level.character->isDead;
  // Checked after the rule has run, since that rule may be what killed the soldier. The id is set
  // to 0 so that later clean-up does not remove the same listener twice.
  if ((dead || level.levelWon) && level.collisionListener) {
    level.engine().physics().removeCollisionListener(level.collisionListener);
    level.collisionListener = 0;
  }
}

// Needs the character to be in place already. If he is dead, the router is made but no listener is
// added.
void registerLevelCollision(LevelContext& level) {
  level.router = std::make_unique<CollisionRouter>(level);
  if (level.character && level.character->isDead) return;
  // Two listeners at once would apply each contact twice.
  if (level.collisionListener) level.engine().physics().removeCollisionListener(level.collisionListener);
  // The listener keeps this plain pointer, so level.router must not be replaced or reset while the
  // listener can still be called.
  CollisionRouter* router = level.router.get();
  level.collisionListener =
      level.engine().physics().addCollisionListener([router](const engine::CollisionEvent& ev) {
        router->onLevelCollision(ev);
      });
}

}  // namespace game
