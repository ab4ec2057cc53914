#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/timers.hpp"

namespace game {

class Game;

// A wait for a rewarded advert (the end-of-level offers, the Alien Chest):
// every 1000 ms it looks at AD_WATCHED_COMPLETLY; the first time it finds it
// true it grants 500 ms later, stops looking and sets the flag to false.
// Whatever the flag's origin (the advert listener, the defeat popup's
// 30-second step), the first wait to see it true takes it.
class RewardedAdWait {
 public:
  RewardedAdWait(Game& game, std::string tag);
  ~RewardedAdWait();
  RewardedAdWait(const RewardedAdWait&) = delete;
  RewardedAdWait& operator=(const RewardedAdWait&) = delete;

  // Starts a wait, replacing one still running (and its pending grant). With
  // `accept`, a true flag counts only while it also holds (the advert is ours).
  void start(std::function<void()> grant, std::function<bool()> accept = {});
  void cancel();
  bool waiting() const { return lookTimer != 0 || grantTimer != 0; }

 private:
  Game& game;
  std::string tag;
  engine::TimerId lookTimer = 0, grantTimer = 0;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

// Shows the rewarded placement "Rewarded_Android" when one is loaded; true
// when it was shown.
bool showRewardedAdvert(Game& game);

}  // namespace game
