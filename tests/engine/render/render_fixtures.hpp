/*
 * Gives the render tests a small engine to draw with and the means to read back what it drew. A
 * Rig ties a clock, a console, a display and a renderer to a temporary resource folder; tests
 * write pictures into it, open the renderer, build objects and ask for a frame. Frames come back
 * as 32-bit ARGB surfaces, the format that the pixel and comparison helpers expect. The Rig's
 * constructor does not open the renderer, so a test must do that before it asks for a frame.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/render/renderer.hpp"
#include "tests/support/temp_dir.hpp"

namespace rendertest {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// 0xAARRGGBB per pixel.
inline bool writePng(const std::string& file, int w, int h, const std::function<Uint32(int, int)>& colour) {
  // Makes the folders first, so that a test can name a file such as "img/a.png" in an empty
  // resource folder.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return false;
  // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond w * 4.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = colour(x, y);
  return IMG_SavePNG(s.get(), file.c_str()) == 0;
}

inline Uint32 solid(Uint32 argb) { return argb; }

inline Surface loadArgb(const std::string& file) {
  Surface raw(IMG_Load(file.c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// The frame the renderer draws now, as the player sees it.
inline Surface drawnFrame(engine::Renderer& renderer) {
  std::string png;
  if (!renderer.encodePng(png)) return nullptr;
  // The stream reads straight from png's memory, so the string must live until the load is done.
  // The 1 tells SDL_image to close the stream.
  Surface raw(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
  return raw ? Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0)) : nullptr;
}

struct Rgb {
  int r, g, b;
};
// Needs a 32-bit ARGB surface and a position inside it; neither is checked. Alpha is dropped.
inline Rgb pixel(const SDL_Surface* s, int x, int y) {
  const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}
// The tolerance applies to each channel separately, not to their sum.
inline bool near(Rgb a, Rgb b, int tol = 12) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// The pixel box around every pixel of two same-sized frames whose colours are
// more than `tol` apart on some channel: what drawing one thing adds.
struct PixelBox {
  // Starts inside out, so the first differing pixel sets all four sides; x1 stays -1 when none
  // differs.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;  // inclusive
  bool empty() const { return x1 < 0; }
};
// Walks the size of a, so b must be at least as large.
inline PixelBox differences(const SDL_Surface* a, const SDL_Surface* b, int tol = 0) {
  PixelBox d;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x)
      if (!near(pixel(a, x, y), pixel(b, x, y), tol))
        d = {std::min(d.x0, x), std::min(d.y0, y), std::max(d.x1, x), std::max(d.y1, y)};
  return d;
}

// A headless engine slice: display and renderer over a temp resource folder.
struct Rig {
  explicit Rig(int w = 960, int h = 640, bool headless = true)
      : display(clock, console), renderer(display, console, config(w, h, headless, dir.path())) {
    console.setEcho(false);
  }
  static engine::RendererConfig config(int w, int h, bool headless, const std::string& res) {
    engine::RendererConfig c;
    c.headless = headless;
    c.windowWidth = w;
    c.windowHeight = h;
    c.resourceDir = res;
    return c;
  }
  // Draws and reads the frame back through a screenshot.
  Surface frame() {
    // One fixed file name: a later frame overwrites the earlier one, but surfaces already returned
    // keep their own pixels.
    const std::string shot = dir.file("frame.png");
    if (!renderer.screenshot(shot)) return nullptr;
    return loadArgb(shot);
  }
  // Counts lines, not occurrences: a line with the text twice adds one.
  int linesWith(const std::string& needle) const {
    int n = 0;
    for (const auto& l : console.lines())
      if (l.find(needle) != std::string::npos) ++n;
    return n;
  }

  // The order of these members matters. The renderer is built from dir, console and display, and
  // the display from clock and console. Destruction runs the other way, so the renderer goes first
  // and the folder last.
  testsupport::TempDir dir{"drelvik-render"};
  engine::ManualClock clock;
  engine::Console console;
  engine::Display display;
  engine::Renderer renderer;
};

}  // namespace rendertest
