#pragma once
#include <array>
#include <string_view>

#include "game/roster/soldier_table.hpp"

namespace game {

// One gun as the weapon screens show it. `id` is the frame of the gun's
// picture in both gun sheets and the value handed on as `gunID`; `label` is
// handed on as `gunName`. The level's gun table spells gun 8 "Dash Blaster"
// and swaps the names of pictures 9 and 10; these are the roster's own.
struct GunCard {
  int id = 0;
  std::string_view label;
  Rarity rarity = Rarity::normal;
};

inline constexpr int kGunCount = 15;

inline constexpr std::array<GunCard, kGunCount> kGunCards = {{
    {1, "Dreamhunter", Rarity::normal},
    {2, "Protector", Rarity::rare},
    {3, "The Judge", Rarity::epic},
    {4, "Twisted rifle", Rarity::rare},
    {5, "Punisher", Rarity::normal},
    {6, "Tremor rifle", Rarity::epic},
    {7, "Deathbringer", Rarity::rare},
    {8, "Dash blaster", Rarity::rare},
    {9, "Cataclysm scoped", Rarity::epic},
    {10, "Veteran scoped", Rarity::epic},
    {11, "Spectral rifle", Rarity::normal},
    {12, "Allegiance", Rarity::normal},
    {13, "Old Betsy", Rarity::normal},
    {14, "Salvo", Rarity::rare},
    {15, "Amigo", Rarity::epic},
}};

namespace detail {
constexpr bool gunCardsInOrder() {
  for (int i = 0; i < kGunCount; ++i)
    if (kGunCards[static_cast<std::size_t>(i)].id != i + 1 || kGunCards[static_cast<std::size_t>(i)].label.empty())
      return false;
  return true;
}
constexpr int gunsOf(Rarity r) {
  int n = 0;
  for (const auto& g : kGunCards) n += g.rarity == r;
  return n;
}
}  // namespace detail
static_assert(detail::gunCardsInOrder(), "gun cards run 1 to 15 in order, each named");
static_assert(detail::gunsOf(Rarity::normal) == 5 && detail::gunsOf(Rarity::rare) == 5 &&
                  detail::gunsOf(Rarity::epic) == 5,
              "five guns of each rarity");

// Gun 1..15, or null.
const GunCard* gunCard(int id);
// The card's frame image by rarity: "scene/game/img/gui/bgNormal.png" ...
const char* gunCardBackground(Rarity r);

}  // namespace game
