#pragma once
#include <memory>
#include <vector>

#include "engine/core/timers.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/screens/screen.hpp"

namespace game {

// "scene.intro.intro": three seconds of a filling bar, faint particle streams
// and the maker's logo, then the first-run story (until it has been left once
// through its buttons) or the home screen. It loads nothing.
class LoadingScreen : public Screen {
 public:
  static constexpr double kLeaveMs = 3000;
  static constexpr double kFillStepMs = 100;
  static constexpr int kFillSteps = 50;
  static constexpr double kFillPerStep = 0.05;

  using Screen::Screen;
  void create(engine::SceneEvent& ev) override;
  void hide(engine::SceneEvent& ev) override;
  void destroy(engine::SceneEvent& ev) override;

 private:
  void placeStreams();
  void leave();

  std::shared_ptr<engine::ProgressView> bar;
  double fill = 0;
  engine::TimerId fillTimer = 0;
  std::vector<engine::EmitterPtr> emitters;
};

}  // namespace game
