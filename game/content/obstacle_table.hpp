#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/physics/body_def.hpp"
#include "game/startup/position.hpp"
#include "game/startup/sound_tables.hpp"

namespace game {

// The traps and obstacles of a level as data: what each object looks like,
// where it may stand, its body, tag, damage, sound and motion. The spawners
// (obstacle_spawner.hpp) place them; the collision router reads the tags.

// A screen edge of the shared position table, plus an offset.
struct EdgePoint {
  enum class Edge { zero, CW, CY, B, R, L } edge = Edge::zero;
  double offset = 0;
  double at(const Position& pos) const;
};
// Whole numbers from lo to hi, both included; lo == hi is a fixed place.
struct PlaceRange {
  EdgePoint lo, hi;
};

enum class ObstacleMotion {
  none,
  slide,  // x swings to a point drawn once and back, `swings` times
  cross,  // a straight run from the right edge to past the left one
  roll,   // moved left every frame by the spawner
};

struct ObstacleKind {
  std::string name;       // the kind's name in this table
  std::string id;         // collision tag in the object's "ID", also its display name
  int damage = 0;         // 0: the object carries no "damage"
  engine::SoundHandle SfxGame::*loop = nullptr;  // looped at every placement; null: none
  int channel = 0;        // of the loop; 0: any free channel

  // A sprite of the trap sheet (sequence set) or a plain image.
  std::string sequence, firstFrame;
  int frames = 0;
  int timeMinMs = 0, timeMaxMs = 0;  // one sequence time drawn per object
  std::string image;                 // with imageVariants > 0: image + N + ".png", N drawn from 1..variants
  int imageVariants = 0;
  double imageWidth = 0, imageHeight = 0;

  double scale = 1;
  double contrast = 1.8;
  PlaceRange x, y;
  engine::BodyDef body;

  ObstacleMotion motion = ObstacleMotion::none;
  int swingMinMs = 0, swingMaxMs = 0;  // slide: one swing; cross: the whole run
  int swings = 0;                      // slide
  bool smoke = false;                  // the toxic barrel's plume
};

// What a spawner module does besides placing: its kinds by variant and the
// loop, sweeps and per-frame step it runs for the whole level.
struct ObstacleModule {
  std::string name;                          // "spawningObjects_1" ...
  std::vector<const ObstacleKind*> variants;  // kind 1, 2, 3; one entry: the variant is not read
  bool usesTrapSheet = false;
  // Played looped on "start" (moving thorns) or once by create (stones).
  engine::SoundHandle SfxGame::*levelLoop = nullptr;
  int levelLoopChannel = 0;  // 0: any free one
  bool loopAtCreate = false;
  enum class Sweep { none, perPlacement, endless } sweep = Sweep::none;
  bool rollsEveryFrame = false;
  bool readsFinished = true;  // the timed spawns wait for g_i_f 0

  // The kind placed for a variant; null for one the module does not have.
  const ObstacleKind* kindFor(int variant) const;
};

// Every kind, in the order of the level's tables.
const std::vector<ObstacleKind>& obstacleKinds();
const ObstacleKind* obstacleKind(const std::string& name);

// The six modules: spawningObjects_1 .. _4, generateStones, spawningCrates.
const ObstacleModule& spawningObjectsModule(int n);  // 1 to 4
const ObstacleModule& generateStonesModule();
const ObstacleModule& spawningCratesModule();

// The frame an object sweep looks for: a listed stone or thorn left of it goes.
constexpr double kSweepX = 50;
constexpr double kSweepMs = 2000;
// A rolled stone that moved less than this between two sweeps has stopped
// rolling (wedged against a barrel or a pile): the sweep drops it too, or the
// field would fill with stones that never reach the line. Rolling on, one
// covers about 180 between sweeps.
constexpr double kStoppedPx = 20;
// Still at that many sweeps in a row: one held for a moment by a robot that
// stands still rolls on once the robot steps away.
constexpr int kStoppedSweeps = 2;
// A stopped stone, or one the sweep finds left of the line (still partly on
// screen), stops blocking at once and fades out over this, so it is never
// there one frame and gone the next.
constexpr double kStoppedFadeMs = 500;

}  // namespace game
