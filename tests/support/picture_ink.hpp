/*
 * Finds where the visible or sharply outlined pixels of a picture lie within a region of its
 * frame, and passes on what transitions and physics say about movement. ink() and detail() take
 * the same path: locate() turns the region into a range of image pixels, load() supplies the
 * decoded image, a scan collects a box, and Spot::back() turns that box into frame coordinates.
 * Images and boxes are cached for the life of the object, so a file changed later goes unnoticed.
 * The caches fill inside const methods without a lock, so one object must not be used from several
 * threads at once.
 */
#pragma once
// What the layout check learns from a running game beyond the display tree:
// where its pictures' pixels are opaque (read from the image files, as the
// renderer would draw them) and which objects a transition or a moving body
// carries about.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/physics.hpp"
#include "engine/transition/transitions.hpp"
#include "tests/support/layout_check.hpp"

namespace testsupport {

class PictureInk : public LayoutSenses {
 public:
  // `file` turns a resource path into a file name; without transitions or
  // physics nothing moves.
  PictureInk(std::function<std::string(const std::string&)> file, const engine::Transitions* transitions,
             const engine::Physics* physics)
      : file(std::move(file)), transitions(transitions), physics(physics) {}

  // A static body doesn't count as moving. hasBody() is asked first, so isStatic() is reached just
  // for objects that have one.
  bool moves(const engine::DisplayObject& o) const override {
    return (transitions && transitions->moves(&o)) || (physics && physics->hasBody(o) && !physics->isStatic(o));
  }
  bool animates(const engine::DisplayObject& o) const override { return transitions && transitions->animates(&o); }
  bool reach(const engine::DisplayObject& o, double& xScale, double& yScale) const override {
    return transitions && transitions->scaleReach(&o, xScale, yScale);
  }

  // Gives the box around the pixels in the region that are at least `alpha` opaque, or false if
  // there are none. A placeholder counts as solid, so the whole region comes back whatever `alpha`
  // is.
  bool ink(const engine::DisplayObject& picture, const engine::Bounds& region, double alpha,
           engine::Bounds& out) const override {
    Spot at;
    switch (locate(picture, region, at)) {
      case Found::nothing: return false;
      case Found::placeholder: out = region; return true;
      case Found::pixels: break;
    }
    if (alpha > 1) return false;
    // Rounded up to the 0 to 255 scale: 0.5 gives 127.5 and so 128. The minimum of 1 keeps fully
    // transparent pixels out even when alpha is 0 or negative.
    const int need = std::max(1, static_cast<int>(std::ceil(std::max(0.0, alpha) * 255)));
    const Pixels& px = *at.px;
    // The last number tells the two kinds of box in the shared map apart: 0 for ink, 1 for detail.
    const std::array<int, 6> key{at.ia, at.ib, at.ja, at.jb, need, 0};
    auto found = px.found.find(key);
    if (found == px.found.end()) {
      // Starts inside out, so that the first pixel added sets all four edges. For columns 2 to 4
      // it begins as 5 and 1, and adding column 3 makes both 3. If nothing is added it stays
      // inverted, which back() reads as empty; that result is cached too.
      Box box{at.ib, at.ia - 1, at.jb, at.ja - 1};
      for (int j = at.ja; j < at.jb; ++j)
        for (int i = at.ia; i < at.ib; ++i)
          if (px.alpha[index(px, i, j)] >= need) box.add(i, j);
      found = px.found.emplace(key, box.edges()).first;
    }
    return at.back(found->second, out);
  }

  // Boxes the pixels where the light changes sharply. Unlike ink(), it returns false for a
  // placeholder, which has no pixels to compare.
  bool detail(const engine::DisplayObject& picture, const engine::Bounds& region, engine::Bounds& out) const override {
    Spot at;
    if (locate(picture, region, at) != Found::pixels) return false;
    const Pixels& px = *at.px;
    const std::array<int, 6> key{at.ia, at.ib, at.ja, at.jb, 0, 1};
    auto found = px.found.find(key);
    if (found == px.found.end()) {
      // Sharp steps of light between neighbours: the outline of a shape, not
      // a gradient or a faint texture.
      Box box{at.ib, at.ia - 1, at.jb, at.ja - 1};
      for (int j = at.ja; j < at.jb; ++j)
        for (int i = at.ia; i < at.ib; ++i) {
          const int l = px.light[index(px, i, j)];
          // Looking right and down covers each neighbouring pair once and marks its left or upper
          // pixel. Neighbours outside the range are skipped, so the region's own border makes no
          // edge. Light 200 beside 130 differs by 70 and counts; beside 140 it differs by 60 and
          // doesn't.
          const bool right = i + 1 < at.ib && std::abs(l - px.light[index(px, i + 1, j)]) >= kEdge;
          const bool down = j + 1 < at.jb && std::abs(l - px.light[index(px, i, j + 1)]) >= kEdge;
          if (right || down) box.add(i, j);
        }
      found = px.found.emplace(key, box.edges()).first;
    }
    return at.back(found->second, out);
  }

 private:
  // A step of light between neighbouring pixels this large is an edge.
  static constexpr int kEdge = 64;

  struct Pixels {
    int w = 0, h = 0;  // 0: no such image
    double contentW = 0, contentH = 0;
    std::vector<std::uint8_t> alpha, light;  // per pixel; light: luminance, 0 where transparent
    // Opaque boxes found so far: pixel range and threshold to the box in pixels.
    mutable std::map<std::array<int, 6>, std::array<int, 4>> found;
  };
  struct Box {
    int xa, xb, ya, yb;
    void add(int i, int j) {
      xa = std::min(xa, i);
      xb = std::max(xb, i);
      ya = std::min(ya, j);
      yb = std::max(yb, j);
    }
    // First and last column, then first and last row, all inclusive.
    std::array<int, 4> edges() const { return {xa, xb, ya, yb}; }
  };
  // Pixels are stored row by row. The cast comes before the product so that a large image can't
  // overflow int.
  static std::size_t index(const Pixels& p, int i, int j) { return static_cast<std::size_t>(j) * p.w + i; }
  enum class Found { nothing, placeholder, pixels };
  // Where a region of a picture's frame falls in its image's pixels.
  struct Spot {
    // Points into the cache, whose map entries stay in place when other images are loaded.
    const Pixels* px = nullptr;
    // Where the image part is drawn in the frame, and the region clipped to it.
    engine::Bounds drawnAt, r;
    double left = 0, top = 0, pxPerX = 1, pxPerY = 1;
    // Columns ia to ib and rows ja to jb, the end not included.
    int ia = 0, ib = 0, ja = 0, jb = 0;
    // A box of pixels back in the frame, inside the region.
    bool back(const std::array<int, 4>& e, engine::Bounds& out) const {
      const auto [xa, xb, ya, yb] = e;
      if (xb < xa) return false;
      // Reverses the mapping in locate(). The 1 is added because the box's last pixel is
      // inclusive. With xMin -50, left 0 and 2 pixels per unit, columns 20 to 39 become -40 to
      // -30. Clipping to r drops the parts of border pixels that stick out of the region.
      out = {std::max(r.xMin, drawnAt.xMin + (xa - left) / pxPerX), std::max(r.yMin, drawnAt.yMin + (ya - top) / pxPerY),
             std::min(r.xMax, drawnAt.xMin + (xb + 1 - left) / pxPerX),
             std::min(r.yMax, drawnAt.yMin + (yb + 1 - top) / pxPerY)};
      return out.xMax > out.xMin && out.yMax > out.yMin;
    }
  };

  // Fills `at` completely when it returns pixels; after the other results its contents must not be
  // used.
  Found locate(const engine::DisplayObject& picture, const engine::Bounds& region, Spot& at) const {
    engine::Bounds drawnAt = picture.localBounds();
    double u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the drawn part of the image, as shares of it
    const Pixels* px = nullptr;
    if (picture.type() == engine::ObjectType::Image && !static_cast<const engine::ImageObject&>(picture).sheet) {
      px = &load(static_cast<const engine::ImageObject&>(picture).path);
    } else {
      engine::SheetPtr sheet;
      int frame = 0;
      if (picture.type() == engine::ObjectType::Image) {
        const auto& i = static_cast<const engine::ImageObject&>(picture);
        sheet = i.sheet;
        frame = i.frameIndex;
      } else if (picture.type() == engine::ObjectType::Sprite) {
        const auto& s = static_cast<const engine::SpriteObject&>(picture);
        sheet = s.currentSheet();
        frame = s.sheetFrame();
      }
      // Frames count from 1. An object that is neither an image nor a sprite has no sheet and ends
      // here as well.
      if (!sheet || frame < 1 || frame > static_cast<int>(sheet->frames.size())) return Found::placeholder;
      px = &load(sheet->path);
      // Checked before the divisions below, since a missing image has a content size of 0.
      if (px->w <= 0) return Found::placeholder;
      // As the renderer places a sheet frame.
      const engine::SheetFrame& fr = sheet->frames[static_cast<std::size_t>(frame - 1)];
      // Frame rectangles are in content units, so dividing by the content size gives shares that
      // fit any resolution. A frame at x 64 of 256 starts at 0.25, which is pixel 128 in a file
      // 512 wide.
      const double cw = sheet->sheetContentWidth > 0 ? sheet->sheetContentWidth : px->contentW;
      const double ch = sheet->sheetContentHeight > 0 ? sheet->sheetContentHeight : px->contentH;
      const double dw = std::max(1, fr.drawWidth()), dh = std::max(1, fr.drawHeight());
      const double sx = picture.width / dw, sy = picture.height / dh;
      double x0 = drawnAt.xMin, y0 = drawnAt.yMin;
      // A trimmed frame covers part of its untrimmed area. If dw is 100 and the picture is 50
      // wide, sx is 0.5, so sourceX 20 and width 60 put it from 10 to 40 units.
      if (fr.trimmed) {
        x0 += fr.sourceX * sx;
        y0 += fr.sourceY * sy;
      }
      drawnAt = {x0, y0, x0 + fr.width * sx, y0 + fr.height * sy};
      u0 = fr.x / cw;
      v0 = fr.y / ch;
      u1 = (fr.x + fr.width) / cw;
      v1 = (fr.y + fr.height) / ch;
    }
    // A missing image is drawn as a full placeholder.
    if (px->w <= 0) return Found::placeholder;
    at.px = px;
    at.drawnAt = drawnAt;
    at.r = {std::max(region.xMin, drawnAt.xMin), std::max(region.yMin, drawnAt.yMin),
            std::min(region.xMax, drawnAt.xMax), std::min(region.yMax, drawnAt.yMax)};
    // Also keeps the divisions below from meeting a zero size.
    if (at.r.width() <= 0 || at.r.height() <= 0 || drawnAt.width() <= 0 || drawnAt.height() <= 0) return Found::nothing;
    at.pxPerX = (u1 - u0) * px->w / drawnAt.width();
    at.pxPerY = (v1 - v0) * px->h / drawnAt.height();
    at.left = u0 * px->w;
    at.top = v0 * px->h;
    // Rounding outward takes in partly covered pixels: 1.3 to 2.6 units at 2 pixels per unit is
    // 2.6 to 5.2, so columns 2 to 5. The clamp keeps the indices inside the image.
    at.ia = std::clamp(static_cast<int>(std::floor(at.left + (at.r.xMin - drawnAt.xMin) * at.pxPerX)), 0, px->w);
    at.ib = std::clamp(static_cast<int>(std::ceil(at.left + (at.r.xMax - drawnAt.xMin) * at.pxPerX)), 0, px->w);
    at.ja = std::clamp(static_cast<int>(std::floor(at.top + (at.r.yMin - drawnAt.yMin) * at.pxPerY)), 0, px->h);
    at.jb = std::clamp(static_cast<int>(std::ceil(at.top + (at.r.yMax - drawnAt.yMin) * at.pxPerY)), 0, px->h);
    return at.ia < at.ib && at.ja < at.jb ? Found::pixels : Found::nothing;
  }

  const Pixels& load(const std::string& path) const {
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    // The entry is made before the file is read, so a failed load stays cached with width 0 and
    // isn't tried again.
    Pixels& p = cache[path];
    bool twin = false;
    SDL_Surface* raw = IMG_Load(file(path).c_str());
    if (!raw) {
      const auto dot = path.rfind('.');
      if (dot != std::string::npos) raw = IMG_Load(file(path.substr(0, dot) + "@2x" + path.substr(dot)).c_str());
      twin = raw != nullptr;
    }
    if (!raw) return p;
    // One fixed 32-bit format lets the shifts below work for any kind of source file.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!argb) return p;
    p.w = argb->w;
    p.h = argb->h;
    p.contentW = twin ? p.w / 2.0 : p.w;
    p.contentH = twin ? p.h / 2.0 : p.h;
    p.alpha.resize(static_cast<std::size_t>(p.w) * p.h);
    p.light.resize(p.alpha.size());
    SDL_LockSurface(argb);
    for (int j = 0; j < p.h; ++j) {
      // Rows are stepped by pitch, which is in bytes and may include padding beyond the width.
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + j * argb->pitch);
      for (int i = 0; i < p.w; ++i) {
        const std::uint32_t c = row[i];
        const std::size_t k = static_cast<std::size_t>(j) * p.w + i;
        p.alpha[k] = static_cast<std::uint8_t>(c >> 24);
        const double lum = 0.299 * ((c >> 16) & 255) + 0.587 * ((c >> 8) & 255) + 0.114 * (c & 255);
        // Scaling by alpha hides the colour stored under transparent pixels and makes a bright
        // shape on a transparent ground show an edge.
        p.light[k] = static_cast<std::uint8_t>(lum * p.alpha[k] / 255);
      }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return p;
  }

  std::function<std::string(const std::string&)> file;
  // Both are borrowed and must outlive this object.
  const engine::Transitions* transitions;
  const engine::Physics* physics;
  mutable std::map<std::string, Pixels> cache;
};

}  // namespace testsupport
