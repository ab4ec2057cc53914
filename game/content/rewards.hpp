#pragma once
#include <array>

namespace game {

class SaveStore;

// The save flags a level's rewards depend on, read once when the level is built.
// A flag counts only when it is stored as the number 1.
struct RewardFlags {
  bool avatar12 = false, avatar13 = false, avatar14 = false, avatar15 = false, avatar16 = false;
  bool luck = false;
  static RewardFlags read(const SaveStore& store);
};

// What one paying event is worth to a counter for a whole level.
struct RewardTable {
  std::array<int, 13> killedRobot{};  // index kind - 1
  int collectedGun = 0;
  int collectedBigCoin = 0;
  int killed(int kind) const { return kind >= 1 && kind <= 13 ? killedRobot[kind - 1] : 0; }
};

// The first flag that holds wins; bonuses never add up.
RewardTable coinRewards(const RewardFlags& f);
RewardTable scoreRewards(const RewardFlags& f);

// Whether a save flag holds the number 1 (a missing key prints "no field ..." and counts as not set).
bool flagIsOne(const SaveStore& store, const char* key);

// Damage of one player bullet for a gun of damage g: +5 % with avatar 1, else +10 % with avatar 5.
double gunDamageWithAvatars(double g, bool avatar1, bool avatar5);
// The three attack-buff amounts grow by a fifth (rounded) while avatar 6 is equipped.
double buffDamage(double amount, bool avatar6);
// A pet's damage grows by half (rounded) while avatar 8 is equipped.
double petDamage(double saved, bool avatar8);
// Avatar 2 ("Rewarded coins +5%"): the coins an advert grants, raised by 5 % rounded.
long long rewardedCoins(long long coins, bool avatar2);

}  // namespace game
