#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/art.hpp"

namespace assetgen {

struct SoundEntry {
  std::string path;  // as the game names it ("sounds/sfx/unlock.mp3")
  std::string kind;
  nlohmann::json params;
  int num(const char* key, int fallback = 0) const;
  std::string str(const char* key, const std::string& fallback = "") const;
  bool flag(const char* key) const;
};

struct EmitterEntry {
  std::string path;
  std::string style;
  std::string texture;
};

struct AssetList {
  std::vector<ImageEntry> images;
  std::vector<SoundEntry> sounds;
  std::vector<EmitterEntry> emitters;
};

// Reads assets/data/assets.json; faults are listed in `errors`.
AssetList readAssetList(const std::string& path, std::vector<std::string>& errors);

// The file the generator writes for a sound the game names: "x.mp3" -> "x.wav".
std::string soundFileFor(const std::string& gamePath);

}  // namespace assetgen
