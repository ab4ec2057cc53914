/*
 * Plays back queued outcomes in place of real adverts and records each init() and show() for a
 * test to read. show() settles the outcome at once but reports it from a timer, so later script()
 * or setLoaded() calls do not change it.
 */
#include "engine/ads/scripted_ads.hpp"

namespace engine {

ScriptedAds::ScriptedAds(Timers& timers) : timers(timers) {}

void ScriptedAds::report(const std::string& phase, const std::string& placement) {
  if (!listener) return;
  Listener fn = listener;
  fn(AdEvent{phase, placement});
}

void ScriptedAds::init(const std::string& gameId, bool testMode, Listener l) {
  listener = std::move(l);
  id = gameId;
  test = testMode;
  ++inits;
  TimerOptions opts;
  opts.owner = std::weak_ptr<const void>(life);
  timers.performWithDelay(0, [this](const TimerEvent&) { report("init"); }, opts);
}

bool ScriptedAds::isLoaded(const std::string& placement) {
  auto it = loadedFor.find(placement);
  return it == loadedFor.end() ? defaultLoaded : it->second;
}

void ScriptedAds::show(const std::string& placement) {
  shows.push_back(placement);
  std::vector<std::string> phases;
  // A placement that is not loaded uses up no script; the queued outcome waits for the next loaded
  // show().
  if (!isLoaded(placement)) {
    phases = {"failed"};
  } else if (!outcomes.empty()) {
    phases = std::move(outcomes.front());
    outcomes.pop_front();
  } else {
    phases = {"displayed", "completed"};
  }
  TimerOptions opts;
  opts.owner = std::weak_ptr<const void>(life);
  timers.performWithDelay(
      0,
      [this, phases, placement](const TimerEvent&) {
        // The whole list goes out in one tick, in order; an empty list reports nothing.
        for (auto& p : phases) report(p, placement);
      },
      opts);
}

}  // namespace engine
