/*
 * Turns the stored mode flags into a running level: robots to count down, timed spawns, pickups,
 * traps, and for two modes a clock that can win. defineModeOperations must come first, since
 * setupGameMode does nothing without level.modes; it then loads the tables if needed and runs the
 * set-up of each mode whose flag is 1. The set-ups share LevelContext: they fill robotsLeft and
 * leave timer ids in spawnSlots and setupTimers, where GameManager::destroy finds them to cancel.
 * Delayed callbacks hold the context pointer and test its members when they fire, because a purge
 * resets steps, modes and back.
 */
#include "game/level/game_modes.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/io/files.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/game.hpp"
#include "game/level/hud_places.hpp"
#include "game/level/level_context.hpp"
#include "game/level/level_tables.hpp"
#include "game/level/robot_steps.hpp"
#include "game/sheets/sheet_descriptor.hpp"
#include "game/soldiers/character.hpp"
#include "game/soldiers/soldier.hpp"

namespace game {
namespace {

constexpr const char* kCompleteOverlay = "scene.game.lib.gameCompleteOverlay";
constexpr int kSurviveSeconds = 30;
// Luck counts down from this, and it is also the repeat count of its timer, so the two end on the
// same tick.
constexpr int kLuckSeconds = 90;

// Pads with a space, not a zero: 7 gives " 7" and 12 gives "12".
std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2d", n);
  return buf;
}

// Gives null when the level has no such piece, so callers test the result before create.
ObstacleSpawner* obstacle(LevelContext& level, TrapSpawner s) {
  auto& p = level.pieces;
  switch (s) {
    case TrapSpawner::crates: return p.spawningCrates.get();
    case TrapSpawner::stones: return p.generateStones.get();
    case TrapSpawner::objects1: return p.spawningObjects[0].get();
    case TrapSpawner::objects2: return p.spawningObjects[1].get();
    case TrapSpawner::objects3: return p.spawningObjects[2].get();
    case TrapSpawner::objects4: return p.spawningObjects[3].get();
  }
  return nullptr;
}

}  // namespace

GameModes::GameModes(LevelContext& level) : level(level) {}

// The old plate, icon and text are removed before new ones are made; otherwise every call would
// stack another counter in the back group.
void GameModes::showRobotsLeft(int count) {
  if (!level.back) return;
  for (auto* o : {&level.robotsLeftPlate, &level.robotsLeftIcon})
    if (*o) (*o)->removeSelf();
  if (level.robotsLeftText) level.robotsLeftText->removeSelf();

  auto& display = level.engine().display();
  const engine::Bounds at = HudPlaces(level.position()).robotsLeft;
  const double x = HudPlaces::midX(at), y = HudPlaces::midY(at);
  auto plate = display.newImageRect(level.back.get(), "scene/game/img/valutaBG.png", at.width(), at.height());
  plate->name = "robotsLeftPlate";
  plate->x = x;
  plate->y = y;
  auto icon = display.newImageRect(level.back.get(), "scene/game/img/gui/robotsLeft.png", 50, 50);
  icon->name = "robotsLeftIcon";
  icon->anchorX = 1;
  icon->x = x;
  icon->y = y;
  engine::TextOptions t;
  t.text = std::to_string(count);
  t.font = level.game.globals().FONT;
  t.fontSize = 40;
  // Measured from the same middle x as the icon: a plate 200 wide puts the text 40 to the right of
  // it.
  t.x = icon->x + 0.2 * at.width();
  t.y = y;
  level.robotsLeftText = display.newText(level.back.get(), t);
  level.robotsLeftText->name = "robotsLeftText";
  level.robotsLeftPlate = plate;
  level.robotsLeftIcon = icon;
}

// The counter is the length of robotsLeft, and the value 1 of an entry carries nothing here. The
// test also keeps a negative n from becoming a huge size in the cast.
void GameModes::addRobotsLeft(int n) {
  if (n > 0) level.robotsLeft.insert(level.robotsLeft.end(), static_cast<std::size_t>(n), 1);
}

void GameModes::startSpawnSlot(int slot, double delayMs, int kind, int count) {
  // A count below 1 must stop here: timerOptions(0) means repeat without end, as the ambience and
  // Survive timers use it, so a count of 0 would spawn robots forever.
  if (slot < 1 || slot > static_cast<int>(level.spawnSlots.size()) || count < 1) return;
  if (!level.pieces.robotKind(kind)) {
    level.engine().console().print("robot_" + std::to_string(kind) + " is not in the game yet: " +
                                   std::to_string(count) + " robot(s) of slot " + std::to_string(slot) +
                                   " will not come");
    return;
  }
  LevelContext* ctx = &level;
  // Slots are numbered from 1 but stored from 0, so slot 1 is spawnSlots[0]. The kept id is what
  // lets destroy cancel the spawns still to come.
  level.spawnSlots[static_cast<std::size_t>(slot - 1)] = level.engine().timers().performWithDelay(
      delayMs,
      [ctx, kind](const engine::TimerEvent&) {
        if (ctx->steps) ctx->steps->spawnRobotFromPillar(kind);
      },
      level.timerOptions(count));
}

// The sheet and sequence are looked up now and copied into the callback, so the delayed burst
// needs no descriptor. The timer id goes to setupTimers, which destroy cancels even without a
// purge.
void GameModes::spawnInsects(double delayMs) {
  LevelContext* ctx = &level;
  const SheetDescriptor* d = level.sheet("scene.game.lib.sprites.insect.insect_sprite");
  std::vector<engine::SpriteSequence> seqs;
  if (d)
    if (auto s = makeSequence(*d, "insectFlying", "moskito_01", 56, 2000, 0)) seqs.push_back(*s);
  engine::SheetPtr sheet = d ? d->getSheet() : nullptr;

  level.setupTimers.push_back(level.engine().timers().performWithDelay(
      delayMs,
      [ctx, sheet, seqs](const engine::TimerEvent&) {
        // The back group can be gone by the time the delay ends, and the insects need it as their
        // parent.
        if (!ctx->back || ctx->back->isRemoved()) return;
        auto& eng = ctx->engine();
        const auto& pos = ctx->position();
        for (int i = 1; i <= 2; ++i) {
          // Floor and ceil keep the whole-number bounds inside the wanted area, and i shifts the
          // second insect by one more. With CW 1000, x is 21 to 951 for the first and 22 to 952
          // for the second.
          const double x = i + static_cast<double>(ctx->random(20, static_cast<long long>(std::floor(pos.CW - 50))));
          const double y =
              i + static_cast<double>(ctx->random(static_cast<long long>(std::ceil(pos.CY)),
                                                  static_cast<long long>(std::floor(pos.CH - 50))));
          auto insect = eng.display().newSprite(ctx->back.get(), sheet, seqs);
          insect->name = "insect";
          insect->x = x;
          insect->y = y;
          insect->alpha = 0.1;
          insect->play();
          // Loops on channel 29 until an insect's onComplete below stops it; a purge stops that
          // channel too.
          ctx->play(ctx->sfxGame().mosquito, 29, -1);
          auto t = ctx->tween();
          t.delay = static_cast<double>(ctx->random(800, 1000));
          t.time = static_cast<double>(ctx->random(2000, 3000));
          t.y = pos.T;
          t.alpha = 1;
          t.onComplete = [ctx](const engine::ObjectPtr& o) {
            if (auto s = std::dynamic_pointer_cast<engine::SpriteObject>(o)) s->pause();
            o->removeSelf();
            ctx->engine().audio().stopAfter(29, 500);
          };
          eng.transitions().to(insect, std::move(t));
          // The pillar takes the insect's starting point, not the place it flies to, and is left
          // out once the soldier is dead.
          if (ctx->character && !ctx->character->isDead && ctx->pieces.spawnRobotPillar)
            ctx->pieces.spawnRobotPillar->create(*ctx->back, x, y);
        }
      },
      level.timerOptions()));
}

// The text starts 100 below the bottom edge and shrinks on its way up, from size 120 to about 36
// (120 * 0.3). The sound comes on arrival, 1600 ms after the call (1000 delay + 600 flight).
void GameModes::showBossBanner() {
  if (!level.back) return;
  const auto& pos = level.position();
  engine::TextOptions o;
  o.text = "BOSS FIGHT";
  o.font = level.game.globals().FONT;
  o.fontSize = 120;
  o.x = pos.CX;
  o.y = pos.B + 100;
  auto banner = level.engine().display().newText(level.back.get(), o);
  banner->name = "bossBanner";
  auto t = level.tween();
  t.delay = 1000;
  t.time = 600;
  t.x = pos.CX;
  t.y = pos.T + 120;
  t.xScale = 0.3;
  t.yScale = 0.3;
  LevelContext* ctx = &level;
  t.onComplete = [ctx](const engine::ObjectPtr&) { ctx->play(ctx->sfxGame().bossRound); };
  level.engine().transitions().to(banner, std::move(t));
}

// ---- clocks ----------------------------------------------------------------

bool GameModes::soldierDied() const {
  // Death is flagged in two places, on the soldier module that is kept between levels and on this
  // level's character; either one is enough, and a null pointer counts as not dead.
  return (level.soldier && level.soldier->chracterIsDead) || (level.character && level.character->isDead);
}

// Needs level.back, which setupGameMode has tested. The plate is made before the text so that the
// digits are drawn over it.
void GameModes::showClock(int shown) {
  auto& display = level.engine().display();
  const auto& pos = level.position();
  auto plate = display.newImageRect(level.back.get(), "scene/gameMode/img/clockBG.png", 80, 90);
  plate->name = "clockPlate";
  plate->x = pos.CX;
  plate->y = pos.T + 100;
  engine::TextOptions o;
  o.text = std::to_string(shown);
  o.font = level.game.globals().FONT;
  o.fontSize = 40;
  o.x = pos.CX;
  o.y = pos.T + 95;
  clockText = display.newText(level.back.get(), o);
  clockText->name = "clockText";
  clockPlate = plate;
}

void GameModes::stopClock(bool removeFace) {
  if (clockTimer) level.engine().timers().cancel(clockTimer);
  // Zeroed so that a later call does not cancel the same id again.
  clockTimer = 0;
  if (!removeFace) return;
  if (clockText) clockText->removeSelf();
  if (clockPlate) clockPlate->removeSelf();
}

// Coins and score are collected before the win is marked, and the soldier's body is switched off
// and hidden so that he takes no further part behind the overlay.
void GameModes::winByClock(bool survive) {
  auto& p = level.pieces;
  if (p.updateCoins) p.updateCoins->updateCollectedCoins();
  if (p.updateScore) p.updateScore->updateCollectedScore();
  level.levelWon = true;
  if (level.character && level.character->sprite) {
    level.engine().physics().setActive(*level.character->sprite, false);
    level.character->sprite->isVisible = false;
  }
  if (survive) {
    // A full Survive clock stores 30 * 16 = 480 and 30 * 8 = 240. Luck stores neither value.
    level.store().update("s_g_l_s", seconds * 16);
    level.store().update("s_g_l_c", seconds * 8);
    level.store().save();
  }
  level.engine().scenes().showOverlay(kCompleteOverlay);
  stopClock(true);
}

// The second in which the death is noticed still counts: if 11 were counted before, seconds
// becomes 12 and 192 and 96 are saved, while the face still reads 11.
void GameModes::tickSurviveClock() {
  const int counted = seconds + 1;
  if (soldierDied()) {
    // The death decides first: the result of this tick is kept and the
    // level is never won by the clock after it. The face stays.
    seconds = counted;
    stopClock(false);
    level.store().update("s_g_l_s", seconds * 16);
    level.store().update("s_g_l_c", seconds * 8);
    level.store().save();
    return;
  }
  seconds = counted;
  if (clockText) clockText->setText(twoDigits(seconds));
  // An exact match is enough because seconds starts at 0 and grows by one a tick.
  if (seconds == kSurviveSeconds) winByClock(true);
}

// Unlike Survive, a death here leaves seconds as it was and saves nothing. Otherwise the 90th tick
// brings 90 down to 0 and wins.
void GameModes::tickLuckClock() {
  if (soldierDied()) {
    stopClock(false);
    return;
  }
  --seconds;
  if (clockText) clockText->setText(twoDigits(seconds));
  if (seconds == 0) winByClock(false);
}

// ---- set-ups ---------------------------------------------------------------

void GameModes::setupPickups(PickupRow row, bool story) {
  auto& store = level.store();
  auto& p = level.pieces;
  const bool avatar10 = store.getNumber("a_t_v_10_e") == 1;
  const bool avatar9 = store.getNumber("a_t_v_9_e") == 1;
  const double mpl = store.getNumber("m_p_l");
  struct Args {
    double shortest, longest;
    int count;
  };
  Args coins, keys;
  if (row == PickupRow::luck) {
    coins = avatar10 ? Args{4000, 10000, 14} : Args{5000, 10000, 12};
    keys = avatar9 ? Args{15000, 28000, 3} : Args{18000, 28000, 2};
  } else {
    coins = avatar10 ? Args{9000, 15000, 6} : Args{9000, 20000, 4};
    keys = avatar9 ? Args{15000, 30000, 2} : Args{15000, 40000, 1};
  }
  if (p.spawningCoins && (!story || mpl > 3)) p.spawningCoins->create(*level.back, coins.shortest, coins.longest, coins.count);
  if (p.spawningAlienKey && (!story || mpl > 4))
    p.spawningAlienKey->create(*level.back, keys.shortest, keys.longest, keys.count);
}

// Buffs unlock one after another with the soldier's level: level 9 creates buffs 1 and 2, and
// level 6 creates none. Relies on soldierLevel being read earlier in GameManager::create.
void GameModes::setupBuffs() {
  const int stored = level.soldierLevel;
  for (int n = 1; n <= 3; ++n) {
    const int needed = 5 + 2 * n;  // 7, 9, 11
    auto& spawner = level.pieces.spawningBuff[static_cast<std::size_t>(n - 1)];
    if (stored >= needed && spawner) spawner->create(*level.back, n);
  }
}

void GameModes::applyRow(const LevelRow& row) {
  if (row.boss) showBossBanner();
  // Must precede showRobotsLeft, which draws the length of the list at that moment.
  addRobotsLeft(row.robots);
  showRobotsLeft(static_cast<int>(level.robotsLeft.size()));
  for (std::size_t i = 0; i < row.schedule.size(); ++i) {
    const auto& e = row.schedule[i];
    // The position in the schedule decides the slot, so the first entry is slot 1; entries past
    // the last slot are dropped by startSpawnSlot.
    startSpawnSlot(static_cast<int>(i) + 1, e.delayMs, e.kind, e.count);
  }
  for (int d : row.insects) spawnInsects(d);
  for (const auto& t : row.traps)
    if (ObstacleSpawner* s = obstacle(level, t.spawner)) s->create(*level.back, t.intervalMs, t.timedCount, t.atOnce, t.variant);
}

// Pickups and buffs do not depend on the tables. Without tables, or without a row for m_p_l, the
// level still has them but gets no robots, insects or traps from here.
void GameModes::setupStory() {
  setupPickups(PickupRow::normal, true);
  setupBuffs();
  if (!level.levelTables) return;
  if (const LevelRow* row = level.levelTables->story.row(static_cast<int>(level.store().getNumber("m_p_l"))))
    applyRow(*row);
}

// Works like setupStory with its own progress number, d_m_p_l, and without the Story limits on
// coins and keys.
void GameModes::setupDungeon() {
  setupPickups(PickupRow::normal, false);
  setupBuffs();
  if (!level.levelTables) return;
  if (const LevelRow* row = level.levelTables->dungeon.row(static_cast<int>(level.store().getNumber("d_m_p_l"))))
    applyRow(*row);
}

void GameModes::setupRun() {
  setupPickups(PickupRow::normal, false);
  // Must equal the sum of the three slot counts below: 1 + 6 + 6 = 13.
  addRobotsLeft(13);
  showRobotsLeft(static_cast<int>(level.robotsLeft.size()));
  startSpawnSlot(1, 1000, 1, 1);
  startSpawnSlot(2, 7000, 1, 6);
  startSpawnSlot(3, 4000, 4, 6);
}

void GameModes::setupSurvive() {
  setupPickups(PickupRow::normal, false);
  seconds = 0;
  showClock(0);
  LevelContext* ctx = &level;
  // Repeats without end (0) and is ended by stopClock on a win or a death. The callback goes
  // through ctx->modes, which is null after a purge, instead of holding this object.
  clockTimer = level.engine().timers().performWithDelay(
      1000, [ctx](const engine::TimerEvent&) { if (ctx->modes) ctx->modes->tickSurviveClock(); },
      level.timerOptions(0));
  level.setupTimers.push_back(clockTimer);
  addRobotsLeft(2);
  // Both kinds are drawn from 7 to 13 separately, so they can be the same. One robot each makes up
  // the two entries added above.
  const int first = static_cast<int>(level.random(7, 13));
  startSpawnSlot(1, 1000, first, 1);
  const int second = static_cast<int>(level.random(7, 13));
  startSpawnSlot(2, 2000, second, 1);
}

void GameModes::setupLuck() {
  setupPickups(PickupRow::luck, false);
  seconds = kLuckSeconds;
  showClock(kLuckSeconds);
  LevelContext* ctx = &level;
  clockTimer = level.engine().timers().performWithDelay(
      1000, [ctx](const engine::TimerEvent&) { if (ctx->modes) ctx->modes->tickLuckClock(); },
      level.timerOptions(kLuckSeconds));
  level.setupTimers.push_back(clockTimer);

  // Each count and variant is drawn once, in this order; a count of 0 places nothing.
  struct Draw {
    TrapSpawner spawner;
    double intervalMs;
    int maxCount;
    int maxVariant;  // 0: the spawner has none
  };
  const Draw draws[] = {
      {TrapSpawner::objects1, 8000, 3, 3},  {TrapSpawner::objects2, 14000, 5, 2},
      {TrapSpawner::objects3, 10000, 15, 0}, {TrapSpawner::objects4, 20000, 4, 2},
      {TrapSpawner::stones, 3000, 50, 0},    {TrapSpawner::crates, 10000, 10, 0},
  };
  for (const auto& d : draws) {
    const int count = static_cast<int>(level.random(0, d.maxCount));
    // Drawn before the spawner is looked up, so an absent piece does not shift the random numbers
    // of the later rows. Rows without variants use up no draw and pass 0.
    const int variant = d.maxVariant ? static_cast<int>(level.random(1, d.maxVariant)) : 0;
    if (ObstacleSpawner* s = obstacle(level, d.spawner)) s->create(*level.back, d.intervalMs, count, 0, variant);
  }
}

// Faults are printed but do not stop the load, so the result is never null, though its tables may
// lack rows.
std::shared_ptr<const LevelTables> loadLevelTables(LevelContext& level) {
  auto& eng = level.engine();
  auto read = readLevelTablesFile(eng.files().resourcePath("data/levels.json"));
  for (const auto& e : read.errors) eng.console().print(e);
  return std::make_shared<const LevelTables>(std::move(read.tables));
}

// Each level gets a fresh object, so seconds and the clock's timer and face never carry over from
// the one before.
void defineModeOperations(LevelContext& level) { level.modes = std::make_unique<GameModes>(level); }

void setupGameMode(LevelContext& level) {
  if (!level.modes || !level.back) return;
  // Read from disk once: destroy leaves levelTables in place, so later levels reuse them.
  if (!level.levelTables) level.levelTables = loadLevelTables(level);
  auto& store = level.store();
  auto& m = *level.modes;
  // A level without a character counts as alive. Story and Dungeon do not ask; the other three are
  // skipped when he is dead.
  const bool alive = !(level.character && level.character->isDead);
  // The flags are tested one by one with no else, so two flags set at once would run both set-ups
  // in this order.
  if (store.getNumber("n_g_l") == 1) m.setupStory();
  if (store.getNumber("d_g_l") == 1) m.setupDungeon();
  if (store.getNumber("r_g_l") == 1 && alive) m.setupRun();
  if (store.getNumber("s_g_l") == 1 && alive) m.setupSurvive();
  if (store.getNumber("l_g_l") == 1 && alive) m.setupLuck();
}

}  // namespace game
