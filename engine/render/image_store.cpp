/*
 * Turns resource paths into textures and content sizes, doing the file work on the first request
 * and answering later ones from maps. get() and filtered() look up a key; on a miss they choose
 * the file, decode it to ARGB, recolour it if a filter is asked for, make the texture and keep it.
 * Sizes have a map of their own, which releaseUnused() leaves alone, and size() works without a
 * renderer. The renderer must be set before the first get(), because an entry made without one is
 * kept as missing.
 */
#include "engine/render/image_store.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/render/image_header.hpp"

namespace engine {

namespace {

bool isFile(const std::string& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// Another pixel format answers false, which only means the image is drawn with blending. Rows are
// found through the pitch, since a row may be padded beyond its pixels.
bool everyPixelOpaque(const SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & 0xFF000000u) != 0xFF000000u) return false;
  }
  return true;
}

// Decoded in the caches' pixel layout; the file's own decoding is freed before
// the caller makes a texture of it (a full-screen image is 8 MB each time).
SurfacePtr loadArgb(const std::string& file) {
  SurfacePtr raw(IMG_Load(file.c_str()));
  if (!raw || raw->format->format == SDL_PIXELFORMAT_ARGB8888) return raw;
  return toArgb(raw.get());
}

// Kind and amount are both in the key, so two strengths of one filter are separate textures.
std::string filterKey(const Filter& f) {
  return std::to_string(static_cast<int>(f.kind)) + ":" + std::to_string(f.amount);
}

}  // namespace

std::string ImageStore::fileOf(const std::string& path) const {
  return resourceDir.empty() ? path : resourceDir + "/" + path;
}

std::string ImageStore::twinName(const std::string& path, const std::string& suffix) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

// The result is cached, failures included, so a path's files are probed only once. A failure also
// marks the path as reported, which keeps a later get() from printing its own line.
bool ImageStore::size(const std::string& path, int& w, int& h) {
  auto it = sizes.find(path);
  if (it == sizes.end()) {
    SizeEntry e;
    auto probe = [](const std::string& file, int& pw, int& ph) {
      // The header is tried first; a full decode is the slow way for formats the header reader
      // does not know.
      if (readImageHeaderSize(file, pw, ph)) return true;
      SurfacePtr s(IMG_Load(file.c_str()));
      if (!s) return false;
      pw = s->w;
      ph = s->h;
      return true;
    };
    if (probe(fileOf(path), e.w, e.h)) {
      e.ok = true;
    } else if (probe(fileOf(twinName(path, "@2x")), e.w, e.h)) {
      e.ok = true;
      // Halving rounds down, so a twin 75 pixels wide counts as 37; the floor of 1 keeps a
      // one-pixel twin from getting size zero.
      e.w = std::max(1, e.w / 2);
      e.h = std::max(1, e.h / 2);
    } else {
      // The display prints its own line when an image it makes is missing.
      reported.insert(path);
    }
    it = sizes.emplace(path, e).first;
  }
  w = it->second.w;
  h = it->second.h;
  return it->second.ok;
}

std::string ImageStore::chosenFile(const std::string& path, const std::string& suffix, bool& isTwin) const {
  isTwin = false;
  if (!suffix.empty()) {
    const std::string twin = fileOf(twinName(path, suffix));
    if (isFile(twin)) {
      isTwin = true;
      return twin;
    }
  }
  return fileOf(path);
}

// Takes ownership of the surface, which is freed on return, so opacity and pixel size are read
// from it here. A null surface or a failed texture gives an entry with missing set.
ImageTexture ImageStore::makeTexture(SurfacePtr surface, const std::string& path, bool isTwin) {
  ImageTexture t;
  if (!surface || !renderer) {
    t.missing = true;
    return t;
  }
  t.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
  if (!t.texture) {
    t.missing = true;
    return t;
  }
  SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
  t.opaque = everyPixelOpaque(surface.get());
  t.pixelW = surface->w;
  t.pixelH = surface->h;
  int w = 0, h = 0;
  // The plain file's size wins over the pixels loaded: a 210 pixel twin of a 100 pixel image is
  // still 100 units wide. The halving below serves only when size() finds neither the plain file
  // nor an "@2x" twin.
  if (size(path, w, h)) {
    t.contentW = w;
    t.contentH = h;
  } else {
    t.contentW = isTwin ? t.pixelW / 2.0 : t.pixelW;
    t.contentH = isTwin ? t.pixelH / 2.0 : t.pixelH;
  }
  return t;
}

ImageStore::~ImageStore() {
  // Made non-const (in keep), so taking the texture away here is sound.
  for (auto& [key, t] : textures) std::const_pointer_cast<ImageTexture>(t)->texture.reset();
}

// The returned reference points into the map. Adding other images leaves it valid, but
// releaseUnused() may erase the entry, so copy the ImageRef to hold on to the image.
const ImageRef& ImageStore::keep(const std::string& key, ImageTexture t) {
  return textures.insert_or_assign(key, std::make_shared<ImageTexture>(std::move(t))).first->second;
}

// Missing images are kept too, so a path that failed is not decoded again on the next call.
const ImageRef& ImageStore::get(const std::string& path, const std::string& suffix) {
  const std::string key = path + "|" + suffix;
  auto it = textures.find(key);
  if (it != textures.end()) return it->second;
  bool twin = false;
  const std::string file = chosenFile(path, suffix, twin);
  ImageTexture t = makeTexture(loadArgb(file), path, twin);
  if (t.missing) reportMissing(path, "WARNING: image not found: " + path);
  return keep(key, std::move(t));
}

const ImageRef& ImageStore::filtered(const std::string& path, const std::string& suffix, const Filter& f) {
  // Without a filter the plain entry is shared, not stored a second time under another key.
  if (f.kind == Filter::Kind::None) return get(path, suffix);
  const std::string key = path + "|" + suffix + "|" + filterKey(f);
  auto it = textures.find(key);
  if (it != textures.end()) return it->second;
  // Decoded from the file: the plain image need not be held for its copies.
  bool twin = false;
  const std::string file = chosenFile(path, suffix, twin);
  SurfacePtr s = loadArgb(file);
  if (!s) return get(path, suffix);  // the missing entry, with its one line
  // Recolouring must come before makeTexture(), which copies the pixels into the texture. Alpha is
  // untouched, so the opacity found there matches the plain image's.
  applyFilter(s.get(), f);
  ImageTexture t = makeTexture(std::move(s), path, twin);
  if (t.missing) return get(path, suffix);
  return keep(key, std::move(t));
}

// The names in keep are bare paths, so a key is cut at its first "|" before the lookup:
// "a.png|@2x" is kept by "a.png".
std::size_t ImageStore::releaseUnused(const std::set<std::string>& keep) {
  std::size_t n = 0;
  for (auto it = textures.begin(); it != textures.end();) {
    // Single-threaded: a count of one is the store's own hold.
    if (it->second.use_count() == 1 && !keep.count(it->first.substr(0, it->first.find('|')))) {
      it = textures.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  return n;
}

bool ImageStore::holds(const std::string& path) const {
  const std::string prefix = path + "|";
  // Keys are sorted, so those with this prefix lie together and the first key not below it
  // decides. The "|" in the prefix keeps "a.png" from matching "a.pngx|".
  auto it = textures.lower_bound(prefix);
  return it != textures.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

void ImageStore::reportMissing(const std::string& key, const std::string& line) {
  if (reported.insert(key).second) console.print(line);
}

std::size_t ImageStore::bytes() const {
  std::size_t n = 0;
  // Four bytes a pixel: a 100 x 50 image counts as 20000. Missing entries have no texture and add
  // nothing.
  for (const auto& [k, t] : textures)
    if (t->texture) n += static_cast<std::size_t>(t->pixelW) * static_cast<std::size_t>(t->pixelH) * 4;
  return n;
}

// Works on channels scaled to 0..1 and writes them back with the alpha as it was. Other pixel
// formats are left unchanged, because the shifts below assume ARGB8888.
void applyFilter(SDL_Surface* s, const Filter& f) {
  if (!s || f.kind == Filter::Kind::None || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  // Hue rotation as the usual luminance-preserving colour matrix.
  const double rad = f.amount * 3.14159265358979323846 / 180.0;
  const double cs = std::cos(rad), sn = std::sin(rad);
  // Each row sums to 1 at any angle, so greys keep their value; at 0 degrees this is the identity
  // matrix.
  const double hue[3][3] = {
      {0.213 + cs * 0.787 - sn * 0.213, 0.715 - cs * 0.715 - sn * 0.715, 0.072 - cs * 0.072 + sn * 0.928},
      {0.213 - cs * 0.213 + sn * 0.143, 0.715 + cs * 0.285 + sn * 0.140, 0.072 - cs * 0.072 - sn * 0.283},
      {0.213 - cs * 0.213 - sn * 0.787, 0.715 - cs * 0.715 + sn * 0.715, 0.072 + cs * 0.928 + sn * 0.072}};
  auto clamp01 = [](double v) { return std::clamp(v, 0.0, 1.0); };
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = row[x];
      const Uint32 a = p & 0xFF000000u;
      double r = ((p >> 16) & 0xFF) / 255.0, g = ((p >> 8) & 0xFF) / 255.0, b = (p & 0xFF) / 255.0;
      switch (f.kind) {
        case Filter::Kind::Contrast:
          // Stretches around mid-grey: amount 1 changes nothing, and amount 2 takes 0.75 to 1.0
          // and 0.2 to -0.1, which is clamped to 0 on writing.
          r = (r - 0.5) * f.amount + 0.5;
          g = (g - 0.5) * f.amount + 0.5;
          b = (b - 0.5) * f.amount + 0.5;
          break;
        case Filter::Kind::HueRotate: {
          // The three results wait in temporaries because each row needs the old r, g and b.
          const double nr = hue[0][0] * r + hue[0][1] * g + hue[0][2] * b;
          const double ng = hue[1][0] * r + hue[1][1] * g + hue[1][2] * b;
          const double nb = hue[2][0] * r + hue[2][1] * g + hue[2][2] * b;
          r = nr, g = ng, b = nb;
          break;
        }
        case Filter::Kind::Invert:
          r = 1 - r, g = 1 - g, b = 1 - b;
          break;
        case Filter::Kind::Grayscale:
          // The amount plays no part here; pure red, 255, becomes grey 76.
          r = g = b = 0.299 * r + 0.587 * g + 0.114 * b;
          break;
        case Filter::Kind::Brightness:
          r += f.amount, g += f.amount, b += f.amount;
          break;
        case Filter::Kind::None:
          break;
      }
      // Clamping comes before packing, or a value outside 0..1 would spill into the neighbouring
      // channels' bits.
      auto byte = [&](double v) { return static_cast<Uint32>(std::lround(clamp01(v) * 255)); };
      row[x] = a | (byte(r) << 16) | (byte(g) << 8) | byte(b);
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

}  // namespace engine
