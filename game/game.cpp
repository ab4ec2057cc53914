/*
 * Holds what the whole game shares and hands it to the scenes. Construction registers the scene
 * factories, and start then runs the start-up sequence. Sounds, positions, milestones and the
 * level runtime are each built at the first request and kept, so the references returned stay
 * valid as long as the Game does.
 */
#include "game/game.hpp"

#include "engine/audio/audio.hpp"
#include "engine/io/files.hpp"
#include "engine/render/renderer.hpp"
#include "engine/system/system.hpp"
#include "game/content/end_level_popup.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_host.hpp"
#include "game/roster/milestones.hpp"
#include "game/roster/roster_scenes.hpp"
#include "game/screens/screens.hpp"
#include "game/startup/startup.hpp"

namespace game {

Game::Game(engine::Engine& engine, bool developer)
    : eng(engine),
      developerMode(developer),
      saveStore(engine.console(), engine.clock(), engine.files().documents(),
                engine.files().documentPath("storage.json")) {
  registerScenes();
}

// Scenes hold the Game: end them while it still exists.
Game::~Game() { eng.scenes().clear(); }

// The one list of the game's areas. Each area registers its own scenes by
// name; add one line here per area (see game.hpp).
void Game::registerScenes() {
  registerLevelScenes(*this);
  registerScreenScenes(*this);
  registerRosterScenes(*this);
  registerContentScenes(*this);
}

void Game::start() {
  // Stored before it runs, so startup() is already non-null for code called during the sequence.
  boot = std::make_unique<Startup>(*this);
  boot->run();
}

const Position& Game::position() {
  // Computed from the display and pixel size at the first call only; a later change of size is not
  // picked up.
  if (!positions)
    positions = Position::compute(eng.display().content(), eng.renderer().pixelWidth(), eng.renderer().pixelHeight());
  return *positions;
}

const Sfx& Game::sfx() {
  if (!menuSounds) menuSounds = Sfx::load(eng.audio());
  return *menuSounds;
}

const SfxGame& Game::sfxGame() {
  if (!levelSounds) levelSounds = SfxGame::load(eng.audio());
  return *levelSounds;
}

const MilestoneTable& Game::milestones() {
  if (!milestoneTable) {
    milestoneTable = std::make_unique<MilestoneTable>(
        MilestoneTable::read(eng.files().resourcePath(MilestoneTable::kFile)));
    // Runs only on the first read, so each faulty entry is reported once and not at every call.
    for (const auto& e : milestoneTable->errors) eng.console().print("ERROR: " + e);
  }
  return *milestoneTable;
}

GameManager& Game::gameManager() {
  // levelRuntime stays null until the GameManager constructor returns, so that constructor must
  // not call gameManager() or it would recurse.
  if (!levelRuntime) levelRuntime = std::make_unique<GameManager>(*this);
  return *levelRuntime;
}

bool Game::simulator() const { return eng.system().isSimulator(); }

void Game::registerScene(const std::string& name, ScreenFactory make) {
  // The factory keeps a pointer to this Game, which works because a Game can't be copied or moved
  // to another address.
  eng.scenes().registerScene(name, [this, make = std::move(make)] { return make(*this); });
}

bool Game::isSceneRegistered(const std::string& name) const { return eng.scenes().isRegistered(name); }

void Game::errorHandler(const std::string& message, const std::string& trace) {
  eng.console().print("------ SOMETHING IS WRONG: -------" + message + "\t" + trace);
}

}  // namespace game
