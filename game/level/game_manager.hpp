#pragma once
#include <array>
#include <memory>

#include "engine/display/display_object.hpp"
#include "game/level/level_context.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

class Game;
class Soldier;

// The level runtime (`gameManager`): builds a level into the host's view,
// keeps the state that outlives one step of play, and tears the level down.
// Made once per app run, at the first Battle (its load-time effects run then).
class GameManager {
 public:
  explicit GameManager(Game& game);
  ~GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // Builds one level into the kept view, else the given one, else the stage.
  void create(const engine::GroupPtr& view);
  void start() {}
  void stop() {}
  // Stops the level's timed spawning; purge also clears the level state.
  void destroy(bool purge = false);

  LevelContext& level() { return ctx; }
  // The soldier module of soldier n (1 to 10), made on first use.
  Soldier& soldierModule(int n);

 private:
  void loadTimeEffects();

  Game& game;
  Sheets sheetSet;
  LevelContext ctx;
  std::array<std::unique_ptr<Soldier>, 10> soldiers;
};

}  // namespace game
