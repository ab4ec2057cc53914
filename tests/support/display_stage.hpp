#pragma once
// A display on a manual clock with a quiet console: what a test of display
// objects alone needs.
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/display/display.hpp"

namespace testsupport {

struct DisplayStage {
  engine::ManualClock clock;
  engine::Console console;
  engine::Display display{clock, console};
  DisplayStage() { console.setEcho(false); }
};

}  // namespace testsupport
