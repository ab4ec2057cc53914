/*
 * Runs callbacks at set game times. performWithDelay() stores a record with its due time, and
 * update() repeatedly picks the earliest due record, fires it and moves its due time on, so timers
 * run in due order and, on a tie, in creation order. Cancelling only marks a record; update()
 * erases the marked ones after its loop. Each record sits behind its own pointer, so a callback
 * that adds timers does not move the others.
 */
#include "engine/core/timers.hpp"

#include <algorithm>
#include <limits>

namespace engine {

TimerId Timers::performWithDelay(double delayMs, Callback fn, TimerOptions opts) {
  auto r = std::make_unique<Record>();
  r->id = nextId++;
  r->delay = std::max(0.0, delayMs);
  r->due = clock.nowMs() + r->delay;
  r->iterations = opts.iterations;
  r->tag = std::move(opts.tag);
  r->owner = std::move(opts.owner);
  r->fn = std::move(fn);
  r->seq = nextSeq++;
  TimerId id = r->id;
  records.push_back(std::move(r));
  return id;
}

Timers::Record* Timers::find(TimerId id) {
  for (auto& r : records)
    if (r->id == id && !r->cancelled) return r.get();
  return nullptr;
}

const Timers::Record* Timers::find(TimerId id) const {
  for (auto& r : records)
    if (r->id == id && !r->cancelled) return r.get();
  return nullptr;
}

bool Timers::cancel(TimerId id) {
  if (auto r = find(id)) {
    r->cancelled = true;
    return true;
  }
  return false;
}

std::size_t Timers::cancelTag(const std::string& tag) {
  std::size_t n = 0;
  for (auto& r : records)
    if (!r->cancelled && r->tag == tag) {
      r->cancelled = true;
      ++n;
    }
  return n;
}

void Timers::cancelAll() {
  for (auto& r : records) r->cancelled = true;
}

bool Timers::pause(TimerId id) {
  auto r = find(id);
  if (!r || r->paused) return false;
  r->paused = true;
  // An overdue timer keeps 0 and so is due as soon as it is resumed.
  r->remaining = std::max(0.0, r->due - clock.nowMs());
  return true;
}

bool Timers::resume(TimerId id) {
  auto r = find(id);
  if (!r || !r->paused) return false;
  r->paused = false;
  r->due = clock.nowMs() + r->remaining;
  return true;
}

void Timers::pauseTag(const std::string& tag) {
  for (auto& r : records)
    if (!r->cancelled && r->tag == tag) pause(r->id);
}

void Timers::resumeTag(const std::string& tag) {
  for (auto& r : records)
    if (!r->cancelled && r->tag == tag) resume(r->id);
}

bool Timers::isActive(TimerId id) const { return find(id) != nullptr; }

std::size_t Timers::count() const {
  return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), [](auto& r) { return !r->cancelled; }));
}

void Timers::update() {
  const double now = clock.nowMs();
  // Only timers that existed when the update began may fire in it.
  const std::uint64_t seqLimit = nextSeq;
  // Late timers catch up here: an endless one with delay 100, due at 100 when now is 350, fires
  // for 100, 200 and 300 and is left due at 400.
  for (;;) {
    Record* best = nullptr;
    for (auto& r : records) {
      if (r->cancelled || r->paused || r->seq >= seqLimit || r->due > now) continue;
      if (!best || r->due < best->due || (r->due == best->due && r->seq < best->seq)) best = r.get();
    }
    if (!best) break;
    // A timer whose owner is gone is dropped without firing; one created without an owner skips
    // this test.
    if (best->owner && best->owner->expired()) {
      best->cancelled = true;
      continue;
    }
    best->fired++;
    // Filled before due moves on, so the event holds the time this firing was planned for.
    TimerEvent ev{best->id, best->fired, best->due};
    // Iterations of 0 or less repeat until cancelled.
    const bool endless = best->iterations <= 0;
    if (!endless && best->fired >= best->iterations) {
      best->cancelled = true;
    } else {
      // A zero period would spin forever inside one update: it fires once a frame.
      best->due = best->delay > 0 ? best->due + best->delay : std::numeric_limits<double>::infinity();
    }
    Callback fn = best->fn;  // the callback may cancel or create timers
    if (!fn) continue;
    if (errors)
      errors->guard("timer callback", [&] { fn(ev); });
    else
      fn(ev);
  }
  // Zero-delay repeats were parked at infinity to end the loop; setting due to now lets them fire
  // in the next update.
  for (auto& r : records)
    if (!r->cancelled && r->delay <= 0 && r->due == std::numeric_limits<double>::infinity()) r->due = now;
  records.erase(std::remove_if(records.begin(), records.end(), [](auto& r) { return r->cancelled; }), records.end());
}

}  // namespace engine
