/*
 * Shows the end-of-game message that fits the save, and runs the timed rebirth, which adds gifts
 * and sets the level progress back. create() reads the state once into shown and builds the
 * matching part. The Reborn button starts two timers, for cover() and for rebirth(); only
 * rebirth() changes the save, and it then leaves for home. hide() and destroy() cancel both, so
 * going Back before that moment leaves the progress as it was.
 */
#include "game/roster/reborn_screen.hpp"

#include <cmath>

#include "engine/fx/emitters.hpp"
#include "game/game.hpp"
#include "game/roster/roster_shared.hpp"
#include "game/screens/store_read.hpp"

namespace game {

namespace {

const char* const kExplanation =
    "Congratulations, soldier! You have completed all levels. You are ready to be reborn. All soldier, weapon and "
    "alien pets upgrades will stay as they are. You will be able to play 120 more levels and a new game type "
    "\xe2\x80\x93 Survive the nightmare.";
const char* const kStoryDone =
    "You have compelted all story levels. You are the best. New levels will come soon. Thank you for playing!";
const char* const kDungeonDone =
    "You have compelted all dungeon levels. You are the best. New levels will come soon. Thank you for playing!";

}  // namespace

RebornScreen::State RebornScreen::readState() const {
  const SaveStore& store = game.store();
  // Level 121 alone is not enough, the flag must be 1 as well. The story is tested before the
  // dungeon, so with both finished the story's state wins. With i_s_r_n neither 0 nor 1 the
  // dungeon test still gets its turn.
  const bool storyEnd = storeNumber(store, "m_p_l") == 121 && storeIsOne(store, "n_g_l");
  if (storyEnd && storeIsZero(store, "i_s_r_n")) return State::offer;
  if (storyEnd && storeIsOne(store, "i_s_r_n")) return State::storyDone;
  if (storeNumber(store, "d_m_p_l") == 21 && storeIsOne(store, "d_g_l")) return State::dungeonDone;
  return State::none;
}

void RebornScreen::create(engine::SceneEvent&) {
  beginBuild();
  auto& eng = game.engine();
  auto& audio = eng.audio();
  const Position& pos = game.position();
  shown = readState();
  // startRebirth() refuses to run while coverTimer is nonzero, so an ID left from an earlier build
  // would make the new button dead.
  coverTimer = rebirthTimer = 0;
  circle.reset();
  burst.reset();
  rebornButton.reset();
  sphere.reset();
  stopChannelsWhenGone(4, engine::Audio::kChannels, 500);
  stopChannelsWhenGone(2, 2, 500);

  auto bg = eng.display().newImage(root(), "scene/game/img/bg/alienBase_1.jpg");
  bg->name = "rebornBackground";
  bg->x = pos.CX;
  bg->y = pos.CY;

  // The stops end what played before; the new stream plays on.
  for (int ch = 1; ch <= 3; ++ch) audio.stopAfter(ch, 500);
  // Loaded on the first build only; a rebuilt screen plays the same stream again.
  if (!music) music = audio.loadStream("sounds/bg/rebornBG.mp3");
  play(music, 2, -1);

  // This depends on the rebirth flag alone, not on shown, so the sphere also appears before a
  // first rebirth when nothing is offered.
  if (storeIsZero(game.store(), "i_s_r_n")) makeSphere();
  buildTitle(shown == State::offer ? "Reborn" : "Finish", 1.1);
  backButton = buildBack("scene.home", 500, 80, 40);

  bgParticleEffect = eng.emitters().newEmitter(root(), "scene/box/effects/bg_particle.json");
  bgParticleEffect->name = "bgParticleEffect";
  bgParticleEffect->x = pos.CX;
  bgParticleEffect->y = pos.CY;
  bgParticleEffect->xScale = bgParticleEffect->yScale = 1.4;

  // State::none adds nothing here: the screen is then just the background, its effects, the title
  // and Back.
  if (shown == State::offer)
    makeOffer();
  else if (shown == State::storyDone)
    makePanel("rebornStoryPanel", kStoryDone, 440, 100, 400, 80, pos.CY, 22);
  else if (shown == State::dungeonDone)
    makePanel("rebornDungeonPanel", kDungeonDone, 440, 100, 400, 80, pos.CY, 22);
}

void RebornScreen::makeSphere() {
  const SheetDescriptor* d = shared->sheet("scene.game.lib.sprites.rebornSphere.rebornSphere_sprite");
  // The sphere is decoration: without its sheet or sequence the screen goes on with a null sphere,
  // which rebirth() allows for.
  if (!d) return;
  auto seq = makeSequence(*d, "rebornSphere", "rebornSphereRed-0", 20, 2000, 0);
  if (!seq) return;
  const Position& pos = game.position();
  sphere = game.engine().display().newSprite(root(), d->getSheet(), {*seq});
  sphere->name = "rebornSphere";
  sphere->x = pos.CX;
  sphere->y = pos.CY;
  sphere->xScale = sphere->yScale = 1.5;
  sphere->play();
}

// Panel and text share one centre, so the difference in size is the margin: a 400 by 80 text in a
// 440 by 100 panel leaves 20 at each side and 10 above and below.
void RebornScreen::makePanel(const std::string& name, const std::string& message, double w, double h, double textW,
                             double textH, double y, double fontSize) {
  auto& display = game.engine().display();
  const Position& pos = game.position();
  auto panel = display.newRoundedRect(root(), pos.CX, y, w, h, 20);
  panel->name = name;
  panel->fill = engine::Color::rgb(0, 0, 0);
  panel->alpha = 0.5;
  auto t = text(root(), message, pos.CX, y, fontSize, name + "Text", textW, textH);
  t->align = "center";
}

void RebornScreen::makeOffer() {
  auto& eng = game.engine();
  const Position& pos = game.position();
  auto look = buttonLook("rebornButton", "Reborn", 30, 100, 40);
  look.x = pos.CX;
  look.y = pos.B - 30;
  look.onRelease = [this](const engine::ButtonEvent&) { startRebirth(); };
  rebornButton = eng.widgets().newButton(root(), look);

  makePanel("rebornExplanation", kExplanation, 460, 120, 440, 110, pos.T + 130, 20);

  // Measured up from the button: the panel's centre is at pos.B - 130 and, being 110 high, it ends
  // at pos.B - 75, which is 45 above the button's centre.
  const double gainsY = look.y - 100;
  auto gains = eng.display().newRoundedRect(root(), pos.CX, gainsY, 500, 110, 20);
  gains->name = "rebornGains";
  gains->fill = engine::Color::rgb(0, 0, 0);
  gains->alpha = 0.5;
  struct Line {
    const char* text;
    bool good;
  } lines[] = {
      {"- All soldiers will receive an extra shield ability.", true},
      {"- You will get 10000 coins, 2000 alien tokens, 1000 gems.", true},
      {"- Reborn badge will be placed under your avatar", true},
      {"- Enemies will be faster and will have more health.", false},
  };
  // The rows lie 24 apart and balance around the panel's centre, at -36, -12, 12 and 36. The count
  // is written out, so a new line needs a new bound and new offsets.
  for (int i = 0; i < 4; ++i) {
    auto t = text(root(), lines[i].text, pos.CX, gainsY - 36 + 24 * i, 20, "rebornGain_" + std::to_string(i + 1));
    t->fill = lines[i].good ? engine::Color::rgb(25 / 255.0, 189 / 255.0, 51 / 255.0)
                            : engine::Color::rgb(235 / 255.0, 40 / 255.0, 40 / 255.0);
  }
}

void RebornScreen::startRebirth() {
  // coverTimer doubles as the mark of a rebirth under way. It keeps its ID after cover() has run,
  // so a further press starts nothing during the whole wait.
  if (coverTimer || isLeaving() || !rebornButton) return;
  play(game.sfx().unlock);
  rebornButton->alpha = 0;
  rebornButton->setEnabled(false);
  auto& timers = game.engine().timers();
  // Both delays count from the press, not one from the end of the other. The callbacks hold a bare
  // this, so the timers must be cancelled before the screen goes away.
  coverTimer = timers.performWithDelay(kCoverAfterMs, [this](const engine::TimerEvent&) { cover(); }, timerOptions());
  rebirthTimer =
      timers.performWithDelay(kRebirthAfterMs, [this](const engine::TimerEvent&) { rebirth(); }, timerOptions());
}

// Over everything the screen shows, taking no touches: Back stays usable.
void RebornScreen::cover() {
  auto& eng = game.engine();
  const Position& pos = game.position();
  // The radius is the full diagonal, twice the distance from the centre to a corner. An area of
  // 480 by 320 would give about 577, with the corners about 288 away.
  circle = eng.display().newCircle(root(), pos.CX, pos.CY, std::hypot(pos.CWA, pos.CHA));
  circle->name = "rebornCover";
  circle->fill = engine::Color::rgb(0, 0, 0);
  burst = eng.emitters().newEmitter(root(), "scene/reborn/effect/rebornEffect.json");
  burst->name = "rebornBurst";
  burst->x = pos.CX;
  burst->y = pos.CY;
  burst->xScale = burst->yScale = 0.8;
  play(game.sfxGame().rebornSoundEffect);
  // Back was drawn under the cover; it stays on top so it can be seen and used.
  if (backButton) backButton->toFront();
}

void RebornScreen::rebirth() {
  // This timer has fired, so its ID is cleared and the cancelRebirth() that follows on leaving
  // passes it over.
  rebirthTimer = 0;
  SaveStore& store = game.store();
  // The gifts are added to the balances, while the progress below is overwritten: m_p_l goes from
  // 121 to 5. With i_s_r_n at 1, reaching 121 again leads to State::storyDone instead of a second
  // offer.
  store.update("c_s_2", storeNumber(store, "c_s_2") + kGiftCoins);
  store.update("g_s_3", storeNumber(store, "g_s_3") + kGiftGems);
  store.update("a_t_4", storeNumber(store, "a_t_4") + kGiftTokens);
  store.update("i_s_r_n", 1);
  store.update("m_p_l", 5);
  store.update("d_m_p_l", 1);
  // Saved before the scene change is asked for, so nothing that happens on the way out can lose
  // the gifts or the flag.
  store.save();
  leaveTo("scene.home", 500, engine::SceneEffect::zoomOutIn);
  // burst and circle exist only once cover() has run, hence the tests.
  if (burst) {
    burst->stop();
    burst->removeSelf();
    burst.reset();
  }
  if (circle) {
    circle->removeSelf();
    circle.reset();
  }
  if (sphere) sphere->pause();
}

void RebornScreen::cancelRebirth() {
  auto& timers = game.engine().timers();
  for (engine::TimerId* t : {&coverTimer, &rebirthTimer}) {
    // An ID of 0 means nothing is scheduled, so hide() and destroy() can both call this.
    if (*t) timers.cancel(*t);
    *t = 0;
  }
}

void RebornScreen::hide(engine::SceneEvent& ev) {
  // Leaving before the rebirth is saved abandons it.
  if (ev.phase == engine::ScenePhase::will) cancelRebirth();
  RosterScreen::hide(ev);
}

void RebornScreen::destroy(engine::SceneEvent& ev) {
  // Repeated here for a screen destroyed without being hidden first, since a timer firing later
  // would call into a dead object.
  cancelRebirth();
  if (bgParticleEffect) bgParticleEffect->stop();
  bgParticleEffect.reset();
  burst.reset();
  circle.reset();
  sphere.reset();
  rebornButton.reset();
  backButton.reset();
  RosterScreen::destroy(ev);
}

}  // namespace game
