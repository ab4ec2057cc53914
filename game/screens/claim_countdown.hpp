#pragma once
#include <cstdio>
#include <string>

namespace game {

// A claim's time left as the screens show it, "%02d:%02d:%02d" of hours,
// minutes and seconds; a time past its end reads "00:00:00". Hours may run
// past 99 (a clock set back): the buffer holds any long long.
inline std::string claimCountdownText(long long remaining) {
  if (remaining < 0) remaining = 0;
  const long long hours = remaining / 3600;
  const long long minutes = (remaining - hours * 3600) / 60;
  const long long seconds = (remaining - hours * 3600) % 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, minutes, seconds);
  return buf;
}

}  // namespace game
