/*
 * Turns text objects into sizes and cached textures with SDL_ttf. Measuring and rendering share
 * two steps: a font is looked up by name and point size, then the text is split into lines by one
 * layout routine, so both break lines by the same rules. Measuring works at the font's own size,
 * while rendering multiplies size and wrap width by a pixel scale first. Finished textures stay in
 * a cache stamped with the frame that last asked for them, and sweeping drops the stale ones.
 */
#include "engine/render/text_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.hpp"

namespace engine {

namespace {

// Width in pixels; a string SDL_ttf can't size counts as 0, so layout treats it as fitting.
int textWidth(TTF_Font* f, const std::string& s) {
  if (s.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Frames a texture may go unrequested before sweep drops it.
constexpr std::uint64_t kKeepFrames = 300;

}  // namespace

// Returns at least one line: empty text gives one empty line, and a trailing newline adds another.
// With wrapPx of 0 or less only newlines break; otherwise words are packed greedily and runs of
// spaces collapse to one.
std::vector<std::string> TextRenderer::layout(TTF_Font* f, const std::string& text, int wrapPx) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    para.erase(std::remove(para.begin(), para.end(), '\r'), para.end());
    if (wrapPx <= 0) {
      lines.push_back(para);
    } else {
      std::string line;
      std::size_t p = 0;
      while (p <= para.size()) {
        std::size_t sp = para.find(' ', p);
        if (sp == std::string::npos) sp = para.size();
        std::string word = para.substr(p, sp - p);
        p = sp + 1;
        if (word.empty()) continue;
        const std::string cand = line.empty() ? word : line + " " + word;
        if (textWidth(f, cand) <= wrapPx) {
          line = cand;
          continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // A word wider than the box is broken between characters.
        while (textWidth(f, word) > wrapPx) {
          std::size_t cut = utf8::first(word).bytes;  // a line takes at least one character
          while (true) {
            const std::size_t longer = cut + utf8::first(std::string_view(word).substr(cut)).bytes;
            // The whole word is already known to be too wide, so the search stops before reaching
            // its end.
            if (longer >= word.size() || textWidth(f, word.substr(0, longer)) > wrapPx) break;
            cut = longer;
          }
          lines.push_back(word.substr(0, cut));
          word = word.substr(cut);
        }
        line = word;
      }
      lines.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

// The returned font stays owned by the cache; callers must not close it. A name is resolved once,
// so its fallback warning prints once.
TTF_Font* TextRenderer::font(const std::string& name, int pt) {
  if (!TTF_WasInit()) return nullptr;
  auto r = resolved.find(name);
  if (r == resolved.end()) {
    FontFile f = resolveFont(name, resourceDir);
    if (f.fallback) console.print("WARNING: font not found: " + name + ", using DejaVuSans");
    r = resolved.emplace(name, f).first;
  }
  pt = std::clamp(pt, 1, 512);
  auto key = std::make_pair(r->second.path, pt);
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    FontPtr f(TTF_OpenFont(r->second.path.c_str(), pt));
    if (!f) {
      const std::string fallback = resolveFont("", "").path;
      if (!reportedOpen.count(r->second.path)) {
        reportedOpen.insert(r->second.path);
        console.print("WARNING: font could not be opened: " + r->second.path + ", using DejaVuSans");
      }
      if (fallback != r->second.path) f.reset(TTF_OpenFont(fallback.c_str(), pt));
    }
    // A null font is stored too, so a failed open is not tried again for this path and size.
    it = fonts.emplace(key, std::move(f)).first;
  }
  return it->second.get();
}

bool TextRenderer::measure(const TextObject& t, double& w, double& h) {
  const double size = std::max(0.0, t.fontSize);
  TTF_Font* f = font(t.font, static_cast<int>(std::lround(size)));
  if (!f) return false;
  const int wrap = t.wrapWidth > 0 ? static_cast<int>(std::floor(t.wrapWidth)) : 0;
  const auto lines = layout(f, t.text(), wrap);
  int widest = 0;
  // Fonts open at whole points, so the result is scaled back: size 20.4 opens at 20, and a width
  // of 100 becomes 102.
  for (const auto& l : lines) widest = std::max(widest, textWidth(f, l));
  // Sizes are in points of the content-unit font, so pixels are content units.
  const double scale = size / std::max(1.0, std::round(size));
  w = widest * scale;
  h = (TTF_FontLineSkip(f) * (static_cast<int>(lines.size()) - 1) + TTF_FontHeight(f)) * scale;
  return true;
}

// The pointer refers into the cache and is invalid once sweep erases its entry.
const TextRenderer::Rendered* TextRenderer::render(const TextObject& t, double pixelScale, std::uint64_t frame) {
  if (t.text().empty() || !renderer) return nullptr;
  const int pt = static_cast<int>(std::lround(t.fontSize * pixelScale));
  TTF_Font* f = font(t.font, pt);
  if (!f) return nullptr;
  const int wrap = t.wrapWidth > 0 ? static_cast<int>(std::floor(t.wrapWidth * pixelScale)) : 0;
  const int clipH = t.wrapHeight > 0 ? static_cast<int>(std::ceil(t.wrapHeight * pixelScale)) : 0;
  // Everything that changes the pixels belongs in this key; colour is absent because glyphs are
  // drawn white.
  std::string key = t.text();
  key += '\x1f' + t.font + '\x1f' + std::to_string(pt) + '\x1f' + std::to_string(wrap) + '\x1f' +
         std::to_string(clipH) + '\x1f' + t.align;
  auto it = cache.find(key);
  if (it != cache.end()) {
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second : nullptr;
  }
  Rendered out;
  out.lastUsed = frame;
  const auto lines = layout(f, t.text(), wrap);
  std::vector<SurfacePtr> rendered;
  int widest = 0;
  for (const auto& l : lines) {
    SurfacePtr s;
    if (!l.empty()) s = toArgb(SurfacePtr(TTF_RenderUTF8_Blended(f, l.c_str(), SDL_Color{255, 255, 255, 255})).get());
    if (s) widest = std::max(widest, s->w);
    // Empty lines keep a null slot, so the index still gives the line's row.
    rendered.push_back(std::move(s));
  }
  const int boxW = std::max(1, wrap > 0 ? wrap : widest);
  const int skip = TTF_FontLineSkip(f);
  // The last line takes the full font height: 3 lines with skip 24 and height 22 need 70.
  int boxH = skip * (static_cast<int>(lines.size()) - 1) + TTF_FontHeight(f);
  if (clipH > 0) boxH = std::min(boxH, clipH);
  boxH = std::max(1, boxH);
  SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, SDL_PIXELFORMAT_ARGB8888));
  if (canvas) {
    SDL_FillRect(canvas.get(), nullptr, 0);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
      if (!rendered[i]) continue;
      const int lw = rendered[i]->w;
      int x = 0;
      if (t.align == "center") x = (boxW - lw) / 2;
      else if (t.align == "right") x = boxW - lw;
      SDL_Rect dst{x, static_cast<int>(i) * skip, lw, rendered[i]->h};
      // Copies alpha unchanged; blending onto the transparent black canvas would darken the glyph
      // edges.
      SDL_SetSurfaceBlendMode(rendered[i].get(), SDL_BLENDMODE_NONE);
      SDL_BlitSurface(rendered[i].get(), nullptr, canvas.get(), &dst);
    }
    out.texture.reset(SDL_CreateTextureFromSurface(renderer, canvas.get()));
    if (out.texture) {
      SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(out.texture.get(), SDL_ScaleModeLinear);
      out.w = boxW;
      out.h = boxH;
    }
  }
  auto& slot = cache[key] = std::move(out);
  return slot.texture ? &slot : nullptr;
}

void TextRenderer::sweep(std::uint64_t frame) {
  for (auto it = cache.begin(); it != cache.end();) {
    // An entry last used at frame 100 survives frame 400 and goes at 401.
    if (it->second.lastUsed + kKeepFrames < frame) it = cache.erase(it);
    else ++it;
  }
}

std::size_t TextRenderer::bytes() const {
  std::size_t n = 0;
  for (const auto& [k, r] : cache)
    if (r.texture) n += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4;
  return n;
}

}  // namespace engine
