#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/display/display_object.hpp"
#include "engine/render/font_table.hpp"
#include "engine/render/sdl_handles.hpp"

namespace engine {

// Fonts, line layout and the cache of rendered text textures. Texts are laid
// out here (not by SDL_ttf's own wrapping) so that measuring and drawing agree.
class TextRenderer {
 public:
  TextRenderer(Console& console, std::string resourceDir) : console(console), resourceDir(std::move(resourceDir)) {}
  void setRenderer(SDL_Renderer* r) { renderer = r; }

  // Size in content units; false when no font could be opened.
  bool measure(const TextObject& t, double& w, double& h);

  struct Rendered {
    TexturePtr texture;
    int w = 0, h = 0;  // pixels
    std::uint64_t lastUsed = 0;
  };
  // The text drawn in white at pixelScale pixels per content unit, laid out in
  // its wrap box; null for empty text or no font.
  const Rendered* render(const TextObject& t, double pixelScale, std::uint64_t frame);
  // Drops texts that have not been drawn for a while (score counters change every frame).
  void sweep(std::uint64_t frame);
  std::size_t bytes() const;

  // Greedy word wrap; wrapPx <= 0 only splits at line breaks.
  static std::vector<std::string> layout(TTF_Font* f, const std::string& text, int wrapPx);

 private:
  TTF_Font* font(const std::string& name, int pt);

  Console& console;
  std::string resourceDir;
  SDL_Renderer* renderer = nullptr;
  std::map<std::string, FontFile> resolved;
  std::map<std::pair<std::string, int>, FontPtr> fonts;
  std::map<std::string, Rendered> cache;
  std::set<std::string> reportedOpen;
};

}  // namespace engine
