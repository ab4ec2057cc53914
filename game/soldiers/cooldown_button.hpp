#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/widgets/widgets.hpp"

namespace game {

struct LevelContext;

// A 64 x 64 button whose press runs an action and who then stays dimmed and
// disabled under a dark overlay that shrinks away over the cooldown.
class CooldownButton : public std::enable_shared_from_this<CooldownButton> {
 public:
  static constexpr double kSize = 64;
  // The least room between two of them stacked: touching, they read as one.
  static constexpr double kGap = 6;

  // Built into group at (x, y) with the picture; onRelease runs on a release on it.
  CooldownButton(LevelContext& level, engine::Group& group, const std::string& picture, double x, double y,
                 double waitTime, std::string which, std::function<void()> onRelease);

  // Disables the button and lays the overlay over it; duration: seconds, else
  // waitTime, else 1. When the overlay is gone, `cool` runs.
  void startCooldown(double seconds, std::function<void()> cool);
  // Removes the overlay and enables the button at alpha 1.
  void cooled();

  const std::shared_ptr<engine::Button>& button() const { return btn; }
  const std::shared_ptr<engine::RectObject>& shower() const { return overlay; }
  double waitTime() const { return wait; }
  const std::string& which() const { return tag; }
  bool isEnabled() const { return btn && btn->isEnabled(); }

 private:
  LevelContext& ctx;
  engine::Group& parent;
  std::shared_ptr<engine::Button> btn;
  std::shared_ptr<engine::RectObject> overlay;
  double wait;
  std::string tag;
};

}  // namespace game
