/*
 * Steps a player through a fixed table of hints laid over the home screen. create() fills the
 * table, adds the cover, shows the first row and then adds one button whose releases all go to
 * next(). next() removes the current text, arrow and picture and either shows the following row or
 * calls end(), which removes the cover and button, saves the flag and changes scene. The 1-based
 * counter picks the row, so the table's order and length must match kHints.
 */
#include "game/screens/screen_base.hpp"
#include "game/screens/intro_explain.hpp"

#include "engine/display/text_fit.hpp"
#include "game/game.hpp"
#include "game/screens/wobble.hpp"

namespace game {

// Each row gives id, text, arrow centre, picture centre, picture width and height, and arrow
// rotation. The id also selects the picture file, so id 3 loads exp_3.png. Rows 8 and 9 take their
// picture position from the home layout, so they follow those bottom-bar controls if the layout
// moves them.
std::vector<IntroExplainFirstTime::Hint> IntroExplainFirstTime::hints(const Position& p, const HomeLayout& home) {
  const auto soldiers = home.bottomBar[HomeLayout::soldiers];
  const auto board = home.bottomBar[HomeLayout::leaderboard];
  return {
      {1, "1. Equip avatars to be stronger.", p.L + 80, p.CY - 100, p.L + 80, p.T + 40, 57, 57, 0},
      {2, "2. Select different game modes.", p.CX - 65, p.CY - 100, p.CX - 65, p.T + 50, 109, 55, 0},
      {3, "3. Select different soldiers to battle.", p.L + 200, p.B - 70, p.L + 200, p.CY + 30, 140, 225, 0},
      {4, "4. Start a battle.", p.CX + 65, p.CY - 100, p.CX + 65, p.T + 50, 109, 55, 0},
      {5, "5. Gems, coins, alien tokens and player rank score .", p.R - 190, p.CY - 100, p.R - 190, p.T + 50, 283,
       62, 0},
      {6, "6. Collect ranking rewards.", p.CX, p.CY - 100, p.CX, p.T + 110, 263, 41, 0},
      {7, "7. Unlock new soldiers.", p.CX - 300, p.B - 40, p.CX - 300, p.CY + 60, 131, 262, 0},
      {8, "8. Upgrade weapons, unlock and upgrade soldiers and alien pets.", soldiers.x + 222, p.B - 40, soldiers.x,
       soldiers.y, 177, 44, 270},
      {9, "9. Check you rank score against other players.", board.x + 200, p.B - 40, board.x, board.y, 42, 42, 270},
  };
}

IntroExplainFirstTime::IntroExplainFirstTime(Game& game, std::string tag) : game(game), tag(std::move(tag)) {}

engine::Group* IntroExplainFirstTime::create(engine::Group* g) {
  group = g;
  auto& eng = game.engine();
  const Position& pos = game.position();
  table = hints(pos, HomeLayout::from(pos));
  counter = 1;

  cover = eng.display().newRect(group, pos.CX, pos.CY, 2000, 2000);
  cover->name = "introExplainCover";
  cover->fill = engine::Color::rgb(0, 0, 0);
  cover->alpha = 0.99;
  // Nothing of the home screen beneath may answer while the tutorial is up.
  cover->addEventListener("touch", [](engine::Event&) { return true; });
  cover->addEventListener("tap", [](engine::Event&) { return true; });

  showHint(table[0]);

  engine::ButtonOptions o = gameButtonLook(game.globals(), "introExplainNext", "Next", 30, 100, 40);
  o.x = pos.CX;
  o.y = pos.B - 100;
  // The callback holds a bare this, so this object has to stay alive for as long as the button can
  // be released.
  o.onRelease = [this](const engine::ButtonEvent&) { next(); };
  nextButton = eng.widgets().newButton(group, o);
  return group;
}

void IntroExplainFirstTime::showHint(const Hint& h) {
  auto& eng = game.engine();
  auto& display = eng.display();
  const Position& pos = game.position();

  engine::TextOptions t;
  t.text = h.ieDesc;
  t.x = pos.CX;
  t.y = pos.CY + 100;
  t.font = game.globals().FONT;
  t.fontSize = 32;
  t.align = "center";
  auto txt = display.newText(group, t);
  txt->name = "introExplainText";
  hintText = txt;

  auto a = display.newImageRect(group, "scene/intro/arrow.png", 55, 140);
  a->name = "introExplainArrow";
  a->x = h.ieArrowX;
  a->y = h.ieArrowY;
  a->rotation = h.ieRot;
  arrow = a;

  auto pic = display.newImageRect(group, "scene/intro/exp_" + std::to_string(h.id) + ".png", h.ieExpW, h.ieExpH);
  pic->name = "introExplainPicture";
  pic->x = h.ieExpX;
  pic->y = h.ieExpY;
  picture = pic;
  // The picture is drawn over the text; where they meet (hint 3's soldier
  // beside its number) the text steps the least way off it.
  engine::keepClear(*txt, pic->contentBounds(), {pos.L, pos.T, pos.R, pos.B}, kTextMargin);

  // The arrow wobbles, five times.
  wobble(eng.transitions(), arrow, tag, 250, 5);
}

void IntroExplainFirstTime::next() {
  // After the ninth release the counter is 10, and this test keeps a further call from running
  // end() a second time.
  if (counter > kHints) return;
  engine::PlayOptions click;
  game.engine().audio().play(game.sfx().buttonClick, click);
  ++counter;
  for (auto* o : {&hintText, &arrow, &picture}) {
    if (*o) (*o)->removeSelf();
    o->reset();
  }
  // The counter has already been raised: the first release makes it 2 and shows table[1], the
  // ninth makes it 10 and ends the tutorial.
  if (counter <= kHints)
    showHint(table[static_cast<std::size_t>(counter - 1)]);
  else
    end();
}

void IntroExplainFirstTime::end() {
  auto& eng = game.engine();
  if (nextButton) nextButton->removeSelf();
  if (cover) cover->removeSelf();
  nextButton.reset();
  cover.reset();
  // The last arrow's wobble may still be running when the player moves on quickly, so it is
  // cancelled by tag before the scene changes.
  eng.transitions().cancelTag(tag);
  game.store().update("f_t_e_t_l", 1);
  game.store().save();
  engine::SceneOptions o;
  o.effect = engine::SceneEffect::fade;
  o.time = 500;
  eng.scenes().gotoScene("scene.game.lib.playerName.name", o);
}

}  // namespace game

