#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// A Cairo image surface (premultiplied ARGB) with its drawing context.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return context; }
  cairo_surface_t* surface() const { return surf; }
  int width() const { return w; }
  int height() const { return h; }
  bool ok() const { return context != nullptr; }
  // Flushed pixel rows: 4 bytes a pixel, premultiplied B, G, R, A in memory.
  std::uint8_t* pixels() const;
  int stride() const;

  // The smallest rectangle holding every pixel with any coverage.
  PixelRect alphaBounds() const;
  // Copies a block of raw pixels into another canvas (no blending); parts
  // outside either canvas are skipped.
  void copyTo(Canvas& dst, int sx, int sy, int width, int height, int dx, int dy) const;

 private:
  cairo_surface_t* surf = nullptr;
  cairo_t* context = nullptr;
  int w = 0, h = 0;
};

// Writers create the parent folders. PNG: straight RGBA, no time stamp or
// text chunks, so equal pixels give equal bytes. JPEG: flattened on `bg`.
bool writePng(const Canvas& c, const std::string& path, std::string& error);
bool writeJpeg(const Canvas& c, const std::string& path, int bgR, int bgG, int bgB, std::string& error);
bool writeImage(const Canvas& c, const std::string& path, std::string& error);
bool writeFile(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace assetgen
