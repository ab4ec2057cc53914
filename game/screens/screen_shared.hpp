#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/audio.hpp"
#include "game/sheets/sheet_descriptor.hpp"

namespace game {

class Game;

// What the hub's screens share for the life of one Game: the sheet
// descriptors, the modules that load once (the new badge's store reread) and
// what plays the home music. Held by the scene factories (registerScreenScenes),
// so it lives as long as the screens it serves.
class ScreenShared {
 public:
  // Where the catalogue of sheet descriptors lies among the resources.
  static constexpr const char* kCatalogue = "data/sheets.json";

  // A descriptor by module name ("scene.home.soldier_1_front"), or null with a
  // console line (once) when the catalogue or the sheet is missing. The
  // catalogue is read the first time any screen asks.
  const SheetDescriptor* sheet(Game& game, const std::string& module);

  // The new badge's module load: the first call per Game rereads the save
  // store from its file; later calls do nothing.
  void loadMarkItems(Game& game);
  bool markItemsLoaded() const { return markItemsDone; }

  // The home music on channel 1: started by the home screen unless it still
  // plays from an earlier visit.
  void playHomeMusic(Game& game);
  bool homeMusicPlaying() const { return *homeMusicOn; }

 private:
  std::optional<Sheets> sheets;
  bool catalogueTried = false;
  std::set<std::string> missingReported;
  bool markItemsDone = false;
  engine::SoundHandle homeMusic;
  // Shared with the channel's completion callback, which may outlive us.
  std::shared_ptr<bool> homeMusicOn = std::make_shared<bool>(false);
};

}  // namespace game
