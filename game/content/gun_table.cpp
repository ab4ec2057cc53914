/*
 * Joins the constant gun list with the damage saved at the moment of the call, keeping the list's
 * order, and resolves gun names to their specs and bullet images.
 */
#include "game/content/gun_table.hpp"

#include "game/startup/save_store.hpp"

namespace game {

GunTable buildGunTable(const SaveStore& store) {
  GunTable t;
  for (std::size_t i = 0; i < kGuns.size(); ++i) {
    const GunSpec& s = kGuns[i];
    t[i] = GunRow{std::string(s.name), std::string(s.label), std::string(s.damageKey), s.frame,
                  store.getNumber(std::string(s.damageKey), 0)};
  }
  return t;
}

// The result points into kGuns, so it stays valid for the whole run.
const GunSpec* gunSpec(std::string_view name) {
  for (const GunSpec& s : kGuns)
    if (s.name == name) return &s;
  return nullptr;
}

std::string bulletImage(std::string_view name) {
  return "scene/game/img/gunBullets/" + std::string(name) + "_bullet.png";
}

}  // namespace game
