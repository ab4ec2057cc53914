/*
 * Draws a track with a fill over it and turns a progress value into the fill's width, set at once
 * or tweened. A new value first cancels the running tween, so two never drive the width together.
 */
#include <algorithm>
#include <cmath>

#include "engine/widgets/widgets.hpp"

namespace engine {

ProgressView::ProgressView(Display& display, Transitions& transitions, ProgressViewOptions o)
    : transitions(transitions), opts(std::move(o)) {
  name = opts.id;
  x = opts.x;
  y = opts.y;
  const double w = std::max(0.0, opts.width), h = std::max(0.0, opts.height);
  trackPart = display.newRoundedRect(this, 0, 0, w, h, h / 2);
  trackPart->fill = Color::rgb(0.25f, 0.25f, 0.25f, 0.8f);
  fillPart = display.newRoundedRect(this, -w / 2, 0, 0, h, h / 2);
  fillPart->anchorX = 0;  // grows from the left end
  fillPart->fill = Color::rgb(0.2f, 0.6f, 1.0f);
}

void ProgressView::setProgress(double p) {
  // std::clamp would let NaN through, so it is caught first. A value of 0.25 on a track 200 wide
  // gives a fill of 50.
  progress = std::isnan(p) ? 0.0 : std::clamp(p, 0.0, 1.0);
  const double target = trackPart->width * progress;
  if (glide) transitions.cancel(glide);
  glide = 0;
  if (!opts.isAnimated) {
    fillPart->width = target;
    return;
  }
  TweenParams t;
  t.width = target;
  t.time = kAnimationMs;
  glide = transitions.to(fillPart, t);
}

}  // namespace engine
