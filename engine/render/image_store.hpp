#pragma once
#include <SDL.h>

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/console.hpp"
#include "engine/display/display_object.hpp"
#include "engine/render/sdl_handles.hpp"

namespace engine {

// A loaded image. contentW/H is the plain image's size in content units: a
// "@2x" twin has twice as many pixels for the same content size.
struct ImageTexture {
  TexturePtr texture;
  int pixelW = 0, pixelH = 0;
  double contentW = 0, contentH = 0;
  bool missing = false;
  bool opaque = false;  // every pixel fully opaque, found when loaded: may be drawn without blending
};

// Shared by the store and every display object drawn with the image.
using ImageRef = std::shared_ptr<const ImageTexture>;

// Image textures keyed by resource path, with the "@2x" twin choice, the
// colour-filtered copies, and one console line per missing image. The store
// holds each image it decoded until releaseUnused() finds that it is the only
// holder left; a released image is decoded again when next asked for.
class ImageStore {
 public:
  ImageStore(Console& console, std::string resourceDir) : console(console), resourceDir(std::move(resourceDir)) {}
  // Objects may outlive the store: their images lose their textures here,
  // while the SDL renderer that made them still exists.
  ~ImageStore();
  ImageStore(const ImageStore&) = delete;
  ImageStore& operator=(const ImageStore&) = delete;
  void setRenderer(SDL_Renderer* r) { renderer = r; }

  // The plain image's size; a twin alone counts at half its pixels.
  bool size(const std::string& path, int& w, int& h);
  // Never null; a missing image gives an entry with missing set.
  const ImageRef& get(const std::string& path, const std::string& suffix);
  const ImageRef& filtered(const std::string& path, const std::string& suffix, const Filter& f);
  // Drops every image no one else holds, but for the forms of the paths in
  // keep; returns how many went.
  std::size_t releaseUnused(const std::set<std::string>& keep = {});
  // Whether any decoded form of the path (plain, twin, filtered) is held.
  bool holds(const std::string& path) const;
  // Prints the line once per key; later calls are silent.
  void reportMissing(const std::string& key, const std::string& line);
  std::size_t bytes() const;

  std::string fileOf(const std::string& path) const;
  static std::string twinName(const std::string& path, const std::string& suffix);

 private:
  struct SizeEntry {
    bool ok = false;
    int w = 0, h = 0;
  };
  // The file drawn for a path: the twin when the suffix asks for one and it exists.
  std::string chosenFile(const std::string& path, const std::string& suffix, bool& isTwin) const;
  ImageTexture makeTexture(SurfacePtr surface, const std::string& path, bool isTwin);
  const ImageRef& keep(const std::string& key, ImageTexture t);

  Console& console;
  std::string resourceDir;
  SDL_Renderer* renderer = nullptr;
  std::map<std::string, SizeEntry> sizes;
  // "path|suffix" or "path|suffix|filter".
  std::map<std::string, ImageRef> textures;
  std::set<std::string> reported;
};

// Recolours a 32-bit ARGB surface in place.
void applyFilter(SDL_Surface* argb, const Filter& f);

}  // namespace engine
