#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/core/value.hpp"
#include "engine/display/display.hpp"
#include "engine/transition/transitions.hpp"

namespace engine {

enum class SceneEffect {
  none, fade, crossFade, zoomOutIn, zoomOutInFade, zoomInOut, zoomInOutFade, slideLeft, slideRight, slideUp, slideDown
};

struct SceneOptions {
  SceneEffect effect = SceneEffect::none;
  double time = 500;                     // ms
  std::map<std::string, Value> params;   // handed to the scene's steps
  bool isModal = false;                  // overlays: block touches below
};

enum class ScenePhase { will, did };

struct SceneEvent {
  std::string sceneName;
  ScenePhase phase = ScenePhase::will;
  const std::map<std::string, Value>* params = nullptr;
  Value param(const std::string& k) const;
};

class SceneManager;

// A screen. The manager owns its view (a group in the scene layer or, for an
// overlay, the overlay layer) and calls the steps in a fixed order:
//   create (when it has no view) -> show will -> [effect] -> show did
//   hide will -> [effect] -> hide did -> destroy (when its view is removed)
class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create(SceneEvent&) {}
  virtual void show(SceneEvent&) {}
  virtual void hide(SceneEvent&) {}
  virtual void destroy(SceneEvent&) {}

  const GroupPtr& view() const { return viewGroup; }
  const std::string& sceneName() const { return name; }

 private:
  friend class SceneManager;
  GroupPtr viewGroup;
  std::string name;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

// Scenes by name ("scene.home"). Scene changes asked for during a frame are
// queued and applied by update(), between frames.
class SceneManager {
 public:
  SceneManager(Display& display, Transitions& transitions, Console& console);
  ~SceneManager();

  void registerScene(const std::string& name, SceneFactory factory);
  bool isRegistered(const std::string& name) const;

  // Unknown names print one console line and change nothing.
  void gotoScene(const std::string& name, SceneOptions opts = {});
  void showOverlay(const std::string& name, SceneOptions opts = {});
  void hideOverlay(SceneEffect effect = SceneEffect::none, double time = 0, bool recycle = false);
  // Removes the scene's view (destroy step); unless recycle, also drops the
  // scene object so the next visit makes a fresh one.
  void removeScene(const std::string& name, bool recycle = false);
  void removeHidden(bool recycle = false);
  // When set, the previous scene's view is removed after every change.
  void setRecycleOnSceneChange(bool on) { recycleOnChange = on; }
  bool recycleOnSceneChange() const { return recycleOnChange; }

  // "current", "previous" or "overlay"; empty when there is none.
  std::string getSceneName(const std::string& which) const;
  Scene* getScene(const std::string& name) const;
  bool hasView(const std::string& name) const;
  bool isChanging() const { return changing; }

  void setVariable(const std::string& name, Value v) { variables[name] = std::move(v); }
  Value getVariable(const std::string& name) const;

  // Applies queued requests; finishes effects whose time is up (via transitions).
  void update();

 private:
  struct Entry;
  struct Request;
  Entry* entry(const std::string& name);
  Entry* load(const std::string& name);
  void doGoto(const Request& r);
  void doShowOverlay(const Request& r);
  void doHideOverlay(const Request& r);
  void finishGoto(const std::string& from, const std::string& to, const SceneOptions& opts);
  void destroyView(Entry& e);
  void blockInput(bool on);

  Display& display;
  Transitions& transitions;
  Console& console;
  std::map<std::string, SceneFactory> factories;
  std::map<std::string, std::unique_ptr<Entry>> entries;
  std::vector<Request> queue;
  std::map<std::string, Value> variables;
  std::string current, previous, overlay;
  bool recycleOnChange = false;
  bool changing = false;
  ObjectPtr inputBlocker;
};

}  // namespace engine
