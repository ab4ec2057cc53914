// The season reward bar under Battle: the home screen's way to the Reward
// screen, marked while some milestone waits to be collected.
#include "engine/fx/emitters.hpp"
#include "game/game.hpp"
#include "game/roster/milestones.hpp"
#include "game/screens/home_screen.hpp"

namespace game {

void HomeScreen::makeSeasonBar() {
  auto& eng = game.engine();
  auto& display = eng.display();
  const auto at = layout.seasonBar;

  auto plate = display.newRoundedRect(root(), at.x, at.y, 295, 40, 50);
  plate->name = "homeSeasonBar";
  plate->fill = engine::Color::bytes(48, 18, 72);
  plate->addEventListener("tap", [this](engine::Event&) {
    goTo("scene.ranking.ranking", 500);
    return true;
  });
  auto rankingBackgroundFrame = display.newImageRect(root(), "scene/game/img/rankingReward/rankingLeague.png", 300, 50);
  rankingBackgroundFrame->name = "rankingBackgroundFrame";
  rankingBackgroundFrame->x = at.x;
  rankingBackgroundFrame->y = at.y;
  text(root(), "Season 1", at.x - 70, at.y, 20, "homeSeasonName");
  text(root(), "Rewards", at.x + 70, at.y, 20, "homeSeasonRewards");

  seasonParticles = eng.emitters().newEmitter(root(), "scene/game/img/rankingReward/effect/rankingParticle.json");
  seasonParticles->name = "homeSeasonParticles";
  seasonParticles->x = at.x;
  seasonParticles->y = at.y;
  seasonParticles->alpha = 0.5;
  seasonParticles->xScale = 0.4;
  seasonParticles->yScale = 0.3;

  // Checked once, while the bar is built, and added last so the mark lies over the rest. With the
  // plate 295 by 40, an offset of 134 and -16 puts it 13.5 inside the right edge and 4 below the
  // top.
  if (anyCollectable(game.store(), game.milestones())) MarkItems::create(game, root(), at.x + 134, at.y - 16, plate);
}

}  // namespace game
