#pragma once
// A battle with no robot schedule or timed pickups, for the abilities: each
// story places its own stand-in robots and presses the ability itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/physics.hpp"
#include "game/level/level_context.hpp"
#include "game/soldiers/soldier.hpp"
#include "tests/game/level/level_fixture.hpp"
#include "tests/support/stand_in_robot.hpp"

namespace abilitytest {

using leveltest::Keys;

struct AbilityFixture : leveltest::LevelFixture {
  // Enters a quiet level with soldier n.
  void enterQuiet(int n, const Keys& keys = {}) {
    enterLevel(n, keys);
    auto& lvl = level();
    auto& eng = h.engine();
    for (auto& id : lvl.spawnSlots)
      if (id) eng.timers().cancel(id);
    lvl.spawnSlots = {};
    for (auto id : lvl.setupTimers) eng.timers().cancel(id);
    lvl.setupTimers.clear();
    auto& p = lvl.pieces;
    for (game::SpawnController* s : {static_cast<game::SpawnController*>(p.spawningGuns.get()),
                                     static_cast<game::SpawnController*>(p.spawningCoins.get()),
                                     static_cast<game::SpawnController*>(p.spawningAlienKey.get())})
      if (s) s->controller("stop");
    lvl.robotsLeft.assign(5, 1);  // no win while a story runs
  }

  // Puts him well inside the play area, where the clamp leaves him be.
  void standClear() {
    character().sprite->x = pos().CX;
    character().sprite->y = pos().CY + 150;
    h.frame();
  }

  // The ability as the button runs it, without its cooldown.
  void press() { soldier().doAbilityAction("ability"); }

  // A stand-in robot of kind k: a tagged sprite with a robot's body, its bar
  // and no steps. Kinds without a module of their own stand in with their tag.
  game::RobotPtr standIn(int kind, double health, double x, double y) {
    auto r = testsupport::standInRobot(h.engine(), *level().back, kind, health, x, y);
    EXPECT_TRUE(h.engine().physics().hasBody(*r->sprite));
    level().robots.push_back(r);
    return r;
  }

  double health() { return soldier().healthBar()->getNumber("health"); }
  std::size_t count(const std::string& name) {
    std::size_t n = 0;
    for (const auto& o : h.allNamed(name)) n += !o->isRemoved();
    return n;
  }
  std::size_t playsOf(const char* field) { return h.plays(file(field)).size(); }
};

}  // namespace abilitytest
