/*
 * Asks for the player's name, checks it while he types and stores it on Save. Showing the scene
 * runs build(), which starts a repeating timer on test(). A failing test hides Save, and the
 * field's listener brings it back on the next edit. save() runs test() once more before storing,
 * then goes home.
 */
#include "game/screens/player_name_screen.hpp"

#include "engine/io/files.hpp"
#include "game/game.hpp"
#include "game/screens/ranking_file.hpp"

namespace game {

void PlayerNameScreen::create(engine::SceneEvent&) {
  // Built just before it is shown.
}

void PlayerNameScreen::show(engine::SceneEvent& ev) {
  if (ev.phase == engine::ScenePhase::will) build();
}

void PlayerNameScreen::build() {
  beginBuild();
  auto& eng = game.engine();
  auto& display = eng.display();
  const Position& pos = game.position();
  // The last child goes first, so the remaining indices stay valid while the view empties.
  if (view()) {
    while (view()->numChildren() > 0) view()->child(view()->numChildren() - 1)->removeSelf();
  }

  takenNames = RankingFile::names(RankingFile::read(eng.files().documentPath(RankingFile::kFileName)));
  // The first pass comes after kTestMs, and test() returns early while the field or button is
  // missing.
  testTimer = eng.timers().performWithDelay(kTestMs, [this](const engine::TimerEvent&) { test(); }, timerOptions(0));

  const double panelY = pos.T + 200;
  auto panel = display.newImageRect(root(), "scene/game/img/playerName/bg_playerName.png", 640, 300);
  panel->x = pos.CX;
  panel->y = panelY;
  text(root(), "What is your name soldier?", pos.CX, panelY - 90, 30, "playerNameQuestion");

  engine::TextFieldOptions f;
  f.id = "playerNameField";
  f.x = pos.CX;
  f.y = panelY;
  f.width = 400;
  f.height = 48;
  f.placeholder = "Enter 2-15 characters";
  f.text = game.store().getString("playerName");
  f.font = game.globals().FONT;
  f.fontSize = 24;
  f.inputType = "default";  // no emoji
  field = eng.widgets().newTextField(root(), f);

  // The index ties three things together: the Warning enum, kWarnings and this array must keep the
  // same order.
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    auto w = text(root(), kWarnings[i], pos.CX, panelY - 45, 22, "playerNameWarning");
    w->fill = engine::Color::rgb(1, 0, 0);
    w->isVisible = false;
    warnings[i] = w;
  }

  engine::ButtonOptions o;
  o.id = "playerNameSave";
  o.x = pos.CX;
  o.y = panelY + 75;
  o.width = 150;
  o.height = 50;
  o.defaultFile = "scene/game/img/playerName/btn_change.png";
  o.label = "Save";
  o.font = game.globals().FONT;
  o.fontSize = 24;
  o.labelColorDefault = engine::Color::rgb(1, 1, 1);
  o.labelColorOver = engine::Color::rgb(0.1f, 0.1f, 0.1f);
  o.onRelease = [this](const engine::ButtonEvent&) { save(); };
  saveButton = eng.widgets().newButton(root(), o);

  // test() does not show Save again, so without this listener one failed check would hide the
  // button for the rest of the build.
  field->setListener([this](const engine::TextFieldEvent& e) {
    if (e.phase != "editing" || !saveButton) return;
    saveButton->setEnabled(true);
    saveButton->alpha = 1;
  });
}

// The delay is shorter than the test interval, which makes the blink: a warning lit at 350 ms goes
// out at 600 and lights again at 700.
void PlayerNameScreen::warn(Warning w) {
  warnings[w]->isVisible = true;
  game.engine().timers().performWithDelay(
      kWarningMs,
      [this](const engine::TimerEvent&) {
        for (auto& t : warnings)
          if (t) t->isVisible = false;
      },
      timerOptions(1));
}

void PlayerNameScreen::hideSave() {
  saveButton->setEnabled(false);
  saveButton->alpha = 0;
}

bool PlayerNameScreen::test() {
  if (!field || !saveButton) return false;
  const NameCheck c = checkPlayerName(field->getText(), takenNames);
  if (c.taken) {
    warn(taken);
    hideSave();
  }
  // An empty field hides Save without a warning.
  if (c.empty) {
    hideSave();
  } else if (c.invalidCharacters || c.tooLong || c.tooShort) {
    // One warning is picked, characters before length: a long name with a bad character shows
    // "Invalid characters".
    warn(c.invalidCharacters ? invalidCharacters : c.tooLong ? tooLong : tooShort);
    hideSave();
  }
  return c.ok();
}

// A tap can arrive between an edit and the next timed test, with Save still visible, so both empty
// and failing texts must be handled here.
void PlayerNameScreen::save() {
  if (isLeaving() || !field) return;
  SaveStore& store = game.store();
  const std::string text = field->getText();
  if (text.empty()) {
    // Nothing is stored: the field gets the stored name back.
    field->setText(store.getString("playerName"));
    game.engine().widgets().setKeyboardFocus(nullptr);
    leaveTo("scene.home", 500, engine::SceneEffect::crossFade, Removal::keepModule);
    return;
  }
  if (!test()) return;
  store.update("playerName", text);
  store.save();
  game.engine().widgets().setKeyboardFocus(nullptr);
  leaveTo("scene.home", 500, engine::SceneEffect::crossFade, Removal::keepModule);
}

// The object can outlive its view (keepModule), so the handles are dropped to make the null checks
// in test() and save() hold.
void PlayerNameScreen::destroy(engine::SceneEvent&) {
  if (testTimer) game.engine().timers().cancel(testTimer);
  testTimer = 0;
  endBuild();
  field.reset();
  saveButton.reset();
  for (auto& w : warnings) w.reset();
}

}  // namespace game
