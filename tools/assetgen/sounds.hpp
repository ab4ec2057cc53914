#pragma once
#include <string>

#include "tools/assetgen/asset_list.hpp"

namespace assetgen {

// Synthesises the sound of an entry as 16-bit mono PCM WAV at 44100 Hz. The
// bytes depend only on the entry, so every run writes the same file.
std::string synthesiseWav(const SoundEntry& e);

}  // namespace assetgen
