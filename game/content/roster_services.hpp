#pragma once

namespace game {

class SaveStore;

// What a level relies on from the avatar screen until that screen exists:
// equipping avatar n (1 to 16) sets its flag a_t_v_n_e to 1 and every other
// avatar's to 0, then saves, so at most one avatar bonus is ever in play.
// An n outside 1 to 16 changes nothing.
void equipAvatar(SaveStore& store, int n);

}  // namespace game
