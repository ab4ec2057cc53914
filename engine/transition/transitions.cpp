/*
 * Animates display object properties over clock time, and holds the easing curves this needs. A
 * creating call turns its parameters into a tween at the end of the id-ordered list; update() then
 * steps the tweens in that order, and step() runs one from delay through start, repeats and end.
 * Two bit masks share the work: props says what a tween was made to animate, owned what it may
 * still write after later tweens claimed some of it. Ending a tween only sets a flag, and update()
 * erases flagged ones once its loop is over, so callbacks can cancel or add tweens while the list
 * is being walked.
 */
#include "engine/transition/transitions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr double pi = 3.14159265358979323846;

double outBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// A sine of period p under an exponential envelope. The shift s of a quarter period puts a crest
// of the wave at the end, so the curve meets 1 there; on the way it swings below 0.
double inElastic(double t) {
  constexpr double p = 0.3, s = p / 4;
  return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * pi / p);
}

double outElastic(double t) {
  constexpr double p = 0.3, s = p / 4;
  return std::pow(2, -10 * t) * std::sin((t - s) * 2 * pi / p) + 1;
}

double inOutElastic(double t) {
  constexpr double p = 0.45, s = p / 4;
  t *= 2;
  if (t < 1) return -0.5 * std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * pi / p);
  return 0.5 * std::pow(2, -10 * (t - 1)) * std::sin((t - 1 - s) * 2 * pi / p) + 1;
}

// Sets how far the back curves overshoot: inBack dips below 0 first, outBack rises above 1 before
// settling.
constexpr double backS = 1.70158;

double inBack(double t) { return t * t * ((backS + 1) * t - backS); }
double outBack(double t) {
  t -= 1;
  return t * t * ((backS + 1) * t + backS) + 1;
}
// The larger s makes up for each half covering only half the distance. After doubling, t below 1
// is the first half; the second is shifted to run from -1 to 0.
double inOutBack(double t) {
  const double s = backS * 1.525;
  t *= 2;
  if (t < 1) return 0.5 * t * t * ((s + 1) * t - s);
  t -= 2;
  return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

// The clamp keeps rounding from handing sqrt a negative number, which would give NaN and then
// reach the object.
double inCirc(double t) { return 1 - std::sqrt(std::max(0.0, 1 - t * t)); }
double outCirc(double t) { return std::sqrt(std::max(0.0, 1 - (t - 1) * (t - 1))); }

double outQuad(double t) { return t * (2 - t); }
double inQuad(double t) { return t * t; }

// Squeezes one curve into each half of the time and of the range, meeting at 0.5. With the quad
// pair, t = 0.25 gives outQuad(0.5) / 2 = 0.375.
template <class Out, class In>
double outIn(double t, Out out, In in) {
  return t < 0.5 ? out(2 * t) / 2 : in(2 * t - 1) / 2 + 0.5;
}

// Each value is an index into paramOf, from and to, and also a bit position in the props and owned
// masks. A new property needs its place here, in paramOf in the same order, and in field().
enum Prop { propX, propY, propXScale, propYScale, propRotation, propAlpha, propWidth, propHeight, propCount };

constexpr std::array<std::optional<double> TweenParams::*, propCount> paramOf = {
    &TweenParams::x,        &TweenParams::y,     &TweenParams::xScale, &TweenParams::yScale,
    &TweenParams::rotation, &TweenParams::alpha, &TweenParams::width,  &TweenParams::height};

// Returns a reference, so the same lookup serves both reading start values and writing progress.
// Height is the default branch, so p must be below propCount.
double& field(DisplayObject& o, int p) {
  switch (p) {
    case propX: return o.x;
    case propY: return o.y;
    case propXScale: return o.xScale;
    case propYScale: return o.yScale;
    case propRotation: return o.rotation;
    case propAlpha: return o.alpha;
    case propWidth: return o.width;
    default: return o.height;
  }
}

}  // namespace

double ease(Easing e, double t) {
  // Handled ahead of the exact ends below because this curve finishes at 0, not 1. It climbs to 1
  // at t = 0.5 and comes back down: t = 0.75 gives 0.5.
  if (e == Easing::continuousLoop) {
    if (t <= 0 || t >= 1) return 0;
    return t < 0.5 ? 2 * t : 2 - 2 * t;
  }
  // Exact ends: elastic and expo curves only approach them.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (e) {
    case Easing::linear: return t;
    case Easing::inQuad: return inQuad(t);
    case Easing::outQuad: return outQuad(t);
    case Easing::inOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Easing::outInQuad: return outIn(t, outQuad, inQuad);
    case Easing::inCubic: return t * t * t;
    case Easing::outCubic: {
      const double u = t - 1;
      return u * u * u + 1;
    }
    case Easing::inOutCubic: {
      if (t < 0.5) return 4 * t * t * t;
      const double u = 2 * t - 2;
      return 0.5 * u * u * u + 1;
    }
    case Easing::inExpo: return std::pow(2, 10 * (t - 1));
    case Easing::outExpo: return 1 - std::pow(2, -10 * t);
    case Easing::inOutExpo: return t < 0.5 ? 0.5 * std::pow(2, 20 * t - 10) : 1 - 0.5 * std::pow(2, -20 * t + 10);
    case Easing::inSine: return 1 - std::cos(t * pi / 2);
    case Easing::outSine: return std::sin(t * pi / 2);
    case Easing::inOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Easing::inBack: return inBack(t);
    case Easing::outBack: return outBack(t);
    case Easing::inOutBack: return inOutBack(t);
    case Easing::inElastic: return inElastic(t);
    case Easing::outElastic: return outElastic(t);
    case Easing::inOutElastic: return inOutElastic(t);
    // The out curve turned around in both time and value: t = 0.5 gives 1 - 0.765625 = 0.234375.
    case Easing::inBounce: return 1 - outBounce(1 - t);
    case Easing::outBounce: return outBounce(t);
    case Easing::inCirc: return inCirc(t);
    case Easing::outCirc: return outCirc(t);
    case Easing::inOutCirc:
      return t < 0.5 ? (1 - std::sqrt(std::max(0.0, 1 - 4 * t * t))) / 2
                     : (std::sqrt(std::max(0.0, 1 - (2 - 2 * t) * (2 - 2 * t))) + 1) / 2;
    case Easing::outInCirc: return outIn(t, outCirc, inCirc);
    case Easing::continuousLoop: break;
  }
  // Every named curve has returned by now; a value outside the enum falls back to linear.
  return t;
}

struct Transitions::Tween {
  TransitionId id = 0;
  WeakObject obj;
  double begin = 0;  // when the delay ends; pauses push it later
  double time = 0;
  int iterations = 1;
  Easing easing = Easing::linear;
  std::string tag;
  std::function<void(const ObjectPtr&)> onStart, onComplete, onCancel, onRepeat;
  // Indexed by Prop; an entry has meaning only where its bit is set in props.
  std::array<double, propCount> from{}, to{};
  unsigned props = 0;  // what it animates
  unsigned owned = 0;  // what it still drives (a later transition may take some over)
  bool relative = false;     // moveBy: `to` holds offsets until the start
  bool presetStart = false;  // from, blink: `from` is given, not read
  // tookOver is separate from started because a from() claims its properties at creation, before
  // its delay has run.
  bool started = false, tookOver = false, paused = false, ended = false;
  double pausedAt = 0;
  int repeats = 0;  // iteration boundaries passed
};

Transitions::Transitions(const Clock& clock, const ErrorSink* errors) : clock(clock), errors(errors) {}
// Defaulted here, where Tween is a complete type, since destroying the list of unique_ptr needs
// that.
Transitions::~Transitions() = default;

// Shared by all the creating calls. A null or removed object gives 0 and adds nothing; negative
// delay and time count as 0.
TransitionId Transitions::add(const ObjectPtr& obj, TweenParams p, Mode mode, double dx, double dy) {
  if (!obj || obj->isRemoved()) return 0;
  auto t = std::make_unique<Tween>();
  t->id = nextId++;
  t->obj = obj;
  t->begin = clock.nowMs() + std::max(0.0, p.delay);
  t->time = std::max(0.0, p.time);
  t->iterations = p.iterations;
  // An endless transition of no length would never move on: it is one jump.
  if (t->time <= 0) t->iterations = 1;
  t->easing = p.easing;
  t->tag = std::move(p.tag);
  t->onStart = std::move(p.onStart);
  t->onComplete = std::move(p.onComplete);
  t->onCancel = std::move(p.onCancel);
  t->onRepeat = std::move(p.onRepeat);

  switch (mode) {
    case Mode::to:
      for (int i = 0; i < propCount; ++i)
        if (auto v = p.*paramOf[i]) {
          t->props |= 1u << i;
          t->to[i] = *v;
        }
      break;
    // The targets are read now, not when the delay ends, because the jump below overwrites them on
    // the object.
    case Mode::from:
      t->presetStart = true;
      for (int i = 0; i < propCount; ++i)
        if (auto v = p.*paramOf[i]) {
          t->props |= 1u << i;
          t->from[i] = *v;
          t->to[i] = field(*obj, i);
        }
      break;
    // Both axes are claimed even when one offset is 0. The offsets become absolute targets in
    // step(), when the start position is known.
    case Mode::by:
      t->relative = true;
      t->props = (1u << propX) | (1u << propY);
      t->to[propX] = dx;
      t->to[propY] = dy;
      break;
    // Any alpha and easing given by the caller are replaced.
    case Mode::blink:
      t->presetStart = true;
      t->props = 1u << propAlpha;
      t->from[propAlpha] = 1;
      t->to[propAlpha] = 0;
      t->easing = Easing::continuousLoop;
      // A blink of zero time stays at one iteration, so it ends on its first step with alpha at 1.
      if (t->iterations == 1 && t->time > 0) t->iterations = -1;
      break;
  }
  t->owned = t->props;

  if (mode == Mode::from) {
    // The jump is visible at once, so the object is ours from now on.
    takeOver(*t, obj.get());
    // Without this, step() would claim the properties again when the delay ends and take them from
    // a transition that started in the meantime.
    t->tookOver = true;
    for (int i = 0; i < propCount; ++i)
      if (t->props & (1u << i)) field(*obj, i) = t->from[i];
  }
  // Read before the move, which leaves t null.
  const TransitionId id = t->id;
  tweens.push_back(std::move(t));
  return id;
}

TransitionId Transitions::to(const ObjectPtr& obj, TweenParams p) { return add(obj, std::move(p), Mode::to); }
TransitionId Transitions::from(const ObjectPtr& obj, TweenParams p) { return add(obj, std::move(p), Mode::from); }
TransitionId Transitions::blink(const ObjectPtr& obj, TweenParams p) { return add(obj, std::move(p), Mode::blink); }

// Other properties set in p are animated along with alpha.
TransitionId Transitions::fadeIn(const ObjectPtr& obj, TweenParams p) {
  p.alpha = 1;
  return add(obj, std::move(p), Mode::to);
}

TransitionId Transitions::fadeOut(const ObjectPtr& obj, TweenParams p) {
  p.alpha = 0;
  return add(obj, std::move(p), Mode::to);
}

TransitionId Transitions::moveBy(const ObjectPtr& obj, double dx, double dy, TweenParams p) {
  return add(obj, std::move(p), Mode::by, dx, dy);
}

// The binary search depends on the list being in id order. Ended tweens may still be waiting for
// erasure, so they are reported as not found.
Transitions::Tween* Transitions::find(TransitionId id) const {
  auto it = std::lower_bound(tweens.begin(), tweens.end(), id, [](const auto& t, TransitionId v) { return t->id < v; });
  if (it == tweens.end() || (*it)->id != id || (*it)->ended) return nullptr;
  return it->get();
}

void Transitions::call(const std::function<void(const ObjectPtr&)>& fn, const ObjectPtr& obj, const char* where) {
  if (!fn) return;
  auto copy = fn;  // the callback may end (and so reset) its own transition
  if (errors)
    errors->guard(where, [&] { copy(obj); });
  else
    copy(obj);
}

void Transitions::stop(Tween& t) {
  if (t.ended) return;
  // Set before onCancel runs, so a cancel from inside that callback finds nothing left to stop.
  // The tween stays in the list because step() or a cancel loop may still be using it.
  t.ended = true;
  auto obj = t.obj.lock();
  if (obj && !obj->isRemoved()) call(t.onCancel, obj, "transition onCancel");
}

bool Transitions::cancel(TransitionId id) {
  Tween* t = find(id);
  if (!t) return false;
  stop(*t);
  return true;
}

// Index loops throughout: an onCancel may add transitions (and so grow the list).
std::size_t Transitions::cancel(const DisplayObject* obj) {
  std::size_t n = 0;
  // Taken before the loop, so transitions that an onCancel creates are not cancelled by the same
  // call.
  const std::size_t count = tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The list holds pointers, so this reference survives the list growing during onCancel.
    Tween& t = *tweens[i];
    if (t.ended || t.obj.lock().get() != obj) continue;
    stop(t);
    ++n;
  }
  return n;
}

std::size_t Transitions::cancelTag(const std::string& tag) {
  std::size_t n = 0;
  const std::size_t count = tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& t = *tweens[i];
    if (t.ended || t.tag != tag) continue;
    stop(t);
    ++n;
  }
  return n;
}

void Transitions::cancelAll() {
  const std::size_t count = tweens.size();
  for (std::size_t i = 0; i < count; ++i) stop(*tweens[i]);
}

void Transitions::setPaused(Tween& t, bool on, double now) {
  // Pausing twice keeps the first pausedAt; overwriting it would count part of the pause as
  // running time.
  if (t.ended || t.paused == on) return;
  t.paused = on;
  if (on)
    t.pausedAt = now;
  else
    t.begin += now - t.pausedAt;
}

void Transitions::pause(TransitionId id) {
  if (Tween* t = find(id)) setPaused(*t, true, clock.nowMs());
}

void Transitions::resume(TransitionId id) {
  if (Tween* t = find(id)) setPaused(*t, false, clock.nowMs());
}

void Transitions::pause(const DisplayObject* obj) {
  // A plain range loop will do here, as setPaused runs no callbacks and cannot change the list.
  for (auto& t : tweens)
    if (t->obj.lock().get() == obj) setPaused(*t, true, clock.nowMs());
}

void Transitions::resume(const DisplayObject* obj) {
  for (auto& t : tweens)
    if (t->obj.lock().get() == obj) setPaused(*t, false, clock.nowMs());
}

void Transitions::pauseTag(const std::string& tag) {
  for (auto& t : tweens)
    if (t->tag == tag) setPaused(*t, true, clock.nowMs());
}

void Transitions::resumeTag(const std::string& tag) {
  for (auto& t : tweens)
    if (t->tag == tag) setPaused(*t, false, clock.nowMs());
}

void Transitions::pauseAll() {
  for (auto& t : tweens) setPaused(*t, true, clock.nowMs());
}

void Transitions::resumeAll() {
  for (auto& t : tweens) setPaused(*t, false, clock.nowMs());
}

bool Transitions::isActive(TransitionId id) const { return find(id) != nullptr; }

std::size_t Transitions::count() const {
  return static_cast<std::size_t>(std::count_if(tweens.begin(), tweens.end(), [](auto& t) { return !t->ended; }));
}

// Tests owned rather than props, so a tween whose properties were taken over no longer counts. One
// still waiting out its delay does count.
bool Transitions::drives(const DisplayObject* obj, unsigned props) const {
  return std::any_of(tweens.begin(), tweens.end(), [&](const auto& t) {
    return !t->ended && !t->paused && (t->owned & props) && t->obj.lock().get() == obj;
  });
}

bool Transitions::moves(const DisplayObject* obj) const {
  return drives(obj, (1u << propX) | (1u << propY));
}

// With eight properties the mask is 255, one bit for each.
bool Transitions::animates(const DisplayObject* obj) const { return drives(obj, (1u << propCount) - 1); }

namespace {

// The lowest and highest a curve goes over one iteration, sampled finely
// enough for what is drawn.
std::pair<double, double> easeRange(Easing e) {
  constexpr int kSamples = 2048;
  // Starting from 0 and 1 means the range covers both ends whatever the samples show; overshooting
  // curves widen it.
  double lo = 0, hi = 1;
  for (int i = 0; i <= kSamples; ++i) {
    const double v = ease(e, static_cast<double>(i) / kSamples);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  return {lo, hi};
}

}  // namespace

// Unless obj is null, both outputs are set to the current absolute scales even when the result is
// false.
bool Transitions::scaleReach(const DisplayObject* obj, double& xScale, double& yScale) const {
  if (!obj) return false;
  xScale = std::abs(obj->xScale);
  yScale = std::abs(obj->yScale);
  bool found = false;
  for (const auto& t : tweens) {
    if (t->ended || t->paused || t->obj.lock().get() != obj) continue;
    const auto [lo, hi] = easeRange(t->easing);
    for (int p : {propXScale, propYScale}) {
      if (!(t->owned & (1u << p))) continue;
      const double now = p == propXScale ? obj->xScale : obj->yScale;
      // Before the start, from is not filled in yet unless it was preset, so the present scale
      // stands in for it.
      const double from = t->started || t->presetStart ? t->from[static_cast<std::size_t>(p)] : now;
      const double to = t->relative && !t->started ? from + t->to[static_cast<std::size_t>(p)]
                                                   : t->to[static_cast<std::size_t>(p)];
      double& out = p == propXScale ? xScale : yScale;
      // The value is linear in progress, so its extremes lie at lo and hi. Going from 1 to 2 on a
      // curve that reaches 1.1 gives 2.1. Absolute values let a mirrored, negative scale count by
      // its size.
      out = std::max({out, std::abs(from + (to - from) * lo), std::abs(from + (to - from) * hi)});
      found = true;
    }
  }
  return found;
}

// Clears t's properties from the other tweens that have already claimed theirs on this object: one
// driving x and y keeps y when t animates x. Tweens that have not claimed yet are skipped, as they
// will take over in turn when they start.
void Transitions::takeOver(const Tween& t, const DisplayObject* obj) {
  for (auto& u : tweens) {
    if (u.get() == &t || u->ended || !u->tookOver) continue;
    if (u->obj.lock().get() == obj) u->owned &= ~t.props;
  }
}

// The order matters: start values are read first, then properties claimed, then onStart called,
// then repeats reported, and last the object is written. After onStart and onRepeat the state is
// checked again, since either may cancel, pause or remove.
void Transitions::step(Tween& t, double now) {
  if (t.ended || t.paused) return;
  auto obj = t.obj.lock();
  if (!obj || obj->isRemoved()) {
    t.ended = true;
    return;
  }
  if (now < t.begin) return;

  if (!t.started) {
    t.started = true;
    if (!t.presetStart) {
      for (int i = 0; i < propCount; ++i)
        if (t.props & (1u << i)) {
          t.from[i] = field(*obj, i);
          // Turns an offset into a target: 50 from x = 100 becomes 150.
          if (t.relative) t.to[i] += t.from[i];
        }
    }
    if (!t.tookOver) {
      takeOver(t, obj.get());
      t.tookOver = true;
    }
    call(t.onStart, obj, "transition onStart");
    if (t.ended || t.paused || obj->isRemoved()) return;
  }

  // Writes owned properties only, so a tween that lost one leaves it to its new driver. Progress
  // may lie outside 0 to 1 on overshooting curves.
  auto write = [&](double progress) {
    for (int i = 0; i < propCount; ++i)
      if (t.owned & (1u << i)) field(*obj, i) = t.from[i] + (t.to[i] - t.from[i]) * progress;
  };

  const bool endless = t.iterations <= 0;
  const double elapsed = now - t.begin;
  // Whole iterations elapsed. With time 500, 3 iterations and 1200 elapsed, done is 2 and the
  // current iteration is 200 in, at progress 0.4.
  const int done = t.time > 0 ? static_cast<int>(std::floor(elapsed / t.time)) : 1;
  // The last boundary of a finite run is its end, which onComplete reports instead of onRepeat.
  const int boundaries = endless ? done : std::min(done, t.iterations - 1);
  while (t.repeats < boundaries) {
    // Counted before the callback, so a pause made inside it does not report the same boundary
    // again after resuming. A long gap between updates calls onRepeat once per boundary passed.
    ++t.repeats;
    call(t.onRepeat, obj, "transition onRepeat");
    if (t.ended || t.paused || obj->isRemoved()) return;
  }

  if (!endless && elapsed >= t.time * t.iterations) {
    // Exactly the end values, not the curve evaluated near them.
    const bool loop = t.easing == Easing::continuousLoop;
    // A loop finishes where it began, so a finite blink ends at alpha 1.
    for (int i = 0; i < propCount; ++i)
      if (t.owned & (1u << i)) field(*obj, i) = loop ? t.from[i] : t.to[i];
    // Set before onComplete, so the callback sees the transition as inactive and cancelling it
    // there does not call onCancel.
    t.ended = true;
    call(t.onComplete, obj, "transition onComplete");
    return;
  }
  // Time is above 0 here: a zero-length tween has one iteration and has already returned above, so
  // the division is sound.
  const double into = elapsed - static_cast<double>(done) * t.time;
  write(ease(t.easing, into / t.time));
}

void Transitions::update() {
  // A callback that calls update() gets no nested pass, which would erase tweens the outer loop is
  // still using.
  if (updating) return;
  updating = true;
  const double now = clock.nowMs();
  // Only transitions that existed before this update move in it; new ones
  // (from callbacks) are appended and wait for the next update.
  const std::size_t count = tweens.size();
  for (std::size_t i = 0; i < count; ++i) step(*tweens[i], now);
  updating = false;
  // Erasing keeps the remaining order, which find() relies on.
  std::erase_if(tweens, [](const auto& t) { return t->ended; });
}

}  // namespace engine
