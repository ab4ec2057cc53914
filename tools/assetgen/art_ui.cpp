#include "tools/assetgen/art.hpp"
#include "tools/assetgen/draw.hpp"

namespace assetgen {

bool paintUiImage(cairo_t* cr, const ImageEntry& e) {
  if (e.draw == "scene") return false;
  roundRectPath(cr, 1, 1, e.width - 2, e.height - 2, 6);
  fillColor(cr, hsv(static_cast<double>(hashText(e.path) % 360), 0.6, 0.8));
  drawText(cr, e.draw, e.width / 2.0, e.height / 2.0, 12, rgb(0, 0, 0), Align::Center, e.width * 0.9);
  return true;
}

}  // namespace assetgen
