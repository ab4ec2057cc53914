#pragma once
#include <memory>
#include <string>

#include "engine/core/frame_listeners.hpp"
#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"

// Small pieces the abilities share: countdown texts, tagged sensor bodies,
// sprites of the ability's sheet and the timed shield of soldiers 4 and 10.

namespace game {

struct LevelContext;
class Soldier;

namespace abilitykit {

// A countdown's later texts: two characters, right-aligned (" 4").
std::string secondsText(int seconds);

// A countdown text in the game's font at size 28, centred on (x, y).
std::shared_ptr<engine::TextObject> countdown(LevelContext& level, engine::Group& group, const std::string& text,
                                              double x, double y);

// Tags obj for the router and names it by the tag, so a tree dump shows it.
void tag(engine::DisplayObject& obj, const std::string& myName);

// Webs pile up by the hundred: they never touch each other, only robots.
inline constexpr int kWebGroup = -8;

// A dynamic sensor body of the object's bounds that neither falls nor turns;
// group: see engine::BodyDef::group.
void sensorBody(LevelContext& level, const engine::ObjectPtr& obj, int group = 0);

// A sprite of the soldier's ability sheet set to sequence and playing; null
// when the sheet is missing (the soldier's create has said so already).
std::shared_ptr<engine::SpriteObject> sprite(Soldier& soldier, engine::Group& group, const std::string& sequence,
                                             double x, double y);

// Removes whichever of the objects still exist.
void removeAll(std::initializer_list<engine::ObjectPtr> objects);

}  // namespace abilitykit

// One 5 s shield (soldiers 4 and 10): a sprite at alpha 0.4 on the soldier and
// his `ID` emptied on every frame; a countdown "5", " 4" .. " 1". Each shield
// owns its own pair of operations, so it can be up together with another one
// (the rebirth shield): each gives `ID` back only at its own end, and never to
// a soldier whose death steps have run.
class TimedShield : public std::enable_shared_from_this<TimedShield> {
 public:
  // tickSound: `abilityShieldOn` at the start and at each tick (soldier 4).
  static std::shared_ptr<TimedShield> raise(Soldier& soldier, bool tickSound);

  TimedShield(Soldier& soldier, bool tickSound);
  void characterDamageImmune();
  void characterDamageNotImmune();

 private:
  void start();
  void tick();

  Soldier& soldier;
  LevelContext& ctx;
  bool tickSound;
  int secondsLeft = 5;
  std::shared_ptr<engine::TextObject> text;
  std::shared_ptr<engine::SpriteObject> shield;
  engine::ListenerId immune = 0;
};

}  // namespace game
