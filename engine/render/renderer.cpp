/*
 * Draws the display tree through SDL, encodes frames as PNG and turns SDL events into input events
 * in content units. A successful open() creates the SDL renderer, lends it to the image, shape and
 * text caches and to the batch, and registers the object with the display; drawing, encoding and
 * polling do nothing before that. For each frame render() computes the letterbox mapping, looks
 * for an opaque image that hides what lies behind it, then walks the tree handing transform and
 * alpha down while the leaves queue quads. Quads wait in the batch, so it must be flushed before
 * the clip changes and before the frame ends. pollInput() inverts the same mapping for touches.
 */
#include "engine/render/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <png.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "engine/render/batch.hpp"
#include "engine/render/image_store.hpp"
#include "engine/render/sdl_handles.hpp"
#include "engine/render/shape_textures.hpp"
#include "engine/render/text_renderer.hpp"

namespace engine {

namespace {

// Library start-up, released after everything that used it.
struct SdlLibs {
  // Each flag is set only after its library started, so the destructor undoes just what was begun;
  // a headless run leaves video false.
  bool video = false, ttf = false;
  ~SdlLibs() {
    if (ttf) TTF_Quit();
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// The alpha handed in already includes the object's and its parents'. Channels are clamped, then
// rounded to the nearest byte: 0.5 gives 127.5 and so 128, and c.a 0.85 under alpha 0.5 gives
// 0.425 and so 108.
SDL_Color toSdl(const Color& c, float alpha) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a * alpha)};
}

// Output pixels per local unit, as the root of the determinant: axis scales of 2 and 8 count as 4,
// and rotation or mirroring changes nothing. It is 0 when an axis is collapsed, so callers that
// divide by it put a floor under it.
double pixelScaleOf(const Affine& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

// Lower-cases SDL's display name, so "Escape" becomes "escape". The back button needs its own case
// because SDL calls it "AC Back". The cast to unsigned char matters for names outside ASCII, as
// tolower is undefined for negative values.
std::string keyName(SDL_Keycode sym) {
  if (sym == SDLK_AC_BACK) return "back";
  std::string n = SDL_GetKeyName(sym);
  for (auto& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return n;
}

}  // namespace

struct Renderer::Impl {
  // The parameter has been moved from by the time the caches are built, hence this->cfg for them.
  // That works only while the member cfg is declared before images and texts.
  Impl(Display& d, Console& c, RendererConfig cfg)
      : display(d), console(c), cfg(std::move(cfg)), images(c, this->cfg.resourceDir), texts(c, this->cfg.resourceDir) {}

  Display& display;
  Console& console;
  RendererConfig cfg;
  // Declared in release order reversed: caches go before the SDL renderer,
  // the renderer before its window or surface, the libraries last.
  SdlLibs libs;
  WindowPtr window;
  SurfacePtr target;
  SdlRendererPtr sdl;
  ImageStore images;
  ShapeTextures shapes;
  TextRenderer texts;
  // Empty until open(), because a Batch needs the SDL renderer when it is constructed. The drawing
  // functions use it unchecked, so they may run only once opened is true.
  std::optional<Batch> batch;

  bool opened = false;
  bool shortcuts = true;  // skip what an opaque full-screen image covers; opaque images unblended
  Color clear{0, 0, 0, 1};
  // The front-most opaque image covering the whole output this frame: the
  // leaves (non-group objects) drawn before it are hidden under it.
  const DisplayObject* cover = nullptr;
  // True while the walk has not yet reached the cover: leaves are skipped, groups are still
  // entered.
  bool underCover = false;
  int lastCalls = 0;
  // Counts render() calls, those made by encodePng() included, and stamps the use of text
  // textures.
  std::uint64_t frame = 0;
  // The left button is held. It pairs each Began with one Ended and keeps plain hovering from
  // being reported as movement.
  bool mouseDown = false;
  double scale = 1, offX = 0, offY = 0;  // content to pixels
  std::optional<SDL_Rect> clipRect;       // the innermost clipping group's box, in pixels

  bool open();
  void outputSize(int& w, int& h) const;
  void updateMapping();
  void render();
  std::size_t releaseImages();

  void drawNode(const DisplayObject& o, const Affine& parent, float alpha);
  // Walks the tree as drawNode does and keeps the front-most cover in `cover`.
  void findCover(const DisplayObject& o, const Affine& parent, float alpha, bool clipped);
  bool coversOutput(const ImageObject& o, const Affine& m, float alpha);
  bool unblended(const ImageTexture& t, SDL_Color c) const { return shortcuts && t.opaque && c.a == 255; }
  void drawRect(const DisplayObject& o, const Affine& m, float alpha);
  void drawRoundedRect(const RoundedRectObject& o, const Affine& m, float alpha);
  void drawCircle(const CircleObject& o, const Affine& m, float alpha);
  void drawLine(const LineObject& o, const Affine& m, float alpha);
  void drawImage(const ImageObject& o, const Affine& m, float alpha);
  void drawSprite(const SpriteObject& o, const Affine& m, float alpha);
  void drawText(const TextObject& o, const Affine& m, float alpha);
  void drawFrame(const DisplayObject& o, const SheetPtr& sheet, int frameNo, const Affine& m, float alpha);
  void nineSlice(SDL_Texture* t, const Affine& m, double x0, double y0, double x1, double y1, double r, SDL_Color c,
                 bool hollow);
  void segment(const Affine& m, double ax, double ay, double bx, double by, double width, SDL_Color c);
  void placeholder(const DisplayObject& o, const Affine& m, float alpha);
  // The image the object draws, which the object then holds.
  const ImageTexture& textureFor(const DisplayObject& o, const std::string& path);
};

// Succeeds at once when already open. No video or no renderer is a failure; missing fonts or image
// formats only print a warning, and drawing goes on without them.
bool Renderer::Impl::open() {
  if (opened) return true;
  int pw = std::max(1, cfg.windowWidth), ph = std::max(1, cfg.windowHeight);
  if (cfg.headless) {
    // The software renderer paints straight into this surface, so no video subsystem or window is
    // needed and encodePng() can read the pixels in place.
    target.reset(SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888));
    if (target) sdl.reset(SDL_CreateSoftwareRenderer(target.get()));
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      console.print(std::string("ERROR: no video: ") + SDL_GetError());
      return false;
    }
    libs.video = true;
    window.reset(SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pw, ph,
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (window) {
      SDL_StopTextInput();  // typed text only while a text field asks for it
      sdl.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
      // Second try for machines without an accelerated driver.
      if (!sdl) sdl.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
  }
  // Also reached when the window or the surface could not be made, since sdl then stays null.
  if (!sdl) {
    console.print(std::string("ERROR: no renderer: ") + SDL_GetError());
    return false;
  }
  if (TTF_Init() == 0) {
    libs.ttf = true;
  } else {
    console.print(std::string("WARNING: fonts unavailable: ") + TTF_GetError());
  }
  const int want = IMG_INIT_PNG | IMG_INIT_JPG;
  // IMG_Init returns the formats that are ready, so both bits must be present; a single missing
  // one prints the warning.
  if ((IMG_Init(want) & want) != want) console.print(std::string("WARNING: image formats missing: ") + IMG_GetError());
  // Governs what SDL draws without a texture, such as plain rectangles; a texture carries a blend
  // mode of its own.
  SDL_SetRenderDrawBlendMode(sdl.get(), SDL_BLENDMODE_BLEND);
  images.setRenderer(sdl.get());
  shapes.setRenderer(sdl.get());
  texts.setRenderer(sdl.get());
  batch.emplace(sdl.get());
  // The size is asked for again, since a high-DPI window can have more pixels than the points
  // requested, and the content area is derived from pixels.
  outputSize(pw, ph);
  display.setContent(ContentArea::fromPixels(pw, ph));
  opened = true;
  return true;
}

// Never gives less than 1 by 1, even before open() or when SDL reports nothing, so callers can
// divide by the result.
void Renderer::Impl::outputSize(int& w, int& h) const {
  w = h = 0;
  if (sdl) SDL_GetRendererOutputSize(sdl.get(), &w, &h);
  w = std::max(1, w);
  h = std::max(1, h);
}

void Renderer::Impl::updateMapping() {
  // Letterbox: the whole content area at one uniform scale, centred.
  int w, h;
  outputSize(w, h);
  const ContentArea& c = display.content();
  const double cw = std::max(1.0, c.width), ch = std::max(1.0, c.height);
  // The smaller ratio wins, so the whole content fits. Content of 320 x 480 on 640 x 1136 pixels:
  // ratios 2 and 2.37 give scale 2, offX 0 and offY (1136 - 960) / 2 = 88; the content point (160,
  // 240) lands on pixel (320, 568).
  scale = std::min(w / cw, h / ch);
  offX = (w - cw * scale) / 2;
  offY = (h - ch * scale) / 2;
}

// Stops short of presenting, so that encodePng() can still read the back buffer. The mapping is
// recomputed each time, which is how a resized output takes effect.
void Renderer::Impl::render() {
  updateMapping();
  SDL_SetRenderDrawColor(sdl.get(), toSdl(clear, 1).r, toSdl(clear, 1).g, toSdl(clear, 1).b, 255);
  SDL_RenderClear(sdl.get());
  batch->beginFrame();
  ++frame;
  const Affine screen{scale, 0, 0, scale, offX, offY};
  cover = nullptr;
  // A walk of its own, because which cover is front-most is known only after the whole tree has
  // been seen.
  if (shortcuts) findCover(*display.stage(), screen, 1.f, false);
  // From here drawNode drops leaves until it meets the cover. Both walks must therefore use the
  // same order and the same visibility tests: a cover that drawNode never reached would leave
  // every leaf hidden.
  underCover = cover != nullptr;
  drawNode(*display.stage(), screen, 1.f);
  batch->flush();
  lastCalls = batch->drawCalls();
  // Must follow the flush, because queued quads refer to text textures by raw pointer.
  texts.sweep(frame);
}

namespace {

// The image files the objects on stage show, drawn yet or not.
void shownPaths(const DisplayObject& o, std::set<std::string>& out) {
  // Visibility and alpha are not tested, so the images of hidden objects on stage count as shown
  // too.
  switch (o.type()) {
    case ObjectType::Group:
      for (const auto& child : static_cast<const Group&>(o).getChildren()) shownPaths(*child, out);
      break;
    case ObjectType::Image: {
      const auto& i = static_cast<const ImageObject&>(o);
      out.insert(i.sheet ? i.sheet->path : i.path);
      break;
    }
    case ObjectType::Sprite: {
      const auto& s = static_cast<const SpriteObject&>(o);
      if (s.sheet) out.insert(s.sheet->path);
      // A sequence can bring its own sheet, which is kept even while another sequence plays.
      for (const auto& q : s.sequences)
        if (q.sheet) out.insert(q.sheet->path);
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Objects hold what they have drawn through drawnImage, on stage or off. The path set additionally
// spares images that are loaded and on stage but have not been drawn yet.
std::size_t Renderer::Impl::releaseImages() {
  std::set<std::string> shown;
  shownPaths(*display.stage(), shown);
  const std::size_t n = images.releaseUnused(shown);
#ifdef __GLIBC__
  // Decoded images are large: their pages go back to the system, not only to
  // the allocator's free lists.
  if (n > 0) malloc_trim(0);
#endif
  return n;
}

// Looks the image up by path, screen suffix and the object's filter, loading it if need be.
// Storing the reference in the object is what stops releaseUnused() from dropping it; when the
// path or filter has changed, the object lets go of its former image here.
const ImageTexture& Renderer::Impl::textureFor(const DisplayObject& o, const std::string& path) {
  const std::string& suffix = display.content().imageSuffix;
  const ImageRef& t = images.filtered(path, suffix, o.filter);
  if (o.drawnImage != t) o.drawnImage = t;
  return *t;
}

// True only if the image hides every output pixel. The texture is looked up last, after the cheap
// tests. Any rotation disqualifies it, a quarter turn included, since only an axis-aligned box can
// be compared by two corners.
bool Renderer::Impl::coversOutput(const ImageObject& o, const Affine& m, float alpha) {
  if (o.sheet || toSdl(o.fill, alpha).a != 255 || m.b != 0 || m.c != 0) return false;
  const ImageTexture& t = textureFor(o, o.path);
  if (t.missing || !t.opaque) return false;
  double x0, y0, x1, y1;
  m.apply(-o.anchorX * o.width, -o.anchorY * o.height, x0, y0);
  m.apply((1 - o.anchorX) * o.width, (1 - o.anchorY) * o.height, x1, y1);
  int w, h;
  outputSize(w, h);
  // min and max are needed because a negative scale swaps the corners. On a 640-pixel-wide output
  // a box from -10 to 650 covers, one starting at 0.5 does not.
  return std::min(x0, x1) <= 0 && std::min(y0, y1) <= 0 && std::max(x0, x1) >= w && std::max(y0, y1) >= h;
}

// Children are visited in drawing order, back to front, so a later cover replaces an earlier one
// and the last one assigned is the front-most.
void Renderer::Impl::findCover(const DisplayObject& o, const Affine& parent, float alpha, bool clipped) {
  if (o.isRemoved() || !o.isVisible || o.alpha <= 0) return;
  const Affine m = parent * Affine::trs(o.x, o.y, o.rotation, o.xScale, o.yScale);
  const float a = alpha * static_cast<float>(std::min(1.0, o.alpha));
  if (o.type() == ObjectType::Group) {
    const auto& g = static_cast<const Group&>(o);
    for (const auto& child : g.getChildren()) findCover(*child, m, a, clipped || g.clip.has_value());
    return;
  }
  // Inside a clip the image shows only in the window: it covers nothing else.
  if (!clipped && o.type() == ObjectType::Image && coversOutput(static_cast<const ImageObject&>(o), m, a))
    cover = &o;
}

void Renderer::Impl::drawNode(const DisplayObject& o, const Affine& parent, float alpha) {
  // A group that fails this test takes its whole subtree with it.
  if (o.isRemoved() || !o.isVisible || o.alpha <= 0) return;
  // Takes the object's own coordinates straight to output pixels, because the outermost parent is
  // the letterbox transform.
  const Affine m = parent * Affine::trs(o.x, o.y, o.rotation, o.xScale, o.yScale);
  // An alpha above 1 counts as 1, so a child cannot undo its parent's fading.
  const float a = alpha * static_cast<float>(std::min(1.0, o.alpha));
  // Groups pass, since the cover may be inside one.
  if (underCover && o.type() != ObjectType::Group) {
    if (&o != cover) return;  // hidden under the cover
    underCover = false;
  }
  switch (o.type()) {
    case ObjectType::Group: {
      const auto& g = static_cast<const Group&>(o);
      const auto saved = clipRect;
      if (g.clip) {
        // Scroll views clip their content; nested clips intersect.
        double x0, y0, x1, y1;
        m.apply(g.clip->xMin, g.clip->yMin, x0, y0);
        m.apply(g.clip->xMax, g.clip->yMax, x1, y1);
        // Rounded outwards so that partly covered pixels stay in: edges at 10.4 and 20.2 give x 10
        // and width 21 - 10 = 11.
        SDL_Rect r{static_cast<int>(std::floor(std::min(x0, x1))), static_cast<int>(std::floor(std::min(y0, y1))), 0, 0};
        r.w = std::max(0, static_cast<int>(std::ceil(std::max(x0, x1))) - r.x);
        r.h = std::max(0, static_cast<int>(std::ceil(std::max(y0, y1))) - r.y);
        if (saved) {
          SDL_Rect both;
          if (!SDL_IntersectRect(&r, &*saved, &both)) both = SDL_Rect{0, 0, 0, 0};
          r = both;
        }
        // Nothing of the group can show. Leaving here needs no restore, as the clip has not been
        // changed yet, and it cannot skip the cover, because findCover takes none from inside a
        // clip.
        if (r.w <= 0 || r.h <= 0) break;
        // SDL applies the clip in force when the quads are sent, so those queued so far must go
        // out under the old one.
        batch->flush();
        clipRect = r;
        SDL_RenderSetClipRect(sdl.get(), &r);
      }
      for (const auto& child : g.getChildren()) drawNode(*child, m, a);
      if (g.clip) {
        // The children's quads must go out while this group's clip still holds.
        batch->flush();
        clipRect = saved;
        // A null rectangle turns clipping off again after the outermost clipping group.
        SDL_RenderSetClipRect(sdl.get(), saved ? &*saved : nullptr);
      }
      break;
    }
    case ObjectType::Rect: drawRect(o, m, a); break;
    case ObjectType::RoundedRect: drawRoundedRect(static_cast<const RoundedRectObject&>(o), m, a); break;
    case ObjectType::Circle: drawCircle(static_cast<const CircleObject&>(o), m, a); break;
    case ObjectType::Line: drawLine(static_cast<const LineObject&>(o), m, a); break;
    case ObjectType::Image: drawImage(static_cast<const ImageObject&>(o), m, a); break;
    case ObjectType::Sprite: drawSprite(static_cast<const SpriteObject&>(o), m, a); break;
    case ObjectType::Text: drawText(static_cast<const TextObject&>(o), m, a); break;
  }
}

void Renderer::Impl::drawRect(const DisplayObject& o, const Affine& m, float alpha) {
  const double x0 = -o.anchorX * o.width, y0 = -o.anchorY * o.height;
  const double x1 = x0 + o.width, y1 = y0 + o.height;
  if (o.fill.a > 0) batch->rect(nullptr, m, x0, y0, x1, y1, 0, 0, 0, 0, toSdl(o.fill, alpha));
  if (o.strokeWidth > 0 && o.strokeColor.a > 0) {
    // The stroke straddles the edge.
    const double h = o.strokeWidth / 2;
    const SDL_Color c = toSdl(o.strokeColor, alpha);
    // Top and bottom bars span the full outer width and the side bars fit between them, so a
    // translucent stroke is not painted twice at the corners. For a box from 0 to 100 with stroke
    // 4, the top bar runs from -2 to 102 and the left one starts at y 2.
    batch->rect(nullptr, m, x0 - h, y0 - h, x1 + h, y0 + h, 0, 0, 0, 0, c);
    batch->rect(nullptr, m, x0 - h, y1 - h, x1 + h, y1 + h, 0, 0, 0, 0, c);
    batch->rect(nullptr, m, x0 - h, y0 + h, x0 + h, y1 - h, 0, 0, 0, 0, c);
    batch->rect(nullptr, m, x1 - h, y0 + h, x1 + h, y1 - h, 0, 0, 0, 0, c);
  }
}

void Renderer::Impl::nineSlice(SDL_Texture* t, const Affine& m, double x0, double y0, double x1, double y1, double r,
                               SDL_Color c, bool hollow) {
  // Corners from the quadrants of a disc (or ring) texture; the edges and the
  // middle stretch its centre line.
  // The stretched pieces read the centre pixel, not a zero-width line
  // (a degenerate span samples badly on the software renderer).
  int tw = 2;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, nullptr);
  // Half a texel either side of the centre, so the stretched strip samples one texel: a texture 64
  // wide gives e = 0.0078125. If the query fails, tw keeps its initial 2.
  const float e = 0.5f / static_cast<float>(std::max(2, tw));
  // Three columns and three rows: corner, stretch, corner. Callers keep r within half the shorter
  // side, or the corners would overlap.
  const double xs[4] = {x0, x0 + r, x1 - r, x1}, ys[4] = {y0, y0 + r, y1 - r, y1};
  const float us[4] = {0, 0.5f - e, 0.5f + e, 1};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (hollow && i == 1 && j == 1) continue;
      // With r at half the height, as in a pill of 100 x 20 and r 10, the middle row has no height
      // and is dropped.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      batch->rect(t, m, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], us[j], us[i + 1], us[j + 1], c);
    }
}

void Renderer::Impl::drawRoundedRect(const RoundedRectObject& o, const Affine& m, float alpha) {
  const double ps = pixelScaleOf(m);
  // At most half the shorter side: a radius of 30 on 100 x 20 becomes 10.
  const double r = std::clamp(o.cornerRadius, 0.0, std::min(o.width, o.height) / 2);
  // A rounding of less than half a pixel would not be seen, so the plain rectangle does, and no
  // tiny disc texture is asked for.
  if (r * ps < 0.5) {
    drawRect(o, m, alpha);
    return;
  }
  const double x0 = -o.anchorX * o.width, y0 = -o.anchorY * o.height;
  const double x1 = x0 + o.width, y1 = y0 + o.height;
  if (o.fill.a > 0)
    if (SDL_Texture* t = shapes.disc(2 * r * ps)) nineSlice(t, m, x0, y0, x1, y1, r, toSdl(o.fill, alpha), false);
  if (o.strokeWidth > 0 && o.strokeColor.a > 0) {
    // The stroke is centred on the edge, so box and radius both grow by half of it. With r 10 and
    // stroke 4, outer is 12 and the ring's thickness is passed as 4 / 24 of its diameter.
    const double h = o.strokeWidth / 2, outer = r + h;
    if (SDL_Texture* t = shapes.ring(2 * outer * ps, o.strokeWidth / (2 * outer)))
      nineSlice(t, m, x0 - h, y0 - h, x1 + h, y1 + h, outer, toSdl(o.strokeColor, alpha), true);
  }
}

void Renderer::Impl::drawCircle(const CircleObject& o, const Affine& m, float alpha) {
  const double ps = pixelScaleOf(m);
  const double d = o.width;
  if (d <= 0) return;
  // The centre relative to the anchor: an anchor of 0.5 puts it at 0, an anchor of 0 at half the
  // size.
  const double cx = (0.5 - o.anchorX) * o.width, cy = (0.5 - o.anchorY) * o.height;
  const double r = d / 2;
  if (o.fill.a > 0)
    if (SDL_Texture* t = shapes.disc(d * ps))
      batch->rect(t, m, cx - r, cy - r, cx + r, cy + r, 0, 0, 1, 1, toSdl(o.fill, alpha));
  if (o.strokeWidth > 0 && o.strokeColor.a > 0) {
    const double outer = r + o.strokeWidth / 2;
    if (SDL_Texture* t = shapes.ring(2 * outer * ps, o.strokeWidth / (2 * outer)))
      batch->rect(t, m, cx - outer, cy - outer, cx + outer, cy + outer, 0, 0, 1, 1, toSdl(o.strokeColor, alpha));
  }
}

// Draws a line as a quad, widened in local units before the transform so that the thickness scales
// with the object. From (0, 0) to (10, 0) with width 2 the normal is (0, 1), and the corners are
// (0, 1), (10, 1), (10, -1) and (0, -1).
void Renderer::Impl::segment(const Affine& m, double ax, double ay, double bx, double by, double width, SDL_Color c) {
  const double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
  // Without length there is no direction, and the next step would divide by zero.
  if (len <= 0) return;
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  Batch::Corner k[4];
  m.apply(ax + nx, ay + ny, k[0].x, k[0].y);
  m.apply(bx + nx, by + ny, k[1].x, k[1].y);
  m.apply(bx - nx, by - ny, k[2].x, k[2].y);
  m.apply(ax - nx, ay - ny, k[3].x, k[3].y);
  for (auto& corner : k) corner.u = corner.v = 0;
  batch->quad(nullptr, k, c);
}

void Renderer::Impl::drawLine(const LineObject& o, const Affine& m, float alpha) {
  // Two points, four numbers, are the least that make a line.
  if (o.points.size() < 4 || o.strokeWidth <= 0) return;
  const double ps = std::max(1e-6, pixelScaleOf(m));
  // At half a pixel per unit, 1 / ps is 2, so a stroke of 1 is drawn 2 units wide, which is one
  // pixel.
  const double w = std::max(o.strokeWidth, 1 / ps);  // never thinner than a pixel
  const SDL_Color c = toSdl(o.strokeColor, alpha);
  // Moving on by one point makes neighbouring segments share an end: six numbers give two
  // segments. A trailing odd number is ignored.
  for (std::size_t i = 0; i + 3 < o.points.size(); i += 2)
    segment(m, o.points[i], o.points[i + 1], o.points[i + 2], o.points[i + 3], w, c);
}

void Renderer::Impl::placeholder(const DisplayObject& o, const Affine& m, float alpha) {
  // Magenta with a dark cross: plainly not art, at the object's size.
  const double x0 = -o.anchorX * o.width, y0 = -o.anchorY * o.height;
  const double x1 = x0 + o.width, y1 = y0 + o.height;
  batch->rect(nullptr, m, x0, y0, x1, y1, 0, 0, 0, 0, toSdl(Color{1, 0, 1, 0.85f}, alpha));
  // Two pixels wide at any zoom.
  const double w = 2 / std::max(1e-6, pixelScaleOf(m));
  const SDL_Color dark = toSdl(Color{0.2f, 0, 0.2f, 1}, alpha);
  segment(m, x0, y0, x1, y1, w, dark);
  segment(m, x1, y0, x0, y1, w, dark);
}

void Renderer::Impl::drawImage(const ImageObject& o, const Affine& m, float alpha) {
  if (o.sheet) {
    drawFrame(o, o.sheet, o.frameIndex, m, alpha);
    return;
  }
  const ImageTexture& t = textureFor(o, o.path);
  if (t.missing) {
    placeholder(o, m, alpha);
    return;
  }
  const double x0 = -o.anchorX * o.width, y0 = -o.anchorY * o.height;
  // The fill colour acts as a tint on the texture; white leaves its pixels as they are.
  const SDL_Color c = toSdl(o.fill, alpha);
  batch->rect(t.texture.get(), m, x0, y0, x0 + o.width, y0 + o.height, 0, 0, 1, 1, c, !unblended(t, c));
}

void Renderer::Impl::drawSprite(const SpriteObject& o, const Affine& m, float alpha) {
  // A sprite without a current sheet draws nothing, not even a placeholder.
  if (const SheetPtr& sh = o.currentSheet()) drawFrame(o, sh, o.sheetFrame(), m, alpha);
}

void Renderer::Impl::drawFrame(const DisplayObject& o, const SheetPtr& sheet, int frameNo, const Affine& m,
                               float alpha) {
  const ImageTexture& t = textureFor(o, sheet->path);
  if (t.missing) {
    placeholder(o, m, alpha);
    return;
  }
  // Frame numbers count from 1, the vector from 0.
  if (frameNo < 1 || frameNo > static_cast<int>(sheet->frames.size())) {
    // The frame number is part of the key, so each bad frame of a sheet is reported once instead
    // of in every frame drawn.
    images.reportMissing(sheet->path + "#" + std::to_string(frameNo),
                         "WARNING: sheet frame not found: " + sheet->path + " frame " + std::to_string(frameNo));
    placeholder(o, m, alpha);
    return;
  }
  const SheetFrame& fr = sheet->frames[static_cast<std::size_t>(frameNo - 1)];
  // Frame rectangles are in the sheet's content units, whichever twin was loaded.
  const double cw = sheet->sheetContentWidth > 0 ? sheet->sheetContentWidth : t.contentW;
  const double ch = sheet->sheetContentHeight > 0 ? sheet->sheetContentHeight : t.contentH;
  // Both are divisors for the texture coordinates below.
  if (cw <= 0 || ch <= 0) return;
  const double dw = std::max(1, fr.drawWidth()), dh = std::max(1, fr.drawHeight());
  // Object units per frame unit, which stretches the frame to the object's size.
  const double sx = o.width / dw, sy = o.height / dh;
  double x0 = -o.anchorX * o.width, y0 = -o.anchorY * o.height;
  // A trimmed frame holds only part of the picture and is moved to where that part belongs. Object
  // width 200, draw width 100, anchor 0.5, sourceX 10 and frame width 80: sx is 2, x0 is -100 + 20
  // = -80 and x1 is -80 + 160 = 80.
  if (fr.trimmed) {
    x0 += fr.sourceX * sx;
    y0 += fr.sourceY * sy;
  }
  const double x1 = x0 + fr.width * sx, y1 = y0 + fr.height * sy;
  const SDL_Color c = toSdl(o.fill, alpha);
  // Fractions of the sheet, so a twin with double the pixels needs no other numbers: x 64 and
  // width 32 on a sheet 256 wide give 0.25 to 0.375.
  batch->rect(t.texture.get(), m, x0, y0, x1, y1, static_cast<float>(fr.x / cw), static_cast<float>(fr.y / ch),
              static_cast<float>((fr.x + fr.width) / cw), static_cast<float>((fr.y + fr.height) / ch), c,
              !unblended(t, c));
}

void Renderer::Impl::drawText(const TextObject& o, const Affine& m, float alpha) {
  // Rendered at the letterbox scale only: a text zooming in a tween reuses one texture.
  const double ps = std::max(0.05, scale);
  const TextRenderer::Rendered* r = texts.render(o, ps, frame);
  if (!r) return;
  // Without a box the anchor applies to the drawn size, which can differ a little
  // from the measured one (the font is sized for pixels here): centred stays centred.
  const double w = r->w / ps, h = r->h / ps;
  const double x0 = -o.anchorX * (o.wrapWidth > 0 ? o.width : w);
  const double y0 = -o.anchorY * (o.wrapHeight > 0 ? o.height : h);
  batch->rect(r->texture.get(), m, x0, y0, x0 + w, y0 + h, 0, 0, 1, 1, toSdl(o.fill, alpha));
}

// Renderer

Renderer::Renderer(Display& display, Console& console, RendererConfig cfg)
    : impl(std::make_unique<Impl>(display, console, std::move(cfg))) {}

// Only a successful open() registers with the display, so an object that never opened leaves the
// display's pointers alone.
Renderer::~Renderer() {
  if (impl->opened) {
    // The display may outlive us: leave it no dangling measurer.
    impl->display.setTextMeasurer(nullptr);
    impl->display.setImageInfo(nullptr);
  }
}

bool Renderer::open() {
  if (!impl->open()) return false;
  // The display keeps these raw pointers and may call measure() and size() from now on.
  impl->display.setTextMeasurer(this);
  impl->display.setImageInfo(this);
  return true;
}

bool Renderer::isOpen() const { return impl->opened; }

void Renderer::draw() {
  if (!impl->opened) return;
  impl->render();
  // Headless there is nothing to present, but queued SDL commands still have to reach the surface.
  if (impl->window) SDL_RenderPresent(impl->sdl.get());
  else SDL_RenderFlush(impl->sdl.get());
}

namespace {

// The PNG is built in memory and written with the output writer (which sees
// every write error). libpng's errors jump back into savePng.
void pngFailed(png_structp png, png_const_charp) { std::longjmp(*static_cast<std::jmp_buf*>(png_get_error_ptr(png)), 1); }
void pngWarned(png_structp, png_const_charp) {}
void pngAppend(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
// Memory needs no flushing, yet the function must be given: for a null one libpng falls back to
// its stdio default, and the pointer here is no FILE.
void pngNoFlush(png_structp) {}

// RGBA, 8 bits a channel, at zlib's fastest level: a frame encodes in a few
// milliseconds instead of tens, and the pixels are the same.
bool savePng(SDL_Surface* surface, std::string& out) {
  out.clear();
  // SDL names packed formats from the high byte down, so on a little-endian machine ABGR8888 lies
  // in memory as R, G, B, A, the order PNG wants.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0));
  if (!rgba) return false;
  // One pointer per row, computed from the pitch because SDL may pad rows beyond width x 4 bytes.
  std::vector<png_bytep> rows(static_cast<std::size_t>(rgba->h));
  for (int y = 0; y < rgba->h; ++y)
    rows[static_cast<std::size_t>(y)] = static_cast<png_bytep>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
  std::jmp_buf failed;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failed, pngFailed, pngWarned);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng's errors land here with a non-zero value. longjmp runs no destructors, so rgba and rows
  // are created above this line and nothing that owns memory may be declared below it.
  if (setjmp(failed)) {
    png_destroy_write_struct(&png, &info);
    // Drops the part already appended, so a failure never leaves half a PNG with the caller.
    out.clear();
    return false;
  }
  png_set_write_fn(png, &out, pngAppend, pngNoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  // One fixed filter spares libpng from trying several on each row.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool Renderer::encodePng(std::string& out) {
  if (!impl->opened) return false;
  // A presented back buffer is undefined, so the frame is drawn again and read
  // before presenting; the headless surface is read as it stands.
  impl->render();
  // SDL may still be holding back draw commands, and the headless surface is read directly
  // afterwards.
  SDL_RenderFlush(impl->sdl.get());
  if (impl->target) return savePng(impl->target.get(), out);
  int w, h;
  impl->outputSize(w, h);
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!shot) return false;
  if (SDL_RenderReadPixels(impl->sdl.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
    return false;
  return savePng(shot.get(), out);
}

WriteResult Renderer::screenshot(const std::string& pngPath) {
  std::string png;
  if (!encodePng(png)) {
    WriteResult r;
    r.error = impl->opened ? std::string("cannot encode the frame: ") + SDL_GetError() : "no frame is drawn";
    return r;
  }
  return writeOutputFile(pngPath, png);
}

// Drains SDL's event queue into a list, in order. Headless the list is empty, as there is no
// window to report anything.
std::vector<InputEvent> Renderer::pollInput() {
  std::vector<InputEvent> out;
  if (!impl->opened || !impl->window) return out;
  // The window may have changed size since the last frame, and the touch positions below depend on
  // the mapping.
  impl->updateMapping();
  // Mouse positions come in window points; high-DPI outputs have more pixels.
  int ww = 1, wh = 1, pw, ph;
  SDL_GetWindowSize(impl->window.get(), &ww, &wh);
  impl->outputSize(pw, ph);
  const double kx = static_cast<double>(pw) / std::max(1, ww), ky = static_cast<double>(ph) / std::max(1, wh);
  auto touch = [&](Event::Phase phase, int mx, int my) {
    InputEvent e;
    e.kind = InputEvent::Kind::touch;
    e.phase = phase;
    // Points to pixels, then the letterbox undone. An 800-point window with 1600 pixels has kx 2;
    // with offX 20 and scale 2, mouse x 410 becomes (820 - 20) / 2 = 400. Touches on the letterbox
    // bars fall outside the content range and are still reported.
    e.x = (mx * kx - impl->offX) / impl->scale;
    e.y = (my * ky - impl->offY) / impl->scale;
    out.push_back(e);
  };
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: {
        InputEvent e;
        e.kind = InputEvent::Kind::quit;
        out.push_back(e);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT && !impl->mouseDown) {
          impl->mouseDown = true;
          touch(Event::Phase::Began, ev.button.x, ev.button.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (impl->mouseDown) touch(Event::Phase::Moved, ev.motion.x, ev.motion.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && impl->mouseDown) {
          impl->mouseDown = false;
          touch(Event::Phase::Ended, ev.button.x, ev.button.y);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is dropped, so holding a key gives one press and one release.
        if (ev.key.repeat) break;
        InputEvent e;
        e.kind = InputEvent::Kind::key;
        e.key = keyName(ev.key.keysym.sym);
        e.down = ev.type == SDL_KEYDOWN;
        out.push_back(e);
        break;
      }
      case SDL_TEXTINPUT: {
        InputEvent e;
        e.kind = InputEvent::Kind::text;
        e.text = ev.text.text;
        out.push_back(e);
        break;
      }
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          InputEvent e;
          e.kind = InputEvent::Kind::resize;
          // Read from the renderer because the event's own numbers are window points. The content
          // area is not changed here; that is left to the receiver of the event.
          impl->outputSize(pw, ph);
          e.x = pw;
          e.y = ph;
          out.push_back(e);
        }
        break;
      default:
        break;
    }
  }
  return out;
}

// Does nothing headless or before the window exists.
void Renderer::startTextInput() {
  if (impl->window) SDL_StartTextInput();
}

void Renderer::stopTextInput() {
  if (impl->window) SDL_StopTextInput();
}

void Renderer::setClearColor(Color c) { impl->clear = c; }
void Renderer::setDrawShortcuts(bool on) { impl->shortcuts = on; }
// Belongs to the last rendered frame, which may be one that encodePng() drew.
int Renderer::drawCalls() const { return impl->lastCalls; }

std::size_t Renderer::textureBytes() const {
  return impl->images.bytes() + impl->shapes.bytes() + impl->texts.bytes();
}

std::size_t Renderer::releaseUnusedImages() { return impl->releaseImages(); }

bool Renderer::holdsImage(const std::string& path) const { return impl->images.holds(path); }

// Gives 1 before open(), as outputSize() never returns less.
int Renderer::pixelWidth() const {
  int w, h;
  impl->outputSize(w, h);
  return w;
}

int Renderer::pixelHeight() const {
  int w, h;
  impl->outputSize(w, h);
  return h;
}

void Renderer::measure(const TextObject& t, double& w, double& h) {
  // When the text renderer cannot measure, the estimate supplies a size, so layout does not depend
  // on the fonts being there.
  if (!impl->texts.measure(t, w, h)) estimateTextSize(t, w, h);
}

bool Renderer::size(const std::string& path, int& w, int& h) { return impl->images.size(path, w, h); }

}  // namespace engine
