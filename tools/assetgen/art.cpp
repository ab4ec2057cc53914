/*
 * Reads the catalogue's JSON hints and parameters with fallbacks, and routes each picture to a
 * painter that knows it. The area painters are asked in turn until one returns true; false from
 * all of them means that nobody claimed the picture.
 */
#include "tools/assetgen/art.hpp"

#include "tools/assetgen/draw.hpp"

namespace assetgen {

ArtHint ArtHint::parse(const std::string& text) {
  ArtHint a;
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // caller gets the defaults.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return a;
  a.painter = j.value("painter", "");
  a.id = j.value("id", 0);
  a.scale = j.value("scale", 1.0);
  a.trim = j.value("trim", "alpha");
  a.layoutFrom = j.value("layoutFrom", "");
  if (auto it = j.find("background"); it != j.end() && it->is_array() && it->size() == 3) {
    a.bgR = (*it)[0].get<int>();
    a.bgG = (*it)[1].get<int>();
    a.bgB = (*it)[2].get<int>();
  }
  return a;
}

std::string ImageEntry::str(const char* key, const std::string& fallback) const {
  auto it = params.find(key);
  return it != params.end() && it->is_string() ? it->get<std::string>() : fallback;
}
int ImageEntry::num(const char* key, int fallback) const {
  auto it = params.find(key);
  // Fractions pass the number test too and are cut toward zero: 2.7 gives 2.
  return it != params.end() && it->is_number() ? it->get<int>() : fallback;
}
double ImageEntry::real(const char* key, double fallback) const {
  auto it = params.find(key);
  return it != params.end() && it->is_number() ? it->get<double>() : fallback;
}

bool ImageEntry::flag(const char* key) const {
  auto it = params.find(key);
  return it != params.end() && it->is_boolean() && it->get<bool>();
}

bool paintFrame(cairo_t* cr, const FrameInfo& f) {
  cairo_save(cr);
  // The first painter to return true ends the chain. The surrounding save and restore undo any
  // transform it leaves behind.
  const bool ok = paintSoldierFrame(cr, f) || paintRobotFrame(cr, f) || paintEffectFrame(cr, f) || paintItemFrame(cr, f);
  cairo_restore(cr);
  return ok;
}

bool paintImage(cairo_t* cr, const ImageEntry& e) {
  cairo_save(cr);
  const bool ok = paintSceneImage(cr, e) || paintUiImage(cr, e) || paintObjectImage(cr, e);
  cairo_restore(cr);
  return ok;
}

}  // namespace assetgen
