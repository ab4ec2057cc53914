#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "game/content/robots/robot_behaviour.hpp"
#include "game/level/level_services.hpp"

namespace game {

struct LevelContext;

// Health by game mode: Story, Story after the rebirth, Dungeon, and Run or
// Survive for the kinds that have them.
struct RobotHealth {
  double story = 0, reborn = 0, dungeon = 0;
  std::optional<double> run, survive;
};

struct RobotSequenceSpec {
  std::string name, firstFrame;
  int count = 1;
  double ms = 1000;
  int loops = 0;  // 0 for ever, 1 once
};

// What tells one kind's robots apart: look, body, health and contact damage.
struct RobotKindSpec {
  int kind = 1;
  RobotHealth health;
  std::optional<double> damage;  // contact damage; none for some kinds
  double postHalfHeight = 30;    // the vertical post fixture; the bar is 40 x 10
  double density = 0.5;
  std::vector<RobotSequenceSpec> sequences;  // the first is shown at create
  bool dungeonHueInCreate = false;           // kind 1 tints itself in Dungeon
};

// A kind's close-range strike: hit boxes `tag` of `damage` drifting at `speed`.
struct MeleeStrike {
  LevelSound sound = nullptr;
  std::string tag;
  double damage = 0, speed = 0;
};

// A kind's straight shot: a bullet `tag` of `damage`, `image` at size x size
// with a sensor circle of `radius`.
struct StraightShot {
  LevelSound sound = nullptr;
  std::string image;
  double size = 0, radius = 0;
  std::string tag;
  double damage = 0;
};

// The pattern every robot kind module follows (`robot_1` to `robot_13`): the
// robot sheet and sequences built once, create by game mode, hit flash, and the
// newest robot of the kind speaking for it. A kind adds its attack functions
// and its step table (behaviour) on top.
class RobotKindModule : public RobotKind {
 public:
  RobotKindModule(LevelContext& level, RobotKindSpec spec);

  int kind() const override { return spec.kind; }
  RobotPtr create(engine::Group& group, Character& character) override;
  void showRobotHit(Robot& robot) override;
  // Ends the hit flash.
  void RobotHit(Robot& robot);
  const RobotBehaviour* behaviour() const override { return &behave; }

  // The `health` of the most recently made robot of the kind.
  double maxHealth = 0;

  // "scene.enemies.robot_K"
  std::string moduleName() const;
  // The health this kind takes in the selected game mode (Story health, with
  // one console line, for a mode the kind has none for).
  double healthForMode() const;

 protected:
  // Kind steps at the end of create (kind 1's Run mine).
  virtual void createExtras(Robot&) {}

  // The group of the newest create (null once it is gone).
  engine::Group* group() const;
  RobotPtr newestRobot() const { return newest.lock(); }

  // A close-range strike: its sound, then two invisible hit boxes 50 to
  // either side of (x, y), drifting outward, removed together 100 ms later.
  // Nothing once the kind's group is gone.
  void strike(const MeleeStrike& m, double x, double y);
  // A straight shot: its sound, then a visible bullet flying at (vx, 0) from
  // shotStart(x, y); removed once it has left the play area (nothing on screen
  // depends on it then). Nothing, and null, once the kind's group is gone.
  std::shared_ptr<engine::ImageObject> shoot(const StraightShot& s, double x, double y, double vx);
  // Where a shot of this kind starts: beside the newest robot in its facing
  // while it plays a firing sequence, else just left of (x, y).
  engine::Vec2 shotStart(double x, double y) const;

  // A sheet and the sequences of it by name from this kind's sequence specs,
  // built from another descriptor (effect sheets).
  struct SheetSet {
    engine::SheetPtr sheet;
    std::vector<engine::SpriteSequence> sequences;
  };
  SheetSet buildSheet(const std::string& descriptor, const std::vector<RobotSequenceSpec>& specs) const;

  LevelContext& level;
  RobotKindSpec spec;
  RobotBehaviour behave;

 private:
  void load();
  void sweepBullets();

  bool loaded = false;
  SheetSet robotSheet;
  std::weak_ptr<engine::Group> newestGroup;
  std::weak_ptr<Robot> newest;
  std::vector<engine::WeakObject> flying;
  std::weak_ptr<const void> sweepLife;
};

}  // namespace game
