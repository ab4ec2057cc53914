#pragma once
#include <array>
#include <string_view>

namespace game {

// What sets the ten soldiers apart in a level frame; everything else is shared.
struct SoldierData {
  int number;                       // 1 to 10
  std::string_view module;          // "scene.characters.char_N"
  std::string_view displayName;
  std::string_view healthKey;       // s_N_h: maximum health
  std::string_view levelKey;        // s_N_l: the soldier's stored level
  std::string_view painSound;       // field of the level sound table
  bool deathLineWithValue;          // the death line carries g_i_f
  std::string_view abilityPicture;
  int abilityCooldown;              // seconds
  std::string_view abilitySequence; // extra sequence of the ability, or empty
};

inline constexpr std::array<SoldierData, 10> kSoldiers = {{
    {1, "scene.characters.char_1", "Luc Hunter", "s_1_h", "s_1_l", "malePain", true,
     "scene/game/img/ability/bombAbility.png", 10, ""},
    {2, "scene.characters.char_2", "Mad Colt", "s_2_h", "s_2_l", "malePain", true,
     "scene/game/img/ability/moveFast.png", 10, ""},
    {3, "scene.characters.char_3", "Amelia Quin", "s_3_h", "s_3_l", "femalePain", true,
     "scene/game/img/ability/heal.png", 15, ""},
    {4, "scene.characters.char_4", "Brannoc Jr.", "s_4_h", "s_4_l", "malePain", false,
     "scene/game/img/ability/shield.png", 12, "abilityShield"},
    {5, "scene.characters.char_5", "Blue Jack", "s_5_h", "s_5_l", "malePain", true,
     "scene/game/img/ability/mine.png", 15, "mineBlow"},
    {6, "scene.characters.char_6", "Dex Ter", "s_6_h", "s_6_l", "malePain", true,
     "scene/game/img/ability/magnet.png", 20, "magnetEffect"},
    {7, "scene.characters.char_7", "Cora Virus", "s_7_h", "s_7_l", "femalePainCora", true,
     "scene/game/img/ability/teleport.png", 10, "portal"},
    {8, "scene.characters.char_8", "Black Widow", "s_8_h", "s_8_l", "femalePainWidow", true,
     "scene/game/img/ability/spiderWeb.png", 25, ""},
    {9, "scene.characters.char_9", "Brannoc Sr.", "s_9_h", "s_9_l", "malePainBrannocSr", false,
     "scene/game/img/ability/rocket.png", 15, "rocketFlameEffect"},
    {10, "scene.characters.char_10", "Quenmoor", "s_10_h", "s_10_l", "malePainQuenmoor", false,
     "scene/game/img/ability/airStrike.png", 30, "abilityShield"},
}};

// The data of soldier n; nothing outside 1 to 10.
inline const SoldierData* soldierData(int n) {
  return n >= 1 && n <= 10 ? &kSoldiers[static_cast<std::size_t>(n - 1)] : nullptr;
}

}  // namespace game
