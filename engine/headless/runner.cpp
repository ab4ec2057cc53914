/*
 * Reads an input script of JSON lines and plays it against an engine in fixed frame steps.
 * parseScript hands each line to parseLine and stops at the first bad one. runHeadless splits held
 * keys, sorts the actions by time, then repeats three steps: apply due actions, run a frame, write
 * due files. The loop ends by the engine's clock, so it relies on engine.frame moving that clock
 * on.
 */
#include "engine/headless/runner.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/headless/tree_dump.hpp"
#include "engine/io/json_file.hpp"
#include "engine/system/system.hpp"
#include "engine/widgets/widgets.hpp"

namespace engine {

bool parseTimedFile(const std::string& arg, TimedFile& out) {
  const auto at = arg.rfind('@');
  if (at == std::string::npos || at == 0 || at + 1 >= arg.size()) return false;
  // stod throws when the text holds no number or one out of range; both count as a wrong form.
  try {
    std::size_t used = 0;
    out.atMs = std::stod(arg.substr(at + 1), &used);
    // stod stops at the first character it can't use, so the used length rejects "500ms". It also
    // accepts "inf" and "nan", hence the finite test.
    if (used != arg.size() - at - 1 || !std::isfinite(out.atMs) || out.atMs < 0) return false;
  } catch (...) {
    return false;
  }
  out.path = arg.substr(0, at);
  return true;
}

// Accepts an array of exactly two numbers; for anything else x and y stay as they were.
static bool point(const nlohmann::json& j, double& x, double& y) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  x = j[0].get<double>();
  y = j[1].get<double>();
  return true;
}

bool loadScriptFile(const std::string& path, std::vector<ScriptAction>& out, std::string& error) {
  std::string text;
  switch (readFileCapped(path, text, kMaxScriptBytes)) {
    case ReadStatus::ok:
      break;
    case ReadStatus::tooLarge:
      // The shift by 20 turns bytes into megabytes, so the message follows the constant.
      error = "longer than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
      return false;
    default:
      // A directory, device or FIFO is no script either.
      error = "cannot be read as a file";
      return false;
  }
  return parseScript(text, out, error);
}

namespace {

// One line; false with the reason in `why`.
bool parseLine(const std::string& line, ScriptAction& a, std::string& why) {
  nlohmann::json j;
  // Valid JSON that is not an object, such as [1, 2], gets the same reason as broken JSON; the
  // other failures are described by their status.
  if (const auto st = parseJson(line, j); st != ReadStatus::ok || !j.is_object()) {
    why = st == ReadStatus::ok || st == ReadStatus::invalid ? "not a JSON object" : describe(st);
    return false;
  }
  auto fail = [&](const std::string& reason) {
    why = reason;
    return false;
  };
  // contains is asked first because [] on a non-const json object inserts a missing key.
  if (!j.contains("at") || !j["at"].is_number() || j["at"].get<double>() < 0) return fail("\"at\" must be a time in ms");
  a.at = j["at"].get<double>();
  // The first key found in this order decides the action: a line with both "tap" and "key" is a
  // tap, and its "key" is ignored.
  if (j.contains("tap")) {
    a.kind = ScriptAction::Kind::tap;
    if (!point(j["tap"], a.x, a.y)) return fail("\"tap\" must be [x, y]");
  } else if (j.contains("tapText")) {
    a.kind = ScriptAction::Kind::tapText;
    if (!j["tapText"].is_string()) return fail("\"tapText\" must be a text");
    a.text = j["tapText"].get<std::string>();
  } else if (j.contains("touch")) {
    a.kind = ScriptAction::Kind::touch;
    if (!point(j["touch"], a.x, a.y)) return fail("\"touch\" must be [x, y]");
    if (j.contains("phase") && !j["phase"].is_string()) return fail("\"phase\" must be a text");
    // The type test above is needed because value throws on a phase that is not a string; a
    // missing phase means "began".
    const std::string ph = j.value("phase", std::string("began"));
    if (ph == "began") a.phase = Event::Phase::Began;
    else if (ph == "moved") a.phase = Event::Phase::Moved;
    else if (ph == "ended") a.phase = Event::Phase::Ended;
    else if (ph == "cancelled") a.phase = Event::Phase::Cancelled;
    else return fail("unknown touch phase \"" + ph + "\"");
  } else if (j.contains("key")) {
    a.kind = ScriptAction::Kind::key;
    if (!j["key"].is_string()) return fail("\"key\" must be a text");
    a.text = j["key"].get<std::string>();
    if (j.contains("holdMs")) {
      if (!j["holdMs"].is_number() || j["holdMs"].get<double>() < 0) return fail("\"holdMs\" must be a time in ms");
      a.holdMs = j["holdMs"].get<double>();
    }
  } else if (j.contains("type")) {
    a.kind = ScriptAction::Kind::type;
    if (!j["type"].is_string()) return fail("\"type\" must be a text");
    a.text = j["type"].get<std::string>();
  } else {
    return fail("no action (tap, tapText, touch, key or type)");
  }
  return true;
}

}  // namespace

// Actions are appended as lines are read, so after a failure out still holds those from the lines
// before the bad one.
bool parseScript(const std::string& text, std::vector<ScriptAction>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    // Blank lines are skipped but already counted, so an error gives the line's number in the
    // file. The "\r" covers files with Windows line ends.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    ScriptAction a;
    std::string why;
    bool ok = false;
    try {
      ok = parseLine(line, a, why);
    } catch (const std::exception& e) {
      // A field of a type no check above expected: still this line's fault.
      why = std::string("unexpected value (") + e.what() + ")";
    }
    if (!ok) {
      error = "input line " + std::to_string(n) + ": " + why;
      return false;
    }
    out.push_back(std::move(a));
  }
  return true;
}

// The display takes touches and taps through separate calls, so a full finger tap is a began, an
// ended and then the tap itself.
static void tapAt(Engine& engine, double x, double y) {
  auto& d = engine.display();
  d.touch(Event::Phase::Began, x, y, 0);
  d.touch(Event::Phase::Ended, x, y, 0);
  d.tap(x, y);
}

void applyAction(Engine& engine, const ScriptAction& a) {
  switch (a.kind) {
    case ScriptAction::Kind::tap:
      tapAt(engine, a.x, a.y);
      break;
    case ScriptAction::Kind::tapText: {
      // The text is looked up when the action runs, so it can match something that appeared during
      // the game. A miss is printed and skipped, and does not change the exit code.
      auto obj = findVisibleText(*engine.display().stage(), a.text);
      if (!obj) {
        engine.console().print("input: no visible text \"" + a.text + "\" to tap");
        break;
      }
      const Bounds b = obj->contentBounds();
      // Taps the middle of the text's box: edges at 100 and 300 give 200.
      tapAt(engine, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
      break;
    }
    case ScriptAction::Kind::touch:
      engine.display().touch(a.phase, a.x, a.y, 0);
      break;
    case ScriptAction::Kind::key:
      // Down and up follow each other with no frame between them; a key that must stay down across
      // frames needs holdMs.
      engine.key(a.text, true);
      engine.key(a.text, false);
      break;
    case ScriptAction::Kind::keyDown:
      engine.key(a.text, true);
      break;
    case ScriptAction::Kind::keyUp:
      engine.key(a.text, false);
      break;
    case ScriptAction::Kind::type:
      engine.widgets().typeText(a.text);
      break;
  }
}

int runHeadless(Engine& engine, const HeadlessOptions& opts) {
  // A held key is two actions: down at its time, up when the hold ends.
  std::vector<ScriptAction> script;
  for (const auto& a : opts.script) {
    if (a.kind != ScriptAction::Kind::key || a.holdMs <= 0) {
      script.push_back(a);
      continue;
    }
    // A key at 500 with holdMs 200 becomes keyDown at 500 and keyUp at 700.
    ScriptAction down = a, up = a;
    down.kind = ScriptAction::Kind::keyDown;
    up.kind = ScriptAction::Kind::keyUp;
    up.at = a.at + a.holdMs;
    script.push_back(down);
    script.push_back(up);
  }
  // A key's release may fall after actions listed later, so the expanded list must be sorted. The
  // stable sort keeps script order among equal times.
  std::stable_sort(script.begin(), script.end(), [](auto& a, auto& b) { return a.at < b.at; });
  std::vector<bool> shotDone(opts.screenshots.size()), dumpDone(opts.treeDumps.size());
  std::size_t next = 0;
  int rc = 0;
  const double frameMs = 1000.0 / 60.0;
  auto now = [&] { return engine.clock().nowMs(); };
  // Writes each file whose time has come, once. With last set it writes whatever is left, such as
  // a screenshot timed after runMs.
  auto due = [&](bool last) {
    for (std::size_t i = 0; i < opts.screenshots.size(); ++i)
      if (!shotDone[i] && (opts.screenshots[i].atMs <= now() || last)) {
        // Marked before the attempt, so a failed write is reported once and not tried again each
        // frame.
        shotDone[i] = true;
        if (auto w = engine.screenshot(opts.screenshots[i].path); !w) {
          engine.console().print("screenshot failed: " + opts.screenshots[i].path + ": " + w.error);
          rc = 1;
        }
      }
    for (std::size_t i = 0; i < opts.treeDumps.size(); ++i)
      if (!dumpDone[i] && (opts.treeDumps[i].atMs <= now() || last)) {
        dumpDone[i] = true;
        auto w = writeOutputFile(opts.treeDumps[i].path, dumpTree(*engine.display().stage()).dump(1) + "\n");
        if (!w) {
          engine.console().print("tree dump failed: " + opts.treeDumps[i].path + ": " + w.error);
          rc = 1;
        }
      }
  };
  // Due actions go in before the frame and files are written after it, so a file timed with an
  // action shows the state after that frame. Actions not yet due when the last frame starts are
  // not applied.
  while (now() < opts.runMs) {
    while (next < script.size() && script[next].at <= now()) applyAction(engine, script[next++]);
    engine.frame(frameMs);
    due(false);
  }
  // Also covers a runMs of 0, where no frame runs but the requested files are still written.
  due(true);
  return rc;
}

}  // namespace engine
