#pragma once
#include <array>
#include <string>
#include <string_view>

namespace game {

class SaveStore;

// One of the four alien pets as the pet screens show it. Its picture is the
// frame `frame` of the pet sheet (also frame number `id`); its save keys are
// a_p_N (owned), a_p_N_cst (price), a_p_N_e (equipped), p_N_l, p_N_l_m, p_N_d.
struct PetInfo {
  int id = 0;
  std::string_view name;
  std::string_view frame;
  std::string_view description;  // a short sketch that opens with the name
  std::string_view damageLine;
};

inline constexpr int kPetCount = 4;
// The rank score from which a pet can be unlocked.
inline constexpr double kPetRankGate = 40000;

inline constexpr std::array<PetInfo, kPetCount> kPets = {{
    {1, "Jo", "pet1",
     "Jo is a one-eyed jelly from a swamp moon. His antennae pick up robot signals from far away. He never misses "
     "what he spots.",
     "Each bullet does damage on detected enemies."},
    {2, "Al", "pet2",
     "Al floats beside his soldier on five restless arms. He fires at every robot that drifts into range.",
     // The trailing blank is the pet's own.
     "Each bullet does damage on detected enemies. "},
    {3, "Phi", "pet3",
     "Phi is a winged bug who buzzes while she hunts. She spots robots before anyone else does. Her wings never "
     "tire. She stings every robot she finds in range.",
     "Each bullet does damage on detected enemies."},
    {4, "Laki", "pet4",
     "Laki is a three-eyed crab who crawled out of a crashed robot ship. Her eyes watch every side of the battle at "
     "once. She snaps her bullets at any robot that gets too close.",
     "Each bullet does damage on detected enemies."},
}};

namespace detail {
constexpr int sentences(std::string_view s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) n += (s[i] == '.' || s[i] == '!' || s[i] == '?');
  return n;
}
constexpr bool petsInOrder() {
  for (int i = 0; i < kPetCount; ++i) {
    const PetInfo& p = kPets[static_cast<std::size_t>(i)];
    if (p.id != i + 1 || p.description.substr(0, p.name.size()) != p.name) return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::petsInOrder(), "pets run 1 to 4 and each description opens with the name");
static_assert(kPets[0].description.size() == 122 && detail::sentences(kPets[0].description) == 3);
static_assert(kPets[1].description.size() == 99 && detail::sentences(kPets[1].description) == 2);
static_assert(kPets[2].description.size() == 154 && detail::sentences(kPets[2].description) == 4);
static_assert(kPets[3].description.size() == 171 && detail::sentences(kPets[3].description) == 3);

// Pet 1..4, or null.
const PetInfo* petInfo(int id);
// "a_p_3", "a_p_3_cst", "a_p_3_e".
std::string petOwnedKey(int id);
std::string petPriceKey(int id);
std::string petEquippedKey(int id);

// Makes pet n (1 to 4) the one that comes into battle: its equipped flag 1,
// the other three 0, in one save. An n outside 1 to 4 changes nothing.
void equipPet(SaveStore& store, int n);

}  // namespace game
