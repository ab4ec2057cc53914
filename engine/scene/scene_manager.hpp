#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/value.hpp"
#include "engine/display/display.hpp"
#include "engine/transition/transitions.hpp"

namespace engine {

// How the views change. fade and the zooms run in two halves (the old view
// out, then the new one in); crossFade and the slides run both at once. Zooms
// scale around the content centre (out: towards nothing; in: from twice the
// size); slides move by the content width or height (slideLeft: the new view
// comes in from the right). For overlays only the overlay's half runs, over
// the whole time.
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

// Scenes by name ("scene.home"). Every request (gotoScene, showOverlay,
// hideOverlay, removeScene, removeHidden) is queued and applied by update(),
// between frames, in the order asked. A request made inside a scene step waits
// for the next update(); requests wait while a change's effect runs.
//
// A change from A to B: (overlay hidden first) A hide will; B create when it
// has no view (a new group on top of the scene layer); B show will; the effect
// (input blocked); A hide did, A's view hidden; B show did; then, when
// recycling on change, A destroy and A's view removed. Going to the current
// scene again runs hide will, hide did, show will, show did on it.
//
// Overlays live in the overlay layer, one at a time: create, show will, effect,
// show did; hiding runs hide will, effect, hide did, then destroy and removes
// the view (and, unless recycle, drops the scene object).
class SceneManager {
 public:
  SceneManager(Display& display, Transitions& transitions, Console& console, const ErrorSink* errors = nullptr);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void registerScene(const std::string& name, SceneFactory factory);
  bool isRegistered(const std::string& name) const;
  // Every registered name, sorted (walks of every screen use it).
  std::vector<std::string> registeredNames() const;

  // Unknown names print one console line and change nothing.
  void gotoScene(const std::string& name, SceneOptions opts = {});
  void showOverlay(const std::string& name, SceneOptions opts = {});
  // recycle as for removeScene: true keeps the scene object, false drops it.
  void hideOverlay(SceneEffect effect = SceneEffect::none, double time = 0, bool recycle = false);
  // Removes the scene's view (destroy step); unless recycle, also drops the
  // scene object so the next visit makes a fresh one. The current scene's
  // view may be removed too.
  void removeScene(const std::string& name, bool recycle = false);
  // removeScene for every loaded scene but the current one and the overlay.
  void removeHidden(bool recycle = false);
  // Now, not queued: every view is destroyed (destroy steps run), every scene
  // object dropped and pending requests forgotten. For the game's teardown, so
  // no scene outlives what it was built with.
  void clear();
  // When set, the previous scene's view is removed after every change.
  void setRecycleOnSceneChange(bool on) { recycleOnChange = on; }
  bool recycleOnSceneChange() const { return recycleOnChange; }
  // Called once a change has removed the previous scene's view (recycling on
  // change), after its destroy step: what only that view used may go now.
  void setAfterRecycle(std::function<void()> fn) { afterRecycle = std::move(fn); }

  // "current", "previous" or "overlay"; empty when there is none. A change
  // makes its target current when it starts.
  std::string getSceneName(const std::string& which) const;
  Scene* getScene(const std::string& name) const;  // null when not loaded
  bool hasView(const std::string& name) const;
  // An effect is running (input is blocked meanwhile).
  bool isChanging() const { return active != nullptr; }

  void setVariable(const std::string& name, Value v) { variables[name] = std::move(v); }
  Value getVariable(const std::string& name) const;

  // Applies queued requests; finishes effects whose time is up (via transitions).
  void update();

 private:
  struct Request {
    enum class Kind { gotoScene, showOverlay, hideOverlay, remove, removeHidden } kind = Kind::gotoScene;
    std::string name;
    SceneOptions opts;
    bool recycle = false;
  };
  // A change whose effect is running.
  struct Change {
    Request::Kind kind = Request::Kind::gotoScene;
    std::string from, to;
    SceneOptions opts;
    bool recycle = false;
    std::vector<TransitionId> tweens;
  };
  enum class Step { create, show, hide, destroy };

  bool known(const std::string& name);
  Scene* load(const std::string& name);
  void apply(const Request& r);
  void doGoto(const Request& r);
  void doShowOverlay(const Request& r);
  void doHideOverlay(const Request& r);
  void doRemove(const std::string& name, bool recycle);
  void finish();
  void finishGoto(Change& c);
  void finishShowOverlay(Change& c);
  void finishHideOverlay(Change& c);
  void hideOverlayNow();
  GroupPtr makeView(Scene& s, Group& layer);
  void destroyView(Scene& s);
  void run(Scene& s, Step step, ScenePhase phase, const std::map<std::string, Value>* params);
  void blockInput(bool on);
  ObjectPtr swallowRect(Group& layer, const std::string& name);

  Display& display;
  Transitions& transitions;
  Console& console;
  const ErrorSink* errors;
  std::map<std::string, SceneFactory> factories;
  std::map<std::string, std::unique_ptr<Scene>> scenes;
  std::deque<Request> queue;
  std::map<std::string, Value> variables;
  std::string current, previous, overlay;
  bool recycleOnChange = false;
  std::function<void()> afterRecycle;
  bool updating = false;
  std::unique_ptr<Change> active;
  ObjectPtr inputBlocker, modalBlocker;
};

}  // namespace engine
