#pragma once
#include <memory>
#include <optional>

#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// What sets one walking shooter kind apart (kinds 2 and 3). Each walks up to
// the soldier, says its word when very close, fires on the run at mid range
// and stands to fire nearer.
struct WalkingShooterSpec {
  double speed = 0, speedReborn = 0;
  std::optional<double> hold;
  LevelSound word = nullptr;      // said closer than 15
  double runFireDelayMs = 0;      // from 60 to 200 away, the shot this long after the sequence starts
  double standAbove = 0;          // stands to fire from this far to 60 away
  double standFireDelayMs = 0;
  double standWaitMs = 0;
  StraightShot shot;
};

class WalkingShooter : public RobotKindModule {
 public:
  WalkingShooter(LevelContext& level, RobotKindSpec spec, const WalkingShooterSpec& shooter);
  // One bullet flying at (vx, 0); its start follows the newest robot of the
  // kind's firing sequence and facing.
  std::shared_ptr<engine::ImageObject> robotShoot(double x, double y, double vx);

 private:
  StraightShot shot;
};

}  // namespace game
