#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/display/display_object.hpp"

namespace engine {

using TransitionId = std::uint64_t;  // 0 is never a transition

enum class Easing {
  linear, inQuad, outQuad, inOutQuad, outInQuad, inCubic, outCubic, inOutCubic, inExpo, outExpo, inOutExpo,
  inSine, outSine, inOutSine, inBack, outBack, inOutBack, inElastic, outElastic, inOutElastic, inBounce,
  outBounce, inCirc, outCirc, inOutCirc, outInCirc, continuousLoop
};
// Eased progress for t in [0, 1]; continuousLoop goes 0 -> 1 -> 0.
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

// Tweens of display objects on game time. A transition ends exactly on its
// target at its end time and calls onComplete once. A transition whose object
// was removed does nothing more and calls nothing.
class Transitions {
 public:
  explicit Transitions(const Clock& clock) : clock(clock) {}

  TransitionId to(const ObjectPtr& obj, TweenParams p);
  // Jumps to the given values now and animates back to the current ones.
  TransitionId from(const ObjectPtr& obj, TweenParams p);
  // Alpha 1 -> 0 -> 1 over `time`, endless unless iterations says otherwise.
  TransitionId blink(const ObjectPtr& obj, TweenParams p);
  TransitionId fadeIn(const ObjectPtr& obj, TweenParams p);   // to alpha 1
  TransitionId fadeOut(const ObjectPtr& obj, TweenParams p);  // to alpha 0
  TransitionId moveTo(const ObjectPtr& obj, TweenParams p) { return to(obj, std::move(p)); }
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
  bool isActive(TransitionId id) const;
  std::size_t count() const;

  // Advances every transition to the clock's current time.
  void update();

 private:
  struct Channel;
  struct Tween;
  TransitionId add(const ObjectPtr& obj, TweenParams p, bool fromMode);
  const Clock& clock;
  std::vector<std::shared_ptr<Tween>> tweens;
  TransitionId nextId = 1;
};

}  // namespace engine
