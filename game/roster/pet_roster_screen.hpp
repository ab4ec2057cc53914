#pragma once
#include <memory>

#include "engine/widgets/widgets.hpp"
#include "game/roster/pet_table.hpp"
#include "game/roster/roster_screen.hpp"

namespace game {

// "scene.alienPets.alienPets": the four alien pets as cards, the ones not
// owned dimmed under a lock. A touch that begins on a pet's picture opens its
// detail screen, owned or not; Back leads home.
class PetRosterScreen : public RosterScreen {
 public:
  static constexpr const char* kName = "scene.alienPets.alienPets";

  PetRosterScreen(Game& game, std::shared_ptr<RosterShared> shared);
  void create(engine::SceneEvent& ev) override;

 private:
  void choose(const PetInfo& pet);

  std::shared_ptr<engine::ScrollView> list;
};

}  // namespace game
