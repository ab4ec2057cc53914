#pragma once
#include <optional>
#include <set>
#include <string>

namespace testsupport {

// The list of files the asset generator wrote (<assets>/manifest.txt), so a
// test can ask whether a path the game loads exists. Sound names may be given
// as the game writes them ("sounds/sfx/unlock.mp3"): the generated file is the
// same stem with ".wav".
class AssetManifest {
 public:
  // Nothing when the manifest can't be read.
  static std::optional<AssetManifest> load(const std::string& assetDir);
  bool contains(const std::string& gamePath) const;
  std::size_t size() const { return files.size(); }
  const std::set<std::string>& all() const { return files; }

 private:
  std::set<std::string> files;
};

}  // namespace testsupport
