#pragma once
#include <functional>
#include <memory>

#include "engine/widgets/widgets.hpp"
#include "game/roster/upgrade_rule.hpp"

namespace game {

class Game;

// What an upgrade changes on the screen besides the controls themselves.
struct UpgradeHooks {
  std::function<void()> shortfall;                   // the family's not-enough popup
  std::function<void(double balance)> balancePaid;   // the currency bar's box
  std::function<void(long long value)> valueRaised;  // the value text
  std::function<void()> levelStep;                   // the level bar
  std::function<void()> rankUp;                      // the reward popup (grants and saves)
};

// The upgrade button of a detail screen, with its caption "Upgrade to level "
// and the stored level on its upper part and the currency icon left of the
// cost; "Max level" and disabled once the stored level passes the limit.
class UpgradeControls {
 public:
  UpgradeControls(Game& game, engine::Group* parent, double x, double y, UpgradeRule rule, int item,
                  UpgradeHooks hooks);

  // A locked item: disabled, and button, caption and icon at alpha 0.2.
  void setLocked(bool locked);
  // One release of the button: pays, raises, rewards and saves, or reports
  // the shortfall and changes nothing.
  void upgrade();

  const std::shared_ptr<engine::Button>& button() const { return btn; }
  const std::shared_ptr<engine::TextObject>& caption() const { return captionText; }
  // Null once the item is fully upgraded.
  const std::shared_ptr<engine::ImageObject>& icon() const { return iconImage; }
  const UpgradeRule& rule() const { return upgradeRule; }

 private:
  void showState(const UpgradeState& s);

  Game& game;
  UpgradeRule upgradeRule;
  int item;
  UpgradeHooks hooks;
  std::shared_ptr<engine::Button> btn;
  std::shared_ptr<engine::TextObject> captionText;
  std::shared_ptr<engine::ImageObject> iconImage;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace game
