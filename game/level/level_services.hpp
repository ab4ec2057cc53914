#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/display/display_object.hpp"
#include "game/content/gun_table.hpp"

// What a level needs of its pieces: robots, pillars, the taunt bubble, the
// spawners, the magazine and the three counters. Each piece is one object made
// once per app run (when the level runtime loads) and created again for every
// level; an operation that a piece defines in its create acts on the newest
// level. The runtime holds them in LevelPieces (level_context.hpp).

namespace game {

struct Character;
struct RobotBehaviour;

// ---- Robots ---------------------------------------------------------------

// A robot of a level, made by its kind's create. The collision tags live on
// the sprite's props, because contacts hand over display objects: "myName"
// ("Robot_1" to "Robot_13"; cleared when it dies) and "damage".
struct Robot {
  int kind = 0;  // 1 to 13
  std::shared_ptr<engine::SpriteObject> sprite;
  double health = 0;  // maximum, fixed at creation by game mode
  double damage = 0;  // taken from the soldier on contact (kinds 1, 4, 6, 8)
  // 30 x 3, anchored at its left end; its prop "health" is the current health.
  std::shared_ptr<engine::RectObject> healthBar;
  std::shared_ptr<engine::ImageObject> healthBarBG;

  // Kind 1 in Run mode only: the countdown mine and its text (not placed by create).
  std::shared_ptr<engine::DisplayObject> lightningMine;
  std::shared_ptr<engine::TextObject> lightningMineText;

  // Kept with the robot by the robot steps.
  double speed = 0;

  std::string myName() const { return sprite ? sprite->getString("myName") : std::string(); }
  void setMyName(const std::string& n) {
    if (sprite) sprite->set("myName", n.empty() ? engine::Value{} : engine::Value{n});
  }
  double currentHealth() const { return healthBar ? healthBar->getNumber("health") : 0; }
  void setCurrentHealth(double h) {
    if (healthBar) healthBar->set("health", h);
  }
};
using RobotPtr = std::shared_ptr<Robot>;

// A robot kind module (`robot_1` to `robot_13`). Its attack functions are on
// the concrete kind classes; the robot steps call them there.
class RobotKind {
 public:
  virtual ~RobotKind() = default;
  virtual int kind() const = 0;
  // A new robot inserted into group with its bar and bar background; the
  // caller places it. The soldier is not used.
  virtual RobotPtr create(engine::Group& group, Character& character) = 0;
  // Alpha 0.5, back to 1 200 ms later.
  virtual void showRobotHit(Robot& robot) = 0;
  // The kind's constants for the robot steps; null for a kind without them.
  virtual const RobotBehaviour* behaviour() const { return nullptr; }
};

// The step table of a kind; null for no kind or a kind without one.
inline const RobotBehaviour* robotBehaviour(const RobotKind* kind) { return kind ? kind->behaviour() : nullptr; }

// `spawnRobotPillar`: the warning pillar where a robot is about to appear.
class RobotPillar {
 public:
  virtual ~RobotPillar() = default;
  virtual engine::GroupPtr create(engine::Group& group, double x, double y) = 0;
};

// `alienText`: the robots' taunt bubble.
class AlienText {
 public:
  virtual ~AlienText() = default;
  virtual void create(engine::Group& group) = 0;
  virtual void showAlienText(double x, double y) = 0;
};

// ---- Spawners -------------------------------------------------------------

// Shared by every level spawner: its create starts it with controller("start");
// "stop" cancels its running timer and leaves what it has placed. The runtime's
// destroy stops every spawner in the slots, so "stop" before any create (no
// timer yet) must do nothing.
class SpawnController {
 public:
  virtual ~SpawnController() = default;
  virtual void controller(const std::string& action) = 0;
};

// `spawningGuns`: gun pickups on a timer it fixes itself.
class GunSpawner : public SpawnController {
 public:
  virtual void create(engine::Group& group) = 0;
  // The gun table row of the pickup spawned last (none before the first).
  std::optional<GunRow> spawn_random_guns;
};

// `spawningCoins`, `spawningAlienKey`: one interval drawn per level from the range.
class PickupSpawner : public SpawnController {
 public:
  virtual void create(engine::Group& group, double shortestMs, double longestMs, int count) = 0;
};

// `spawningBuff_1` to `spawningBuff_3`: places its items only for its own buff number.
class BuffSpawner : public SpawnController {
 public:
  virtual void create(engine::Group& group, int buffNumber) = 0;
  // createRocketEffect, createLightningEffect or createSphereEffect; x, y
  // (where the spheres home) matter to the sphere only.
  virtual void createEffect(engine::Group& group, double x, double y) = 0;
};

// `spawningCrates`, `generateStones`, `spawningObjects_1` to `spawningObjects_4`:
// `atOnce` right away, then one every interval, `timedCount` times. variant is
// 0 for the spawners that have none.
class ObstacleSpawner : public SpawnController {
 public:
  virtual void create(engine::Group& group, double intervalMs, int timedCount, int atOnce, int variant) = 0;
};

// ---- Magazine -------------------------------------------------------------

// `spawningGunBullets`: the gun's magazine and the player's bullets.
class SpawningGunBullets {
 public:
  virtual ~SpawningGunBullets() = default;
  // Empties the magazine (totalBullets 0); draws nothing until a gun is picked up.
  virtual void create(engine::Group& group) = 0;
  // One shot: lowers totalBullets and, while a shown bullet was left, makes a
  // new bullet into `bullets` (the controls aim it).
  virtual void fireBullet() = 0;
  // Refills from the gun spawner's spawn_random_guns and shows its panel.
  virtual void bulletsLeftFunc(engine::Group& group) = 0;
  // The hit flash at (x, y) in the back group.
  virtual void redBulletCollision(double x, double y) = 0;

  std::shared_ptr<engine::DisplayObject> bullets;  // made by the last fireBullet that made one
  int totalBullets = 0;
};

// ---- Counters -------------------------------------------------------------

// A level counter: create draws it; earn functions count an amount up on
// screen in 100 steps of 20 ms; commit adds to the save store and saves.
class HudCounter {
 public:
  virtual ~HudCounter() = default;
  virtual void create(engine::Group& group) = 0;
};

// `updateCoins`.
class CoinCounter : public HudCounter {
 public:
  // earnCoinsKilledRobot_1 to earnCoinsKilledRobot_13.
  virtual void earnCoinsKilledRobot(int kind, engine::Group& group) = 0;
  virtual void earnCoinsCollectedGun(engine::Group& group) = 0;
  virtual void earnCoinsCollectedBigCoin(engine::Group& group) = 0;
  // Adds earnedCoins, rounded, to c_s_2 and saves.
  virtual void updateCollectedCoins() = 0;
  double collectedCoins = 0;  // the figure's running total (counts up)
  double earnedCoins = 0;     // exact sum of this level's amounts: commits and popups use it
};

// `updateScore`.
class ScoreCounter : public HudCounter {
 public:
  // earnScoreKilledRobot_1 to earnScoreKilledRobot_13.
  virtual void earnScoreKilledRobot(int kind, engine::Group& group) = 0;
  virtual void earnScoreCollectedGun(engine::Group& group) = 0;
  virtual void earnScoreCollectedBigCoin(engine::Group& group) = 0;
  // Adds earnedScore, rounded, to s_r_1 and saves.
  virtual void updateCollectedScore() = 0;
  double currentScore = 0;  // the figure's running total (counts up)
  double earnedScore = 0;   // exact sum of this level's amounts: commits and popups use it
};

// `updateKeys`.
class KeyCounter : public HudCounter {
 public:
  virtual void earnKeysAfterCollection(engine::Group& group) = 0;
  // Adds one key to k_c_1 and saves.
  virtual void updateCollectedKeys() = 0;
  double collectedKeys = 0;  // the figure's running total (counts up)
  double earnedKeys = 0;     // keys picked up this level
};

// ---- Alien pets -----------------------------------------------------------

// `alienPet_1` to `alienPet_4`: a companion that follows the soldier.
class AlienPet {
 public:
  virtual ~AlienPet() = default;
  virtual void create(engine::Group& group, Character& character) = 0;
  virtual void petShooting(Robot& robot) = 0;
};

}  // namespace game
