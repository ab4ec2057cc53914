/*
 * Lays out the pets of kPets as a scrolling grid of cards and hands the chosen one to the detail
 * screen. Each card's callback leads to choose(), which puts the ID and name into scene variables
 * before leaving; PetDetailScreen reads the same two when it builds.
 */
#include "game/roster/pet_roster_screen.hpp"

#include <string>

#include "game/game.hpp"
#include "game/roster/pet_detail_screen.hpp"

namespace game {

PetRosterScreen::PetRosterScreen(Game& game, std::shared_ptr<RosterShared> shared)
    : RosterScreen(game, std::move(shared)) {}

void PetRosterScreen::create(engine::SceneEvent&) {
  beginBuild();
  stopChannelsWhenGone(4, 4, 500);
  const auto& pos = game.position();
  buildTitle("Alien Pets");
  buildBack("scene.home", 300);
  // The third column's cards end at 560 + 110.
  list = buildList("alienPetList", 670, pos.CH, pos.CY + 50);

  for (const PetInfo& pet : kPets) {
    CardSpec c;
    c.id = pet.id;
    // Three columns filled row by row from the 1-based ID: pet 4 gives 3 % 3 = 0 and 3 / 3 = 1, so
    // it sits at x 120, y 580.
    c.x = 120 + 220 * ((pet.id - 1) % 3);
    c.y = 220 + 360 * ((pet.id - 1) / 3);
    c.bg = "scene/game/img/gui/bgAlienPetsEpic.png";
    c.bgW = 220;
    c.bgH = 320;
    c.glow = "scene/guns/effects/epic.json";
    c.glowScale = 0.1;
    c.sheet = "scene.alienPets.alienPetsSprite";
    c.frame = pet.id;
    c.fallbackImage = "scene/alienPets/img/alienPetsSprite.png";
    c.pictureW = 210;
    c.pictureH = 210;
    c.pictureScale = 0.9;
    c.name = std::string(pet.name);
    c.nameDy = -130;
    c.nameSize = 30;
    c.rarity = "(Epic)";
    c.rarityDy = 40;
    c.raritySize = 22;
    c.locked = !game.store().getBool(petOwnedKey(pet.id), false);
    c.onChoose = [this, pet] { choose(pet); };
    buildCard(list->content(), c);
  }
}

void PetRosterScreen::choose(const PetInfo& pet) {
  // A touch during the departure would overwrite the variables the next screen reads.
  if (isLeaving()) return;
  play(game.sfx().buttonClick);
  auto& scenes = game.engine().scenes();
  scenes.setVariable("alienPetsID", static_cast<double>(pet.id));
  scenes.setVariable("alienPetsName", std::string(pet.name));
  leaveTo(PetDetailScreen::kName, 300);
}

}  // namespace game
