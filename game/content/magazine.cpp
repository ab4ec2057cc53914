/*
 * Keeps the player's ammunition for a level and draws everything that shows it. A pickup goes
 * through bulletsLeftFunc, which reads the gun spawner's current row, swaps the gun picture and
 * name on the panel and refills the icon row. Each press then goes through fireBullet, which makes
 * a bullet and takes away one icon. The count and the icon list change together, since the count
 * is used as an index into the list. create has to run first: it resets this state and stores the
 * group that the empty notice and the hit flash are drawn into.
 */
#include "game/content/magazine.hpp"

#include "engine/physics/physics.hpp"
#include "game/content/bullet_body.hpp"
#include "game/content/gun_table.hpp"
#include "game/content/level_hint.hpp"
#include "game/game.hpp"
#include "game/level/hud_places.hpp"
#include "game/level/level_context.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

Magazine::Magazine(LevelContext& level) : level(level) {}

void Magazine::create(engine::Group& g) {
  // Bullets of an earlier level that no teardown took (two builds in one view).
  for (const auto& w : madeBullets)
    if (auto b = w.lock()) b->removeSelf();
  madeBullets.clear();
  group = std::static_pointer_cast<engine::Group>(g.self());
  totalBullets = 0;
  slots.clear();
  // Only the references are dropped here. With panelBG and rowBG null, the next pickup builds both
  // plates again in the new level's group.
  panelBG = rowBG = picture = nullptr;
  label = nullptr;
  gunName.clear();
  bulletPath.clear();
}

void Magazine::updateTotalBullets() {
  // At 0 the index below would wrap round to a huge value, so an empty magazine has to leave here.
  if (totalBullets <= 0) return;
  auto& icon = slots[static_cast<std::size_t>(totalBullets - 1)];
  if (icon) icon->removeSelf();
  slots.pop_back();
  --totalBullets;
}

// After a pickup the count is 11. Ten presses each fire and bring it down to 1, the eleventh only
// takes the hidden icon, and later ones just show the notice.
void Magazine::fireBullet() {
  auto& eng = level.engine();
  if (totalBullets >= 2) {
    // A gun name without a spec only loses its sound; the shot is still fired.
    if (const GunSpec* spec = gunSpec(gunName))
      if (const auto* sound = level.sfxGame().byName(spec->shotSound)) level.play(*sound);
    const Position& pos = level.position();
    auto bullet = eng.display().newImage(nullptr, bulletPath, pos.CX, pos.CY);
    bullet->name = "playerBullet";
    if (!eng.physics().addBody(bullet, bulletBody(10))) eng.console().print("player bullet without a body");
    bullet->set("myName", std::string("Bullet"));
    bullet->set("ID", std::string("bullets_ID"));
    bullets = bullet;
    madeBullets.push_back(bullet);
    level.outsideView.push_back(bullet);
    updateTotalBullets();
  } else if (totalBullets == 1) {
    updateTotalBullets();
  }
  // Tested after the count went down, so the notice already comes with the tenth bullet, when 2
  // becomes 1.
  if (totalBullets <= 1) showEmptyNotice();
  // The plates are hidden rather than removed, because the next pickup reuses them and sets their
  // alpha back.
  if (totalBullets == 1)
    for (const engine::ObjectPtr& o : {panelBG, rowBG, picture, engine::ObjectPtr(label)})
      if (o) o->alpha = 0;
}

void Magazine::showEmptyNotice() {
  auto g = group.lock();
  if (!g || g->isRemoved()) return;
  auto& d = level.engine().display();
  const Position& pos = level.position();
  auto box = d.newRoundedRect(g.get(), pos.CX, pos.T + 150, 300, 34, 5);
  box->name = "noBulletsBox";
  box->fill = engine::Color::rgb(0, 0, 0);
  engine::TextOptions o;
  o.text = "NO BULLETS";
  o.x = pos.CX;
  o.y = pos.T + 150;
  o.font = level.game.globals().FONT;
  o.fontSize = 30;
  auto text = d.newText(g.get(), o);
  text->name = "noBullets";
  removeAfter(level.game, {box, text}, 300, level.tag());
}

void Magazine::bulletsLeftFunc(engine::Group& g) {
  auto* guns = level.pieces.spawningGuns.get();
  // Without a drawn gun nothing has been touched yet, so the present load stays as it was.
  if (!guns || !guns->spawn_random_guns) return;
  const GunRow row = *guns->spawn_random_guns;
  auto& d = level.engine().display();
  const HudPlaces hud(level.position());
  const engine::Bounds& panelAt = hud.ammoPanel;
  const engine::Bounds& rowAt = hud.ammoRow;

  // 1. The gun shown before goes.
  if (picture) picture->removeSelf();
  if (label) label->removeSelf();
  // 2. The panel, once per level.
  if (!panelBG) {
    auto bg = d.newImageRect(&g, "scene/game/img/bg_effect1.jpg", panelAt.width(), panelAt.height());
    bg->name = "ammoPanel";
    bg->anchorX = 0;
    bg->x = panelAt.xMin;
    bg->y = HudPlaces::midY(panelAt);
    bg->strokeWidth = 1;
    panelBG = bg;
  }
  // 3. The gun picture.
  const SheetDescriptor* sheet = level.sheet("scene.game.lib.sprites.guns_sprite");
  std::optional<engine::SpriteSequence> seq;
  if (sheet) seq = makeSequence(*sheet, row.name, row.name, 1, 0, 1);
  // The sequence is empty when the sheet is missing or has no such frame; a plain image then
  // stands in, so picture is never null below.
  if (seq) {
    auto s = d.newSprite(&g, sheet->getSheet(), {*seq});
    s->setSequence(row.name);
    s->play();
    picture = s;
  } else {
    picture = d.newImageRect(&g, "scene/game/img/sprites/guns_sprite.png", 60, 40);
  }
  picture->name = "ammoGun";
  // Centred on the panel, 15 above its middle.
  picture->x = HudPlaces::midX(panelAt);
  picture->y = HudPlaces::midY(panelAt) - 15;
  picture->xScale = picture->yScale = 0.9;
  // 4. Its name.
  engine::TextOptions o;
  o.text = row.label;
  o.x = HudPlaces::midX(panelAt);
  o.y = HudPlaces::midY(panelAt) + 30;
  o.font = level.game.globals().FONT;
  o.fontSize = 24;
  label = d.newText(&g, o);
  label->name = "ammoLabel";
  label->fill = engine::Color::bytes(5, 70, 107);
  // 5. The current gun.
  gunName = row.name;
  // 6. The icon row's background, once per level.
  if (!rowBG) {
    auto bg = d.newImageRect(&g, "scene/game/img/bg_effect1.jpg", rowAt.width(), rowAt.height());
    bg->name = "ammoRow";
    bg->anchorX = 0;
    bg->x = rowAt.xMin;
    bg->y = HudPlaces::midY(rowAt);
    bg->strokeWidth = 1;
    rowBG = bg;
  }
  // 7. Shown again after an empty magazine hid them.
  panelBG->alpha = 0.7;
  rowBG->alpha = 0.7;
  // 8. The first Story levels explain the magazine.
  if (level.store().getNumber("m_p_l") < 3) showHints(g);
  // 9. Ten shots; those left are lost.
  for (auto& icon : slots)
    if (icon) icon->removeSelf();
  slots.clear();
  totalBullets = 11;
  // Slot i is stored at index i - 1 and stands 22 further right than the one before: slot 2 at
  // xMin + 18, slot 11 at xMin + 216. Shots therefore empty the row from the right.
  for (int i = 1; i <= 11; ++i) {
    auto icon = d.newImageRect(&g, "scene/game/img/gunBullets/oneBullet.png", 16, 26);
    icon->name = "bulletIcon";
    // Slot 1, never seen, stands just left of the row.
    icon->x = rowAt.xMin - 26 + 22 * i;
    icon->y = HudPlaces::midY(rowAt);
    if (i == 1) icon->alpha = 0;
    slots.push_back(icon);
  }
  // 10. The bullet picture of this gun.
  bulletPath = game::bulletImage(gunName);
}

void Magazine::showHints(engine::Group& g) {
  const Position& pos = level.position();
  const engine::Bounds row = HudPlaces(pos).ammoRow;
  HintObjects out;
  // Up at the icon row: 100 right of its left edge, 140 below its middle.
  auto up = addHintArrow(level.game, g, row.xMin + 100, HudPlaces::midY(row) + 140, 180, level.tag(), out);
  addHintLabel(level.game, g, up->x, up->y + 120, 350, "You have 10 bullets", level.tag(), out);
  // Added after the first label, so this label's placing already finds that plate in the group and
  // keeps off it.
  auto down = addHintArrow(level.game, g, pos.R - 90, pos.CY + 60, 0, level.tag(), out);
  addHintLabel(level.game, g, down->x, down->y - 120, 140, "Shoot", level.tag(), out);
  removeAfter(level.game, std::move(out), 5000, level.tag());
}

// Draws nothing when the level's group is gone or the sheet or sequence can't be had. The flash is
// removed after 200 ms, the same time its sequence is given.
void Magazine::redBulletCollision(double x, double y) {
  auto g = group.lock();
  if (!g || g->isRemoved()) return;
  const SheetDescriptor* sheet = level.sheet("scene.game.lib.sprites.bullets.bullets_sprite");
  if (!sheet) return;
  auto seq = makeSequence(*sheet, "red_bullet_collision", "circle_1", 7, 200, 1);
  if (!seq) return;
  auto flash = level.engine().display().newSprite(g.get(), sheet->getSheet(), {*seq});
  flash->name = "hitFlash";
  flash->x = x;
  flash->y = y;
  flash->setSequence("red_bullet_collision");
  flash->play();
  removeAfter(level.game, {flash}, 200, level.tag());
}

}  // namespace game
