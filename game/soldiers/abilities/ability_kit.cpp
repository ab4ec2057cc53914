/*
 * Supplies the small helpers abilities share and the five-second shield built from them.
 * TimedShield::raise creates the shield, and start() hands shared pointers to it to a timer and a
 * frame listener, which keep it alive. The listener moves the shield sprite along with the
 * character and holds the replaced ID in place while tick() counts down; the last tick undoes it
 * all.
 */
#include "game/soldiers/abilities/ability_kit.hpp"

#include <cstdio>

#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/game.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/soldier.hpp"
#include "game/startup/position.hpp"
#include "game/startup/sound_tables.hpp"

namespace game {

namespace abilitykit {

std::string secondsText(int seconds) {
  char buf[16];
  // Pads to two characters, so 4 becomes " 4".
  std::snprintf(buf, sizeof buf, "%2d", seconds);
  return buf;
}

std::shared_ptr<engine::TextObject> countdown(LevelContext& level, engine::Group& group, const std::string& text,
                                              double x, double y) {
  engine::TextOptions t;
  t.text = text;
  t.x = x;
  t.y = y;
  t.font = level.game.globals().FONT;
  t.fontSize = 28;
  auto out = level.engine().display().newText(&group, t);
  out->name = "abilityCountdown";
  return out;
}

void tag(engine::DisplayObject& obj, const std::string& myName) {
  obj.set("myName", myName);
  obj.name = myName;
}

void sensorBody(LevelContext& level, const engine::ObjectPtr& obj, int group) {
  engine::BodyDef def;
  def.group = group;
  def.isSensor = true;
  def.gravityScale = 0;
  def.fixedRotation = true;
  // A failed body is only logged; the object stays on screen without one.
  if (!level.engine().physics().addBody(obj, def)) level.engine().console().print("no body for " + obj->name);
}

std::shared_ptr<engine::SpriteObject> sprite(Soldier& soldier, engine::Group& group, const std::string& sequence,
                                             double x, double y) {
  // Callers must expect null when the soldier has no ability sheet, as TimedShield::start does.
  if (!soldier.abilitySpriteSheet()) return nullptr;
  auto s = soldier.level().engine().display().newSprite(&group, soldier.abilitySpriteSheet(),
                                                        soldier.abilitySequences());
  s->name = sequence;
  s->x = x;
  s->y = y;
  s->setSequence(sequence);
  s->play();
  return s;
}

// Null and already removed objects are skipped. The caller's own pointers stay set, so it has to
// clear them itself.
void removeAll(std::initializer_list<engine::ObjectPtr> objects) {
  for (const auto& o : objects)
    if (o && !o->isRemoved()) o->removeSelf();
}

}  // namespace abilitykit

std::shared_ptr<TimedShield> TimedShield::raise(Soldier& soldier, bool tickSound) {
  auto s = std::make_shared<TimedShield>(soldier, tickSound);
  // This cannot move into the constructor: shared_from_this works only once a shared_ptr owns the
  // object.
  s->start();
  return s;
}

TimedShield::TimedShield(Soldier& soldier, bool tickSound)
    : soldier(soldier), ctx(soldier.level()), tickSound(tickSound) {}

void TimedShield::start() {
  const Position& pos = ctx.position();
  engine::Group& group = *soldier.group();
  Character* c = soldier.character();
  secondsLeft = 5;
  text = abilitykit::countdown(ctx, group, "5", pos.CW - 20, pos.CH - 200);
  if (tickSound) ctx.play(ctx.sfxGame().abilityShieldOn);

  auto self = shared_from_this();
  ctx.engine().timers().performWithDelay(
      1000, [self](const engine::TimerEvent&) { self->tick(); }, ctx.timerOptions(5));

  shield = abilitykit::sprite(soldier, group, "abilityShield", c->x(), c->y());
  if (shield) shield->alpha = 0.4;
  // From the next frame on.
  immune = ctx.onEveryFrame([self](const engine::FrameEvent&) { self->characterDamageImmune(); });
}

void TimedShield::tick() {
  if (tickSound) ctx.play(ctx.sfxGame().abilityShieldOn);
  // Starting from 5, the fifth tick reaches 0 and falls through to the cleanup.
  --secondsLeft;
  if (text) text->setText(abilitykit::secondsText(secondsLeft));
  if (secondsLeft > 0) {
    characterDamageImmune();
    return;
  }
  // The listener must go before the ID is restored, or the next frame would replace it again.
  ctx.engine().frames().remove(immune);
  immune = 0;
  characterDamageNotImmune();
  abilitykit::removeAll({text});
  text = nullptr;
}

void TimedShield::characterDamageImmune() {
  Character* c = soldier.character();
  // The character or its sprite may be gone before the shield ends.
  if (!c || !c->sprite) return;
  if (shield) {
    shield->x = c->x();
    shield->y = c->y();
  }
  c->setID("");
}

void TimedShield::characterDamageNotImmune() {
  abilitykit::removeAll({shield});
  shield = nullptr;
  Character* c = soldier.character();
  // A dead soldier does not get the normal ID back.
  if (c && c->sprite && !soldier.chracterIsDead) c->setID(Character::kID);
}

}  // namespace game
