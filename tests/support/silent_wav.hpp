#pragma once
#include <cstdint>
#include <string>

namespace testsupport {

// The bytes of a silent 16-bit mono WAV at 44.1 kHz (441 samples: 10 ms).
inline std::string silentWav(int samples = 441) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
  std::string w;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](std::uint16_t v) {
    for (int i = 0; i < 2; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  w += "RIFF";
  u32(36 + dataBytes);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  u32(44100 * 2);
  u16(2);
  u16(16);
  w += "data";
  u32(dataBytes);
  w.append(dataBytes, '\0');
  return w;
}

}  // namespace testsupport
