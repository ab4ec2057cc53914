#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/display.hpp"

namespace engine {

// A small on-screen read-out of the frame time (averaged over the last 60
// frames) and the texture memory in use, in the top layer. Made hidden; it
// takes no touches.
class PerfMonitor {
 public:
  // textureMegabytes: asked for the texture memory in MB (the renderer knows it).
  PerfMonitor(Display& display, std::function<double()> textureMegabytes = {});
  ~PerfMonitor();
  PerfMonitor(const PerfMonitor&) = delete;
  PerfMonitor& operator=(const PerfMonitor&) = delete;

  void show();
  void hide();
  void toggle();
  bool isVisible() const;

  // Called once a frame with the frame's duration.
  void frame(double dtMs);
  double averageFrameMs() const;
  const std::string& text() const;

 private:
  void refresh();
  std::function<double()> textureMb;
  // Held weakly: the display owns them, and may go first.
  std::weak_ptr<Group> view;
  std::weak_ptr<TextObject> label;
  std::string shown;
  bool visible = false;
  std::array<double, 60> samples{};
  std::size_t count = 0, next = 0;
  double sum = 0;
  int sinceRefresh = 0;
};

}  // namespace engine
