#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/frame_listeners.hpp"
#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"
#include "engine/engine.hpp"
#include "engine/transition/transitions.hpp"
#include "game/level/level_services.hpp"

namespace game {

class Game;
class Sheets;
class SheetDescriptor;
class SaveStore;
struct Position;
struct SfxGame;
struct Character;
class Soldier;
class RobotSteps;
class GameModes;
class RobotDeath;
class CollisionRouter;
struct LevelTables;

// The pieces of a level, made once when the level runtime loads (see
// fillLevelPieces). A slot stays empty until its module exists; the runtime
// creates each piece that is there and skips the rest.
struct LevelPieces {
  std::array<std::unique_ptr<RobotKind>, 13> robot;  // robot_1 .. robot_13 (index kind - 1)
  std::unique_ptr<AlienText> alienText;
  std::unique_ptr<RobotPillar> spawnRobotPillar;
  std::unique_ptr<GunSpawner> spawningGuns;
  std::unique_ptr<SpawningGunBullets> spawningGunBullets;
  std::unique_ptr<CoinCounter> updateCoins;
  std::unique_ptr<ScoreCounter> updateScore;
  std::unique_ptr<KeyCounter> updateKeys;
  std::unique_ptr<PickupSpawner> spawningCoins;
  std::unique_ptr<ObstacleSpawner> spawningCrates;
  std::unique_ptr<PickupSpawner> spawningAlienKey;
  std::array<std::unique_ptr<BuffSpawner>, 3> spawningBuff;          // spawningBuff_1 .. _3
  std::array<std::unique_ptr<ObstacleSpawner>, 4> spawningObjects;   // spawningObjects_1 .. _4
  std::unique_ptr<ObstacleSpawner> generateStones;
  std::array<std::unique_ptr<AlienPet>, 4> alienPet;                 // alienPet_1 .. _4

  RobotKind* robotKind(int kind) const {
    return kind >= 1 && kind <= 13 ? robot[static_cast<std::size_t>(kind - 1)].get() : nullptr;
  }
};

// The level runtime's state and handles, shared by every module of a level.
// It lives as long as the runtime (the app run); the per-level parts are set
// by create and cleared by destroy.
//
// Everything a level starts carries `tag` (timers, transitions, frame
// listeners): teardown cancels by it, so nothing of a level outlives it. Use
// timerOptions(), tween() and onEveryFrame() to get it right. Callbacks that
// touch a display object should also hold it weakly (TimerOptions::owner).
struct LevelContext {
  explicit LevelContext(Game& game);
  ~LevelContext();
  LevelContext(const LevelContext&) = delete;
  LevelContext& operator=(const LevelContext&) = delete;

  Game& game;

  // ---- per level (create .. destroy) ----
  engine::GroupPtr view;   // the kept view: set by create, forgotten by a purge
  engine::GroupPtr back;   // background, fence, pieces, robots, HUD, effects, pets
  engine::GroupPtr front;  // the soldier, his controls, bar and buttons (above back)
  Soldier* soldier = nullptr;        // the soldier module of this level (char_N)
  Character* character = nullptr;    // the soldier object it made
  int soldierNumber = 1;             // 1 to 10
  int soldierLevel = 1;              // s_N_l at build
  std::shared_ptr<engine::ImageObject> fence;  // its height (100) places the fence wall
  std::vector<RobotPtr> robots;      // robots created this level (the steps keep it)

  // ---- runtime state (outlives a level unless noted) ----
  std::vector<int> robotsLeft;       // one entry per scheduled robot still to fade out
  bool levelWon = false;
  std::array<int, 6> hueChoices{50, 100, 150, 200, 250, 300};
  std::array<engine::SoundHandle, 5> impactSounds{};  // metalBulletImpact1 .. 5
  std::array<engine::TimerId, 4> spawnSlots{};        // slots 1..4 (index slot - 1)
  std::vector<engine::TimerId> setupTimers;           // insects, mode clock
  engine::TimerId ambienceTimer = 0;
  engine::ListenerId collisionListener = 0;
  engine::ListenerId clampListener = 0;
  engine::TimerId tmr_spawnRobotAfterPillar = 0;
  double robotHealth = 0;            // new health of the robot being hit
  double damageRobotWithGun = 0;     // one player bullet; kept from level to level
  AlienPet* petPresent = nullptr;    // the pet created for this level, if any
  // Objects of the level drawn outside its view (the player's bullets): the
  // teardown removes them.
  std::vector<engine::WeakObject> outsideView;
  // Lives as long as the runtime: the owner of what outlives a level (the
  // commit after a win).
  std::shared_ptr<int> runToken = std::make_shared<int>(0);

  // The robots-left counter on screen (plate, icon, count).
  engine::ObjectPtr robotsLeftPlate, robotsLeftIcon;
  std::shared_ptr<engine::TextObject> robotsLeftText;

  LevelPieces pieces;
  // The Story and Dungeon rows, read at the first set-up (game_modes.cpp).
  std::shared_ptr<const LevelTables> levelTables;

  // The level's own modules, made anew by each create.
  std::unique_ptr<RobotSteps> steps;      // spawnRobotFromPillar, robotBehaviourStep
  std::unique_ptr<GameModes> modes;       // showRobotsLeft, addRobotsLeft, startSpawnSlot...
  std::unique_ptr<RobotDeath> death;      // robotKilled, colourHealthBar, showDamageNumber
  std::unique_ptr<CollisionRouter> router;  // onLevelCollision

  const Sheets* sheets = nullptr;    // the sprite-sheet descriptors

  // ---- helpers ----
  engine::Engine& engine() const;
  SaveStore& store() const;
  const Position& position() const;
  const SfxGame& sfxGame() const;
  // A descriptor by module name ("scene.game.lib.sprites.objects_sprite"); null when missing.
  const SheetDescriptor* sheet(const std::string& moduleName) const;

  // The tag every timer, transition and frame listener of a level carries.
  const std::string& tag() const { return levelTag; }
  // The life token of the current level; a purge replaces it.
  std::weak_ptr<const void> lifeToken() const { return life; }
  // Timer options of this level: the timer ends with the level, or with
  // `owner` (an object it acts on) when that goes first.
  engine::TimerOptions timerOptions(int iterations = 1) const;
  engine::TimerOptions timerOptions(int iterations, std::weak_ptr<const void> owner) const;
  engine::TweenParams tween() const;
  engine::ListenerId onEveryFrame(engine::FrameListeners::Callback fn) const;
  // The same, after the frame's physics step: the last word on positions
  // before the frame is drawn.
  engine::ListenerId afterEveryStep(engine::FrameListeners::Callback fn) const;
  // g_i_f is 1: the level has ended (by death or a win).
  bool levelFinished() const;
  // A whole number from m to n, both included.
  long long random(long long m, long long n) const;
  // Plays a level sound on any free channel (0: none was free).
  int play(const engine::SoundHandle& sound, int channel = 0, int loops = 0) const;

  // The robot whose sprite is obj (null when it is none of this level's).
  Robot* findRobot(const engine::DisplayObject* obj) const;

  // The step sounds of the robot steps (defined by create).
  void robotSteps() const;        // kinds 1 to 3
  void robot4Fly() const;         // kinds 4 to 6
  void robotHeavySteps() const;   // kinds 7 to 10
  void robotMetalSteps() const;   // kinds 11 to 13

  // Cancels every timer, transition and frame listener of the level and
  // starts a new life token (teardown).
  void cancelEverything();

 private:
  std::string levelTag;
  std::shared_ptr<int> life;
};

}  // namespace game
