#include "game/roster/gun_roster_screen.hpp"

#include <string>

#include "game/game.hpp"
#include "game/roster/gun_detail_screen.hpp"

namespace game {

GunRosterScreen::GunRosterScreen(Game& game, std::shared_ptr<RosterShared> shared)
    : RosterScreen(game, std::move(shared)) {}

void GunRosterScreen::create(engine::SceneEvent&) {
  beginBuild();
  stopChannelsWhenGone(4, 4, 500);
  const auto& pos = game.position();
  buildTitle("Weapons", 1.1);
  buildBack("scene.home", 300, 80, 40, 4);
  // The third column's frames end at 560 + 100.
  list = buildList("gunList", 660, pos.CH, pos.CY + 50);

  for (const GunCard& gun : kGunCards) {
    CardSpec c;
    c.id = gun.id;
    c.x = 120 + 220 * ((gun.id - 1) % 3);
    c.y = 160 + 340 * ((gun.id - 1) / 3);
    c.bg = gunCardBackground(gun.rarity);
    c.bgW = 200;
    c.bgH = 300;
    c.glow = cardGlowFile(gun.rarity);
    c.glowScale = 0.1;
    c.sheet = "scene.guns.gunsSmall_sprite";
    c.frame = gun.id;
    c.fallbackImage = "scene/guns/img/gunsSmall_sprite.png";
    c.pictureW = 130;
    c.pictureH = 48;
    c.name = std::string(gun.label);
    // Above the picture by 0.62 of the frame image's width (200).
    c.nameDy = -0.62 * 200;
    c.rarity = rarityCaption(gun.rarity);
    // 23 under the name, not 18: there the descenders ("y" of "Old Betsy")
    // ran into the caption's brackets.
    c.rarityDy = 23;
    c.onChoose = [this, gun] { choose(gun); };
    buildCard(list->content(), c);
  }
}

void GunRosterScreen::choose(const GunCard& card) {
  if (isLeaving()) return;
  play(game.sfx().buttonClick, 4);
  auto& scenes = game.engine().scenes();
  scenes.setVariable("gunID", static_cast<double>(card.id));
  scenes.setVariable("gunName", std::string(card.label));
  leaveTo(GunDetailScreen::kName, 300);
}

}  // namespace game
