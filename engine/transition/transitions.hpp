#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/errors.hpp"
#include "engine/display/display_object.hpp"

namespace engine {

using TransitionId = std::uint64_t;  // 0 is never a transition

enum class Easing {
  linear, inQuad, outQuad, inOutQuad, outInQuad, inCubic, outCubic, inOutCubic, inExpo, outExpo, inOutExpo,
  inSine, outSine, inOutSine, inBack, outBack, inOutBack, inElastic, outElastic, inOutElastic, inBounce,
  outBounce, inCirc, outCirc, inOutCirc, outInCirc, continuousLoop
};
// Eased progress for t in [0, 1] (Penner's curves; outIn runs the out half
// first). Exactly 0 at t = 0 and 1 at t = 1; continuousLoop goes 0 -> 1 -> 0
// in straight lines, peaking at t = 0.5.
double ease(Easing e, double t);

// What a transition animates; unset fields are left alone.
struct TweenParams {
  std::optional<double> x, y, xScale, yScale, rotation, alpha, width, height;
  double time = 500;   // ms
  double delay = 0;    // ms
  int iterations = 1;  // 0 or -1: forever
  Easing easing = Easing::linear;
  std::string tag;
  std::function<void(const ObjectPtr&)> onStart, onComplete, onCancel, onRepeat;
};

// Tweens of display objects on game time.
// - Start values are read when the delay ends (onStart), so a transition takes
//   over from wherever an earlier one left the object. The later of two
//   transitions on the same property drives it from then on; the earlier one
//   still ends (and calls onComplete) at its own time.
// - A transition ends exactly on its target at start + delay + time * iterations
//   and calls onComplete once. Each later iteration starts again from the start
//   values and calls onRepeat. iterations 0 or -1: until cancelled.
// - The object is held weakly. Once it is gone or removed, the transition ends
//   silently: no onComplete, no onCancel.
// - Cancelling, pausing or creating transitions inside any callback is safe; a
//   transition created during update() counts its time from that update and is
//   first advanced by the next one. Paused time does not count.
// - onCancel is called when a running transition is cancelled by any cancel call.
class Transitions {
 public:
  explicit Transitions(const Clock& clock, const ErrorSink* errors = nullptr);
  ~Transitions();
  Transitions(const Transitions&) = delete;
  Transitions& operator=(const Transitions&) = delete;

  TransitionId to(const ObjectPtr& obj, TweenParams p);
  // Jumps to the given values now and animates back to the current ones.
  TransitionId from(const ObjectPtr& obj, TweenParams p);
  // Alpha 1 -> 0 -> 1 over `time` (continuous loop). Endless unless iterations
  // is above 1 (the default 1 means endless, as every blink of the game is).
  TransitionId blink(const ObjectPtr& obj, TweenParams p);
  TransitionId fadeIn(const ObjectPtr& obj, TweenParams p);   // to alpha 1
  TransitionId fadeOut(const ObjectPtr& obj, TweenParams p);  // to alpha 0
  TransitionId moveTo(const ObjectPtr& obj, TweenParams p) { return to(obj, std::move(p)); }
  // By an offset from where the object is when the delay ends.
  TransitionId moveBy(const ObjectPtr& obj, double dx, double dy, TweenParams p);
  TransitionId scaleTo(const ObjectPtr& obj, TweenParams p) { return to(obj, std::move(p)); }

  bool cancel(TransitionId id);
  std::size_t cancel(const DisplayObject* obj);
  std::size_t cancelTag(const std::string& tag);
  void cancelAll();
  void pause(TransitionId id);
  void pause(const DisplayObject* obj);
  void pauseTag(const std::string& tag);
  void pauseAll();
  void resume(TransitionId id);
  void resume(const DisplayObject* obj);
  void resumeTag(const std::string& tag);
  void resumeAll();
  // Not yet ended or cancelled (paused counts as active).
  bool isActive(TransitionId id) const;
  std::size_t count() const;
  // A running transition carries the object about (x or y), or changes it
  // in any way; the tests' layout check lets these pass over things.
  bool moves(const DisplayObject* obj) const;
  bool animates(const DisplayObject* obj) const;
  // The largest x and y scale (in size) the running transitions take the
  // object to on their curves, an elastic overshoot included, and at least
  // its scale now; false when none of them scales it (a wobble's reach).
  bool scaleReach(const DisplayObject* obj, double& xScale, double& yScale) const;

  // Advances every transition to the clock's current time.
  void update();

 private:
  struct Tween;
  enum class Mode { to, from, by, blink };
  TransitionId add(const ObjectPtr& obj, TweenParams p, Mode mode, double dx = 0, double dy = 0);
  Tween* find(TransitionId id) const;
  void step(Tween& t, double now);
  void takeOver(const Tween& t, const DisplayObject* obj);
  void stop(Tween& t);
  void setPaused(Tween& t, bool on, double now);
  void call(const std::function<void(const ObjectPtr&)>& fn, const ObjectPtr& obj, const char* where);
  bool drives(const DisplayObject* obj, unsigned props) const;

  const Clock& clock;
  const ErrorSink* errors;
  // In id order: ids only grow and ended tweens are erased in place.
  std::vector<std::unique_ptr<Tween>> tweens;
  TransitionId nextId = 1;
  bool updating = false;
};

}  // namespace engine
