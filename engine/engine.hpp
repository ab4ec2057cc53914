#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/frame_listeners.hpp"
#include "engine/core/random.hpp"
#include "engine/core/task_queue.hpp"
#include "engine/core/timers.hpp"
#include "engine/display/display.hpp"
#include "engine/io/json_file.hpp"
#include "engine/transition/transitions.hpp"

namespace engine {

class SceneManager;
class Physics;
class Audio;
class Files;
class Http;
class NetworkStatus;
class Ads;
class Dreamlo;
class Widgets;
class System;
class Renderer;
class Emitters;

struct EngineConfig {
  bool headless = false;          // software renderer, silent audio, manual clock
  int windowWidth = 960, windowHeight = 640;
  std::string documentsDir;       // empty: the platform default
  std::string resourceDir;        // empty: the generated assets of this build
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::int64_t clockStart = -1;   // headless wall clock at start, in whole seconds
  // Headless runs count the network as connected so that they never depend on
  // the machine; offline makes it count as absent (headless or not), and
  // then no request leaves the machine.
  bool offline = false;
  bool simulator = true;          // the desktop build counts as the simulator
  // Console lines and audio calls kept in memory for tests to read (each
  // bounded); the app keeps neither.
  bool keepHistory = true;
  std::string platformName = "Linux";
};

// Everything the game needs of the platform, handed to every module. No globals:
// two engines can live side by side in one test.
class Engine {
 public:
  explicit Engine(EngineConfig cfg);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return cfg; }
  Clock& clock() { return *clk; }
  ManualClock* manualClock() { return manual; }  // headless only
  Console& console() { return con; }
  // Exceptions from callbacks land here (the game installs its reporter).
  ErrorSink& errors() { return errorSink; }
  Random& random() { return rng; }
  Timers& timers() { return *tmr; }
  FrameListeners& frames() { return frameListeners; }
  // Per-frame listeners that run after the physics step and its collisions:
  // what they set on an object is what the frame draws.
  FrameListeners& afterPhysics() { return afterPhysicsListeners; }
  TaskQueue& tasks() { return taskQueue; }
  Display& display() { return *disp; }
  Transitions& transitions() { return *trans; }
  SceneManager& scenes() { return *sceneMgr; }
  Physics& physics() { return *phys; }
  Audio& audio() { return *aud; }
  Files& files() { return *fileDirs; }
  Http& http() { return *httpClient; }
  NetworkStatus& network() { return *net; }
  Ads& ads() { return *adService; }
  void setAds(std::unique_ptr<Ads> a);  // tests script their outcomes
  Dreamlo& leaderboard() { return *board; }
  Widgets& widgets() { return *widgetFactory; }
  System& system() { return *sys; }
  Renderer& renderer() { return *render; }
  Emitters& emitters() { return *emit; }

  // One frame: input -> frame listeners -> timers -> transitions -> sprites ->
  // physics and collisions -> after-physics listeners -> deferred removals ->
  // scene changes -> tasks -> audio.
  // Headless: advances the manual clock by dtMs first.
  void frame(double dtMs = 1000.0 / 60.0);
  std::uint64_t frameCount() const { return frames_; }
  // Window: reads pending input and hands it to the stage, the keys and the
  // focused text field. False once the window was closed.
  bool pumpInput();
  // A key going down or up, as the window hands it on, to the key listeners.
  // While a text field has the keyboard no key reaches them (backspace and
  // return edit the field), but for the release of one pressed before.
  void key(const std::string& name, bool down);
  // Window: waits out the rest of the 60 fps frame.
  void pace();
  // Renders the stage (window present or software surface).
  void draw();
  // Headless: writes the current frame as a PNG (see Renderer::screenshot).
  WriteResult screenshot(const std::string& path);

 private:
  EngineConfig cfg;
  std::unique_ptr<Clock> ownedClock;
  Clock* clk = nullptr;
  ManualClock* manual = nullptr;
  Console con;
  ErrorSink errorSink;
  Random rng;
  std::unique_ptr<Timers> tmr;
  FrameListeners frameListeners{&errorSink};
  FrameListeners afterPhysicsListeners{&errorSink};
  TaskQueue taskQueue;
  std::unique_ptr<Display> disp;
  std::unique_ptr<Transitions> trans;
  std::unique_ptr<SceneManager> sceneMgr;
  std::unique_ptr<Physics> phys;
  std::unique_ptr<Audio> aud;
  std::unique_ptr<Files> fileDirs;
  std::unique_ptr<Http> httpClient;
  std::unique_ptr<NetworkStatus> net;
  std::unique_ptr<Ads> adService;
  std::unique_ptr<Dreamlo> board;
  std::unique_ptr<Widgets> widgetFactory;
  std::unique_ptr<System> sys;
  std::unique_ptr<Renderer> render;
  std::unique_ptr<Emitters> emit;
  std::uint64_t frames_ = 0;
  double lastFrameTime = 0;
  double frameStartReal = 0;
  std::map<int, std::pair<double, double>> tapStarts;
  bool textInputOn = false;
  std::set<std::string> heldKeys;  // down at the listeners, not yet up
};

}  // namespace engine
