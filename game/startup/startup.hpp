#pragma once
#include <memory>
#include <string>

#include "engine/core/frame_listeners.hpp"

namespace engine {
struct AdEvent;
class PerfMonitor;
}  // namespace engine

namespace game {

class Game;
class BackgroundJobs;

// The start-up sequence, run once per launch by Game::start(), and what it
// leaves running for the app's life (the key listener, the monitor).
class Startup {
 public:
  explicit Startup(Game& game);
  ~Startup();
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

  void run();

  // The advert listener: records whether a rewarded advert was watched to the end.
  void onAdEvent(const engine::AdEvent& ev);
  // Simulator under --developer only (else null): hidden until "f" is released.
  engine::PerfMonitor* perfMonitor() { return monitor.get(); }
  // The leaderboard, advert and connection jobs; null before run().
  BackgroundJobs* backgroundJobs() { return jobs.get(); }

 private:
  void startAds();
  void seedRandom();
  void printImageSuffix();
  void loadTablesAndStore();
  void setConstants();
  void createBackdrop();
  void setDisplayDefaults();
  // Every scene change rebuilds the next screen and releases the left one's images.
  void recycleScenes();
  void setAudio();
  // Leaderboard, interstitial and connection timers.
  void startBackgroundTimers();
  void startPerfMonitor();
  void enterTitle();

  Game& game;
  std::unique_ptr<engine::PerfMonitor> monitor;
  std::unique_ptr<BackgroundJobs> jobs;
  engine::ListenerId frameListener = 0;
  bool reporterSet = false;
  bool recycleHooked = false;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  engine::ListenerId keyListener = 0;
};

}  // namespace game
