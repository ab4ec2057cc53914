#include "tools/assetgen/art.hpp"
#include "tools/assetgen/draw.hpp"

namespace assetgen {

bool paintRobotFrame(cairo_t* cr, const FrameInfo& f) {
  const std::string& p = f.art->painter;
  if (!(p == "robot")) return false;
  ellipsePath(cr, f.w / 2, f.h / 2, f.w * 0.4, f.h * 0.4);
  fillColor(cr, hsv(f.index * 37.0, 0.7, 0.9));
  drawText(cr, f.name, f.w / 2, f.h / 2, 10, rgb(0, 0, 0), Align::Center, f.w * 0.8);
  return true;
}

}  // namespace assetgen
