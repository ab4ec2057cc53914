#pragma once
#include <memory>

#include "engine/fx/emitter.hpp"
#include "game/roster/detail_screen.hpp"
#include "game/roster/pet_table.hpp"

namespace game {

// "scene.alienPets.alienPetsBig": one alien pet, for `alienPetsID` and
// `alienPetsName`. From a rank score of 40000 a pet is unlocked with alien
// tokens; an owned one is equipped (the only pet that comes into battle) and
// upgraded with alien tokens, each upgrade followed by the rank-up reward
// popup. Back leads to the pet roster.
class PetDetailScreen : public DetailScreen {
 public:
  static constexpr const char* kName = "scene.alienPets.alienPetsBig";

  PetDetailScreen(Game& game, std::shared_ptr<RosterShared> shared);

  void create(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

  // Opens the rank-up reward popup; only the upgrade step calls it.
  void alienPetRankUp();

  // For tests and tools: what the build decided.
  int pet() const { return petID; }
  const LevelBar* levelBar() const { return levelBarObj.get(); }
  const engine::ObjectPtr& picture() const { return petPicture; }

 private:
  void buildDescription(const PetInfo& info, const std::string& name);
  void showEquip(bool equipped);
  void unlock();
  void equip();

  int petID = 1;
  double pictureX = 0, pictureY = 0;
  engine::EmitterPtr petGlow, baseGlow;
  UnlockControl unlockButton;
  std::shared_ptr<engine::TextObject> gateText;
  std::shared_ptr<engine::Button> equipButton;
  engine::ObjectPtr petPicture;
};

}  // namespace game
