#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/fx/light_streak.hpp"

namespace engine {

// Makes particle emitters and light streaks and moves them on each frame.
// Emitters draw from their own random generator, so particles never change
// the game's seeded sequence.
class Emitters {
 public:
  Emitters(Display& display, const Clock& clock, Console& console, std::string resourceDir,
           std::uint64_t seed = 1);

  // An emitter from a description file (resource-relative path), in parent
  // (null: the scene layer), running from now. A missing or invalid file gives
  // one console line (once per file) and an emitter that shows nothing.
  EmitterPtr newEmitter(Group* parent, const std::string& file);
  std::shared_ptr<LightStreak> newLightStreak(Group* parent, double x, double y, const LightStreakOptions& options = {});

  // Advances every live emitter and streak; removed ones are let go.
  void update(double nowMs);
  std::size_t liveCount() const;

  // The description of a file, read once and kept; null when unusable.
  std::shared_ptr<const EmitterConfig> config(const std::string& file);

 private:
  Group* place(Group* parent) const;
  Display& display;
  const Clock& clock;
  Console& console;
  std::string resourceDir;
  Random random;
  std::map<std::string, std::shared_ptr<const EmitterConfig>> cache;  // null entries: known bad
  std::vector<std::weak_ptr<Emitter>> emitters;
  std::vector<std::weak_ptr<LightStreak>> streaks;
};

}  // namespace engine
