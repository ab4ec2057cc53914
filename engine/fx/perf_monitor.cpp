/*
 * Averages recent frame durations and shows them in a text on the top layer. frame feeds a ring of
 * samples and a running sum, so the average needs no loop, and refresh formats it. The display
 * objects are locked at each use, so measuring goes on even when they are gone.
 */
#include "engine/fx/perf_monitor.hpp"

#include <cstdio>

namespace engine {

PerfMonitor::PerfMonitor(Display& display, std::function<double()> textureMegabytes)
    : textureMb(std::move(textureMegabytes)) {
  auto group = display.newGroup(display.topLayer().get());
  group->name = "perfMonitor";
  group->isVisible = false;
  auto backing = display.newRect(group.get(), 0, 0, 330, 30);
  backing->anchorX = backing->anchorY = 0;
  backing->fill = Color::rgb(0, 0, 0, 0.6f);
  TextOptions o;
  o.x = 8;
  o.y = 15;
  o.fontSize = 16;
  auto text = display.newText(group.get(), o);
  text->anchorX = 0;
  text->name = "perfMonitorText";
  view = group;
  label = text;
  refresh();
}

PerfMonitor::~PerfMonitor() {
  if (auto v = view.lock()) v->removeSelf();
}

void PerfMonitor::show() {
  visible = true;
  if (auto v = view.lock()) {
    v->isVisible = true;
    v->toFront();  // above adverts and notices added since
  }
  // Frames are sampled while hidden but the text is not renewed, so it is brought up to date here.
  refresh();
}

void PerfMonitor::hide() {
  visible = false;
  if (auto v = view.lock()) v->isVisible = false;
}

void PerfMonitor::toggle() { isVisible() ? hide() : show(); }
bool PerfMonitor::isVisible() const { return visible; }

void PerfMonitor::frame(double dtMs) {
  // Once the ring is full, next points at the oldest sample, which must leave the sum before it is
  // overwritten.
  if (count == samples.size()) sum -= samples[next];
  samples[next] = dtMs;
  sum += dtMs;
  next = (next + 1) % samples.size();
  if (count < samples.size()) ++count;
  // Re-measuring text each frame costs more than the read-out is worth.
  if (isVisible() && ++sinceRefresh >= 10) refresh();
}

// Divides by the samples taken so far, so the first frames are not averaged with empty slots.
double PerfMonitor::averageFrameMs() const { return count ? sum / static_cast<double>(count) : 0; }

const std::string& PerfMonitor::text() const { return shown; }

void PerfMonitor::refresh() {
  // Reset here, so a refresh from show also restarts the ten-frame wait.
  sinceRefresh = 0;
  // An average of 20 ms reads as 50 fps; before the first frame both figures are 0.
  const double avg = averageFrameMs();
  char buf[96];
  if (textureMb)
    std::snprintf(buf, sizeof buf, "frame %.1f ms  fps %.0f  tex %.1f MB", avg, avg > 0 ? 1000.0 / avg : 0.0,
                  textureMb());
  else
    std::snprintf(buf, sizeof buf, "frame %.1f ms  fps %.0f", avg, avg > 0 ? 1000.0 / avg : 0.0);
  shown = buf;
  if (auto l = label.lock()) l->setText(shown);
}

}  // namespace engine
