/*
 * Runs the story in two stages. create lays out the scene and then waits, and a touch on the
 * notice moves on to openMessage, which starts the typing, the sounds, the alien's fade and the
 * timers that bring the two buttons. Both buttons end in leave, which stops those timers and saves
 * the progress mark once the scene change is accepted. After the scene is hidden, its tweens are
 * cancelled by tag and the view is removed. The timer ids and the opened flag link these steps, so
 * create resets them for each build.
 */
#include "game/screens/story_screen.hpp"

#include <algorithm>

#include "engine/core/utf8.hpp"
#include "game/game.hpp"

namespace game {

// Built once and handed out by reference. charEnds holds byte offsets into this very string, so
// both must come from the same text.
const std::string& StoryScreen::story() {
  static const std::string kStory =
      "This is Captain Mara Venn of the survey ship Drelvik, calling anyone who can hear us\u2026 We were mapping the "
      "outer moons when our engines failed and we came down on a planet that no chart has ever named. The beings "
      "who live here are half flesh and half machine. We did not know it was their land, and when our scouts "
      "crossed a line of old towers, their guards opened fire. We fired back. It was a mistake, and it cost us "
      "everything. Most of my crew are now held in their iron halls, and the rest of us are hiding in the wreck. "
      "Through our translator we have heard them talk: they have found the star maps in our ship\u2019s memory, "
      "and now they know the way to our home. Their fleet is waking. Their robots are being built by the "
      "thousands. Please, whoever receives this message, warn the people of Earth and get ready to fight. THEY "
      "ARE COMING FOR YOU.";
  return kStory;
}

void StoryScreen::create(engine::SceneEvent&) {
  beginBuild();
  auto& eng = game.engine();
  auto& display = eng.display();
  auto& audio = eng.audio();
  const Position& pos = game.position();
  opened = false;
  notice.clear();
  storyText.reset();
  skipTimer = saveEarthTimer = breathTimer = typeTimer = 0;
  stopChannelsWhenGone(1, engine::Audio::kChannels, 1000);

  // The handles outlive a build, so a second create on the same screen object loads nothing again.
  if (!music) music = audio.loadStream("sounds/intro/alienPlanetBG.mp3");
  if (!typing) typing = audio.loadSound("sounds/intro/textOnScreen.mp3");
  if (!breath) breath = audio.loadSound("sounds/intro/alienBreathe.mp3");

  giveDefaultName();

  auto bg = display.newImageRect(root(), "scene/intro/bg.jpg", 1500, 779);
  bg->x = pos.CX;
  bg->y = pos.CY;
  play(music, 1, -1);

  makeStars();

  alien = display.newImageRect(root(), "scene/intro/alien1.png", 405, 500);
  alien->name = "storyAlien";
  alien->x = pos.CX;
  // The picture is 500 high and centred here, so its lowest 110 units lie below the screen's
  // bottom edge.
  alien->y = pos.B - 140;
  alien->alpha = 0;

  auto large = display.newImageRect(root(), "scene/intro/frame_1.png", 800, 400);
  large->x = pos.CX;
  large->y = pos.T + large->height / 2;

  auto small = display.newImageRect(root(), "scene/intro/frame_2.png", 500, 250);
  small->name = "storyNoticeFrame";
  small->x = pos.CX;
  // With heights of 400 and 250 the centre falls at T + 200 + 312.5. The small frame's top is then
  // T + 387.5, tucked 12.5 under the large frame's lower edge.
  small->y = large->y + 1.25 * small->height;

  auto icon = display.newImageRect(root(), "scene/intro/warning.png", 110, 110);
  icon->name = "storyWarningIcon";
  icon->x = pos.CX - 165;
  icon->y = small->y;

  auto warning = text(root(), "Warning!", pos.CX, small->y - 40, 34, "storyWarning");
  auto message = text(root(), "Unknown message", pos.CX, small->y, 26, "storyUnknownMessage");

  engine::TweenParams blink = tween();
  blink.time = 2500;
  // Both ids are kept because openMessage cancels the blinks one by one.
  messageBlink = eng.transitions().blink(message, blink);
  iconBlink = eng.transitions().blink(icon, blink);

  notice = {small, icon, warning, message};
  for (auto& obj : notice)
    obj->addEventListener("touch", [this](engine::Event& ev) {
      if (ev.phase != engine::Event::Phase::Ended) return false;
      openMessage();
      return true;
    });
}

void StoryScreen::giveDefaultName() {
  SaveStore& store = game.store();
  const engine::Value name = store.get("playerName");
  // Only a stored empty string is replaced. A missing key or a value of another type is left as it
  // is, and nothing is saved.
  if (!std::holds_alternative<std::string>(name) || !std::get<std::string>(name).empty()) return;
  store.update("playerName", "Player" + std::to_string(game.engine().random().next(10, 999999)));
  store.save();
}

void StoryScreen::makeStars() {
  auto& eng = game.engine();
  const Position& pos = game.position();
  engine::Random& rnd = eng.random();
  for (int i = 0; i < kStars; ++i) {
    const double side = 10 + rnd.next() * 20;
    auto star = eng.display().newImageRect(root(), "scene/intro/star.png", side, side);
    star->name = "storyStar";
    star->x = 3 * side + rnd.next() * (pos.CW - side);
    star->y = 3 * side + rnd.next() * (pos.CH - side);
    // Each star keeps its own low point and period, which twinkle reads back on every round. Draws
    // of 0.5 give a dip to alpha 0.25 over 2000 ms.
    star->set("alphaMin", rnd.next() * 0.5);
    star->set("twinkleTime", 1000 + rnd.next() * 2000);
    star->alpha = 1;
    twinkle(star);
  }
}

void StoryScreen::twinkle(const std::shared_ptr<engine::ImageObject>& star) {
  engine::TweenParams p = tween();
  p.alpha = star->getNumber("alphaMin");
  p.time = star->getNumber("twinkleTime", 1000);
  // Reaches its lowest alpha halfway and is back where it began at the end.
  p.easing = engine::Easing::continuousLoop;
  // Each round starts the next from its completion. The weak pointer keeps the callback from
  // holding a removed star alive, and a star that is gone ends its own chain.
  std::weak_ptr<engine::ImageObject> weak = star;
  p.onComplete = [this, weak](const engine::ObjectPtr&) {
    if (auto s = weak.lock()) twinkle(s);
  };
  game.engine().transitions().to(star, p);
}

void StoryScreen::openMessage() {
  // All four notice objects lead here, so the flag lets just the first touch of a build start the
  // text and timers.
  if (opened) return;
  opened = true;
  auto& eng = game.engine();
  const Position& pos = game.position();
  play(game.sfx().buttonClick, 4);
  play(typing, 32, 3);
  // Channel 32 was just given to the typing sound; the music on 1 and the click on 4 keep their
  // volume.
  eng.audio().setVolume(0.1, 32);

  breathTimer = eng.timers().performWithDelay(
      kBreathAfterMs, [this](const engine::TimerEvent&) { play(breath, 4); }, timerOptions(1));

  engine::TextOptions o;
  o.x = pos.CX - 340;
  o.y = pos.T + 40;
  o.width = 700;
  o.height = 400;
  // On a screen as narrow as 960 Skip stands over the first line's end: the
  // box then starts under it. Wider screens keep it where it was.
  const engine::Bounds skip = buttonArea(pos.T + kButtonEdgeGap);
  // Skip's left edge is R - 180 and the box ends at CX + 360. With CX mid-screen they overlap
  // below a width of 1080: at 960 the box spans 140 to 840 and Skip starts at 780, so the text
  // moves from T + 40 to T + 55.
  if (o.x < skip.xMax && skip.xMin < o.x + o.width && o.y < skip.yMax) o.y = skip.yMax;
  o.font = game.globals().FONT;
  o.fontSize = 22;
  storyText = eng.display().newText(root(), o);
  storyText->name = "storyText";
  storyText->anchorX = 0;
  storyText->anchorY = 0;

  // One whole character a step, however many bytes it takes.
  charEnds.clear();
  const std::string& s = story();
  for (std::size_t i = 0; i < s.size();) {
    // An apostrophe of three bytes between two plain letters gives ends 1, 4 and 5, so no step
    // cuts a character in half.
    i += engine::utf8::first(std::string_view(s).substr(i)).bytes;
    charEnds.push_back(i);
  }
  typeTimer = eng.timers().performWithDelay(
      kTypeStepMs,
      [this](const engine::TimerEvent& t) {
        const auto k = static_cast<std::size_t>(t.count);
        // Counts start at 1, so tick k shows the first k characters. Each tick cuts from the start
        // of the story and needs nothing from the tick before.
        if (storyText && k >= 1 && k <= charEnds.size()) storyText->setText(story().substr(0, charEnds[k - 1]));
      },
      timerOptions(static_cast<int>(charEnds.size())));

  eng.transitions().cancel(iconBlink);
  eng.transitions().cancel(messageBlink);
  for (auto& obj : notice) obj->removeEventListeners("touch");

  skipTimer = eng.timers().performWithDelay(
      kSkipAfterMs,
      [this](const engine::TimerEvent&) { showButton("storySkip", "Skip", game.position().T + kButtonEdgeGap); },
      timerOptions(1));
  saveEarthTimer = eng.timers().performWithDelay(
      kSaveEarthAfterMs,
      [this](const engine::TimerEvent&) {
        showButton("storySaveEarth", "Save Earth", game.position().B - kButtonEdgeGap);
      },
      timerOptions(1));

  engine::TweenParams fade = tween();
  fade.alpha = 1;
  // The fade outlasts the 50 s wait for "Save Earth", so a player can leave before the alien is
  // fully visible.
  fade.time = kAlienFadeMs;
  eng.transitions().to(alien, fade);
}

// openMessage and showButton both measure with this, so the room left for Skip matches where it
// appears.
engine::Bounds StoryScreen::buttonArea(double y) const {
  const double right = game.position().R - kButtonInset;
  return {right - kButtonWidth, y - kButtonHeight / 2, right, y + kButtonHeight / 2};
}

void StoryScreen::showButton(const std::string& id, const std::string& label, double y) {
  const engine::Bounds area = buttonArea(y);
  engine::ButtonOptions o = buttonLook(id, label, 30, kButtonWidth, kButtonHeight);
  o.x = (area.xMin + area.xMax) / 2;
  o.y = y;
  o.onRelease = [this](const engine::ButtonEvent&) { leave(); };
  game.engine().widgets().newButton(root(), o);
}

void StoryScreen::leave() {
  if (isLeaving()) return;
  play(game.sfx().buttonClick, 4);
  // A refused scene change returns before anything is cancelled or saved, and the story simply
  // runs on.
  if (!leaveTo("scene.home", 500, engine::SceneEffect::fade)) return;
  // The story ends here, not when the fade is over.
  auto& timers = game.engine().timers();
  for (engine::TimerId* t : {&typeTimer, &breathTimer, &skipTimer, &saveEarthTimer}) {
    // An id of 0 means no timer was started. Without the cancelling, letters and buttons could
    // still appear during the 500 ms fade.
    if (*t) timers.cancel(*t);
    *t = 0;
  }
  game.store().update("f_t_g_l", 1);
  game.store().save();
}

void StoryScreen::hide(engine::SceneEvent& ev) {
  Screen::hide(ev);
  if (ev.phase != engine::ScenePhase::did) return;
  // The twinkles restart themselves without end, so they are stopped before the view they animate
  // is removed.
  game.engine().transitions().cancelTag(tag());
  if (view()) view()->removeSelf();
}

void StoryScreen::destroy(engine::SceneEvent& ev) {
  // The four timers carry the build's tag and end with it.
  Screen::destroy(ev);
  // These members share ownership of display objects, so they are let go for the objects to be
  // freed.
  storyText.reset();
  notice.clear();
  alien.reset();
}

}  // namespace game
