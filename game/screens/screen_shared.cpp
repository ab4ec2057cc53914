#include "game/screens/screen_shared.hpp"

#include "engine/io/files.hpp"
#include "game/game.hpp"

namespace game {

const SheetDescriptor* ScreenShared::sheet(Game& game, const std::string& module) {
  auto& console = game.engine().console();
  if (!catalogueTried) {
    catalogueTried = true;
    const std::string path = game.engine().files().resourcePath(kCatalogue);
    auto read = Sheets::load(path);
    for (const auto& e : read.errors) console.print("sheets: " + e);
    sheets = std::move(read.sheets);
  }
  const SheetDescriptor* d = sheets ? sheets->find(module) : nullptr;
  if (!d && missingReported.insert(module).second) console.print("WARNING: sheet not found: " + module);
  return d;
}

void ScreenShared::loadMarkItems(Game& game) {
  if (markItemsDone) return;
  markItemsDone = true;
  // Every screen saves right after each change, so this gives back what memory
  // holds; a file that can't be read now leaves memory as it is.
  game.store().init();
  game.store().load();
}

void ScreenShared::playHomeMusic(Game& game) {
  auto& audio = game.engine().audio();
  if (*homeMusicOn && audio.isChannelPlaying(1)) return;
  if (!homeMusic) homeMusic = audio.loadStream("sounds/bg/homeScreenBG.mp3");
  engine::PlayOptions o;
  o.channel = 1;
  o.loops = -1;
  std::weak_ptr<bool> on = homeMusicOn;
  // Stopped or replaced by other music: the next home visit starts it again.
  o.onComplete = [on](int, bool) {
    if (auto p = on.lock()) *p = false;
  };
  *homeMusicOn = audio.play(homeMusic, o) != 0;
}

}  // namespace game
