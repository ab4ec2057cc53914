/*
 * Looks up avatars by number, builds the names of their save flags and moves the equipped flag
 * from one to another.
 */
#include "game/roster/avatar_table.hpp"

#include "game/startup/save_store.hpp"

namespace game {

const AvatarEntry* avatarEntry(int id) {
  if (id < 1 || id > kAvatarCount) return nullptr;
  return &kAvatars[static_cast<std::size_t>(id - 1)];
}

std::string avUnlocked(int id) { return "a_t_v_" + std::to_string(id); }
std::string avCode(int id) { return avUnlocked(id) + "_e"; }
std::string avCollected(int id) { return avUnlocked(id) + "_c"; }

void equipAvatar(SaveStore& store, int n) {
  if (!avatarEntry(n)) return;
  // Writing all sixteen flags leaves exactly one set, whatever the store held before.
  for (int m = 1; m <= kAvatarCount; ++m) {
    if (m == n) {
      store.update(avCode(m), 1.0);
      store.update(avCollected(m), 1.0);
    } else {
      store.update(avCode(m), avEquip);
    }
  }
  store.save();
}

}  // namespace game
