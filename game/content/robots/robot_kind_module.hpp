#pragma once
#include <functional>
#include <initializer_list>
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

// One box fixture of a robot's body, centred on (cx, cy) of the sprite.
struct BodyBox {
  double width = 0, height = 0, cx = 0, cy = 0;
};
// The crossbar-and-post body: a bar of barWidth x 10 and a post of
// 10 x postHeight, both centred.
std::vector<BodyBox> barAndPost(double barWidth, double postHeight);

// What tells one kind's robots apart: look, body, health and contact damage.
struct RobotKindSpec {
  int kind = 1;
  RobotHealth health;
  std::optional<double> damage;  // contact damage; none for some kinds
  std::vector<BodyBox> body = barAndPost(40, 60);
  double density = 0.5;
  std::vector<RobotSequenceSpec> sequences;  // the first is shown at create
  bool dungeonHueInCreate = false;           // kind 1 tints itself in Dungeon
  std::optional<double> hue;                 // a hue angle in every mode
};

// One hit box of a strike, relative to the point of the call.
struct HitBox {
  double dx = 0, dy = 0, rotation = 0, vx = 0, vy = 0;
};

// A kind's close-range strike: invisible hit boxes `tag` of `damage` with
// sensor circles of 16, removed together `lifeMs` after the call.
struct MeleeStrike {
  LevelSound sound = nullptr;  // none: silent
  int soundRepeats = 0;        // played this many more times in a row
  std::string tag;
  double damage = 0;
  std::vector<HitBox> boxes;
  std::string image = "scene/game/img/gunBullets/robot_bullet_melee_like.png";
  double lifeMs = 100;
};
// Two boxes 50 to either side, turned +35 and -35, drifting out at `speed`.
std::vector<HitBox> bothSides(double speed, double dy = 0);
// Six boxes around the point, turned and sent up, down and along the diagonals
// at 400 (kind 6's burst, kind 7's ring).
std::vector<HitBox> sixWays();

// A visible attack object with a dynamic sensor circle of `radius`: `image`
// at width x height, its tag and, when it hurts, its damage.
struct BulletLook {
  std::string image;
  double width = 0, height = 0, radius = 0;
  std::string tag;
  std::optional<double> damage;
};

// A kind's straight shot: its sound, then one bullet.
struct StraightShot {
  LevelSound sound = nullptr;
  BulletLook bullet;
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
  // A sheet and the sequences of it by name from this kind's sequence specs,
  // built from another descriptor (effect sheets).
  struct SheetSet {
    engine::SheetPtr sheet;
    std::vector<engine::SpriteSequence> sequences;
  };
  SheetSet buildSheet(const std::string& descriptor, const std::vector<RobotSequenceSpec>& specs) const;
  // The kind's own sheet and sequences (built at the first create).
  const SheetSet& sheetSet();

  // Kind steps at the end of create (kind 1's Run mine).
  virtual void createExtras(Robot&) {}

  // The group of the newest create (null once it is gone).
  engine::Group* group() const;
  RobotPtr newestRobot() const { return newest.lock(); }

  // A close-range strike: its sound, then its hit boxes around (x, y),
  // removed together after its life. Nothing once the kind's group is gone.
  void strike(const MeleeStrike& m, double x, double y);
  // A straight shot: its sound, then a visible bullet flying at (vx, 0) from
  // `at`; removed once it has left the play area (nothing on screen depends on
  // it then). Nothing, and null, once the kind's group is gone.
  std::shared_ptr<engine::ImageObject> shoot(const StraightShot& s, engine::Vec2 at, double vx);
  // A bullet at (x, y) in the kind's group, with its body and tags (null once
  // the group is gone). It does not move.
  std::shared_ptr<engine::ImageObject> makeBullet(const BulletLook& look, double x, double y, double rotation = 0);
  // The steps of the heavy kinds 8 to 13: turns of up to 10 degrees, the slow
  // time constant, placed 40 above the pillar's point, the bar 80 above.
  void heavySteps(double speed, double speedReborn, std::optional<double> hold, LevelSound scream,
                  std::string moving, LevelSound stepSound);
  // Moves obj to (tx, ty) in flyMs with one full turn while it fades out over
  // fadeMs, then removes it; onArrival runs when it gets there.
  void flyAndFade(const engine::ObjectPtr& obj, double tx, double ty, double flyMs, double fadeMs,
                  std::function<void(const engine::ObjectPtr&)> onArrival = {});
  // A timed area: a sprite of the kind's own sheet playing `sequence` at
  // (x, y) with a dynamic sensor circle of `radius`, `tag` and `damage`,
  // removed lifeMs later (null once the kind's group is gone).
  std::shared_ptr<engine::SpriteObject> timedArea(double x, double y, double radius, const std::string& tag,
                                                  double damage, const std::string& sequence, double lifeMs);
  // A transition's end that cancels the object's other transitions and removes it.
  std::function<void(const engine::ObjectPtr&)> removeWhenDone() const;
  // Removes whichever of `objects` are still there `ms` from now.
  void removeAfter(std::vector<engine::WeakObject> objects, double ms);
  // Removes a bullet once it has flown out of the play area.
  void sweepWhenGone(const engine::ObjectPtr& bullet);

  // Facing of the kind's newest robot while it plays one of `sequences`:
  // -1 or 1, or 0 when it plays none of them (or is gone or paused).
  int newestFiringFacing(std::initializer_list<const char*> sequences) const;
  // -1 when the kind's newest robot faces left, else 1.
  int newestFacing() const;

  // A blast: a transparent circle of `radius` at (x, y) with a static solid
  // body (a circle, or its bounding square), `tag` and `damage`, and a sprite
  // of `sheet` playing `sequence` at scale 2, 40 above it.
  struct Blast {
    std::shared_ptr<engine::CircleObject> area;
    std::shared_ptr<engine::SpriteObject> sprite;
  };
  Blast blast(engine::Group& g, double x, double y, double radius, bool square, const std::string& tag,
              double damage, const SheetSet& sheet, const std::string& sequence, const std::string& spriteName);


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
