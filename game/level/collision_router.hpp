#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/physics/collision_event.hpp"

namespace game {

struct LevelContext;
struct Robot;

// One side of a rule: which field of an object it reads and which tags fit.
struct RouterRole {
  enum class Field {
    myName,        // "myName" is one of tags
    id,            // "ID" is one of tags
    robot,         // "myName" is "Robot_1" .. "Robot_13"
    robotKinds1to6,
    soldier,       // "ID" is "character_ID"
    soldierOrID2,  // "ID" is "character_ID" or "ID2" is "character_ID2"
  } field = Field::myName;
  std::vector<std::string> tags;
  bool fits(const engine::DisplayObject& obj) const;
};

// A rule of the ordered list: a contact of `one` with `other`, in either
// order, runs `act` with the two objects in the rule's order.
struct RouterRule {
  int number = 0;
  RouterRole one, other;
  void (*act)(LevelContext& level, const engine::ObjectPtr& one, const engine::ObjectPtr& other) = nullptr;
};

// Every rule of a level in the order they are tested (1 to 33).
const std::vector<RouterRule>& levelRules();

// The first rule a pair fits, with the pair put in the rule's order. No
// object carries tags of two roles, so at most one rule fits.
struct RouteMatch {
  const RouterRule* rule = nullptr;
  engine::ObjectPtr one, other;
};
RouteMatch matchRule(const engine::ObjectPtr& a, const engine::ObjectPtr& b);

// `damageRobot`: sound, new health (kept in level.robotHealth), damage number,
// bar colour, hit flash, stored health and width, and the death at h <= 0.
void damageRobot(LevelContext& level, Robot& robot, double amount, const engine::SoundHandle& sound);

// The level's one collision listener: every contact that matters becomes
// damage, a pickup or an effect.
class CollisionRouter {
 public:
  explicit CollisionRouter(LevelContext& level);
  void onLevelCollision(const engine::CollisionEvent& ev);

 private:
  LevelContext& level;
};

// Create step 15: makes level.router and registers it (level.collisionListener).
void registerLevelCollision(LevelContext& level);

}  // namespace game
