#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace engine {

struct TimedFile {
  std::string path;
  double atMs = 0;
};

// One line of an input script.
struct ScriptAction {
  double at = 0;
  // keyDown and keyUp are the two ends of a held key (a key line with holdMs).
  enum class Kind { tap, tapText, touch, key, type, keyDown, keyUp } kind = Kind::tap;
  double x = 0, y = 0;
  std::string text;   // tapText, key name, typed text
  Event::Phase phase = Event::Phase::Began;
  double holdMs = 0;  // key: how long it stays down; 0 lets it go at once
};

struct HeadlessOptions {
  double runMs = 0;
  std::vector<ScriptAction> script;
  std::vector<TimedFile> screenshots;
  std::vector<TimedFile> treeDumps;
};

// Parses "FILE@MS" (MS finite, from 0 on); false when the form is wrong.
bool parseTimedFile(const std::string& arg, TimedFile& out);
// Parses an input script (one JSON object a line). On error, `error` names the line.
bool parseScript(const std::string& text, std::vector<ScriptAction>& out, std::string& error);
// Reads and parses a script file of at most kMaxScriptBytes.
inline constexpr std::size_t kMaxScriptBytes = 16u << 20;
bool loadScriptFile(const std::string& path, std::vector<ScriptAction>& out, std::string& error);

// Applies one action to the running game, as a finger or keyboard would.
void applyAction(Engine& engine, const ScriptAction& a);

// Runs frames on the manual clock until runMs of simulated time, applying the
// script and writing the screenshots and tree dumps when their time comes.
// Returns the process exit code.
int runHeadless(Engine& engine, const HeadlessOptions& opts);

}  // namespace engine
