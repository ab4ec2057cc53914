#pragma once
#include <memory>

#include "engine/widgets/widgets.hpp"
#include "game/roster/gun_cards.hpp"
#include "game/roster/roster_screen.hpp"

namespace game {

// "scene.guns.guns": the fifteen guns as cards with name and rarity, the same
// whatever their levels. A touch that begins on a gun's picture opens its
// detail screen; Back leads home.
class GunRosterScreen : public RosterScreen {
 public:
  static constexpr const char* kName = "scene.guns.guns";

  GunRosterScreen(Game& game, std::shared_ptr<RosterShared> shared);
  void create(engine::SceneEvent& ev) override;

  const std::shared_ptr<engine::ScrollView>& scrollView() const { return list; }

 private:
  void choose(const GunCard& card);

  std::shared_ptr<engine::ScrollView> list;
};

}  // namespace game
