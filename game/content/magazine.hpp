#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "game/level/level_services.hpp"

namespace game {

struct LevelContext;

// `spawningGunBullets`: the ammo panel in the top-left corner, ten shots per
// gun pickup, the player's bullets and the hit flash.
//
// totalBullets is the shots left plus one while loaded: slot 1 holds an
// invisible icon, so the press that finds only it left fires nothing.
// Bullets are drawn above the whole level, outside its view; each is
// registered with the level, whose teardown removes them.
class Magazine final : public SpawningGunBullets {
 public:
  explicit Magazine(LevelContext& level);
  void create(engine::Group& group) override;
  void fireBullet() override;
  void bulletsLeftFunc(engine::Group& group) override;
  void redBulletCollision(double x, double y) override;

  // The gun now loaded ("" before the first pickup of a level).
  const std::string& currentGun() const { return gunName; }
  const std::string& bulletImage() const { return bulletPath; }
  // Icons present (slot 1 first); their number equals totalBullets.
  const std::vector<engine::ObjectPtr>& icons() const { return slots; }
  // Every bullet made this level (some may be gone).
  const std::vector<engine::WeakObject>& bulletList() const { return madeBullets; }
  engine::ObjectPtr panel() const { return panelBG; }
  engine::ObjectPtr rowBackground() const { return rowBG; }
  engine::ObjectPtr gunPicture() const { return picture; }
  std::shared_ptr<engine::TextObject> gunLabel() const { return label; }

 private:
  void updateTotalBullets();
  void showEmptyNotice();
  void showHints(engine::Group& group);

  LevelContext& level;
  std::weak_ptr<engine::Group> group;
  engine::ObjectPtr panelBG, rowBG, picture;
  std::shared_ptr<engine::TextObject> label;
  std::vector<engine::ObjectPtr> slots;
  std::vector<engine::WeakObject> madeBullets;
  std::string gunName, bulletPath;
};

}  // namespace game
