/*
 * Runs scene changes as a queue of requests that update() applies one after another. Applying a
 * goto or an overlay request records a change in `active`, runs the opening steps and starts the
 * tweens. While `active` is set no further request is taken; once its tweens have ended, a later
 * update() calls finish(), which runs the closing steps and lifts the input block. A change
 * without tweens finishes inside the same call. Scene objects and their views have separate
 * lifetimes: a view can be destroyed while its scene object is kept for the next visit.
 */
#include "engine/scene/scene_manager.hpp"

namespace engine {

namespace {

// Where a view stands: the identity is (0, 0), scale 1, alpha 1.
struct ViewState {
  double x = 0, y = 0, scale = 1, alpha = 1;
};

// When not concurrent, the leaving view finishes its tween before the arriving one starts.
struct EffectShape {
  bool concurrent = true;
  ViewState outEnd;   // the leaving view ends here
  ViewState inStart;  // the arriving view starts here
};

// Nearly nothing rather than nothing: a zero scale has no inverse for hit tests.
constexpr double zoomSmall = 0.001;
constexpr double zoomLarge = 2.0;

EffectShape shapeOf(SceneEffect e, const ContentArea& c) {
  // The offset keeps the content centre fixed while scaling: with centerX 160 and scale 2, x is
  // -160, and the centre lands at -160 + 160 * 2 = 160.
  auto zoom = [&](double s, double alpha) { return ViewState{c.centerX() * (1 - s), c.centerY() * (1 - s), s, alpha}; };
  const ViewState faded{0, 0, 1, 0};
  switch (e) {
    case SceneEffect::none: return {};
    case SceneEffect::fade: return {false, faded, faded};
    case SceneEffect::crossFade: return {true, faded, faded};
    case SceneEffect::zoomOutIn: return {false, zoom(zoomSmall, 1), zoom(zoomSmall, 1)};
    case SceneEffect::zoomOutInFade: return {false, zoom(zoomSmall, 0), zoom(zoomSmall, 0)};
    case SceneEffect::zoomInOut: return {false, zoom(zoomLarge, 1), zoom(zoomLarge, 1)};
    case SceneEffect::zoomInOutFade: return {false, zoom(zoomLarge, 0), zoom(zoomLarge, 0)};
    case SceneEffect::slideLeft: return {true, {-c.width, 0, 1, 1}, {c.width, 0, 1, 1}};
    case SceneEffect::slideRight: return {true, {c.width, 0, 1, 1}, {-c.width, 0, 1, 1}};
    case SceneEffect::slideUp: return {true, {0, -c.height, 1, 1}, {0, c.height, 1, 1}};
    case SceneEffect::slideDown: return {true, {0, c.height, 1, 1}, {0, -c.height, 1, 1}};
  }
  return {};
}

void place(DisplayObject& v, const ViewState& s) {
  v.x = s.x;
  v.y = s.y;
  v.xScale = v.yScale = s.scale;
  v.alpha = s.alpha;
}

// A tween from wherever the view is to `target`, touching only what differs
// from the identity on the moving side (`moving`).
TweenParams tweenTo(const ViewState& target, const ViewState& moving, double time, double delay) {
  const ViewState id;
  TweenParams p;
  p.time = time;
  p.delay = delay;
  // Properties left unset stay out of the tween, so a plain fade leaves position and scale alone.
  // x and y are set as a pair even when only one moves.
  if (moving.x != id.x || moving.y != id.y) {
    p.x = target.x;
    p.y = target.y;
  }
  if (moving.scale != id.scale) p.xScale = p.yScale = target.scale;
  if (moving.alpha != id.alpha) p.alpha = target.alpha;
  return p;
}

// When this is false the views are placed at the identity at once and the change finishes in the
// same update.
bool animated(const SceneOptions& o) { return o.effect != SceneEffect::none && o.time > 0; }

}  // namespace

// Gives an empty Value both when the event has no parameters and when the key is missing.
Value SceneEvent::param(const std::string& k) const {
  if (!params) return {};
  auto it = params->find(k);
  return it == params->end() ? Value{} : it->second;
}

SceneManager::SceneManager(Display& display, Transitions& transitions, Console& console, const ErrorSink* errors)
    : display(display), transitions(transitions), console(console), errors(errors) {}

// The blockers sit in the display's layers, so the display must still be alive when the manager is
// destroyed.
SceneManager::~SceneManager() {
  if (inputBlocker) inputBlocker->removeSelf();
  if (modalBlocker) modalBlocker->removeSelf();
}

void SceneManager::registerScene(const std::string& name, SceneFactory factory) { factories[name] = std::move(factory); }

bool SceneManager::isRegistered(const std::string& name) const { return factories.count(name) > 0; }

std::vector<std::string> SceneManager::registeredNames() const {
  std::vector<std::string> out;
  for (const auto& f : factories) out.push_back(f.first);  // a map: already sorted
  return out;
}

// Names are checked when the request is made, so an unknown one never reaches the queue.
bool SceneManager::known(const std::string& name) {
  if (isRegistered(name)) return true;
  console.print("scene not found: " + name);
  return false;
}

void SceneManager::gotoScene(const std::string& name, SceneOptions opts) {
  if (!known(name)) return;
  queue.push_back(Request{Request::Kind::gotoScene, name, std::move(opts), false});
}

void SceneManager::showOverlay(const std::string& name, SceneOptions opts) {
  if (!known(name)) return;
  queue.push_back(Request{Request::Kind::showOverlay, name, std::move(opts), false});
}

// Carries no scene name: it acts on whichever overlay is open when the request is applied, and
// does nothing if there is none.
void SceneManager::hideOverlay(SceneEffect effect, double time, bool recycle) {
  Request r{Request::Kind::hideOverlay, {}, {}, recycle};
  r.opts.effect = effect;
  r.opts.time = time;
  queue.push_back(std::move(r));
}

void SceneManager::removeScene(const std::string& name, bool recycle) {
  if (!known(name)) return;
  queue.push_back(Request{Request::Kind::remove, name, {}, recycle});
}

void SceneManager::clear() {
  queue.clear();
  // Views go while all scene objects still exist, so a destroy step can still look up other
  // scenes. Variables are kept.
  for (auto& [name, scene] : scenes)
    if (scene) destroyView(*scene);
  scenes.clear();
  factories.clear();
  current.clear();
  previous.clear();
  overlay.clear();
}

void SceneManager::removeHidden(bool recycle) { queue.push_back(Request{Request::Kind::removeHidden, {}, {}, recycle}); }

std::string SceneManager::getSceneName(const std::string& which) const {
  if (which == "current") return current;
  if (which == "previous") return previous;
  if (which == "overlay") return overlay;
  return {};
}

Scene* SceneManager::getScene(const std::string& name) const {
  auto it = scenes.find(name);
  return it == scenes.end() ? nullptr : it->second.get();
}

// A view that was removed from elsewhere counts as no view, even though the scene still holds its
// handle until the destroy step has run.
bool SceneManager::hasView(const std::string& name) const {
  const Scene* s = getScene(name);
  return s && s->viewGroup && !s->viewGroup->isRemoved();
}

Value SceneManager::getVariable(const std::string& name) const {
  auto it = variables.find(name);
  return it == variables.end() ? Value{} : it->second;
}

// Returns the loaded scene object or makes one with its factory; the view is not made here.
// Returns null, after a console line, when no object could be made.
Scene* SceneManager::load(const std::string& name) {
  if (Scene* s = getScene(name)) {
    // A view removed behind our back still gets its destroy step, once.
    if (s->viewGroup && s->viewGroup->isRemoved()) destroyView(*s);
    return s;
  }
  auto f = factories.find(name);
  std::unique_ptr<Scene> made;
  // `made` is set only once the factory has returned an object, so the check below covers a
  // missing factory, a null result and a failure caught by the guard.
  if (f != factories.end() && f->second) {
    if (errors)
      errors->guard("scene factory", [&] { made = f->second(); });
    else
      made = f->second();
  }
  if (!made) {
    console.print("scene could not be made: " + name);
    return nullptr;
  }
  made->name = name;
  Scene* s = made.get();
  scenes[name] = std::move(made);
  return s;
}

// Steps are called only through here, so that each one goes through the error sink when there is
// one. The event points at the caller's parameter map, so a scene must not keep that pointer after
// the step.
void SceneManager::run(Scene& s, Step step, ScenePhase phase, const std::map<std::string, Value>* params) {
  SceneEvent ev;
  ev.sceneName = s.name;
  ev.phase = phase;
  ev.params = params;
  auto call = [&] {
    switch (step) {
      case Step::create: s.create(ev); break;
      case Step::show: s.show(ev); break;
      case Step::hide: s.hide(ev); break;
      case Step::destroy: s.destroy(ev); break;
    }
  };
  if (errors)
    errors->guard("scene step", call);
  else
    call();
}

GroupPtr SceneManager::makeView(Scene& s, Group& layer) {
  auto g = display.newGroup(&layer);
  g->name = s.name;
  // Set before the create step runs, so that the step can put its objects into view().
  s.viewGroup = g;
  return g;
}

// The destroy step runs while the view is still there for it to use. Afterwards the handle is
// emptied, so a second call returns at once and the step runs once per view.
void SceneManager::destroyView(Scene& s) {
  if (!s.viewGroup) return;
  const std::map<std::string, Value> none;
  run(s, Step::destroy, ScenePhase::will, &none);
  // Removal ends the transitions, listeners and bodies of everything inside.
  auto view = std::move(s.viewGroup);
  s.viewGroup.reset();
  view->removeSelf();
}

// The rectangle is invisible but still hit-testable, and its listeners report touches and taps as
// handled. With content of 320 by 480 its side is 1920, centred on the content.
ObjectPtr SceneManager::swallowRect(Group& layer, const std::string& name) {
  const ContentArea& c = display.content();
  const double side = 4 * std::max(c.width, c.height);  // past any letterbox edge
  auto r = display.newRect(&layer, c.centerX(), c.centerY(), side, side);
  r->name = name;
  r->isVisible = false;
  r->isHitTestable = true;
  r->addEventListener("touch", [](Event&) { return true; });
  r->addEventListener("tap", [](Event&) { return true; });
  return r;
}

// Safe to repeat: at most one blocker exists, and turning it off when there is none does nothing.
void SceneManager::blockInput(bool on) {
  if (on && !inputBlocker) inputBlocker = swallowRect(*display.topLayer(), "sceneChangeBlocker");
  if (!on && inputBlocker) {
    inputBlocker->removeSelf();
    inputBlocker.reset();
  }
}

void SceneManager::update() {
  // A step that calls update() itself returns here, so changes never nest.
  if (updating) return;
  updating = true;
  // Requests made from here on (inside steps) wait for the next update.
  std::size_t budget = queue.size();
  if (active) {
    // A tween that was cancelled counts as ended too, so a change cannot hang when its view is
    // removed halfway.
    const bool running = std::any_of(active->tweens.begin(), active->tweens.end(),
                                     [&](TransitionId id) { return transitions.isActive(id); });
    if (!running) finish();
  }
  // Stops as soon as a request leaves an effect running; what remains in the queue keeps its order
  // for a later update.
  while (budget > 0 && !active && !queue.empty()) {
    Request r = std::move(queue.front());
    queue.pop_front();
    --budget;
    apply(r);
  }
  updating = false;
}

void SceneManager::apply(const Request& r) {
  switch (r.kind) {
    case Request::Kind::gotoScene: doGoto(r); break;
    case Request::Kind::showOverlay: doShowOverlay(r); break;
    case Request::Kind::hideOverlay: doHideOverlay(r); break;
    case Request::Kind::remove: doRemove(r.name, r.recycle); break;
    case Request::Kind::removeHidden: {
      // Names are collected first because doRemove() may erase from `scenes`, which would
      // invalidate the loop's iterator.
      std::vector<std::string> names;
      for (auto& [name, s] : scenes)
        if (name != current && name != overlay) names.push_back(name);
      for (auto& n : names) doRemove(n, r.recycle);
      break;
    }
  }
}

void SceneManager::doGoto(const Request& r) {
  // Done before loading, so the overlay is closed even if the target scene then cannot be made;
  // `current` stays as it was in that case.
  if (!overlay.empty()) hideOverlayNow();
  Scene* next = load(r.name);
  if (!next) return;
  Scene* old = getScene(current);
  // With its view already gone the old scene gets its destroy step but no hide steps, because
  // `leaving` is then false.
  if (old && old->viewGroup && old->viewGroup->isRemoved()) destroyView(*old);

  // Going to the scene already shown needs no effect, so its four steps run back to back and no
  // change is recorded. If its view was removed, the code goes on and builds a new one.
  if (old == next && next->viewGroup) {
    const auto* params = &r.opts.params;
    run(*next, Step::hide, ScenePhase::will, params);
    run(*next, Step::hide, ScenePhase::did, params);
    run(*next, Step::show, ScenePhase::will, params);
    run(*next, Step::show, ScenePhase::did, params);
    return;
  }

  auto c = std::make_unique<Change>();
  c->kind = Request::Kind::gotoScene;
  const bool leaving = old && old != next && old->viewGroup;
  if (leaving) c->from = current;
  c->to = r.name;
  c->opts = r.opts;
  c->recycle = recycleOnChange;
  // Going to the same scene again leaves `previous` alone: after A, B, B it is still A.
  if (!current.empty() && current != r.name) previous = current;
  current = r.name;
  active = std::move(c);
  // Points into the active change, so it must not be used after finish(), which destroys that
  // change.
  const auto* params = &active->opts.params;
  blockInput(true);

  if (leaving) run(*old, Step::hide, ScenePhase::will, params);
  if (!next->viewGroup) {
    makeView(*next, *display.sceneLayer());
    run(*next, Step::create, ScenePhase::will, params);
  }
  const bool effect = animated(active->opts);
  const EffectShape shape = shapeOf(active->opts.effect, display.content());
  if (GroupPtr view = next->viewGroup) {
    view->isVisible = true;
    view->toFront();
    // Placed before the show step, so the scene starts from the effect's first position rather
    // than jumping there.
    place(*view, effect ? shape.inStart : ViewState{});
  }
  run(*next, Step::show, ScenePhase::will, params);

  if (effect) {
    const GroupPtr oldView = leaving ? old->viewGroup : nullptr;
    const GroupPtr newView = next->viewGroup;
    // Only a change with a view to leave is split. With 500 ms the old view runs for 250 and the
    // new one waits 250, then runs 250; without an old view the new one gets all 500 at once.
    const bool halves = !shape.concurrent && oldView;
    const double part = halves ? active->opts.time / 2 : active->opts.time;
    if (oldView) {
      TweenParams p = tweenTo(shape.outEnd, shape.outEnd, part, 0);
      if (halves) p.onComplete = [](const ObjectPtr& v) { v->isVisible = false; };
      if (TransitionId id = transitions.to(oldView, std::move(p))) active->tweens.push_back(id);
    }
    if (newView) {
      TweenParams p = tweenTo(ViewState{}, shape.inStart, part, halves ? part : 0);
      if (halves) {
        // The new view is already in front, so it stays hidden until its half starts or it would
        // cover the old one.
        newView->isVisible = false;
        p.onStart = [](const ObjectPtr& v) { v->isVisible = true; };
      }
      if (TransitionId id = transitions.to(newView, std::move(p))) active->tweens.push_back(id);
    }
  }
  if (active->tweens.empty()) finish();
}

void SceneManager::doShowOverlay(const Request& r) {
  // An open overlay closes first, even when the request is then refused because it names the
  // current scene. Asking for the overlay already open drops its object, so load() makes a fresh
  // one.
  if (!overlay.empty()) hideOverlayNow();
  if (r.name == current) {
    console.print("scene is already shown: " + r.name);
    return;
  }
  Scene* s = load(r.name);
  if (!s) return;
  overlay = r.name;
  auto c = std::make_unique<Change>();
  c->kind = Request::Kind::showOverlay;
  c->to = r.name;
  c->opts = r.opts;
  active = std::move(c);
  const auto* params = &active->opts.params;
  blockInput(true);

  // Stays for as long as the overlay is open, unlike the input blocker, which goes when the change
  // finishes.
  if (r.opts.isModal) modalBlocker = swallowRect(*display.overlayLayer(), "overlayModalBlocker");
  if (!s->viewGroup) {
    makeView(*s, *display.overlayLayer());
    run(*s, Step::create, ScenePhase::will, params);
  }
  const bool effect = animated(active->opts);
  const EffectShape shape = shapeOf(active->opts.effect, display.content());
  GroupPtr view = s->viewGroup;
  if (view) {
    view->isVisible = true;
    view->toFront();  // above its modal blocker
    place(*view, effect ? shape.inStart : ViewState{});
  }
  run(*s, Step::show, ScenePhase::will, params);
  if (effect && view) {
    if (TransitionId id = transitions.to(view, tweenTo(ViewState{}, shape.inStart, active->opts.time, 0)))
      active->tweens.push_back(id);
  }
  if (active->tweens.empty()) finish();
}

// `overlay` keeps its name during the effect; it is cleared by doRemove() once the hide steps are
// done.
void SceneManager::doHideOverlay(const Request& r) {
  if (overlay.empty()) return;
  Scene* s = getScene(overlay);
  auto c = std::make_unique<Change>();
  c->kind = Request::Kind::hideOverlay;
  c->from = overlay;
  c->opts = r.opts;
  c->recycle = r.recycle;
  active = std::move(c);
  if (s) {
    blockInput(true);
    run(*s, Step::hide, ScenePhase::will, &active->opts.params);
    if (animated(active->opts) && s->viewGroup) {
      const EffectShape shape = shapeOf(active->opts.effect, display.content());
      if (TransitionId id = transitions.to(s->viewGroup, tweenTo(shape.outEnd, shape.outEnd, active->opts.time, 0)))
        active->tweens.push_back(id);
    }
  }
  if (active->tweens.empty()) finish();
}

// The overlay goes before anything else changes: no effect, scene object dropped.
void SceneManager::hideOverlayNow() {
  // A copy, because `overlay` is cleared below while the name is still needed for the removal.
  const std::string name = overlay;
  const std::map<std::string, Value> none;
  if (Scene* s = getScene(name)) {
    run(*s, Step::hide, ScenePhase::will, &none);
    run(*s, Step::hide, ScenePhase::did, &none);
  }
  overlay.clear();
  if (modalBlocker) {
    modalBlocker->removeSelf();
    modalBlocker.reset();
  }
  doRemove(name, false);
}

// Runs only the destroy step, so callers that want hide steps must run them first. `name` must not
// refer to `overlay` itself: clearing that would empty it before the erase. Removing the current
// scene leaves `current` as it is.
void SceneManager::doRemove(const std::string& name, bool recycle) {
  Scene* s = getScene(name);
  if (!s) return;
  if (name == overlay) {
    overlay.clear();
    if (modalBlocker) {
      modalBlocker->removeSelf();
      modalBlocker.reset();
    }
  }
  destroyView(*s);
  if (!recycle) scenes.erase(name);
}

// `active` is reset last, so isChanging() is still true and input still blocked while the closing
// steps run.
void SceneManager::finish() {
  // Effects cut short (a view removed, a cancelAll) end where they should.
  for (TransitionId id : active->tweens) transitions.cancel(id);
  switch (active->kind) {
    case Request::Kind::gotoScene: finishGoto(*active); break;
    case Request::Kind::showOverlay: finishShowOverlay(*active); break;
    case Request::Kind::hideOverlay: finishHideOverlay(*active); break;
    default: break;
  }
  blockInput(false);
  active.reset();
}

// Scenes are looked up by name again, since either may have gone since the change started.
void SceneManager::finishGoto(Change& c) {
  const auto* params = &c.opts.params;
  Scene* old = c.from.empty() ? nullptr : getScene(c.from);
  Scene* next = getScene(c.to);
  if (old) {
    run(*old, Step::hide, ScenePhase::did, params);
    if (old->viewGroup) {
      // Undoes the effect on the hidden view: after a zoom out its scale goes from 0.001 back to
      // 1.
      place(*old->viewGroup, ViewState{});
      old->viewGroup->isVisible = false;
    }
  }
  if (next) {
    if (next->viewGroup) {
      place(*next->viewGroup, ViewState{});
      next->viewGroup->isVisible = true;
    }
    run(*next, Step::show, ScenePhase::did, params);
  }
  // Comes after the new scene's last show step, so that scene is fully up before the old view and
  // what only it used are dropped.
  if (old && c.recycle) {
    destroyView(*old);
    if (afterRecycle) {
      if (errors)
        errors->guard("after recycle", afterRecycle);
      else
        afterRecycle();
    }
  }
}

void SceneManager::finishShowOverlay(Change& c) {
  Scene* s = getScene(c.to);
  if (!s) return;
  if (s->viewGroup) place(*s->viewGroup, ViewState{});
  run(*s, Step::show, ScenePhase::did, &c.opts.params);
}

void SceneManager::finishHideOverlay(Change& c) {
  if (Scene* s = getScene(c.from)) run(*s, Step::hide, ScenePhase::did, &c.opts.params);
  // Skipped when the overlay's name has been cleared in the meantime. The removal also takes the
  // modal blocker away.
  if (overlay == c.from) doRemove(c.from, c.recycle);
}

}  // namespace engine
