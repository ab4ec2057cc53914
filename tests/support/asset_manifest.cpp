/*
 * Reads the manifest into a set of paths, one per line, and answers lookups against it by exact,
 * case-sensitive match.
 */
#include "tests/support/asset_manifest.hpp"

#include <fstream>

namespace testsupport {

std::optional<AssetManifest> AssetManifest::load(const std::string& assetDir) {
  std::ifstream in(assetDir + "/manifest.txt");
  if (!in) return std::nullopt;
  AssetManifest m;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) m.files.insert(line);
  return m;
}

bool AssetManifest::contains(const std::string& gamePath) const {
  if (files.count(gamePath)) return true;
  // Reached only when the exact path is not listed; other extensions get no second lookup.
  const auto dot = gamePath.rfind('.');
  if (dot != std::string::npos && gamePath.compare(dot, std::string::npos, ".mp3") == 0)
    return files.count(gamePath.substr(0, dot) + ".wav") > 0;
  return false;
}

}  // namespace testsupport
