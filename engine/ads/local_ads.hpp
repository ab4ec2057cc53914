#pragma once
#include <memory>
#include <string>

#include "engine/ads/ads.hpp"
#include "engine/core/console.hpp"
#include "engine/core/timers.hpp"
#include "engine/display/display.hpp"

namespace engine {

// The desktop's advertising service: a full-screen placeholder advert in the
// top layer that swallows every touch, counts down and can be closed early.
//   show(): "displayed" at once; "completed" when the countdown runs out, or
//   "skipped" when the close control ("adClose") is tapped first. Unknown
//   placements or a show while an advert is up: "failed" on the next tick. A
//   show before init only prints a console line (there is no listener yet).
class LocalAds final : public Ads {
 public:
  static constexpr const char* rewarded = "Rewarded_Android";
  static constexpr const char* interstitial = "Interstitial_Android";

  LocalAds(Display& display, Timers& timers, Console& console, int seconds = 5);
  ~LocalAds() override;

  void init(const std::string& gameId, bool testMode, Listener listener) override;  // "init" on the next tick
  bool isLoaded(const std::string& placement) override;
  void show(const std::string& placement) override;

  bool isShowing() const;

 private:
  void finish(const std::string& phase);
  void report(const std::string& phase, const std::string& placement);
  void failLater(const std::string& placement);
  Display& display;
  Timers& timers;
  Console& console;
  int seconds;
  bool initialised = false;
  Listener listener;
  // Held weakly: the display owns the advert's objects and may go first.
  std::weak_ptr<Group> view;
  std::weak_ptr<TextObject> countdown;
  bool showing = false;
  std::string placement;
  TimerId ticker = 0;
  std::shared_ptr<int> life = std::make_shared<int>(0);  // timers hold it weakly
};

}  // namespace engine
