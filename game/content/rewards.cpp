/*
 * Turns saved flags into payout tables and adds percentage bonuses to damage and coins.
 * RewardFlags::read takes a snapshot that both table builders work from; the bonus functions use
 * just their arguments. A bonus is rounded to a whole number before it is added, so a fraction in
 * the base amount stays.
 */
#include "game/content/rewards.hpp"

#include "game/rounding.hpp"
#include "game/startup/save_store.hpp"

namespace game {

bool flagIsOne(const SaveStore& store, const char* key) {
  const engine::Value v = store.get(key);
  // The type check keeps out a value of another type that asNumber might turn into 1.
  return engine::asNumber(v, 0) == 1 && std::holds_alternative<double>(v);
}

RewardFlags RewardFlags::read(const SaveStore& store) {
  RewardFlags f;
  f.avatar12 = flagIsOne(store, "a_t_v_12_e");
  f.avatar13 = flagIsOne(store, "a_t_v_13_e");
  f.avatar14 = flagIsOne(store, "a_t_v_14_e");
  f.avatar15 = flagIsOne(store, "a_t_v_15_e");
  f.avatar16 = flagIsOne(store, "a_t_v_16_e");
  f.luck = flagIsOne(store, "l_g_l");
  return f;
}

RewardTable coinRewards(const RewardFlags& f) {
  RewardTable t;
  // A kind-1 kill pays 20, 30 or 10 and a kind-13 kill 80, 90 or 70.
  const int base = f.avatar12 ? 15 : f.avatar15 ? 25 : 5;
  for (int n = 1; n <= 13; ++n) t.killedRobot[n - 1] = base + 5 * n;
  if (f.avatar14) {
    t.collectedGun = 15;
    t.collectedBigCoin = 36;
  } else if (f.luck) {
    t.collectedGun = 10;
    t.collectedBigCoin = 24;
  } else {
    t.collectedGun = 5;
    t.collectedBigCoin = 12;
  }
  return t;
}

RewardTable scoreRewards(const RewardFlags& f) {
  RewardTable t;
  // 40 and 80 for a kind-1 kill with avatars 13 and 16, 10 more per kind.
  const int base = f.avatar13 ? 30 : f.avatar16 ? 70 : 10;
  for (int n = 1; n <= 13; ++n) t.killedRobot[n - 1] = base + 10 * n;
  t.collectedGun = 10;
  t.collectedBigCoin = 24;
  return t;
}

double gunDamageWithAvatars(double g, bool avatar1, bool avatar5) {
  // A g of 40 gives 42 here and 44 below; a g of 4 gains nothing, as 0.2 rounds to 0.
  if (avatar1) return g + static_cast<double>(nearestWhole(g * 5 / 100));
  if (avatar5) return g + static_cast<double>(nearestWhole(g * 10 / 100));
  return g;
}

double buffDamage(double amount, bool avatar6) {
  return avatar6 ? amount + static_cast<double>(nearestWhole(amount * 20 / 100)) : amount;
}

double petDamage(double saved, bool avatar8) {
  return avatar8 ? saved + static_cast<double>(nearestWhole(saved * 50 / 100)) : saved;
}

long long rewardedCoins(long long coins, bool avatar2) {
  return avatar2 ? coins + nearestWhole(static_cast<double>(coins) * 5 / 100) : coins;
}

}  // namespace game
