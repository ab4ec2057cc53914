#pragma once
#include "game/level/level_services.hpp"

namespace game {

struct LevelContext;

// `spawnRobotPillar`: a looping warning pillar where a robot is about to
// arrive; full size for 2300 ms, then it shrinks over 1000 ms and goes.
class RobotPillarModule : public RobotPillar {
 public:
  explicit RobotPillarModule(LevelContext& level);
  engine::GroupPtr create(engine::Group& group, double x, double y) override;

 private:
  LevelContext& level;
  bool loaded = false;
  engine::SheetPtr sheet;
  std::vector<engine::SpriteSequence> sequences;
};

}  // namespace game
