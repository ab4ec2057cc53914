#pragma once
#include <string_view>

namespace game {

// The order frame numbers follow: runs of digits compare by value, other
// characters compare without regard to case, a digit sorts before any other
// character, and a name that is the start of a longer one comes first
// ("smoke_7" < "smoke_7_1" < "smoke_8", "Run_013" < "Run_Attack_000").
// Returns <0, 0 or >0. Names equal under this rule but not byte-equal
// ("Coin1" and "coin1") fall back to byte order so the order is total.
int naturalCompare(std::string_view a, std::string_view b);

inline bool naturalLess(std::string_view a, std::string_view b) { return naturalCompare(a, b) < 0; }

}  // namespace game
