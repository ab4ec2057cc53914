#pragma once
#include <cairo.h>

#include <nlohmann/json.hpp>
#include <string>

namespace assetgen {

// Generator hints of a sheet (the catalogue's "art" object).
struct ArtHint {
  std::string painter;
  int id = 0;
  double scale = 1;      // shrink of trimmed pictures so the sheet packs
  std::string trim;      // "alpha", "fixed" or "none"
  std::string layoutFrom;  // share the frame rectangles of another sheet
  int bgR = 0, bgG = 0, bgB = 0;  // JPEG sheets
  static ArtHint parse(const std::string& json);
};

// What a frame painter is told about the picture it draws.
struct FrameInfo {
  const ArtHint* art = nullptr;
  std::string name;    // "walk_side_3"
  std::string family;  // "walk_side"
  int number = 0;      // trailing number of the name (3)
  int pos = 0;         // 0-based place inside its run of family frames
  int count = 1;       // frames in that run
  int index = 0;       // 0-based frame number in the sheet
  int frames = 1;      // frames in the sheet
  double w = 0, h = 0;  // picture size in content units
  bool trimmed = false;
  double phase() const { return count > 0 ? static_cast<double>(pos) / count : 0; }
};

// Draws one full (untrimmed) picture into (0,0)-(w,h). False for an unknown painter.
bool paintFrame(cairo_t* cr, const FrameInfo& f);

// A single image of the asset list.
struct ImageEntry {
  std::string path;
  int width = 0, height = 0;
  std::string draw;
  nlohmann::json params;
  std::string str(const char* key, const std::string& fallback = "") const;
  int num(const char* key, int fallback = 0) const;
  double real(const char* key, double fallback = 0) const;
  bool flag(const char* key) const;
};
bool paintImage(cairo_t* cr, const ImageEntry& e);

// Painters by area (each returns false when the name is not its own).
bool paintSoldierFrame(cairo_t* cr, const FrameInfo& f);
bool paintRobotFrame(cairo_t* cr, const FrameInfo& f);
bool paintEffectFrame(cairo_t* cr, const FrameInfo& f);
bool paintItemFrame(cairo_t* cr, const FrameInfo& f);
bool paintUiImage(cairo_t* cr, const ImageEntry& e);
bool paintSceneImage(cairo_t* cr, const ImageEntry& e);
bool paintObjectImage(cairo_t* cr, const ImageEntry& e);

}  // namespace assetgen
