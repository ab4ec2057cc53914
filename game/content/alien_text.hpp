#pragma once
#include <array>
#include <memory>

#include "game/level/level_services.hpp"

namespace game {

struct LevelContext;

// `alienText`: the taunt bubble, a cloud with one word of robot talk drawn
// at random, shown 1100 ms above a robot that stopped to taunt.
class AlienTextModule : public AlienText {
 public:
  static constexpr std::array<const char*, 6> kTaunts = {"Damn", "Wait", "Hold", "Fuck", "Got U", "Run MF"};

  explicit AlienTextModule(LevelContext& level);
  // Binds showAlienText to group.
  void create(engine::Group& group) override;
  // Nothing before the first create or once its group is gone.
  void showAlienText(double x, double y) override;

 private:
  LevelContext& level;
  std::weak_ptr<engine::Group> bound;
};

}  // namespace game
