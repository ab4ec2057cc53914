/*
 * Loads the JSON asset list into typed image, sound and emitter entries. An entry with a bad path,
 * a repeated path or a bad image size is dropped with a message, and reading goes on, so the
 * caller must look at `errors` to know whether the list is whole. Sound entries keep their full
 * JSON object, which the typed lookups query later.
 */
#include "tools/assetgen/asset_list.hpp"

#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

int SoundEntry::num(const char* key, int fallback) const {
  auto it = params.find(key);
  // Any JSON number passes and is cut to int, so 2.7 gives 2, while the string "3" gives the
  // fallback.
  return it != params.end() && it->is_number() ? it->get<int>() : fallback;
}
std::string SoundEntry::str(const char* key, const std::string& fallback) const {
  auto it = params.find(key);
  return it != params.end() && it->is_string() ? it->get<std::string>() : fallback;
}
bool SoundEntry::flag(const char* key) const {
  auto it = params.find(key);
  return it != params.end() && it->is_boolean() && it->get<bool>();
}

std::string soundFileFor(const std::string& gamePath) {
  const auto dot = gamePath.rfind('.');
  const auto slash = gamePath.rfind('/');
  // A dot counts only after the last slash: "a.b/c" becomes "a.b/c.wav", not "a.wav".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return gamePath + ".wav";
  return gamePath.substr(0, dot) + ".wav";
}

AssetList readAssetList(const std::string& path, std::vector<std::string>& errors) {
  AssetList out;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back("asset list: cannot read " + path);
    return out;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions off, malformed text yields a discarded value, which the object check below
  // also rejects.
  auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
  if (!doc.is_object()) {
    errors.push_back("asset list: not a JSON object");
    return out;
  }
  std::set<std::string> seen;
  // One set serves all three sections, so an image and a sound cannot share a path. A path is
  // recorded before the image size check, so it stays taken even if that image is then dropped.
  auto unique = [&](const std::string& p) {
    if (p.empty() || p.front() == '/' || p.find("..") != std::string::npos) {
      errors.push_back("asset list: bad path \"" + p + "\"");
      return false;
    }
    if (!seen.insert(p).second) {
      errors.push_back("asset list: \"" + p + "\" is listed twice");
      return false;
    }
    return true;
  };
  for (const auto& j : doc.value("images", nlohmann::json::array())) {
    ImageEntry e;
    e.path = j.value("path", "");
    e.width = j.value("width", 0);
    e.height = j.value("height", 0);
    e.draw = j.value("draw", "");
    e.params = j;
    if (!unique(e.path)) continue;
    if (e.width <= 0 || e.height <= 0 || e.width > 8192 || e.height > 8192) {
      errors.push_back("asset list: \"" + e.path + "\" has a bad size");
      continue;
    }
    out.images.push_back(std::move(e));
  }
  for (const auto& j : doc.value("sounds", nlohmann::json::array())) {
    SoundEntry e;
    e.path = j.value("path", "");
    e.kind = j.value("kind", "");
    e.params = j;
    if (unique(e.path)) out.sounds.push_back(std::move(e));
  }
  for (const auto& j : doc.value("emitters", nlohmann::json::array())) {
    EmitterEntry e;
    e.path = j.value("path", "");
    e.style = j.value("style", "");
    e.texture = j.value("texture", "");
    if (unique(e.path)) out.emitters.push_back(std::move(e));
  }
  return out;
}

}  // namespace assetgen
