#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/startup/globals.hpp"
#include "game/startup/position.hpp"
#include "game/startup/save_store.hpp"
#include "game/startup/sound_tables.hpp"

namespace game {

class Game;
class Startup;
class GameManager;
struct MilestoneTable;

// Makes a screen. Screens are engine::Scene subclasses constructed with Game&.
using ScreenFactory = std::function<std::unique_ptr<engine::Scene>(Game&)>;

// The game context: everything game-wide, handed to every screen and module.
// One Game per engine; nothing of it is a C++ global, so a test can run two.
//
// How screens register themselves: each area (screens, level, roster...) has
// one function `void registerXxxScenes(Game&)` that registers its scenes by
// their game names, e.g.
//
//   void registerHomeScenes(Game& game) {
//     game.registerScene<HomeScreen>("scene.home");          // HomeScreen(Game&)
//     game.registerScene("scene.settings", [](Game& g) { return std::make_unique<Settings>(g); });
//   }
//
// and adds one call to it in Game::registerScenes() (game/game.cpp). Every
// scene name is written once, there. Inside a screen, reach everything through
// the Game: game.engine().display(), game.store().getNumber("c_s_2"),
// game.sfx().buttonClick, game.position().CX, game.globals().FONT.
class Game {
 public:
  explicit Game(engine::Engine& engine, bool developer = false);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The start-up sequence, once per launch; ends by entering "scene.menu".
  void start();

  engine::Engine& engine() { return eng; }
  SaveStore& store() { return saveStore; }
  Globals& globals() { return vars; }
  // Shared tables, filled the first time they are asked for.
  const Position& position();
  const Sfx& sfx();
  const SfxGame& sfxGame();
  bool sfxGameLoaded() const { return levelSounds.has_value(); }
  // The rank-score milestones of the season bar and the Reward screen, read
  // and checked the first time they are asked for; a faulty file gives no rows.
  const MilestoneTable& milestones();
  // The level runtime (`gameManager`): loaded at the first Battle, then kept
  // for the app run.
  GameManager& gameManager();
  bool gameManagerLoaded() const { return levelRuntime != nullptr; }

  // `--developer`: allows the simulator-only shortcuts that change the store,
  // and the performance monitor.
  bool developer() const { return developerMode; }
  // True in the desktop simulator (the desktop build): key events.
  bool simulator() const;
  // What start-up left running (listeners, monitor); null before start().
  Startup* startup() { return boot.get(); }

  // Registers a screen under its game name (forwards to the scene manager).
  void registerScene(const std::string& name, ScreenFactory make);
  template <class S>
  void registerScene(const std::string& name) {
    registerScene(name, [](Game& g) { return std::make_unique<S>(g); });
  }
  bool isSceneRegistered(const std::string& name) const;

  // The unhandled-error listener: one console line per error.
  void errorHandler(const std::string& message, const std::string& trace);

 private:
  void registerScenes();

  engine::Engine& eng;
  bool developerMode;
  SaveStore saveStore;
  Globals vars;
  std::optional<Position> positions;
  std::optional<Sfx> menuSounds;
  std::optional<SfxGame> levelSounds;
  std::unique_ptr<MilestoneTable> milestoneTable;
  std::unique_ptr<Startup> boot;
  std::unique_ptr<GameManager> levelRuntime;  // last: goes first, while the rest still stands
};

}  // namespace game
