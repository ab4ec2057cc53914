/*
 * Polls a global flag with a repeating timer and, once it is true, runs the caller's grant from a
 * second, one-shot timer. The two timer ids hold the state of the wait, and start clears both
 * before it begins again. Showing the advert is a separate step that does not start a wait.
 */
#include "game/content/rewarded_ad_wait.hpp"

#include "engine/ads/ads.hpp"
#include "game/game.hpp"

namespace game {

RewardedAdWait::RewardedAdWait(Game& game, std::string tag) : game(game), tag(std::move(tag)) {}

RewardedAdWait::~RewardedAdWait() { cancel(); }

void RewardedAdWait::cancel() {
  auto& t = game.engine().timers();
  if (lookTimer) t.cancel(lookTimer);
  if (grantTimer) t.cancel(grantTimer);
  lookTimer = grantTimer = 0;
}

void RewardedAdWait::start(std::function<void()> grant, std::function<bool()> accept) {
  cancel();
  engine::TimerOptions every;
  every.iterations = 0;
  every.tag = tag;
  every.owner = std::weak_ptr<const void>(alive);
  lookTimer = game.engine().timers().performWithDelay(
      1000,
      [this, grant = std::move(grant), accept = std::move(accept)](const engine::TimerEvent&) {
        // A grant already pending blocks this tick, so one wait cannot grant twice.
        if (!game.globals().adWatchedCompletely() || grantTimer) return;
        if (accept && !accept()) return;
        game.engine().timers().cancel(lookTimer);
        lookTimer = 0;
        engine::TimerOptions once;
        once.tag = tag;
        once.owner = std::weak_ptr<const void>(alive);
        grantTimer = game.engine().timers().performWithDelay(
            500,
            [this, grant](const engine::TimerEvent&) {
              // Cleared before grant runs, so a grant that calls start again neither sees the old
              // flag nor loses its new timers.
              grantTimer = 0;
              game.globals().AD_WATCHED_COMPLETLY = false;
              grant();
            },
            once);
      },
      every);
}

bool showRewardedAdvert(Game& game) {
  auto& ads = game.engine().ads();
  if (!ads.isLoaded("Rewarded_Android")) return false;
  ads.show("Rewarded_Android");
  return true;
}

}  // namespace game
