#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/display_object.hpp"
#include "game/level/level_services.hpp"

namespace game {

struct LevelContext;

// What sets the four pets apart in a level; everything else is shared.
struct AlienPetSpec {
  int number;                  // 1 to 4
  std::string_view picture;    // 40 x 40, trails the soldier
  std::string_view bullet;     // 32 x 32
  double barLength;            // the sweep bar; it sweeps a disc of half this radius
  double followMs;             // the follow timer's period
  double pictureMoveMs;
  double barMoveMs;
  double barDelayMs;
};

inline constexpr std::array<AlienPetSpec, 4> kAlienPets = {{
    {1, "scene/game/img/pets/pet1.png", "scene/game/img/gunBullets/alienPet1_bullet.png", 400, 1000, 1000, 1000, 0},
    {2, "scene/game/img/pets/pet2.png", "scene/game/img/gunBullets/alienPet2_bullet.png", 500, 500, 500, 1000, 0},
    {3, "scene/game/img/pets/pet3.png", "scene/game/img/gunBullets/alienPet3_bullet.png", 400, 1000, 1000, 1400, 1000},
    {4, "scene/game/img/pets/pet4.png", "scene/game/img/gunBullets/alienPet4_bullet.png", 400, 1000, 1000, 1400, 1000},
}};

// A pet module (`alienPet_1` .. `alienPet_4`): one implementation, the four
// differ by their AlienPetSpec. create builds the pet of a level and moves
// petShooting to it; everything it starts ends with the level.
class AlienPetCompanion final : public AlienPet {
 public:
  AlienPetCompanion(LevelContext& level, const AlienPetSpec& spec);

  void create(engine::Group& group, Character& character) override;
  // One bullet at the robot, 100 ms from now, from where the pet is then.
  void petShooting(Robot& robot) override;

  const AlienPetSpec& spec() const { return info; }
  const std::shared_ptr<engine::ImageObject>& picture() const { return pet; }
  const std::shared_ptr<engine::RectObject>& sweepBar() const { return bar; }
  const std::vector<engine::ObjectPtr>& bullets() const { return bulletList; }

 private:
  void follow();
  void sweep();

  LevelContext& ctx;
  const AlienPetSpec& info;
  engine::Group* group = nullptr;
  std::weak_ptr<engine::SpriteObject> soldier;
  std::shared_ptr<engine::ImageObject> pet;
  std::shared_ptr<engine::RectObject> bar;
  std::vector<engine::ObjectPtr> bulletList;
};

// Fills the four pet slots of the level pieces.
void fillAlienPets(LevelContext& level);

// "Try Alien Pet!" over the back group for 5 s: pet 2 is lent for this level.
void showTrialPetBanner(LevelContext& level);

}  // namespace game
