#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/value.hpp"
#include "game/startup/save_store.hpp"

namespace game {

// The text written on every start but the first.
inline constexpr const char* kDevNote =
    "I worked hard and long time for free, do not kill this game and my work by cheating. Thank you, I appreciate it "
    "very much!";

// One first-start key. A clock key holds "now minus `agoSeconds`", read when written.
struct DefaultKey {
  std::string key;
  engine::Value value;      // unset for clock keys
  bool clock = false;
  std::int64_t agoSeconds = 0;
};

// The 327 keys a new save file starts with.
const std::vector<DefaultKey>& firstStartDefaults();

// The first-start check: when `f_s_t_s_t` is missing or false, writes every
// default and saves once; otherwise writes DEV_NOTE and saves.
// True when the defaults were written.
bool applyFirstStart(SaveStore& store, const engine::Clock& clock);

}  // namespace game
