#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"
#include "game/content/rewards.hpp"
#include "game/level/hud_places.hpp"
#include "game/level/level_services.hpp"

namespace game {

struct LevelContext;

// Adds a level's earned amount, rounded, to a saved balance, saves and prints
// the line. A missing balance counts as 0. The win path calls it with the
// amount it captured when the level ended.
void commitEarned(SaveStore& store, engine::Console& console, const char* key, double amount, const char* line);

// One row of the head-up display: a plate, an icon and a figure, and the
// count-ups and flying pictures of its earns.
class CounterRow {
 public:
  enum class Picture { coin, score, key };
  // The row is drawn in its place of the head-up display: the plate's right
  // edge at the place's, on the place's middle line.
  using Place = engine::Bounds HudPlaces::*;
  CounterRow(LevelContext& level, Picture picture, Place place, std::string iconPath);

  // Draws the row into group (the figure reads " 0"); cancels what the
  // previous level left running.
  void draw(engine::Group& group);
  // Flies `amount` pictures (one for a key) and counts `total` up by `amount`
  // in 100 steps of 20 ms.
  void earn(double& total, double amount);

  const std::shared_ptr<engine::TextObject>& figure() const { return figureText; }
  const engine::ObjectPtr& icon() const { return iconImage; }
  engine::Group* group() const { return levelGroup.lock().get(); }

 private:
  void flyIn(double amount);
  engine::ObjectPtr makePicture(engine::Group& g, int i);

  LevelContext& level;
  Picture picture;
  Place place;
  std::string iconPath;
  std::weak_ptr<engine::Group> levelGroup;
  engine::ObjectPtr plate, iconImage;
  std::shared_ptr<engine::TextObject> figureText;
  engine::SheetPtr coinSheet;
  std::vector<engine::SpriteSequence> coinSequence;
  // Ends the count-ups and flights of the row's previous level.
  std::shared_ptr<int> generation = std::make_shared<int>(0);
};

// What the coin and score counters share: the reward table read at each
// create, the level's two totals (the figure's running one and the exact
// earned sum, both the counter's own fields) and the row that counts them
// up.
class PayingCounter {
 public:
  using RewardsFor = RewardTable (*)(const RewardFlags&);
  PayingCounter(LevelContext& level, CounterRow::Picture picture, CounterRow::Place place, std::string iconPath,
                RewardsFor rewardsFor, double& total, double& earned);

  // Both totals to 0, the table read anew, the row drawn.
  void create(engine::Group& group);
  void earn(double amount);
  // Adds the earned sum to `key` (see commitEarned).
  void commit(const char* key, const char* line);

  const RewardTable& rewards() const { return table; }
  CounterRow& row() { return hud; }

 private:
  LevelContext& level;
  RewardsFor rewardsFor;
  double& total;
  double& earned;
  RewardTable table;
  CounterRow hud;
};

// `updateCoins`: the coin row at (R - 30, T + 30).
class CoinsCounter final : public CoinCounter {
 public:
  explicit CoinsCounter(LevelContext& level);
  void create(engine::Group& group) override { paying.create(group); }
  void earnCoinsKilledRobot(int kind, engine::Group&) override { paying.earn(rewards().killed(kind)); }
  void earnCoinsCollectedGun(engine::Group&) override { paying.earn(rewards().collectedGun); }
  void earnCoinsCollectedBigCoin(engine::Group&) override { paying.earn(rewards().collectedBigCoin); }
  void updateCollectedCoins() override { paying.commit("c_s_2", "coins updated"); }

  const RewardTable& rewards() const { return paying.rewards(); }
  CounterRow& row() { return paying.row(); }

 private:
  PayingCounter paying;
};

// `updateScore`: the score row at (R - 150, T + 30).
class ScoresCounter final : public ScoreCounter {
 public:
  explicit ScoresCounter(LevelContext& level);
  void create(engine::Group& group) override { paying.create(group); }
  void earnScoreKilledRobot(int kind, engine::Group&) override { paying.earn(rewards().killed(kind)); }
  void earnScoreCollectedGun(engine::Group&) override { paying.earn(rewards().collectedGun); }
  void earnScoreCollectedBigCoin(engine::Group&) override { paying.earn(rewards().collectedBigCoin); }
  void updateCollectedScore() override { paying.commit("s_r_1", "score updated"); }

  const RewardTable& rewards() const { return paying.rewards(); }
  CounterRow& row() { return paying.row(); }

 private:
  PayingCounter paying;
};

// `updateKeys`: the key row at (R - 30, T + 70). A key is saved when picked up.
class KeysCounter final : public KeyCounter {
 public:
  explicit KeysCounter(LevelContext& level);
  void create(engine::Group& group) override;
  void earnKeysAfterCollection(engine::Group& group) override;
  void updateCollectedKeys() override;

  CounterRow& row() { return hud; }

 private:
  LevelContext& level;
  CounterRow hud;
};

}  // namespace game
