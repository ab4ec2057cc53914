/*
 * Registers the hub's scenes by name, all with one ScreenShared. A screen is constructed when its
 * factory is called, not here.
 */
#include "game/screens/screens.hpp"

#include <memory>

#include "game/game.hpp"
#include "game/screens/game_mode_screen.hpp"
#include "game/screens/home_screen.hpp"
#include "game/screens/loading_screen.hpp"
#include "game/screens/player_name_screen.hpp"
#include "game/screens/rank_screen.hpp"
#include "game/screens/screen_shared.hpp"
#include "game/screens/settings_screen.hpp"
#include "game/screens/story_screen.hpp"
#include "game/screens/title_screen.hpp"

namespace game {

namespace {
template <class S>
void add(Game& game, const std::string& name, const std::shared_ptr<ScreenShared>& shared) {
  // The factory captures the shared pointer by value, so the state stays alive after
  // registerScreenScenes() returns.
  game.registerScene(name, [shared](Game& g) { return std::make_unique<S>(g, shared); });
}
}  // namespace

void registerScreenScenes(Game& game) {
  auto shared = std::make_shared<ScreenShared>();
  // These names are the targets that leaveTo() looks up; a renamed scene must change at its
  // callers too, or leaving for it is refused.
  add<TitleScreen>(game, "scene.menu", shared);
  add<LoadingScreen>(game, "scene.intro.intro", shared);
  add<StoryScreen>(game, "scene.intro.introFirstTime", shared);
  add<HomeScreen>(game, "scene.home", shared);
  add<GameModeScreen>(game, "scene.gameMode.gameMode", shared);
  add<PlayerNameScreen>(game, "scene.game.lib.playerName.name", shared);
  add<SettingsScreen>(game, "scene.settings", shared);
  add<RankScreen>(game, "scene.rank.rank", shared);
}

}  // namespace game
