#pragma once
#include <memory>

#include "game/roster/detail_screen.hpp"

namespace game {

// "scene.guns.gunsBig": one gun, for `gunID` and `gunName`, upgraded with
// coins; each upgrade is followed by the rank-up reward popup, whose amounts
// avatar 3 raises by a fifth. Back leads to the weapon roster.
class GunDetailScreen : public DetailScreen {
 public:
  static constexpr const char* kName = "scene.guns.gunsBig";

  GunDetailScreen(Game& game, std::shared_ptr<RosterShared> shared);

  void create(engine::SceneEvent& ev) override;

  // Opens the rank-up reward popup; only the upgrade step calls it.
  void gunRankUp();

  // For tests and tools: what the build decided.
  int gun() const { return gunID; }
  const LevelBar* levelBar() const { return levelBarObj.get(); }
  const engine::ObjectPtr& picture() const { return gunPicture; }

 private:
  int gunID = 1;
  engine::ObjectPtr gunPicture;
};

}  // namespace game
