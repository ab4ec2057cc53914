#pragma once
#include <SDL.h>

#include <cstddef>
#include <map>
#include <utility>

#include "engine/render/sdl_handles.hpp"

namespace engine {

// White anti-aliased discs and rings, tinted per vertex when drawn. Sizes are
// rounded up to a few steps per octave so that a circle growing in a tween
// reuses a handful of textures instead of making one per frame.
class ShapeTextures {
 public:
  void setRenderer(SDL_Renderer* r) { renderer = r; }
  SDL_Texture* disc(double diameterPx);
  // thickness as a share of the diameter (0..0.5].
  SDL_Texture* ring(double diameterPx, double thicknessShare);
  static int bucket(double px);
  std::size_t bytes() const;

 private:
  SDL_Texture* make(int d, int thickness);
  SDL_Renderer* renderer = nullptr;
  std::map<std::pair<int, int>, TexturePtr> cache;  // (diameter, ring thickness or 0)
};

}  // namespace engine
