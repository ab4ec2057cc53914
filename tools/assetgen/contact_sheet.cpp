/*
 * Draws the given sheets and listed images into one tall PNG for viewing side by side. Cells are
 * first laid out in rows, because the canvas height depends on where the last row ends. A second
 * pass then draws each cell: a checkered backing, the picture loaded from the asset folder, and
 * its label. A picture that gives no surface leaves a red word in its cell and the loop goes on.
 */
#include "tools/assetgen/contact_sheet.hpp"

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/draw.hpp"

namespace assetgen {
namespace {

// Lets a unique_ptr own a Cairo surface, so early returns also drop the reference.
struct SurfaceCloser {
  void operator()(cairo_surface_t* s) const {
    if (s) cairo_surface_destroy(s);
  }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceCloser>;

// Decodes one row at a time into an opaque surface. The libjpeg calls have a fixed order: the
// output colour space is set after the header is read and before decompression starts, and the
// output size is valid only after that start.
SurfacePtr loadJpeg(const std::string& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return nullptr;
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
  SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = static_cast<int>(cinfo.output_scanline);
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&cinfo, &r, 1);
    for (int x = 0; x < w; ++x) {
      unsigned char* p = data + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
      // The decoder delivers R, G, B while the surface wants B, G, R and an unused byte in memory,
      // so 10, 20, 30 is stored as 30, 20, 10, 255.
      p[0] = row[x * 3 + 2];
      p[1] = row[x * 3 + 1];
      p[2] = row[x * 3];
      p[3] = 255;
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  // Direct pixel writes bypass Cairo, so it must be told before the surface is used as a source.
  cairo_surface_mark_dirty(s.get());
  return s;
}

SurfacePtr load(const std::string& file) {
  if (file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0) return loadJpeg(file);
  SurfacePtr s(cairo_image_surface_create_from_png(file.c_str()));
  // Cairo hands back an error surface, not null, for an unreadable PNG, so the status must be
  // checked.
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return s;
}

void checker(cairo_t* cr, double x, double y, double w, double h) {
  // Edge tiles are cut to the cell: a 200 cell takes 13 tiles a row, the last one 8 wide.
  for (int j = 0; j * 16 < h; ++j)
    for (int i = 0; i * 16 < w; ++i) {
      cairo_rectangle(cr, x + i * 16, y + j * 16, std::min(16.0, w - i * 16), std::min(16.0, h - j * 16));
      setColor(cr, (i + j) % 2 ? rgb(70, 70, 80) : rgb(90, 90, 100));
      cairo_fill(cr);
    }
}

struct Cell {
  std::string path;
  std::string label;
  int big;
};

}  // namespace

bool writeContactSheet(const std::string& dir, const std::vector<game::SheetRecord>& sheets, const AssetList& list,
                       const std::string& outFile, std::string& error) {
  std::vector<Cell> cells;
  for (const auto& s : sheets) cells.push_back({s.image, s.module, 1});
  for (const auto& i : list.images)
    cells.push_back({i.path, i.path + " " + std::to_string(i.width) + "x" + std::to_string(i.height), 0});
  const int bigCell = 400, smallCell = 200, pad = 10, labelH = 34, width = 4200;
  // Lay out: sheets first in big cells, then the images in small ones.
  struct Placed {
    const Cell* cell;
    int x, y, size;
  };
  // Points into cells, so cells must not grow once this is being filled.
  std::vector<Placed> placed;
  int x = pad, y = pad + 60, rowH = 0;
  bool lastBig = true;
  for (const auto& c : cells) {
    const int size = c.big ? bigCell : smallCell;
    // The first small cell starts a new row, since its row height differs from that of the sheets.
    if (lastBig && !c.big) {
      x = pad;
      y += rowH + 30;
      rowH = 0;
    }
    lastBig = c.big;
    // Big cells step by 410 from x = 10, so 10 fit in a row; small ones step by 210, so 19 fit.
    if (x + size > width - pad) {
      x = pad;
      y += rowH;
      rowH = 0;
    }
    placed.push_back({&c, x, y, size});
    x += size + pad;
    rowH = std::max(rowH, size + labelH + pad);
  }
  const int height = y + rowH + pad;
  Canvas out(width, height);
  if (!out.ok()) {
    error = "contact sheet: cannot make the image";
    return false;
  }
  cairo_t* cr = out.cr();
  setColor(cr, rgb(30, 32, 40));
  cairo_paint(cr);
  drawText(cr, "Drelvik generated art: " + std::to_string(sheets.size()) + " sheets, " +
                   std::to_string(list.images.size()) + " images",
           pad, 30, 28, rgb(255, 255, 255), Align::Left);
  for (const auto& p : placed) {
    checker(cr, p.x, p.y, p.size, p.size);
    SurfacePtr img = load(dir + "/" + p.cell->path);
    if (img) {
      const int iw = cairo_image_surface_get_width(img.get()), ih = cairo_image_surface_get_height(img.get());
      // Pictures are shrunk to fit but not enlarged: 1024x512 in a 400 cell gets scale 0.390625,
      // is drawn 400x200 and sits 100 below the cell's top.
      const double s = std::min(1.0, std::min(static_cast<double>(p.size) / iw, static_cast<double>(p.size) / ih));
      cairo_save(cr);
      cairo_translate(cr, p.x + (p.size - iw * s) / 2, p.y + (p.size - ih * s) / 2);
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, img.get(), 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
    } else {
      drawText(cr, "MISSING", p.x + p.size / 2.0, p.y + p.size / 2.0, 24, rgb(255, 60, 60));
    }
    std::string label = p.cell->label;
    const auto cut = label.rfind('/');
    std::string first = label, second;
    // Long labels break after the last slash, folder above and file name below; short ones stay on
    // one line.
    if (cut != std::string::npos && label.size() > 30) {
      first = label.substr(0, cut + 1);
      second = label.substr(cut + 1);
    }
    drawText(cr, first, p.x, p.y + p.size + 9, 11, rgb(200, 200, 210), Align::Left, p.size);
    if (!second.empty()) drawText(cr, second, p.x, p.y + p.size + 24, 12, rgb(255, 255, 255), Align::Left, p.size);
  }
  return writePng(out, outFile, error);
}

}  // namespace assetgen
