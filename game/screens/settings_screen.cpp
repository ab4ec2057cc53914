/*
 * Lays out a panel with two switch rows and turns each flip into a saved setting and a channel
 * volume. create calls makeRow once per row, and makeRow binds that row's key and channel range
 * into the switch's release handler, which hands them to flip. The save is the only state the rows
 * share: it is read when a row is built and written on each flip.
 */
#include "game/screens/settings_screen.hpp"

#include "game/game.hpp"
#include "game/screens/store_read.hpp"

namespace game {

void SettingsScreen::create(engine::SceneEvent&) {
  beginBuild();
  auto& eng = game.engine();
  auto& display = eng.display();
  const Position& pos = game.position();
  // Starts at channel 4, which keeps the music channels 1 to 3 out of the range.
  stopChannelsWhenGone(4, engine::Audio::kChannels, 500);

  engine::ButtonOptions back = buttonLook("settingsBack", "Back", 30, 80, 50);
  back.x = pos.L + 50;
  back.y = pos.B - 30;
  back.onRelease = [this](const engine::ButtonEvent&) {
    // A second release during the 500 ms change would click again and ask for the same scene
    // twice.
    if (isLeaving()) return;
    play(game.sfx().buttonClick);
    leaveTo("scene.home", 500);
  };
  eng.widgets().newButton(root(), back);

  auto panel = display.newImageRect(root(), "scene/game/img/settings/bgSettings.png", kPanelW, kPanelH);
  panel->name = "settingsPanel";
  panel->x = pos.CX;
  panel->y = pos.CY;
  text(root(), "Game Settings", pos.CX, pos.CY - kPanelH * 0.45, 24, "settingsTitle");

  // With a panel 400 high the first row stands 100 above the centre and the second 50 above it.
  const double firstRow = pos.CY - kPanelH / 4;
  makeRow(firstRow, "scene/game/img/settings/iconSound.png", "Sound Effects:", "settingsSound", "s_e_o_o", 4,
          engine::Audio::kChannels);
  makeRow(firstRow + 50, "scene/game/img/settings/iconMusic.png", "Music:", "settingsMusic", "b_m_o_o", 1, 3);
}

// The release handler keeps `key` as a bare pointer and uses it long after this method returns, so
// callers must pass a string that outlives the switch, as the literals in create do.
void SettingsScreen::makeRow(double y, const char* icon, const char* label, const char* id, const char* key,
                             int firstChannel, int lastChannel) {
  auto& eng = game.engine();
  const Position& pos = game.position();
  const std::string name = id;
  auto image = eng.display().newImageRect(root(), icon, 32, 32);
  image->name = name + "Icon";
  image->x = pos.CX - kPanelW * 0.43;
  image->y = y;
  const double labelX = pos.CX - kPanelW / 4;
  text(root(), label, labelX, y, 22, name + "Label", 200);

  engine::SwitchOptions o;
  o.id = name + "Switch";
  o.x = labelX + 200;
  o.y = y;
  // A key that is missing or not a boolean shows the switch as off.
  o.initialSwitchState = storeIsTrue(game.store(), key);
  // Acts once the tap has flipped it, so the switch and the save always agree.
  o.onRelease = [this, key, firstChannel, lastChannel](const engine::SwitchEvent& ev) {
    flip(key, ev.isOn, firstChannel, lastChannel);
  };
  eng.widgets().newSwitch(root(), o);
}

void SettingsScreen::flip(const char* key, bool on, int firstChannel, int lastChannel) {
  // The click starts before the volumes change: muting effects cuts it short.
  play(game.sfx().buttonClickSettings);
  game.store().update(key, on);
  game.store().save();
  auto& audio = game.engine().audio();
  // Both ends are included: the effects row sets channels 4 to kChannels, the music row 1, 2 and
  // 3.
  for (int ch = firstChannel; ch <= lastChannel; ++ch) audio.setVolume(on ? 1 : 0, ch);
}

void SettingsScreen::hide(engine::SceneEvent& ev) {
  Screen::hide(ev);
  // Waits for the did phase, because in the phase before it the screen is still on show.
  if (ev.phase == engine::ScenePhase::did && view()) view()->removeSelf();
}

void SettingsScreen::destroy(engine::SceneEvent& ev) {
  Screen::destroy(ev);
  if (view()) view()->removeSelf();
}

}  // namespace game
