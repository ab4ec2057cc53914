#pragma once
#include <memory>

#include "engine/core/timers.hpp"

namespace game {

class Game;

// The Alien Chest's two-hour wait between free keys. It belongs to the app,
// not to a screen: once started by a build of the chest it runs on after the
// chest is left, looking once a second, and when the wait is over it stops and
// saves `a_c_a_r` = 1, which the home screen's chest button shows. One ticker
// at most: starting again replaces the one running. It knows no screen.
class FreeKeysCooldown {
 public:
  static constexpr long long kPeriodSeconds = 7200;
  static constexpr const char* kTag = "app:freeKeys";

  explicit FreeKeysCooldown(Game& game);
  ~FreeKeysCooldown();
  FreeKeysCooldown(const FreeKeysCooldown&) = delete;
  FreeKeysCooldown& operator=(const FreeKeysCooldown&) = delete;

  // 7200 less the seconds since the last use `a_b_a_d_s`; above 7200 with the clock set back.
  long long remaining() const;
  void start();
  // Looks now: once the wait is over, stops the ticker and marks the keys
  // ready (saved once). True when the wait is over.
  bool check();
  bool running() const { return ticker != 0; }

 private:
  Game& game;
  engine::TimerId ticker = 0;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace game
