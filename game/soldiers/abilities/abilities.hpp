#pragma once
#include <memory>

#include "game/soldiers/soldier.hpp"

// The ten special abilities, one class each: they behave differently. Each
// press makes its own use object, so two uses (or a use and the next level)
// never share state; everything a use starts goes through the level context
// and ends with the level.

namespace game {

// Soldier 1: two grenades at once, rolling twice, no flash on his own shares.
class DoubleGrenade final : public SoldierAbility {
 public:
  void run(Soldier& soldier) override;
};

// Soldier 2: a 5 s forced run in the facing direction.
class ForcedRun final : public SoldierAbility {
 public:
  void run(Soldier& soldier) override;
  void onDeath(Soldier& soldier) override;
  struct Use;

 private:
  std::weak_ptr<Use> current;
};

// Soldier 3: heals a quarter of the maximum.
class Heal final : public SoldierAbility {
 public:
  void run(Soldier& soldier) override;
};

// Soldier 4: five seconds in which the router's damage can't reach him.
class DamageShield final : public SoldierAbility {
 public:
  void run(Soldier& soldier) override;
};

// Soldier 5: a mine that blows 5 s after it is laid.
class TimedMine final : public SoldierAbility {
 public:
  void run(Soldier& soldier) override;
};

// Soldier 6: an electromagnet that draws robots of kinds 1 to 6 in for 7 s.
class ElectroMagnet final : public SoldierAbility {
 public:
  void run(Soldier& soldier) override;
};

// Soldier 7: a short jump between two portals.
class Teleport final : public SoldierAbility {
 public:
  void run(Soldier& soldier) override;
};

// Soldier 8: three webs that each kill the first robot of kinds 1 to 6.
class SpiderWebs final : public SoldierAbility {
 public:
  void run(Soldier& soldier) override;
};

// Soldier 9: a huge rocket across the screen.
class HugeRocket final : public SoldierAbility {
 public:
  void run(Soldier& soldier) override;
};

// Soldier 10: twenty missiles and a silent 5 s shield.
class AirStrike final : public SoldierAbility {
 public:
  void run(Soldier& soldier) override;
};

// The ability of soldier n (null outside 1 to 10).
std::unique_ptr<SoldierAbility> makeSoldierAbility(int soldier);

}  // namespace game
