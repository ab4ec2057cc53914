/*
 * Looks up a gun's card by id and the background for its rarity.
 */
#include "game/roster/gun_cards.hpp"

namespace game {

const GunCard* gunCard(int id) {
  if (id < 1 || id > kGunCount) return nullptr;
  // Id 1 sits at index 0; the header's static_assert guarantees that order.
  return &kGunCards[static_cast<std::size_t>(id - 1)];
}

const char* gunCardBackground(Rarity r) {
  switch (r) {
    case Rarity::normal:
      return "scene/game/img/gui/bgNormal.png";
    case Rarity::rare:
      return "scene/game/img/gui/bgRare.png";
    case Rarity::epic:
      return "scene/game/img/gui/bgEpic.png";
  }
  return "";
}

}  // namespace game
