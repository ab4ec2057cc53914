#pragma once
#include <array>
#include <string>
#include <string_view>

namespace game {

class SaveStore;

// One row of the level's gun table: the pickup's picture (a frame of the guns
// sheet), its shown name and the damage of one bullet.
struct GunRow {
  std::string name;       // frame of the guns sheet; picks the shot sound and bullet image
  std::string label;      // shown under the gun picture of the ammo panel
  std::string damageKey;  // where gunDamage is saved
  int frame = 0;          // frame number of `name` in the guns sheet
  double gunDamage = 0;   // read from the store when the table is built
};

struct GunSpec {
  std::string_view name, label, damageKey;
  int frame;
  std::string_view shotSound;  // field of the level sound table
};

// The fifteen guns in their fixed order. Rows 9 and 10 carry the damage of
// save items 10 and 9: each label goes with the damage the weapon screens
// show under that name, and the pictures are the other way round there.
inline constexpr std::array<GunSpec, 15> kGuns = {{
    {"heavy_gun_1", "Dreamhunter", "g_1_d", 15, "heavyShotDreamhunter"},
    {"heavy_gun_2", "Protector", "g_2_d", 16, "heavyShotProtector"},
    {"heavy_gun_3", "The Judge", "g_3_d", 17, "heavyShotTheJudge"},
    {"light_gun_1", "Twisted rifle", "g_4_d", 18, "lightShotTwistedRifle"},
    {"light_gun_2", "Punisher", "g_5_d", 19, "lightShotPunisher"},
    {"light_gun_3", "Tremor rifle", "g_6_d", 20, "lightShotTremorRifle"},
    {"light_gun_4", "Deathbringer", "g_7_d", 21, "lightShotDeathbringer"},
    {"light_gun_5", "Dash Blaster", "g_8_d", 22, "lightShotDashBlaster"},
    {"light_gun_6", "Veteran scoped", "g_10_d", 23, "lightShotVeteranScoped"},
    {"light_gun_7", "Cataclysm scoped", "g_9_d", 24, "lightShotCataclysmScoped"},
    {"light_gun_8", "Spectral rifle", "g_11_d", 25, "lightShotSpectralRifle"},
    {"pistol_1", "Allegiance", "g_12_d", 28, "pistolShotAllegiance"},
    {"pistol_2", "Old Betsy", "g_13_d", 29, "pistolShotOldBetsy"},
    {"pistol_3", "Salvo", "g_14_d", 30, "pistolShotSalvo"},
    {"pistol_4", "Amigo", "g_15_d", 31, "pistolShotAmigo"},
}};

using GunTable = std::array<GunRow, 15>;

// The table with each gun's saved damage, as it stands now.
GunTable buildGunTable(const SaveStore& store);
// The table row of a gun by its name; nullptr for an unknown one.
const GunSpec* gunSpec(std::string_view name);
// "scene/game/img/gunBullets/<name>_bullet.png"
std::string bulletImage(std::string_view name);

}  // namespace game
