#pragma once
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"
#include "engine/transition/transitions.hpp"
#include "game/content/rewarded_ad_wait.hpp"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace game {

class Game;

// The level's result as the popups show it: the exact totals earned.
struct LevelTotals {
  double score = 0, coins = 0, keys = 0;
};

// The end-of-level popups ("endLevelComplete" and "endLevelDefeat"): they
// silence the level, record its end, count up its score, coins and keys, offer
// from Story progress 6 on to pay the coins once more for a rewarded advert,
// and lead only home. Everything the popup starts ends with it.
class EndLevelPopup {
 public:
  enum class Kind { complete, defeat };
  // Builds the whole popup into group (the overlay's view) and starts it.
  EndLevelPopup(Game& game, Kind kind, engine::Group& group);
  ~EndLevelPopup();
  EndLevelPopup(const EndLevelPopup&) = delete;
  EndLevelPopup& operator=(const EndLevelPopup&) = delete;

  Kind kind() const { return which; }
  bool hasOffer() const { return offerButton != nullptr; }
  bool offerReady() const;
  const std::shared_ptr<engine::TextObject>& scoreFigure() const { return scoreText; }
  const std::shared_ptr<engine::TextObject>& coinFigure() const { return coinText; }
  const std::shared_ptr<engine::TextObject>& keyFigure() const { return keyText; }
  const std::shared_ptr<engine::TextObject>& countdown() const { return countdownText; }
  const std::shared_ptr<engine::TextObject>& offerLabel() const { return labelText; }
  const std::shared_ptr<engine::TextObject>& hint() const { return hintText; }
  const std::shared_ptr<engine::Button>& homeButton() const { return home; }
  const std::shared_ptr<engine::Button>& offer() const { return offerButton; }

  // The offer's own operations.
  void startTimer();
  void stopTimer();
  void act();
  // A press of the ready offer (the button's began phase).
  void pressOffer();

  // The totals of the battle that just ended, as the level counters hold them.
  static LevelTotals levelTotals(Game& game);

 private:
  void build(engine::Group& group);
  void buildOffer(engine::Group& group, double keysY);
  void tick();
  void grant();
  // Counts text from 0 up to the total `target()` reads at each step.
  void countUp(const std::shared_ptr<engine::TextObject>& text, std::function<double()> target);
  engine::TimerOptions timerOptions(int iterations = 1) const;
  engine::TweenParams tween() const;
  double shownScore() const;
  double shownCoins() const;

  Game& game;
  Kind which;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  std::string tag;  // made from alive: declared after it
  engine::ObjectPtr backdrop, panel, title, homeBG, adIcon;
  std::shared_ptr<engine::Button> home, offerButton;
  std::shared_ptr<engine::TextObject> scoreText, coinText, keyText, hintText, labelText, countdownText;
  engine::TimerId countdownTimer = 0;
  RewardedAdWait wait;
};

// Registers "scene.game.lib.gameCompleteOverlay" and "scene.game.lib.gameOverOverlay".
void registerContentScenes(Game& game);
// The popup of an end-of-level overlay scene (null for any other scene).
EndLevelPopup* endLevelPopupOf(engine::Scene* scene);

}  // namespace game
