/*
 * Switches avatars by rewriting all sixteen flags, so the previous one needs no lookup, then saves
 * once.
 */
#include "game/content/roster_services.hpp"

#include <string>

#include "game/startup/save_store.hpp"

namespace game {

void equipAvatar(SaveStore& store, int n) {
  if (n < 1 || n > 16) return;
  for (int i = 1; i <= 16; ++i) store.update("a_t_v_" + std::to_string(i) + "_e", i == n ? 1 : 0);
  store.save();
}

}  // namespace game
