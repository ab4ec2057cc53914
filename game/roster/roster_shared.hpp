#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio.hpp"
#include "game/roster/no_currency_popups.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

class Game;

// What the roster screens share for the life of one Game: the sheet
// descriptors and the three not-enough popups. Held by the scene factories
// (registerRosterScenes), so it lasts as long as the screens it serves.
class RosterShared {
 public:
  static constexpr const char* kCatalogue = "data/sheets.json";

  explicit RosterShared(Game& game);

  // A descriptor by module name, or null with one console line per name when
  // the catalogue or the sheet is missing. The catalogue is read on first use.
  const SheetDescriptor* sheet(const std::string& module);

  // A music stream, loaded on first use and kept for the next visits.
  const engine::SoundHandle& music(const std::string& path);

  // The popups; each is built the first time a screen that uses it asks.
  NoCurrencyPopups& popups() { return noCurrency; }

 private:
  Game& game;
  std::optional<Sheets> sheets;
  bool catalogueTried = false;
  std::vector<std::string> reported;
  std::map<std::string, engine::SoundHandle> streams;
  NoCurrencyPopups noCurrency;
};

}  // namespace game
