#pragma once
// The whole game, headless, for story tests: a fresh engine and game over a
// temporary documents folder, the manual clock, the silent mixer and a
// scripted advert service. Tap by name or by visible text, advance the clock,
// read texts, the save store, the console and the sound calls.
//
// Header-only on purpose: the test and benchmark programs that use it link
// the game, the shared test library does not.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/scripted_ads.hpp"
#include "engine/audio/audio.hpp"
#include "engine/display/display.hpp"
#include "engine/engine.hpp"
#include "engine/io/json_file.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/game.hpp"
#include "tests/support/temp_dir.hpp"

namespace testsupport {

class GameHarness {
 public:
  struct Options {
    std::int64_t clockStart = 1'700'000'000;  // wall clock at start, whole seconds
    std::uint64_t seed = 7;
    bool developer = false;
    std::string resourceDir;  // empty: the build's generated assets
    std::string documentsDir;  // empty: a fresh temporary folder
    bool offline = false;      // headless counts the network as connected otherwise
    int windowWidth = 960, windowHeight = 640;  // pixels; the content area takes their shape
  };

  static constexpr double kFrameMs = 1000.0 / 60.0;

  GameHarness() : GameHarness(Options{}) {}
  explicit GameHarness(const Options& o) : GameHarness(config(o), o.developer) {}
  // Any engine settings (a platform, a seed from the clock): made headless,
  // over a fresh temporary documents folder and at the options' clock start
  // unless the settings give them.
  explicit GameHarness(engine::EngineConfig cfg, bool developer = false) {
    cfg.headless = true;
    if (cfg.documentsDir.empty()) {
      ownDocs = std::make_unique<TempDir>("drelvik-game");
      cfg.documentsDir = ownDocs->path();
    }
    if (cfg.clockStart < 0) cfg.clockStart = Options{}.clockStart;
    docsDir = cfg.documentsDir;
    eng = std::make_unique<engine::Engine>(cfg);
    eng->console().setEcho(false);
    auto scripted = std::make_unique<engine::ScriptedAds>(eng->timers());
    adsPtr = scripted.get();
    eng->setAds(std::move(scripted));
    gamePtr = std::make_unique<game::Game>(*eng, developer);
  }
  ~GameHarness() {
    gamePtr.reset();
    eng.reset();
  }
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // The start-up sequence and the first frame, which enters the title.
  void start() {
    gamePtr->start();
    frame();
  }

  engine::Engine& engine() { return *eng; }
  game::Game& game() { return *gamePtr; }
  engine::ScriptedAds& ads() { return *adsPtr; }
  const std::string& documents() const { return docsDir; }

  // ---- time ----
  void frame() { eng->frame(kFrameMs); }
  // Runs frames until `ms` of game time have passed.
  void advance(double ms) {
    const double end = eng->clock().nowMs() + ms;
    while (eng->clock().nowMs() + 1e-9 < end) eng->frame(std::min(kFrameMs, end - eng->clock().nowMs()));
  }
  double now() const { return eng->clock().nowMs(); }

  // ---- finding things ----
  // Every object of the stage, depth first, back to front.
  template <class Fn>
  void each(Fn&& fn) const {
    walk(*eng->display().stage(), fn);
  }
  // The front-most object with the name that shows on screen, or any with
  // the name when none shows.
  engine::ObjectPtr byName(const std::string& name) const {
    engine::ObjectPtr shown, any;
    each([&](const engine::DisplayObject& o) {
      if (o.name != name || o.isRemoved()) return;
      auto p = const_cast<engine::DisplayObject&>(o).self();
      any = p;
      if (o.isEffectivelyVisible()) shown = p;
    });
    return shown ? shown : any;
  }
  std::vector<engine::ObjectPtr> allNamed(const std::string& name) const {
    std::vector<engine::ObjectPtr> out;
    each([&](const engine::DisplayObject& o) {
      if (o.name == name) out.push_back(const_cast<engine::DisplayObject&>(o).self());
    });
    return out;
  }
  // A text object showing exactly this text that is on screen (front-most).
  std::shared_ptr<engine::TextObject> visibleText(const std::string& s) const {
    std::shared_ptr<engine::TextObject> found;
    each([&](const engine::DisplayObject& o) {
      if (o.type() == engine::ObjectType::Text && static_cast<const engine::TextObject&>(o).text() == s &&
          o.isEffectivelyVisible())
        found = std::static_pointer_cast<engine::TextObject>(const_cast<engine::DisplayObject&>(o).self());
    });
    return found;
  }
  bool shows(const std::string& s) const { return visibleText(s) != nullptr; }
  std::vector<std::string> visibleTexts() const {
    std::vector<std::string> out;
    each([&](const engine::DisplayObject& o) {
      if (o.type() == engine::ObjectType::Text && o.isEffectivelyVisible())
        out.push_back(static_cast<const engine::TextObject&>(o).text());
    });
    return out;
  }
  // The text of a named text object ("" when there is none).
  std::string textOf(const std::string& name) const {
    auto o = byName(name);
    if (!o || o->type() != engine::ObjectType::Text) return {};
    return static_cast<engine::TextObject&>(*o).text();
  }
  template <class T>
  std::shared_ptr<T> as(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(byName(name));
  }

  // ---- input ----
  // A finger down and up on the point, then the tap, as the runner does.
  void tapAt(double x, double y, int id = 0) {
    auto& d = eng->display();
    d.touch(engine::Event::Phase::Began, x, y, id);
    d.touch(engine::Event::Phase::Ended, x, y, id);
    d.tap(x, y);
  }
  void touch(engine::Event::Phase phase, double x, double y, int id = 0) { eng->display().touch(phase, x, y, id); }
  // Taps the centre of an object; false when there is none on screen.
  bool tapObject(const engine::ObjectPtr& o) {
    if (!o || !o->isEffectivelyVisible()) return false;
    double x, y;
    centre(*o, x, y);
    tapAt(x, y);
    return true;
  }
  bool tapName(const std::string& name) { return tapObject(byName(name)); }
  bool tapText(const std::string& s) { return tapObject(visibleText(s)); }
  static void centre(const engine::DisplayObject& o, double& x, double& y) {
    const engine::Bounds b = o.contentBounds();
    x = (b.xMin + b.xMax) / 2;
    y = (b.yMin + b.yMax) / 2;
  }
  // Typing reaches the field that has the keyboard (tap the field first).
  bool type(const std::string& s) { return eng->widgets().typeText(s); }
  void erase(int n = 1000) {
    for (int i = 0; i < n && eng->widgets().deleteBackward(); ++i) {
    }
  }

  // ---- scenes ----
  std::string scene() const { return eng->scenes().getSceneName("current"); }
  bool changing() const { return eng->scenes().isChanging(); }
  // Advances (at least one frame, so queued scene requests apply) until the
  // current scene is `name` and no change runs, at most `limitMs`.
  bool waitFor(const std::string& name, double limitMs = 5000) {
    const double end = now() + limitMs;
    do {
      frame();
      if (scene() == name && !changing()) return true;
    } while (now() < end);
    return false;
  }
  engine::Value variable(const std::string& name) const { return eng->scenes().getVariable(name); }

  // ---- saved state and output ----
  game::SaveStore& store() { return gamePtr->store(); }
  // The options as they stand in "storage.json" (null when it can't be read).
  nlohmann::json savedOptions() const {
    auto j = engine::readJsonFile(docsDir + "/storage.json");
    if (!j || !j->is_object() || !j->contains("options")) return nullptr;
    return (*j)["options"];
  }
  bool printed(const std::string& line) const {
    for (const auto& l : eng->console().lines())
      if (l == line) return true;
    return false;
  }
  int countPrinted(const std::string& line) const {
    int n = 0;
    for (const auto& l : eng->console().lines()) n += l == line;
    return n;
  }
  const std::vector<engine::AudioCall>& soundCalls() const { return eng->audio().calls(); }
  // The "play" calls of one sound file, in order.
  std::vector<engine::AudioCall> plays(const std::string& file) const {
    std::vector<engine::AudioCall> out;
    for (const auto& c : eng->audio().calls())
      if (c.op == "play" && c.file == file) out.push_back(c);
    return out;
  }

 private:
  static engine::EngineConfig config(const Options& o) {
    engine::EngineConfig cfg;
    cfg.documentsDir = o.documentsDir;
    cfg.resourceDir = o.resourceDir;
    cfg.seed = o.seed;
    cfg.seedGiven = true;
    cfg.clockStart = o.clockStart;
    cfg.offline = o.offline;
    cfg.windowWidth = o.windowWidth;
    cfg.windowHeight = o.windowHeight;
    return cfg;
  }

  template <class Fn>
  static void walk(const engine::DisplayObject& o, Fn& fn) {
    fn(o);
    if (o.type() == engine::ObjectType::Group)
      for (const auto& c : static_cast<const engine::Group&>(o).getChildren()) walk(*c, fn);
  }

  std::string docsDir;
  std::unique_ptr<TempDir> ownDocs;
  std::unique_ptr<engine::Engine> eng;
  engine::ScriptedAds* adsPtr = nullptr;
  std::unique_ptr<game::Game> gamePtr;
};

}  // namespace testsupport
