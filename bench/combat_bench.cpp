// A frame of a busy battle: 30 robots, 100 player bullets in flight and 200
// reward pictures flying to the score counter, with the collision router,
// the count-ups and the level's listeners all live.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/booted_game.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/content/gun_pickups.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_context.hpp"

namespace {

struct BusyBattle {
  bench::BootedGame booted{3};
  engine::Engine* eng = &booted.engine();
  game::Game* game = &booted.game();

  BusyBattle() {
    game->store().update("a_t_v_1_e", 0);
    game->store().update("a_t_v_16_e", 1);  // 200 score pictures for a kind-13 kill
    game->store().save();
    booted.start();
    booted.enterQuietLevel();
    booted.addPacingRobots(1, 13);
    addBullets();
  }
  game::LevelContext& level() { return game->gameManager().level(); }

  // Bullets fly slowly across the band above the fence, so they stay alive.
  void addBullets() {
    auto& lvl = level();
    auto& guns = static_cast<game::GunPickups&>(*lvl.pieces.spawningGuns);
    const auto& pos = game->position();
    int made = 0;
    while (made < 100) {
      guns.spawn_random_guns = guns.table()[0];
      lvl.pieces.spawningGunBullets->bulletsLeftFunc(*lvl.back);
      for (int s = 0; s < 10 && made < 100; ++s, ++made) {
        lvl.pieces.spawningGunBullets->fireBullet();
        auto& b = *lvl.pieces.spawningGunBullets->bullets;
        b.x = 20 + (made % 25) * (pos.CW - 40) / 24;
        b.y = 40 + (made / 25) * 40;
        eng->physics().setLinearVelocity(b, made % 2 ? 5 : -5, 0);
      }
    }
  }

  std::size_t flying() {
    std::size_t n = 0;
    for (const auto& c : level().back->getChildren())
      if (c->name == "flyingReward") ++n;
    return n;
  }
  // A kind-13 kill with avatar 16 flies 200 pictures for 800 to 1600 ms: one
  // a second keeps about 200 in the air.
  void keepPicturesFlying() { level().pieces.updateScore->earnScoreKilledRobot(13, *level().back); }
};

void BM_BusyBattleFrame(benchmark::State& state) {
  BusyBattle battle;
  battle.keepPicturesFlying();
  int frames = 0;
  double pictures = 0;
  for (auto _ : state) {
    battle.eng->frame();
    if (++frames % 60 == 0) {
      state.PauseTiming();
      pictures += static_cast<double>(battle.flying());
      battle.keepPicturesFlying();
      state.ResumeTiming();
    }
  }
  if (frames >= 60) state.counters["pictures"] = pictures / (frames / 60);
  state.counters["bodies"] = static_cast<double>(battle.eng->physics().bodyCount());
  state.counters["transitions"] = static_cast<double>(battle.eng->transitions().count());
}
BENCHMARK(BM_BusyBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
