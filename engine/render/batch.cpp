/*
 * Gathers quads into one vertex and index list and draws the list when the texture or blend mode
 * changes. rect() maps its corners to pixels and hands them to quad(), which calls flush() before
 * it switches state. The last run stays queued until the caller flushes, and that must happen
 * before beginFrame(), which forgets the texture but keeps the queued quads.
 */
#include "engine/render/batch.hpp"

namespace engine {

void Batch::quad(SDL_Texture* texture, const Corner (&c)[4], SDL_Color color, bool blend) {
  blend = blend || !texture;  // plain colours keep the renderer's blending
  // Flush before the state changes, because flush() draws the queued quads with the current
  // texture and mode.
  if (texture != current || blend != currentBlend) {
    flush();
    current = texture;
    currentBlend = blend;
  }
  // Indices count from the run's first vertex: the second quad has base 4 and adds 4, 5, 6, 4, 6,
  // 7.
  const int base = static_cast<int>(vertices.size());
  for (const auto& k : c)
    vertices.push_back(SDL_Vertex{{static_cast<float>(k.x), static_cast<float>(k.y)}, color, {k.u, k.v}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void Batch::rect(SDL_Texture* texture, const Affine& m, double x0, double y0, double x1, double y1, float u0, float v0,
                 float u1, float v1, SDL_Color color, bool blend) {
  Corner c[4];
  m.apply(x0, y0, c[0].x, c[0].y);
  m.apply(x1, y0, c[1].x, c[1].y);
  m.apply(x1, y1, c[2].x, c[2].y);
  m.apply(x0, y1, c[3].x, c[3].y);
  c[0].u = u0, c[0].v = v0;
  c[1].u = u1, c[1].v = v0;
  c[2].u = u1, c[2].v = v1;
  c[3].u = u0, c[3].v = v1;
  quad(texture, c, color, blend);
}

void Batch::flush() {
  if (!indices.empty()) {
    // A texture shared by blended and unblended runs takes the mode of each.
    if (current) SDL_SetTextureBlendMode(current, currentBlend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, current, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++calls;
  }
  vertices.clear();
  indices.clear();
}

}  // namespace engine
