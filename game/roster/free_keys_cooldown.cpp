/*
 * Times the wait for free keys from a stored moment and the wall clock rather than by counting
 * ticks, so a late tick loses nothing. The ticker only calls check, which ends it.
 */
#include "game/roster/free_keys_cooldown.hpp"

#include "game/game.hpp"
#include "game/rounding.hpp"
#include "game/screens/store_read.hpp"

namespace game {

FreeKeysCooldown::FreeKeysCooldown(Game& game) : game(game) {}

// The ticker holds us weakly and ends with us; the engine may already be gone.
FreeKeysCooldown::~FreeKeysCooldown() = default;

long long FreeKeysCooldown::remaining() const {
  const double now = static_cast<double>(game.engine().clock().wallSeconds());
  // With the last use 3000 seconds ago this gives 7200 - 3000 = 4200.
  return nearestWhole(static_cast<double>(kPeriodSeconds) - (now - storeNumber(game.store(), "a_b_a_d_s")));
}

void FreeKeysCooldown::start() {
  auto& timers = game.engine().timers();
  if (ticker) timers.cancel(ticker);
  engine::TimerOptions o;
  o.iterations = 0;
  o.tag = kTag;
  o.owner = std::weak_ptr<const void>(alive);
  ticker = timers.performWithDelay(1000, [this](const engine::TimerEvent&) { check(); }, o);
}

bool FreeKeysCooldown::check() {
  if (remaining() > 0) return false;
  // Only a call that finds the ticker set writes the flag; later calls just return true.
  if (ticker) {
    game.engine().timers().cancel(ticker);
    ticker = 0;
    game.store().update("a_c_a_r", 1);
    game.store().save();
  }
  return true;
}

}  // namespace game
