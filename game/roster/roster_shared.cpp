/*
 * Answers sheet and music requests from caches filled on first request, so a screen can ask on
 * each build without repeating a file read, a stream load or a warning.
 */
#include "game/roster/roster_shared.hpp"

#include <algorithm>

#include "engine/io/files.hpp"
#include "game/game.hpp"

namespace game {

RosterShared::RosterShared(Game& game) : game(game), noCurrency(game) {}

const SheetDescriptor* RosterShared::sheet(const std::string& module) {
  auto& console = game.engine().console();
  if (!catalogueTried) {
    // Set before the load, so a catalogue that fails to read is not tried again by later calls.
    catalogueTried = true;
    auto read = Sheets::load(game.engine().files().resourcePath(kCatalogue));
    for (const auto& e : read.errors) console.print("sheets: " + e);
    sheets = std::move(read.sheets);
  }
  const SheetDescriptor* d = sheets ? sheets->find(module) : nullptr;
  if (!d && std::find(reported.begin(), reported.end(), module) == reported.end()) {
    reported.push_back(module);
    console.print("WARNING: sheet not found: " + module);
  }
  return d;
}

const engine::SoundHandle& RosterShared::music(const std::string& path) {
  auto it = streams.find(path);
  // std::map keeps its nodes in place, so a reference handed out earlier stays valid as more
  // streams are added.
  if (it == streams.end()) it = streams.emplace(path, game.engine().audio().loadStream(path)).first;
  return it->second;
}

}  // namespace game
