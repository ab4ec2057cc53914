/*
 * Starts a seeded game without a window, replaces the level's pickup, obstacle, buff and counter
 * pieces with recorders, and lets a test move time forward by hand. The recorders write to one
 * shared list, so calls to different pieces keep their order. A test first sets the mode and other
 * store values, then calls build, then makes robots or sets up the mode, and then runs time.
 * Results are read back from that list, the audio and console logs and the children of the back
 * group. Store values that a robot's creation reads have to be in place before that robot is made.
 */
#pragma once
// A level of our own for the robot tests: a headless engine and game after
// start-up, a level context with the robot pieces, the steps and the mode
// operations, a stand-in soldier and recording spawners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "engine/io/files.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/content/robots/robot_kinds.hpp"
#include "game/game.hpp"
#include "game/level/game_modes.hpp"
#include "game/level/level_context.hpp"
#include "game/level/robot_steps.hpp"
#include "game/sheets/sheet_descriptor.hpp"
#include "game/soldiers/character.hpp"
#include "tests/support/game_harness.hpp"

namespace robots_test {

// What a recording spawner was asked to do.
struct SpawnCall {
  std::string spawner;
  // The values follow the order of the parameters of create, with whole numbers widened to double
  // so that one struct fits each spawner. Counter updates leave it empty.
  std::vector<double> args;  // after the group
};

// Logs the request and puts nothing into the group, so no obstacle can get in a robot's way. The
// log is held by reference and must outlive the recorder.
class RecordingObstacles : public game::ObstacleSpawner {
 public:
  RecordingObstacles(std::string name, std::vector<SpawnCall>& log) : name(std::move(name)), log(log) {}
  void controller(const std::string&) override {}
  void create(engine::Group&, double intervalMs, int timedCount, int atOnce, int variant) override {
    // A call with interval 3000, timed count 5, 5 at once and variant 1 is logged as {3000, 5, 5,
    // 1}.
    log.push_back({name, {intervalMs, double(timedCount), double(atOnce), double(variant)}});
  }

 private:
  std::string name;
  std::vector<SpawnCall>& log;
};

class RecordingPickups : public game::PickupSpawner {
 public:
  RecordingPickups(std::string name, std::vector<SpawnCall>& log) : name(std::move(name)), log(log) {}
  void controller(const std::string&) override {}
  // Three values are logged here against four for obstacles, so the same index means different
  // things: index 2 is the count here and the number at once there.
  void create(engine::Group&, double shortestMs, double longestMs, int count) override {
    log.push_back({name, {shortestMs, longestMs, double(count)}});
  }

 private:
  std::string name;
  std::vector<SpawnCall>& log;
};

class RecordingBuffs : public game::BuffSpawner {
 public:
  RecordingBuffs(std::string name, std::vector<SpawnCall>& log) : name(std::move(name)), log(log) {}
  void controller(const std::string&) override {}
  void create(engine::Group&, int buffNumber) override { log.push_back({name, {double(buffNumber)}}); }
  // Leaves no entry, so the entries under a buff's name count the create calls alone.
  void createEffect(engine::Group&, double, double) override {}

 private:
  std::string name;
  std::vector<SpawnCall>& log;
};

// The earn calls are swallowed and just the final update is logged, under the method's name, since
// this recorder has no name of its own.
class RecordingCounter : public game::CoinCounter {
 public:
  explicit RecordingCounter(std::vector<SpawnCall>& log) : log(log) {}
  void create(engine::Group&) override {}
  void earnCoinsKilledRobot(int, engine::Group&) override {}
  void earnCoinsCollectedGun(engine::Group&) override {}
  void earnCoinsCollectedBigCoin(engine::Group&) override {}
  void updateCollectedCoins() override { log.push_back({"updateCollectedCoins", {}}); }

 private:
  std::vector<SpawnCall>& log;
};

class RecordingScore : public game::ScoreCounter {
 public:
  explicit RecordingScore(std::vector<SpawnCall>& log) : log(log) {}
  void create(engine::Group&) override {}
  void earnScoreKilledRobot(int, engine::Group&) override {}
  void earnScoreCollectedGun(engine::Group&) override {}
  void earnScoreCollectedBigCoin(engine::Group&) override {}
  void updateCollectedScore() override { log.push_back({"updateCollectedScore", {}}); }

 private:
  std::vector<SpawnCall>& log;
};

// Stands in for the level-complete overlay so its showing can be seen.
class OverlayProbe : public engine::Scene {};

struct RobotLevel {
  // A fixed seed makes the random draws repeat from run to run.
  static constexpr std::uint64_t kSeed = 4242;
  // Frames of a whole number of ms keep every due time exact.
  static constexpr double kFrame = 10;

  // Must stay above eng and game, which are initialised from it. The options function is static
  // because it runs before the other members exist.
  testsupport::GameHarness harness{options()};
  engine::Engine* eng = &harness.engine();
  game::Game* game = &harness.game();
  std::unique_ptr<game::LevelContext> level;
  // The level keeps a pointer to this member, so the sheets have to live as long as the level
  // does.
  game::Sheets sheets;
  game::Character soldier;
  std::vector<SpawnCall> calls;

  static testsupport::GameHarness::Options options() {
    testsupport::GameHarness::Options o;
    o.seed = kSeed;
    return o;
  }

  RobotLevel() {
    game->start();
    eng->frame(kFrame);
    // An overlay that is already registered is kept; the probe fills in when there is none.
    if (!eng->scenes().isRegistered("scene.game.lib.gameCompleteOverlay"))
      eng->scenes().registerScene("scene.game.lib.gameCompleteOverlay", [] { return std::make_unique<OverlayProbe>(); });

    level = std::make_unique<game::LevelContext>(*game);
    auto read = game::Sheets::load(eng->files().resourcePath("data/sheets.json"));
    sheets = std::move(read.sheets);
    level->sheets = &sheets;
    // Comes before the recorders are assigned, so they replace whatever this put in the same
    // places. Pieces not named below, such as alienText, keep what they have.
    game::registerRobotKinds(*level);
    auto& p = level->pieces;
    p.spawningCoins = std::make_unique<RecordingPickups>("spawningCoins", calls);
    p.spawningAlienKey = std::make_unique<RecordingPickups>("spawningAlienKey", calls);
    // The array counts from 0 and the logged names from 1: index 0 is spawningBuff_1.
    for (int i = 0; i < 3; ++i)
      p.spawningBuff[i] = std::make_unique<RecordingBuffs>("spawningBuff_" + std::to_string(i + 1), calls);
    p.spawningCrates = std::make_unique<RecordingObstacles>("spawningCrates", calls);
    p.generateStones = std::make_unique<RecordingObstacles>("generateStones", calls);
    for (int i = 0; i < 4; ++i)
      p.spawningObjects[i] = std::make_unique<RecordingObstacles>("spawningObjects_" + std::to_string(i + 1), calls);
    p.updateCoins = std::make_unique<RecordingCounter>(calls);
    p.updateScore = std::make_unique<RecordingScore>(calls);
  }

  ~RobotLevel() {
    // Pending work is cancelled while the level still exists, and the level goes before the
    // members it points to, such as the sheets, the soldier and the call list.
    if (level) level->cancelEverything();
    level.reset();
  }

  game::SaveStore& store() { return game->store(); }
  const game::Position& pos() { return game->position(); }

  void setMode(const std::string& key) {
    // The other mode flags are cleared first, so just one of the six stands after a change of
    // mode.
    for (const char* k : {"n_g_l", "d_g_l", "r_g_l", "s_g_l", "l_g_l", "c_g_l"}) store().update(k, 0);
    store().update(key, 1);
    store().save();
  }

  // Builds the level's groups, the soldier at (x, y) and the level modules.
  void build(double sx = 480, double sy = 500) {
    auto& d = eng->display();
    level->view = d.newGroup();
    level->back = d.newGroup(level->view.get());
    level->front = d.newGroup(level->view.get());
    // The soldier lives in the front group, so named(), which searches the back group, does not
    // find him.
    soldier.sprite = d.newSprite(level->front.get(), nullptr, {});
    soldier.sprite->x = sx;
    soldier.sprite->y = sy;
    soldier.setID(game::Character::kID);
    level->character = &soldier;
    level->pieces.alienText->create(*level->back);
    game::defineRobotSteps(*level);
    game::defineModeOperations(*level);
    eng->physics().start();
  }

  void setUp() { game::setupGameMode(*level); }

  // Runs frames of kFrame until `ms` more game time has passed.
  void run(double ms) {
    // The last frame is cut to fit: run(25) makes frames of 10, 10 and 5. The small tolerance in
    // the loop keeps a rounding remainder from causing one more tiny frame. Zero or a negative
    // time runs no frame.
    const double end = eng->clock().nowMs() + ms;
    while (eng->clock().nowMs() + 1e-9 < end) eng->frame(std::min(kFrame, end - eng->clock().nowMs()));
  }
  double now() { return eng->clock().nowMs(); }

  // Game times at which a level sound was played.
  std::vector<double> played(const std::string& field) {
    std::vector<double> out;
    // Plays are matched by file, so two fields that map to the same file would be counted
    // together.
    const std::string file = game::sfxGameFile(field);
    for (const auto& c : eng->audio().calls())
      if (c.op == "play" && c.file == file) out.push_back(c.time);
    return out;
  }
  int playedCount(const std::string& field) { return static_cast<int>(played(field).size()); }

  // Objects of the back group with this name.
  std::vector<engine::ObjectPtr> named(const std::string& name) {
    std::vector<engine::ObjectPtr> out;
    // Before build there is no back group, and the answer is an empty list.
    if (!level->back) return out;
    for (const auto& c : level->back->getChildren())
      if (c->name == name && !c->isRemoved()) out.push_back(c);
    return out;
  }
  std::shared_ptr<engine::TextObject> text(const std::string& name) {
    auto all = named(name);
    // Takes the first match in child order. The result is also null when that object is not a
    // text.
    return all.empty() ? nullptr : std::dynamic_pointer_cast<engine::TextObject>(all.front());
  }
  int consoleCount(const std::string& needle) {
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int n = 0;
    for (const auto& l : eng->console().lines())
      if (l.find(needle) != std::string::npos) ++n;
    return n;
  }
};

}  // namespace robots_test
