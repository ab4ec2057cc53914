#pragma once
#include <memory>

#include "engine/widgets/widgets.hpp"
#include "game/roster/avatar_table.hpp"
#include "game/roster/roster_screen.hpp"

namespace game {

// "scene.avatars.avatars": the sixteen avatars with their buffs, the ones not
// owned locked. A touch that begins on an owned portrait equips that avatar
// (the only buff in play) and returns home; Back returns home too.
class AvatarGalleryScreen : public RosterScreen {
 public:
  static constexpr const char* kName = "scene.avatars.avatars";

  AvatarGalleryScreen(Game& game, std::shared_ptr<RosterShared> shared);
  void create(engine::SceneEvent& ev) override;

  const std::shared_ptr<engine::ScrollView>& scrollView() const { return list; }

 private:
  void buildCard(const AvatarEntry& avatar);
  void equip(int n);

  std::shared_ptr<engine::ScrollView> list;
};

}  // namespace game
