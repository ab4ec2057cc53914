/*
 * Builds the screen of one gun from the scene variables and the save store. The gun's id selects
 * its card, its upgrade state and its picture, and the shared upgrade controls then keep the text
 * and bar up to date. The controls come before the text and bar because both are built from the
 * upgrade rule the controls hold.
 */
#include "game/roster/gun_detail_screen.hpp"

#include <string>

#include "game/game.hpp"
#include "game/roster/gun_cards.hpp"
#include "game/roster/gun_roster_screen.hpp"
#include "game/roster/roster_shared.hpp"

namespace game {

namespace {
const engine::Color kBarRed = engine::Color::bytes(179, 8, 8);
constexpr double kFrameW = 330, kFrameH = 400;
}  // namespace

GunDetailScreen::GunDetailScreen(Game& game, std::shared_ptr<RosterShared> shared)
    : DetailScreen(game, std::move(shared)) {}

void GunDetailScreen::create(engine::SceneEvent&) {
  beginBuild();
  // The ambience on channel 6 among them.
  stopChannelsWhenGone(4, 32, 500);
  auto& eng = game.engine();
  auto& display = eng.display();
  const auto& pos = game.position();
  engine::Group* g = root();

  gunID = sceneInt("gunID", 0);
  // An id outside 1 to 15 has no card, so gun 1 stands in and the dereference below can't meet
  // null.
  if (!gunCard(gunID)) {
    eng.console().print("WARNING: no gun " + std::to_string(gunID) + "; showing gun 1");
    gunID = 1;
  }
  const GunCard& card = *gunCard(gunID);
  std::string name = engine::asString(eng.scenes().getVariable("gunName"));
  // The name handed over by the previous screen wins; the card's label fills in when it is empty.
  if (name.empty()) name = std::string(card.label);

  // Guns cost coins, so this popup is made ready before a shortfall can call for it.
  shared->popups().coins().build();

  auto bg = display.newImageRect(g, "scene/game/img/bg/soldierProfileBG.jpg", 1500, 779);
  bg->name = "gunProfileBG";
  bg->x = pos.CX;
  bg->y = pos.CY;
  play(game.sfx().gunsCave, 6, -1);

  currencyBar = std::make_unique<CurrencyBar>(game, g, true);
  buildBack(GunRosterScreen::kName, 500, 80, 50);

  buildUpgradeControls(UpgradeFamily::gun, gunID, [this] { gunRankUp(); });
  const UpgradeState state = readUpgrade(game.store(), upgrade->rule(), gunID);
  // The same caption and number format as the valueRaised hook, so an upgrade changes only the
  // number.
  valueText =
      text(g, upgrade->rule().valueCaption + std::to_string(state.value), pos.CX, pos.B - 62, 24, "txt_damage");
  levelBarObj =
      std::make_unique<LevelBar>(game, g, pos.CX, pos.B - 30, LevelBar::Direction::rightward, kBarRed, state.level);

  const double cy = pos.CY - 20;
  auto frame = display.newImageRect(g, gunCardBackground(card.rarity), kFrameW, kFrameH);
  frame->name = "gunFrame";
  frame->x = pos.CX;
  frame->y = cy;
  gunPicture = sheetFrame(g, "scene.guns.gunsBig_sprite", gunID, "scene/guns/img/gunsBig_sprite.png", 300, 110);
  gunPicture->name = "gunPicture";
  gunPicture->x = pos.CX;
  gunPicture->y = cy;
  gunPicture->xScale = gunPicture->yScale = 0.8;
  // Half of the 400 high frame is 200, so the name stands 150 above the frame's centre, 50 below
  // its top edge.
  text(g, name, pos.CX, cy - kFrameH / 2 + 50, 30, "txt_gunName");
}

void GunDetailScreen::gunRankUp() {
  // Starts from the soldier's options and changes only the turn time and the avatar 3 bonus.
  RankUpOptions o = RankUpOptions::soldier(game.position());
  o.turnMs = 2000;
  o.avatar3Bonus = true;
  openRankUp(o);
}

}  // namespace game
