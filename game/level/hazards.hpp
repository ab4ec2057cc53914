#pragma once
#include "engine/display/display_object.hpp"

namespace game {

struct LevelContext;

// The router's rules whose target is the soldier or his cover: robot bodies,
// robot attacks and traps that hurt or move him, barrels that stop some robot
// bullets, and the six pickups. Each takes the two objects of the contact in
// the order of its rule (the soldier second). The router has already checked
// the tags; the soldier rules act only while his ID is "character_ID".

enum class AfterHit { stays, removed, removedLater };
// Rules 9-14, 16, 17, 19-21: the soldier loses the attacker's `damage`.
void hurtSoldier(LevelContext& level, const engine::ObjectPtr& attacker, AfterHit after);
// Rule 15: drawn to the teleporter's centre in 2000 ms.
void teleportSoldier(LevelContext& level, const engine::ObjectPtr& teleporter);
// Rule 18: thrown up and to the right of the pad in 300 ms.
void throwSoldier(LevelContext& level, const engine::ObjectPtr& pad);
// Rule 22: the bullet is removed; the barrel stays.
void coverStopsBullet(const engine::ObjectPtr& bullet);

// Rules 28-33: the item is removed at once and paid once.
void collectGun(LevelContext& level, const engine::ObjectPtr& item);
void collectBigCoin(LevelContext& level, const engine::ObjectPtr& item);
// buff 1 rocket, 2 lightning, 3 sphere (the spawningBuff_N that made it).
void collectBuff(LevelContext& level, const engine::ObjectPtr& item, int buff);
void collectAlienKey(LevelContext& level, const engine::ObjectPtr& item);

// A point of `from`'s parent frame in the frame of `target`'s parent.
void pointInParentOf(const engine::DisplayObject& target, const engine::DisplayObject& from, double& x, double& y);

}  // namespace game
