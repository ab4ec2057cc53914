/*
 * Holds drawings in a cairo ARGB32 surface and saves them as PNG or JPEG, and saves plain bytes
 * too. Cairo keeps colour premultiplied by alpha, so the PNG path divides alpha back out and the
 * JPEG path blends over a background. The writers create missing folders, fill a ".tmp" file
 * beside the target and rename it at the end, so a failed write does not leave a half-written file
 * under the final name. They return false with the reason in `error`.
 */
#include "tools/assetgen/canvas.hpp"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace assetgen {

// Sizes below 1 are raised to 1. Cairo reports failure through an error surface rather than null,
// so the status is tested and `surf` is nulled; pixels() then gives null and stride() 0.
Canvas::Canvas(int width, int height) : w(std::max(1, width)), h(std::max(1, height)) {
  surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surf);
    surf = nullptr;
    return;
  }
  context = cairo_create(surf);
}

Canvas::~Canvas() {
  if (context) cairo_destroy(context);
  if (surf) cairo_surface_destroy(surf);
}

std::uint8_t* Canvas::pixels() const {
  if (!surf) return nullptr;
  // Finishes pending cairo drawing so the raw bytes are current. Code that writes through this
  // pointer must mark the surface dirty afterwards, as copyTo() does.
  cairo_surface_flush(surf);
  return cairo_image_surface_get_data(surf);
}

int Canvas::stride() const { return surf ? cairo_image_surface_get_stride(surf) : 0; }

PixelRect Canvas::alphaBounds() const {
  const std::uint8_t* p = pixels();
  if (!p) return {};
  const int s = stride();
  // The box starts inside out, so the first visible pixel sets all four edges, and x1 is still -1
  // if there was none.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = p + static_cast<std::ptrdiff_t>(y) * s;
    for (int x = 0; x < w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {};
  // Both edges are inclusive, hence the + 1: columns 3 to 7 give a width of 5.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Replaces destination pixels, alpha included, instead of blending. Pixels outside either canvas
// are skipped one by one, so with dx = -2 the first column written is destination 0, taken from
// source sx + 2.
void Canvas::copyTo(Canvas& dst, int sx, int sy, int cw, int ch, int dx, int dy) const {
  const std::uint8_t* src = pixels();
  std::uint8_t* out = dst.pixels();
  if (!src || !out) return;
  const int ss = stride(), ds = dst.stride();
  for (int j = 0; j < ch; ++j) {
    const int syy = sy + j, dyy = dy + j;
    if (syy < 0 || syy >= h || dyy < 0 || dyy >= dst.h) continue;
    for (int i = 0; i < cw; ++i) {
      const int sxx = sx + i, dxx = dx + i;
      if (sxx < 0 || sxx >= w || dxx < 0 || dxx >= dst.w) continue;
      const std::uint8_t* a = src + static_cast<std::ptrdiff_t>(syy) * ss + sxx * 4;
      std::uint8_t* b = out + static_cast<std::ptrdiff_t>(dyy) * ds + dxx * 4;
      b[0] = a[0];
      b[1] = a[1];
      b[2] = a[2];
      b[3] = a[3];
    }
  }
  // Cairo cannot see direct memory writes and could go on using stale contents without this.
  cairo_surface_mark_dirty(dst.surface());
}

namespace {

bool makeParent(const std::string& path, std::string& error) {
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent and needs no folder. A folder that already exists leaves `ec`
  // clear.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) {
    error = "cannot create folder for " + path + ": " + ec.message();
    return false;
  }
  return true;
}

// Straight (not premultiplied) RGBA rows.
std::vector<std::uint8_t> straightRgba(const Canvas& c) {
  const int w = c.width(), h = c.height(), s = c.stride();
  const std::uint8_t* p = c.pixels();
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* q = p + static_cast<std::ptrdiff_t>(y) * s + x * 4;
      std::uint8_t* o = out.data() + (static_cast<std::size_t>(y) * w + x) * 4;
      const unsigned a = q[3];
      // Avoids dividing by zero; a fully transparent pixel has no colour to recover.
      if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Undoes the premultiply, with a / 2 added to round to nearest: stored 64 at alpha 128 gives
      // (16320 + 64) / 128 = 128. The bytes lie as B, G, R, A on a little-endian machine, so red
      // is read from q[2]. The clamp covers a colour stored larger than its alpha.
      o[0] = static_cast<std::uint8_t>(std::min(255u, (q[2] * 255u + a / 2) / a));
      o[1] = static_cast<std::uint8_t>(std::min(255u, (q[1] * 255u + a / 2) / a));
      o[2] = static_cast<std::uint8_t>(std::min(255u, (q[0] * 255u + a / 2) / a));
      o[3] = static_cast<std::uint8_t>(a);
    }
  return out;
}

// Lets unique_ptr close the file on every return path.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

}  // namespace

bool writePng(const Canvas& c, const std::string& path, std::string& error) {
  if (!c.ok()) {
    error = "no pixels for " + path;
    return false;
  }
  if (!makeParent(path, error)) return false;
  std::vector<std::uint8_t> rgba = straightRgba(c);
  const std::string tmp = path + ".tmp";
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(tmp.c_str(), "wb"));
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    error = "png: out of memory";
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(c.height()));
  // The rows point into `rgba`, which must stay alive and unresized until the image is written.
  for (int y = 0; y < c.height(); ++y) rows[y] = rgba.data() + static_cast<std::size_t>(y) * c.width() * 4;
  // libpng reports errors by jumping back here. The vectors and the file handle are built before
  // this point, so the jump skips no destructors and the return still frees them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "png: write failed for " + path;
    return false;
  }
  png_init_io(png, f.get());
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, static_cast<png_uint_32>(c.width()), static_cast<png_uint_32>(c.height()), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the buffered bytes, so the complete file is on disk under its temporary name
  // before the rename.
  f.reset();
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = "cannot move " + tmp + " into place: " + ec.message();
    return false;
  }
  return true;
}

// JPEG has no alpha, so the canvas is flattened onto the given background, whose channels are
// expected in 0 to 255.
bool writeJpeg(const Canvas& c, const std::string& path, int bgR, int bgG, int bgB, std::string& error) {
  if (!c.ok()) {
    error = "no pixels for " + path;
    return false;
  }
  if (!makeParent(path, error)) return false;
  const int w = c.width(), h = c.height(), s = c.stride();
  const std::uint8_t* p = c.pixels();
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* q = p + static_cast<std::ptrdiff_t>(y) * s + x * 4;
      const unsigned inv = 255u - q[3];
      std::uint8_t* o = rgb.data() + (static_cast<std::size_t>(y) * w + x) * 3;
      // The stored colour is already scaled by alpha, so only the background is weighted, by 255 -
      // alpha. Red 64 at alpha 128 over 255 gives 64 + (255 * 127 + 127) / 255 = 64 + 127 = 191.
      o[0] = static_cast<std::uint8_t>(std::min(255u, q[2] + (bgR * inv + 127) / 255));
      o[1] = static_cast<std::uint8_t>(std::min(255u, q[1] + (bgG * inv + 127) / 255));
      o[2] = static_cast<std::uint8_t>(std::min(255u, q[0] + (bgB * inv + 127) / 255));
    }
  const std::string tmp = path + ".tmp";
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(tmp.c_str(), "wb"));
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f.get());
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Defaults depend on in_color_space, so that is set first; the quality comes after because this
  // call resets it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  cinfo.write_JFIF_header = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = rgb.data() + static_cast<std::size_t>(cinfo.next_scanline) * w * 3;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  // Writes out the remaining compressed data, so it has to come before the file is closed.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  f.reset();
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = "cannot move " + tmp + " into place: " + ec.message();
    return false;
  }
  return true;
}

bool writeImage(const Canvas& c, const std::string& path, std::string& error) {
  const auto ext = std::filesystem::path(path).extension().string();
  // The match is case-sensitive: ".JPG", like any other extension or none, is written as PNG.
  // Transparent areas of a JPEG turn black here.
  if (ext == ".jpg" || ext == ".jpeg") return writeJpeg(c, path, 0, 0, 0, error);
  return writePng(c, path, error);
}

bool writeFile(const std::string& path, const std::string& bytes, std::string& error) {
  if (!makeParent(path, error)) return false;
  const std::string tmp = path + ".tmp";
  {
    // The inner block closes the stream before the rename below. Binary mode keeps line endings in
    // `bytes` unchanged.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + path;
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + path;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = "cannot move " + tmp + " into place: " + ec.message();
    return false;
  }
  return true;
}

}  // namespace assetgen
