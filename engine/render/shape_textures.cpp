/*
 * Makes and caches square white textures of discs and rings, with the shape held in the alpha
 * channel. A wanted diameter is first rounded up to a bucket, which together with the ring
 * thickness in pixels forms the cache key. The cache owns the textures it returns, so callers must
 * not destroy them.
 */
#include "engine/render/shape_textures.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// For 100 the doubling stops at 64; 64, 80 and 96 are too small, so 112 is returned. Input is
// clamped to 4..1024, so larger shapes share the 1024 texture.
int ShapeTextures::bucket(double px) {
  const double need = std::clamp(px, 4.0, 1024.0);
  int step = 4;
  while (step * 2 <= need) step *= 2;
  for (int quarter = 0; quarter <= 4; ++quarter) {
    const int size = step + step * quarter / 4;
    if (size >= need) return size;
  }
  return step * 2;
}

SDL_Texture* ShapeTextures::disc(double diameterPx) { return make(bucket(diameterPx), 0); }

SDL_Texture* ShapeTextures::ring(double diameterPx, double thicknessShare) {
  const int d = bucket(diameterPx);
  const int t = std::clamp(static_cast<int>(std::lround(thicknessShare * d)), 1, d / 2);
  return make(d, t);
}

SDL_Texture* ShapeTextures::make(int d, int thickness) {
  auto key = std::make_pair(d, thickness);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second.get();
  SDL_Texture* out = nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, d, d, 32, SDL_PIXELFORMAT_ARGB8888));
  if (s && renderer) {
    const double r = d / 2.0, inner = r - thickness;
    for (int y = 0; y < d; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
      for (int x = 0; x < d; ++x) {
        const double dist = std::hypot(x + 0.5 - r, y + 0.5 - r);
        // Coverage falls from 1 to 0 across one pixel: a pixel centre exactly on the edge gets
        // 0.5, so alpha 128.
        double cover = std::clamp(r - dist + 0.5, 0.0, 1.0);
        if (thickness > 0) cover *= std::clamp(dist - inner + 0.5, 0.0, 1.0);
        row[x] = (static_cast<Uint32>(std::lround(cover * 255)) << 24) | 0x00FFFFFFu;
      }
    }
    TexturePtr t(SDL_CreateTextureFromSurface(renderer, s.get()));
    if (t) {
      SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
      out = t.get();
    }
    cache.emplace(key, std::move(t));
  }
  return out;
}

std::size_t ShapeTextures::bytes() const {
  std::size_t n = 0;
  for (const auto& [k, t] : cache)
    if (t) n += static_cast<std::size_t>(k.first) * static_cast<std::size_t>(k.first) * 4;
  return n;
}

}  // namespace engine
