/*
 * Runs the pet that trails the soldier, its invisible turning bar and its bullets. create builds
 * picture and bar and starts two repeating timers: follow sends both after the soldier, sweep
 * clears out old bullets. petShooting adds a bullet to the list that sweep empties. The callbacks
 * hold a plain `this`, so the companion has to outlive its timers; fillAlienPets puts it in the
 * level's pieces for that level.
 */
#include "game/soldiers/alien_pets.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/character.hpp"
#include "game/soldiers/wobble.hpp"
#include "game/startup/position.hpp"

namespace game {

// spec is kept by reference and must outlive the pet; fillAlienPets passes entries of the constant
// table kAlienPets.
AlienPetCompanion::AlienPetCompanion(LevelContext& level, const AlienPetSpec& spec) : ctx(level), info(spec) {}

void AlienPetCompanion::create(engine::Group& into, Character& character) {
  auto& eng = ctx.engine();
  auto& disp = eng.display();
  const Position& pos = ctx.position();
  group = &into;
  // Held weakly: once the sprite is gone, follow does nothing.
  soldier = character.sprite;
  // 1.
  bulletList.clear();
  // 2.
  pet = disp.newImageRect(group, std::string(info.picture), 40, 40);
  pet->name = "alienPet";
  pet->x = pos.CX - 100;
  pet->y = pos.CY - 80;
  // The bar turns about its middle, so a length of 400 reaches 200 px to either side.
  bar = disp.newRect(group, pet->x, pet->y, info.barLength, 20);
  bar->alpha = 0;
  bar->name = "alienPetArea";
  bar->set("myName", std::string("alienPetArea"));
  engine::BodyDef def;
  def.isSensor = true;
  def.gravityScale = 0;
  def.fixedRotation = true;  // only its moves turn it
  if (!eng.physics().addBody(bar, def)) eng.console().print("the pet's sweep bar has no body");
  // 3. and 5. The follow timer ends with the picture, the sweep with the level.
  eng.timers().performWithDelay(
      info.followMs, [this](const engine::TimerEvent&) { follow(); },
      ctx.timerOptions(0, std::weak_ptr<const void>(pet)));
  eng.timers().performWithDelay(
      10000, [this](const engine::TimerEvent&) { sweep(); }, ctx.timerOptions(0, std::weak_ptr<const void>(pet)));
}

void AlienPetCompanion::follow() {
  auto s = soldier.lock();
  if (!s || !pet || !bar) return;
  auto& tr = ctx.engine().transitions();
  // The target is fixed at this tick, up and to the left of the soldier. With pet 3's delay of
  // 1000 ms the bar sets off for where he was a second earlier.
  const double x = s->x - 40, y = s->y - 40;
  auto move = ctx.tween();
  move.x = x;
  move.y = y;
  move.time = info.pictureMoveMs;
  tr.to(pet, std::move(move));
  // A new move does not stop the last one: the bar keeps turning as it trails.
  auto spin = ctx.tween();
  spin.x = x;
  spin.y = y;
  // One full turn on from the present angle. Pet 2 starts a turn of 1000 ms every 500 ms, so its
  // moves overlap.
  spin.rotation = bar->rotation + 360;
  spin.time = info.barMoveMs;
  spin.delay = info.barDelayMs;
  tr.to(bar, std::move(spin));
}

void AlienPetCompanion::petShooting(Robot& robot) {
  if (!pet || !group) return;
  // Held weakly, so a waiting shot doesn't keep the robot's sprite alive. If the robot is gone
  // after the 100 ms, the bullet is still made but stays where the pet was.
  std::weak_ptr<engine::SpriteObject> target = robot.sprite;
  // The bullet's body is made outside the collision event.
  ctx.engine().timers().performWithDelay(
      100,
      [this, target](const engine::TimerEvent&) {
        auto& eng = ctx.engine();
        auto b = eng.display().newImageRect(group, std::string(info.bullet), 32, 32);
        b->name = "alienPetBullet";
        b->x = pet->x;
        b->y = pet->y;
        engine::BodyDef def;
        def.isSensor = true;
        def.isBullet = true;
        def.gravityScale = 0;
        engine::FixtureDef circle;
        circle.shape = engine::FixtureDef::Shape::circle;
        circle.radius = 10;
        def.fixtures = {circle};
        if (!eng.physics().addBody(b, def)) eng.console().print("the pet's bullet has no body");
        b->set("myName", std::string("alienPetBullet"));
        // Listed even when it has no target, since sweep finds bullets only through this list.
        bulletList.push_back(b);
        // Where the robot is now; the bullet doesn't follow it and waits at the end.
        if (auto r = target.lock(); r && !r->isRemoved()) {
          auto fly = ctx.tween();
          fly.x = r->x;
          fly.y = r->y;
          fly.time = 400;
          eng.transitions().to(b, std::move(fly));
        }
      },
      ctx.timerOptions(1, std::weak_ptr<const void>(pet)));
}

// Takes all bullets on the list, also one fired a moment ago and still flying. Those already
// removed elsewhere are skipped.
void AlienPetCompanion::sweep() {
  for (auto it = bulletList.rbegin(); it != bulletList.rend(); ++it)
    if (*it && !(*it)->isRemoved()) (*it)->removeSelf();
  bulletList.clear();
}

void fillAlienPets(LevelContext& level) {
  for (const auto& spec : kAlienPets) {
    // Pet numbers start at 1 and slots at 0, so pet 4 goes to slot 3. A slot already filled is
    // kept, so a second call changes nothing.
    auto& slot = level.pieces.alienPet[static_cast<std::size_t>(spec.number - 1)];
    if (!slot) slot = std::make_unique<AlienPetCompanion>(level, spec);
  }
}

void showTrialPetBanner(LevelContext& level) {
  auto& eng = level.engine();
  auto& disp = eng.display();
  const Position& pos = level.position();
  engine::Group* back = level.back.get();
  if (!back) return;
  auto plate = disp.newRoundedRect(back, pos.CX, pos.CY - 120, 300, 50, 10);
  plate->fill = engine::Color::rgb(0, 0, 0);
  plate->alpha = 0.5;
  plate->name = "trialPetBanner";
  engine::TextOptions t;
  t.text = "Try Alien Pet!";
  t.x = pos.CX;
  t.y = pos.CY - 120;
  t.font = level.game.globals().FONT;
  t.fontSize = 40;
  auto text = disp.newText(back, t);
  text->name = "trialPetText";
  wobble(level, text, 10);
  // Held weakly, so the timer doesn't keep the banner alive and skips a part that no longer exists
  // after the 5 s.
  std::weak_ptr<engine::DisplayObject> weakPlate = plate, weakText = text;
  eng.timers().performWithDelay(
      5000,
      [weakPlate, weakText](const engine::TimerEvent&) {
        if (auto p = weakPlate.lock()) p->removeSelf();
        if (auto x = weakText.lock()) x->removeSelf();
      },
      level.timerOptions());
}

}  // namespace game
