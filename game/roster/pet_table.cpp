/*
 * Finds pets by their 1-based ID, spells their save keys and moves the equipped flag from one to
 * another.
 */
#include "game/roster/pet_table.hpp"

#include "game/startup/save_store.hpp"

namespace game {

const PetInfo* petInfo(int id) {
  if (id < 1 || id > kPetCount) return nullptr;
  return &kPets[static_cast<std::size_t>(id - 1)];
}

std::string petOwnedKey(int id) { return "a_p_" + std::to_string(id); }
std::string petPriceKey(int id) { return petOwnedKey(id) + "_cst"; }
std::string petEquippedKey(int id) { return petOwnedKey(id) + "_e"; }

void equipPet(SaveStore& store, int n) {
  if (!petInfo(n)) return;
  // All four flags are rewritten, so whichever was set before is cleared.
  for (int i = 1; i <= kPetCount; ++i) store.update(petEquippedKey(i), i == n ? 1.0 : 0.0);
  store.save();
}

}  // namespace game
