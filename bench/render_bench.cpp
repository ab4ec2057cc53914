// A busy frame: 2,000 animated sprites of one sheet moving about, updated and
// drawn headless. Draw calls per frame should stay at one for the whole crowd.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/display/display.hpp"
#include "engine/render/renderer.hpp"

namespace {

using namespace engine;

// A 256x64 sheet of four 64x64 frames, each its own colour.
std::string makeSheetDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "drelvik-bench-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so tmpl holds the real path afterwards.
  // An empty result tells Crowd that there is no sheet.
  if (!mkdtemp(tmpl.data())) return {};
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {};
  const Uint32 colours[4] = {0xFFE04040u, 0xFF40E040u, 0xFF4040E0u, 0xFFE0E040u};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) {
      const int dx = x % 64 - 32, dy = y - 32;
      // Rows are pitch bytes apart, which may be more than 256 pixels' worth. At x = 100, y = 32,
      // dx is 36 - 32 = 4 and dy is 0, so the pixel lies inside the disc and takes colours[1]; a
      // frame's corners stay transparent.
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
          dx * dx + dy * dy < 30 * 30 ? colours[x / 64] : 0u;
    }
  IMG_SavePNG(s, (tmpl + "/sheet.png").c_str());
  SDL_FreeSurface(s);
  return tmpl;
}

// Owns the scratch sheet, the engine parts and the moving sprites. Callers must check ok before
// measuring, since the constructor goes on to build the sprites even when the renderer didn't
// open.
struct Crowd {
  explicit Crowd(int count) : dir(makeSheetDir()), display(clock, console), renderer(display, console, config(dir)) {
    console.setEcho(false);
    ok = !dir.empty() && renderer.open();
    auto sheet = std::make_shared<ImageSheet>();
    sheet->path = "sheet.png";
    sheet->sheetContentWidth = 256;
    sheet->sheetContentHeight = 64;
    for (int i = 0; i < 4; ++i) sheet->frames.push_back(SheetFrame{i * 64, 0, 64, 64});
    SpriteSequence walk;
    walk.name = "walk";
    walk.start = 1;
    walk.count = 4;
    walk.time = 400;
    const ContentArea& area = display.content();
    for (int i = 0; i < count; ++i) {
      auto s = display.newSprite(nullptr, sheet, {walk});
      s->x = (i * 37) % static_cast<int>(area.width);
      s->y = (i * 53) % static_cast<int>(area.height);
      s->xScale = s->yScale = 0.5;
      s->play();
      // Places and speeds come from the index, so every run has the same crowd. Sprite 10 gets (0,
      // -2); sprite 17 gets (0, 0) and only turns on the spot.
      movers.push_back({s, (i % 7) - 3.0, (i % 5) - 2.0});
    }
  }
  ~Crowd() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  static RendererConfig config(const std::string& dir) {
    RendererConfig c;
    c.headless = true;
    c.windowWidth = 960;
    c.windowHeight = 640;
    c.resourceDir = dir;
    return c;
  }
  void update() {
    // Game time moves by a fixed sixtieth of a second, however long the real pass takes.
    clock.advance(1000.0 / 60.0);
    const ContentArea& area = display.content();
    for (auto& m : movers) {
      m.sprite->x += m.vx;
      m.sprite->y += m.vy;
      // The turn comes after the overshoot, and the next step undoes it: from x = 2 at speed -3 a
      // sprite reaches -1, then returns to 2.
      if (m.sprite->x < 0 || m.sprite->x > area.width) m.vx = -m.vx;
      if (m.sprite->y < 0 || m.sprite->y > area.height) m.vy = -m.vy;
      m.sprite->rotation += 1;
    }
    display.updateSprites(clock.nowMs());
  }

  struct Mover {
    std::shared_ptr<SpriteObject> sprite;
    double vx, vy;
  };
  // Members are built in this order: the renderer's config needs dir, the display needs the clock
  // and console, and the renderer needs the display.
  std::string dir;
  ManualClock clock;
  Console console;
  Display display;
  Renderer renderer;
  std::vector<Mover> movers;
  bool ok = false;
};

void BM_CrowdUpdate(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  if (!crowd.ok) {
    state.SkipWithError("renderer did not open");
    return;
  }
  for (auto _ : state) crowd.update();
}
BENCHMARK(BM_CrowdUpdate)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Adds drawing to the work of BM_CrowdUpdate, so the difference between the two is the renderer's
// share.
void BM_CrowdFrame(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  if (!crowd.ok) {
    state.SkipWithError("renderer did not open");
    return;
  }
  for (auto _ : state) {
    crowd.update();
    crowd.renderer.draw();
  }
  state.counters["draw_calls"] = crowd.renderer.drawCalls();
  state.counters["texture_kib"] = static_cast<double>(crowd.renderer.textureBytes()) / 1024.0;
}
BENCHMARK(BM_CrowdFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
