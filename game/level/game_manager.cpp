#include "game/level/game_manager.hpp"

#include <string>

#include "engine/audio/audio.hpp"
#include "engine/io/files.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/content/level_pieces.hpp"
#include "game/game.hpp"
#include "game/level/collision_router.hpp"
#include "game/level/game_modes.hpp"
#include "game/level/robot_death.hpp"
#include "game/level/robot_steps.hpp"
#include "game/soldiers/abilities/abilities.hpp"
#include "game/soldiers/alien_pets.hpp"
#include "game/soldiers/soldier.hpp"

namespace game {

namespace {

// Runs a callback when the object it hangs on is removed (the back group's
// removal takes the level's collision and clamp listeners with it).
class RemovalHandler final : public engine::Attachment {
 public:
  explicit RemovalHandler(std::function<void()> fn) : fn(std::move(fn)) {}
  void detach() override {
    if (auto f = std::move(fn)) f();
  }

 private:
  std::function<void()> fn;
};

std::string formatNumber(double v) {
  if (v == static_cast<double>(static_cast<long long>(v))) return std::to_string(static_cast<long long>(v));
  return std::to_string(v);
}

}  // namespace

GameManager::GameManager(Game& game) : game(game), ctx(game) { loadTimeEffects(); }

GameManager::~GameManager() {
  // The engine outlives the game: nothing of ours may call back into it later.
  for (auto& s : soldiers)
    if (s) s->controls().release();
  ctx.cancelEverything();
}

void GameManager::loadTimeEffects() {
  auto& eng = game.engine();
  game.position();
  game.sfxGame();
  // Multitouch needs no switch here: every touch id is delivered on its own.

  eng.physics().start();
  eng.physics().setGravity(0, 0);

  auto& store = game.store();
  store.init();
  store.load();
  store.update("g_i_f", 0);
  store.save();
  eng.console().print("===== GAME IS RESET ON START =====\t" + formatNumber(store.getNumber("g_i_f")));

  auto read = Sheets::load(eng.files().resourcePath("data/sheets.json"));
  for (const auto& e : read.errors) eng.console().print("sheets: " + e);
  sheetSet = std::move(read.sheets);
  ctx.sheets = &sheetSet;

  fillLevelPieces(ctx);
  fillAlienPets(ctx);

  const auto& sfx = game.sfxGame();
  ctx.impactSounds = {sfx.metalBulletImpact1, sfx.metalBulletImpact2, sfx.metalBulletImpact3, sfx.metalBulletImpact4,
                      sfx.metalBulletImpact5};
  ctx.hueChoices = {50, 100, 150, 200, 250, 300};
  ctx.robotsLeft.clear();
  ctx.levelWon = false;
  ctx.view = nullptr;
}

Soldier& GameManager::soldierModule(int n) {
  const SoldierData* data = soldierData(n);
  if (!data) data = soldierData(1);
  auto& slot = soldiers[static_cast<std::size_t>(data->number - 1)];
  if (!slot) {
    slot = std::make_unique<Soldier>(ctx, *data);
    slot->setAbility(makeSoldierAbility(data->number));
  }
  return *slot;
}

void GameManager::create(const engine::GroupPtr& view) {
  auto& eng = game.engine();
  auto& disp = eng.display();
  const Position& pos = game.position();
  auto& store = game.store();

  // 1. The kept view wins; a purge forgets it.
  if (!ctx.view) ctx.view = view ? view : disp.sceneLayer();

  // 2. Back first, front second: the soldier is drawn above everything else.
  ctx.back = disp.newGroup(ctx.view.get());
  ctx.back->name = "levelBack";
  ctx.front = disp.newGroup(ctx.view.get());
  ctx.front->name = "levelFront";

  // 3. The soldier module and his stored level.
  const engine::Value chosen = eng.scenes().getVariable("varSoldierID");
  int n = static_cast<int>(engine::asNumber(chosen, 0));
  if (!soldierData(n) || engine::asNumber(chosen, 0) != n) {
    eng.console().print("varSoldierID is not a soldier from 1 to 10: soldier 1 plays");
    n = 1;
  }
  ctx.soldierNumber = n;
  ctx.soldier = &soldierModule(n);
  ctx.soldierLevel = static_cast<int>(store.getNumber(std::string(ctx.soldier->data().levelKey), 1));

  // 4. A random map background of the fifteen.
  const auto bgNumber = ctx.random(1, 15);
  auto bg = disp.newImageRect(ctx.back.get(), "scene/game/img/bg/mapBG/bg_" + std::to_string(bgNumber) + ".jpg",
                              1500, 779);
  bg->x = pos.CX;
  bg->y = pos.CY;
  bg->name = "mapBG";

  // 5. The menu music goes.
  for (int ch = 1; ch <= 3; ++ch) eng.audio().stopAfter(ch, 500);

  // 6. Ambience: one of nine sounds every 5 s.
  ctx.ambienceTimer = eng.timers().performWithDelay(
      5000,
      [this](const engine::TimerEvent&) {
        const auto& sfx = game.sfxGame();
        const auto pick = ctx.random(1, static_cast<long long>(SfxGame::kAmbience.size()));
        if (const auto* s = sfx.byName(SfxGame::kAmbience[static_cast<std::size_t>(pick - 1)])) ctx.play(*s);
      },
      ctx.timerOptions(0));

  // 7. The fence.
  ctx.fence = disp.newImageRect(ctx.back.get(), "scene/game/img/fence_1.png", 1420, 100);
  ctx.fence->x = pos.CX;
  ctx.fence->y = pos.CY + 32;
  ctx.fence->name = "fence";

  // 8. The soldier, his controls, bar and buttons; physics runs again.
  ctx.character = &ctx.soldier->create(*ctx.front, pos.CX, pos.CY);

  // 9. The level pieces that exist, in their order.
  auto& p = ctx.pieces;
  if (p.spawningGuns) p.spawningGuns->create(*ctx.back);
  if (p.spawningGunBullets) p.spawningGunBullets->create(*ctx.back);
  if (p.updateCoins) p.updateCoins->create(*ctx.back);
  if (p.updateScore) p.updateScore->create(*ctx.back);
  if (p.updateKeys) p.updateKeys->create(*ctx.back);
  if (p.alienText) p.alienText->create(*ctx.back);

  // 10. The step sounds are LevelContext::robotSteps and its kin.
  // 11. Robot spawns and chase steps.
  defineRobotSteps(ctx);
  // 12. Robots-left counter, spawn slots, insects, boss banner.
  defineModeOperations(ctx);
  // 13. The selected game mode.
  setupGameMode(ctx);
  // 14. Robot death, fence wall, soldier clamp, damage numbers.
  defineRobotDeath(ctx);
  // 15. The collision router.
  registerLevelCollision(ctx);

  // 16. The owned and equipped pet, or pet 2 lent on trial.
  ctx.petPresent = nullptr;
  bool ownsPet = false;
  for (int i = 1; i <= 4; ++i) {
    const std::string owned = "a_p_" + std::to_string(i);
    if (store.has(owned) && store.getBool(owned)) ownsPet = true;
  }
  for (int i = 1; i <= 4; ++i) {
    const std::string owned = "a_p_" + std::to_string(i);
    const std::string equipped = owned + "_e";
    if (!store.has(owned) || !store.getBool(owned) || !store.has(equipped) || store.getNumber(equipped) != 1) continue;
    if (auto& pet = p.alienPet[static_cast<std::size_t>(i - 1)]) {
      pet->create(*ctx.back, *ctx.character);
      ctx.petPresent = pet.get();
    }
  }
  const int storyLevel = static_cast<int>(store.getNumber("m_p_l"));
  const bool trialLevel = storyLevel == 8 || storyLevel == 10 || storyLevel == 12 || storyLevel == 14;
  if (trialLevel && !ownsPet && p.alienPet[1]) {
    p.alienPet[1]->create(*ctx.back, *ctx.character);
    ctx.petPresent = p.alienPet[1].get();
    showTrialPetBanner(ctx);
  }

  // 17. The back group's removal takes the collision and clamp listeners along.
  ctx.back->setAttachment(std::make_unique<RemovalHandler>([this, back = std::weak_ptr<engine::Group>(ctx.back)] {
    // Only the current level's listeners are this group's.
    if (back.lock() != ctx.back && ctx.back) return;
    auto& e = game.engine();
    if (ctx.collisionListener) e.physics().removeCollisionListener(ctx.collisionListener);
    if (ctx.clampListener) e.afterPhysics().remove(ctx.clampListener);
    ctx.collisionListener = 0;
    ctx.clampListener = 0;
  }));
}

void GameManager::destroy(bool purge) {
  auto& eng = game.engine();
  stop();
  ctx.levelWon = false;

  for (auto& id : ctx.spawnSlots) {
    if (id) eng.timers().cancel(id);
    id = 0;
  }
  for (auto id : ctx.setupTimers) eng.timers().cancel(id);
  ctx.setupTimers.clear();

  auto& p = ctx.pieces;
  auto stopSpawner = [](SpawnController* s) {
    if (s) s->controller("stop");
  };
  stopSpawner(p.spawningGuns.get());
  stopSpawner(p.spawningCoins.get());
  stopSpawner(p.spawningCrates.get());
  stopSpawner(p.generateStones.get());
  stopSpawner(p.spawningAlienKey.get());
  for (auto& s : p.spawningObjects) stopSpawner(s.get());
  for (auto& s : p.spawningBuff) stopSpawner(s.get());

  if (!purge) return;

  while (!ctx.robotsLeft.empty()) ctx.robotsLeft.pop_back();
  if (ctx.ambienceTimer) eng.timers().cancel(ctx.ambienceTimer);
  ctx.ambienceTimer = 0;
  if (ctx.soldier) {
    ctx.soldier->chracterIsDead = false;
    ctx.soldier->controls().release();
  }
  game.store().update("g_i_f", 0);
  game.store().save();
  eng.console().print("purging");

  // Whatever else the level started ends here too (steps, followers, cooldowns,
  // grenades, shields), and the sounds it left looping on its own channels.
  ctx.cancelEverything();
  for (int ch : {15, 16, 18, 19, 20, 25, 26, 27, 28, 29, 30, 31}) eng.audio().stop(ch);
  ctx.robots.clear();
  ctx.character = nullptr;
  ctx.petPresent = nullptr;
  ctx.steps.reset();
  ctx.modes.reset();
  ctx.death.reset();
  ctx.router.reset();
  ctx.robotsLeftPlate = nullptr;
  ctx.robotsLeftIcon = nullptr;
  ctx.robotsLeftText = nullptr;
  ctx.fence = nullptr;
  ctx.back = nullptr;
  ctx.front = nullptr;
  ctx.view = nullptr;
}

}  // namespace game
