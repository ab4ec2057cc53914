#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/timers.hpp"
#include "engine/transition/transitions.hpp"
#include "game/screens/screen.hpp"

namespace game {

// "scene.intro.introFirstTime": the first-run story. Gives a new player his
// default name, blinks an "Unknown message" notice over a starry sky and, once
// the notice is touched, types out a distress call while an alien fades in.
// Skip (after 5 s) and "Save Earth" (after 50 s) mark the story as seen and
// lead home.
class StoryScreen : public Screen {
 public:
  static constexpr double kTypeStepMs = 60;
  static constexpr double kSkipAfterMs = 5000;
  static constexpr double kSaveEarthAfterMs = 50000;
  static constexpr double kBreathAfterMs = 42000;
  static constexpr double kAlienFadeMs = 120000;
  static constexpr int kStars = 100;
  // Skip and "Save Earth": their size, their right edge's inset from the
  // screen's right edge, their centres' distance from the top and bottom.
  static constexpr double kButtonWidth = 150, kButtonHeight = 50, kButtonInset = 30, kButtonEdgeGap = 30;

  // The distress call, one paragraph.
  static const std::string& story();

  using Screen::Screen;
  void create(engine::SceneEvent& ev) override;
  void hide(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

 private:
  void giveDefaultName();
  void makeStars();
  void twinkle(const std::shared_ptr<engine::ImageObject>& star);
  void openMessage();
  void showButton(const std::string& id, const std::string& label, double y);
  // Where a button centred at height y stands.
  engine::Bounds buttonArea(double y) const;
  void leave();

  engine::SoundHandle music, typing, breath;
  std::vector<engine::ObjectPtr> notice;  // small frame, icon, "Warning!", "Unknown message"
  engine::TransitionId iconBlink = 0, messageBlink = 0;
  std::shared_ptr<engine::ImageObject> alien;
  std::shared_ptr<engine::TextObject> storyText;
  std::vector<std::size_t> charEnds;  // byte length after each whole character
  bool opened = false;
  engine::TimerId skipTimer = 0, saveEarthTimer = 0, breathTimer = 0, typeTimer = 0;
};

}  // namespace game
