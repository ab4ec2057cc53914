#pragma once
#include <SDL.h>

#include <vector>

#include "engine/display/geometry.hpp"

namespace engine {

// Collects textured (or plain coloured) quads and sends them to SDL in one
// geometry call per run of the same texture, so a thousand sprites of one
// sheet cost one draw call.
class Batch {
 public:
  explicit Batch(SDL_Renderer* r) : renderer(r) {}

  struct Corner {
    double x, y;  // pixels
    float u, v;   // texture coordinates, 0..1
  };
  // Corners in order top-left, top-right, bottom-right, bottom-left. Without
  // blend the texture's pixels replace what is under them: only for opaque
  // textures at full alpha, where blending gives the same pixels slower.
  void quad(SDL_Texture* texture, const Corner (&c)[4], SDL_Color color, bool blend = true);
  // A local-space rectangle through a transform to pixels.
  void rect(SDL_Texture* texture, const Affine& m, double x0, double y0, double x1, double y1, float u0, float v0,
            float u1, float v1, SDL_Color color, bool blend = true);
  void flush();

  // Textures may be released between frames: none is remembered across them.
  void beginFrame() {
    calls = 0;
    current = nullptr;
    currentBlend = true;
  }
  int drawCalls() const { return calls; }

 private:
  SDL_Renderer* renderer;
  SDL_Texture* current = nullptr;
  bool currentBlend = true;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  int calls = 0;
};

}  // namespace engine
