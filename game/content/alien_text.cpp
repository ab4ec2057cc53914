/*
 * Puts a cloud with one random taunt above a point in the level and takes both away again 1100 ms
 * later. create stores a weak reference to the group, and showAlienText draws into that group
 * while it still exists.
 */
#include "game/content/alien_text.hpp"

#include "game/game.hpp"
#include "game/level/level_context.hpp"

namespace game {

AlienTextModule::AlienTextModule(LevelContext& level) : level(level) {}

void AlienTextModule::create(engine::Group& group) { bound = std::static_pointer_cast<engine::Group>(group.self()); }

void AlienTextModule::showAlienText(double x, double y) {
  auto g = bound.lock();
  if (!g || g->isRemoved()) return;
  auto& eng = level.engine();
  // The draw starts at 1, so 1 comes off to make an array index: a 6 picks entry 5.
  const char* word = kTaunts[static_cast<std::size_t>(level.random(1, kTaunts.size()) - 1)];

  auto cloud = eng.display().newImageRect(g.get(), "scene/game/img/cloud.png", 75, 50);
  cloud->name = "alienTextCloud";
  cloud->x = x + 20;
  cloud->y = y - 50;

  engine::TextOptions o;
  o.text = word;
  o.font = level.game.globals().FONTALIEN;
  o.fontSize = 18;
  o.x = x + 20;
  o.y = y - 60;
  auto text = eng.display().newText(g.get(), o);
  text->name = "alienText";
  text->fill = engine::Color::rgb(0, 0, 0);

  level.play(level.sfxGame().robot4Radio);

  // Held weakly, so the timer neither keeps the two alive nor touches one that is already gone.
  std::weak_ptr<engine::ImageObject> wc = cloud;
  std::weak_ptr<engine::TextObject> wt = text;
  eng.timers().performWithDelay(
      1100,
      [wc, wt](const engine::TimerEvent&) {
        if (auto c = wc.lock()) c->removeSelf();
        if (auto t = wt.lock()) t->removeSelf();
      },
      level.timerOptions());
}

}  // namespace game
