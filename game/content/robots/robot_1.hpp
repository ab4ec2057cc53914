#pragma once
#include <memory>

#include "game/content/robots/robot_kind_module.hpp"

namespace game {

// `robot_1`: a runner that strikes both sides at close range and, in Run
// mode, carries a five-second countdown mine.
class Robot1 : public RobotKindModule {
 public:
  explicit Robot1(LevelContext& level);

  // Two hit boxes "Robot_1_MeleeLike" (20) 50 to either side of (x, y).
  void robot_1AttackMeleeLike(double x, double y);

  // The mine and its countdown text of the newest create in Run mode; the
  // text is cleared when the mine goes off.
  std::weak_ptr<engine::SpriteObject> lightningMine;
  std::weak_ptr<engine::TextObject> lightningMineText;

 protected:
  void createExtras(Robot& robot) override;

 private:
  struct Mine;
  void startMine(Robot& robot);
  void mineBlast(Mine& mine);

  bool effectsLoaded = false;
  SheetSet blastSheet, zapSheet;
};

}  // namespace game
