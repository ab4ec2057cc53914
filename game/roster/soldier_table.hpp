#pragma once
#include <array>
#include <string>

namespace game {

enum class Rarity { normal, rare, epic };

// One of the ten soldiers as the roster and detail screens show it.
struct SoldierInfo {
  int id = 0;
  const char* name = "";
  Rarity rarity = Rarity::normal;
  // Locked soldiers: which prices they take and the rank score they need first.
  bool coinUnlock = false;  // s_l_N_cst
  bool gemUnlock = false;   // s_l_N_cst_g
  long long rankGate = 0;   // 0: none
  const char* gateText = "";
  const char* ability = "";
  double abilityFontSize = 24;
  double abilityBoxHeight = 50;
  const char* bio = "";
};

inline constexpr int kSoldierCount = 10;

const std::array<SoldierInfo, kSoldierCount>& soldierTable();
// Soldier 1..10, or null.
const SoldierInfo* soldierInfo(int id);

const char* rarityCaption(Rarity r);          // "(Normal)", "(Rare)", "(Epic)"
const char* soldierGlowFile(Rarity r);        // detail screen: "scene/soldiers/effects/normal.json" ...
const char* cardGlowFile(Rarity r);           // soldier and gun cards: "scene/guns/effects/normal.json" ...
const char* soldierCardBackground(Rarity r);  // "scene/game/img/gui/bgSoldierNormal.png" ...

}  // namespace game
