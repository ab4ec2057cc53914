/*
 * Builds and owns the game's services, then drives them one frame at a time. The constructor picks
 * a clock and fills in the resource directory first, because the services made after that are
 * handed both. Input, update, drawing and waiting are separate calls (pumpInput, frame, draw,
 * pace), and the caller strings them together. Callbacks run under a shared error sink, so a
 * throwing step is reported there and the steps after it still run.
 */
#include "engine/engine.hpp"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/ads/ads.hpp"
#include "engine/ads/local_ads.hpp"
#include "engine/audio/audio.hpp"
#include "engine/fx/emitters.hpp"
#include "engine/io/files.hpp"
#include "engine/leaderboard/dreamlo.hpp"
#include "engine/net/http.hpp"
#include "engine/net/network_status.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/system.hpp"
#include "engine/widgets/widgets.hpp"

namespace engine {

static std::string defaultResourceDir() {
  // An empty variable counts as unset and falls through to the built-in path.
  if (const char* env = std::getenv("DRELVIK_RESOURCES"); env && *env) return env;
#ifdef DRELVIK_DEFAULT_ASSET_DIR
  return DRELVIK_DEFAULT_ASSET_DIR;
#else
  return "assets";
#endif
}

// Creation order follows dependencies: a service can only be handed ones that already exist, such
// as the leaderboard, which takes the HTTP client and the files.
Engine::Engine(EngineConfig config) : cfg(std::move(config)) {
  if (!cfg.keepHistory) con.setLimit(0);
  if (cfg.headless) {
    auto mc = std::make_unique<ManualClock>(cfg.clockStart >= 0 ? cfg.clockStart : 0);
    if (cfg.clockStart < 0) mc->setWallStart(RealClock().wallSeconds());
    // Taken before the move, which empties mc. This pointer owns nothing and stays null in
    // windowed runs, which is how frame() tells the two modes apart.
    manual = mc.get();
    ownedClock = std::move(mc);
  } else {
    ownedClock = std::make_unique<RealClock>();
  }
  clk = ownedClock.get();
  if (cfg.resourceDir.empty()) cfg.resourceDir = defaultResourceDir();
  // A separate flag marks the seed as given, so 0 is a usable seed.
  if (cfg.seedGiven) rng.seed(cfg.seed);

  tmr = std::make_unique<Timers>(*clk, &errorSink);
  disp = std::make_unique<Display>(*clk, con);
  trans = std::make_unique<Transitions>(*clk, &errorSink);

  RendererConfig rc;
  rc.headless = cfg.headless;
  rc.windowWidth = cfg.windowWidth;
  rc.windowHeight = cfg.windowHeight;
  rc.resourceDir = cfg.resourceDir;
  render = std::make_unique<Renderer>(*disp, con, rc);
  if (!render->open()) con.print("WARNING: the renderer could not be opened; nothing will be drawn");

  sceneMgr = std::make_unique<SceneManager>(*disp, *trans, con, &errorSink);
  phys = std::make_unique<Physics>(*disp, con);
  aud = std::make_unique<Audio>(cfg.headless ? makeSilentAudioBackend(*clk) : makeSdlAudioBackend(con), *clk, *tmr,
                                con, cfg.resourceDir, &errorSink);
  if (!cfg.keepHistory) aud->setCallLimit(0);
  fileDirs = std::make_unique<Files>(cfg.documentsDir, cfg.resourceDir);
  if (!fileDirs->ensureDocuments()) con.print("WARNING: cannot create the documents directory " + fileDirs->documents());
  httpClient = std::make_unique<Http>(taskQueue, con);
  net = std::make_unique<NetworkStatus>();
  // Tested before headless, so a headless offline run has no network. A windowed run that isn't
  // offline gets no override.
  if (cfg.offline) {
    // Absent for everything: the notice, and every request ends as no connection unsent.
    net->setOverride(false);
    httpClient->setOffline(true);
  } else if (cfg.headless) {
    net->setOverride(true);
  }
  adService = std::make_unique<LocalAds>(*disp, *tmr, con);
  board = std::make_unique<Dreamlo>(*httpClient, con, DreamloSettings::load(*fileDirs, &con));
  widgetFactory = std::make_unique<Widgets>(*disp, *trans, con);
  sys = std::make_unique<System>(*clk, con, cfg.platformName, cfg.simulator);
  emit = std::make_unique<Emitters>(*disp, *clk, con, cfg.resourceDir);
  // Makes the first frame's delta count from here rather than from clock zero.
  lastFrameTime = clk->nowMs();
}

Engine::~Engine() {
  // Scenes first: their destroy steps still use the other services.
  sceneMgr.reset();
  httpClient.reset();
}

void Engine::setAds(std::unique_ptr<Ads> a) {
  // Null is ignored, so ads() has a service to return. A replacement destroys the old service, and
  // references taken from ads() earlier die with it.
  if (a) adService = std::move(a);
}

void Engine::frame(double dtMs) {
  // With a manual clock the delta below comes out as dtMs; with the real clock dtMs is ignored and
  // the delta is the time that really passed.
  if (manual) manual->advance(dtMs);
  const double now = clk->nowMs();
  // The event carries the count before the increment: the first frame is number 0, while
  // frameCount() already reads 1 inside its listeners.
  FrameEvent ev{now, now - lastFrameTime, frames_};
  lastFrameTime = now;
  ++frames_;
  frameListeners.dispatch(ev);
  tmr->update();
  errorSink.guard("transition", [&] { trans->update(); });
  errorSink.guard("sprite", [&] { disp->updateSprites(now); });
  errorSink.guard("physics", [&] { phys->step(ev.deltaMs); });
  afterPhysicsListeners.dispatch(ev);
  errorSink.guard("scene", [&] { sceneMgr->update(); });
  errorSink.guard("network result", [&] { taskQueue.drain(); });
  errorSink.guard("audio", [&] { aud->update(); });
  errorSink.guard("effects", [&] { emit->update(now); });
}

bool Engine::pumpInput() {
  bool running = true;
  for (auto& in : render->pollInput()) {
    // Guarded per event, so one throwing handler doesn't lose the rest of the batch.
    errorSink.guard("input", [&] {
      switch (in.kind) {
        case InputEvent::Kind::touch: {
          disp->touch(in.phase, in.x, in.y, in.id);
          // A press that ends close to where it began is also a tap.
          if (in.phase == Event::Phase::Began) {
            tapStarts[in.id] = {in.x, in.y};
          } else if (in.phase == Event::Phase::Ended) {
            auto it = tapStarts.find(in.id);
            if (it != tapStarts.end()) {
              const double dx = in.x - it->second.first, dy = in.y - it->second.second;
              // Compares squared distance, so the limit is 10 units: a press at (100, 100)
              // released at (106, 108) gives 36 + 64 = 100 and taps, while (107, 108) gives 113
              // and doesn't. Movement in between isn't looked at.
              if (dx * dx + dy * dy <= 100) disp->tap(in.x, in.y);
              tapStarts.erase(it);
            }
          }
          break;
        }
        case InputEvent::Kind::key:
          key(in.key, in.down);
          break;
        case InputEvent::Kind::text:
          widgetFactory->typeText(in.text);
          break;
        case InputEvent::Kind::quit:
          // The rest of the batch is still handled before false is returned.
          running = false;
          break;
        case InputEvent::Kind::resize:
          break;
      }
    });
  }
  // SDL sends text only while asked to; ask while a field has the keyboard.
  const bool wantText = widgetFactory->focusedField() != nullptr;
  // Checked after the whole batch, so a focus change made by a touch in it counts at once; the
  // renderer is called only when the state flips.
  if (wantText != textInputOn) {
    wantText ? render->startTextInput() : render->stopTextInput();
    textInputOn = wantText;
  }
  return running;
}

void Engine::key(const std::string& name, bool down) {
  // While a text field has the keyboard, every key is typing: the window sends
  // a typed "f" both as a key and as text, and neither may fire a shortcut.
  // Backspace and return edit the field. Only the release of a key that went
  // down before the focus still reaches the listeners, so no key stays held.
  if (widgetFactory->focusedField()) {
    if (down) {
      if (name == "backspace")
        widgetFactory->deleteBackward();
      else if (name == "return")
        widgetFactory->submit();
      return;
    }
    // Erase finds nothing for a key pressed while typing, so its release is dropped. A key held
    // since before the focus is found and its release goes on.
    if (heldKeys.erase(name) == 0) return;
    sys->dispatchKey(name, false);
    return;
  }
  if (down)
    heldKeys.insert(name);
  else
    heldKeys.erase(name);
  sys->dispatchKey(name, down);
}

void Engine::pace() {
  const double target = frameStartReal + 1000.0 / 60.0;
  const double now = clk->nowMs();
  // A frame begun at 1000 ms and done at 1010 sleeps about 6.67 ms. A late frame doesn't sleep,
  // and the next is timed from now, so lost time isn't caught up.
  if (now < target) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>((target - now) * 1000)));
  frameStartReal = clk->nowMs();
}

void Engine::draw() {
  errorSink.guard("draw", [&] { render->draw(); });
}

WriteResult Engine::screenshot(const std::string& path) { return render->screenshot(path); }

}  // namespace engine
