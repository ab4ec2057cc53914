/*
 * Lays out one card per entry of kAvatars in a scrolling list, three to a row, and equips the
 * avatar whose card is touched. Each card is drawn once from the owned, equipped and seen flags in
 * the store. Nothing is redrawn after a change, because equip() saves the choice and leaves for
 * home.
 */
#include "game/roster/avatar_gallery_screen.hpp"

#include <string>

#include "game/game.hpp"

namespace game {

namespace {
constexpr double kCardTop = 180;  // the first line's centre, under the note
// Side of the portrait as shown, 168, after its 0.8 scale; the marks and the buff plate are placed
// from its edges.
constexpr double kPortrait = 210 * 0.8;
}  // namespace

AvatarGalleryScreen::AvatarGalleryScreen(Game& game, std::shared_ptr<RosterShared> shared)
    : RosterScreen(game, std::move(shared)) {}

void AvatarGalleryScreen::create(engine::SceneEvent&) {
  beginBuild();
  stopChannelsWhenGone(4, 32, 500);
  const auto& pos = game.position();
  buildTitle("Avatars");
  buildBack("scene.home", 300);
  // The third column's frames end at 560 + 110.
  list = buildList("avatarList", 670, pos.CH - 40, pos.CY + 50);
  text(list->content(), "Only equipped avatar buff will be used.", 340, 40, 22, "txt_avatarNote");
  // Needs the list made above, since buildCard() adds to its content group.
  for (const AvatarEntry& a : kAvatars) buildCard(a);
}

void AvatarGalleryScreen::buildCard(const AvatarEntry& avatar) {
  auto& display = game.engine().display();
  auto& store = game.store();
  engine::Group* content = list->content();
  const int n = avatar.id;
  const std::string id = std::to_string(n);
  const double x = 120 + 220 * ((n - 1) % 3), y = kCardTop + 260 * ((n - 1) / 3);
  // A missing owned flag reads as false: locked.
  const bool owned = store.getBool(avUnlocked(n), false);
  const bool equipped = store.getNumber(avCode(n), 0) == 1;
  // "New!" needs a stored seen flag of 0; a missing one reads as 1, so no mark appears. Avatar 1
  // never gets one.
  const bool fresh = owned && n != 1 && store.getNumber(avCollected(n), 1) == 0;

  auto frame = display.newImageRect(content, kAvatarFrame, 220, 220);
  frame->name = "avatarFrame_" + id;
  frame->x = x;
  frame->y = y;
  frame->alpha = owned ? 0.7 : 0.1;

  auto portrait = sheetFrame(content, "scene.avatars.avatarsSprite", n, "scene/avatars/img/avatarsSprite.jpg", 210, 210);
  portrait->name = "avatarPortrait_" + id;
  portrait->x = x;
  portrait->y = y;
  portrait->xScale = portrait->yScale = 0.8;
  portrait->filter = {engine::Filter::Kind::Contrast, 1.2};

  // Equips as the touch begins, also when the finger then moves to scroll;
  // what is drawn over the portrait passes the touch on to it.
  auto onTouch = [this, n](engine::Event& ev) {
    if (ev.phase != engine::Event::Phase::Began) return false;
    equip(n);
    return true;
  };
  // Collects what may equip the avatar. It stays empty for a locked one, so a locked card gets no
  // listener even if its equipped mark is drawn.
  std::vector<engine::ObjectPtr> touchable;
  if (owned) touchable.push_back(portrait);

  if (!owned) {
    auto lock = display.newImageRect(content, "scene/game/img/locked.png", 100, 100);
    lock->name = "avatarLock_" + id;
    lock->x = x + kPortrait / 2 - 20;
    lock->y = y - kPortrait / 2 + 20;
    portrait->alpha = 0.4;
  }
  if (equipped) {
    auto mark = display.newImageRect(content, "scene/game/img/rankingReward/collected.png", 32, 32);
    mark->name = "avatarEquipped_" + id;
    mark->x = x - kPortrait / 2 + 12;
    mark->y = y - kPortrait / 2 + 12;
    if (owned) touchable.push_back(mark);
  }
  if (owned) {
    const double by = y + kPortrait / 2 + 20;
    auto plate = display.newRect(content, x, by, 176, 40);
    plate->name = "avatarBuffBG_" + id;
    plate->fill = engine::Color::rgb(0, 0, 0);
    plate->alpha = 0.5;
    auto buff = text(content, std::string(avatar.avBuff), x, by, 18, "avatarBuff_" + id, 170, 40);
    buff->align = "center";
    buff->fill = engine::Color::bytes(90, 235, 70);
  }
  if (fresh) {
    auto mark = text(content, "New!", x, y - kPortrait / 2 - 14, 22, "avatarNew_" + id);
    touchable.push_back(mark);
  }
  for (auto& o : touchable) o->addEventListener("touch", onTouch);
}

void AvatarGalleryScreen::equip(int n) {
  // Ignores a further touch once the screen is already on its way out.
  if (isLeaving()) return;
  play(game.sfx().avatarEquipped);
  equipAvatar(game.store(), n);
  leaveTo("scene.home", 200);
}

}  // namespace game
