#pragma once
#include <array>
#include <string>
#include <string_view>

namespace game {

class SaveStore;

// One of the sixteen avatars as the gallery shows it: its portrait is frame
// `id` of the avatars sheet, and the buff text stands under an owned one.
// Its flags: avUnlocked a_t_v_N (owned), avCode a_t_v_N_e (equipped, 1 or 0),
// avCollected a_t_v_N_c (seen, 1 once equipped).
struct AvatarEntry {
  int id = 0;
  std::string_view avBuff;
};

inline constexpr int kAvatarCount = 16;
// What every avatar but the one being equipped gets in its equipped flag.
inline constexpr double avEquip = 0;
inline constexpr const char* kAvatarFrame = "scene/avatars/img/rankingFrames/frame_3.png";

inline constexpr std::array<AvatarEntry, kAvatarCount> kAvatars = {{
    {1, "All weapon damage +5%"},
    {2, "Rewarded coins +5%"},
    {3, "Weapon upgrades +20% rewards"},
    {4, "Open alien chest +10% alien tokens"},
    {5, "All weapon damage +10%"},
    {6, "Soldier Special Buffs +20% damage"},
    {7, "Open alien chest +20% alien tokens"},
    {8, "Alien pets +50% damage"},
    {9, "Spawned alien key +1"},
    {10, "Spawned big coin +2"},
    {11, "Movement speed +25%"},
    {12, "Per killed enemy +10 coins"},
    {13, "Per killed enemy +20 rank points"},
    {14, "Collected guns and big coins x3 reward"},
    {15, "Per killed enemy +20 coins"},
    {16, "Per killed enemy +60 rank points"},
}};

namespace detail {
constexpr bool avatarsInOrder() {
  for (int i = 0; i < kAvatarCount; ++i) {
    const AvatarEntry& a = kAvatars[static_cast<std::size_t>(i)];
    if (a.id != i + 1 || a.avBuff.empty()) return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::avatarsInOrder(), "avatars run 1 to 16, each with its buff");

// Avatar 1..16, or null.
const AvatarEntry* avatarEntry(int id);
std::string avUnlocked(int id);   // "a_t_v_3"
std::string avCode(int id);       // "a_t_v_3_e"
std::string avCollected(int id);  // "a_t_v_3_c"

// Equips avatar n (1 to 16): its equipped and seen flags 1, every other
// avatar's equipped flag 0 (owned or not), in one save; the others' seen
// flags stay. An n outside 1 to 16 changes nothing.
void equipAvatar(SaveStore& store, int n);

}  // namespace game
