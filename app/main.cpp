// Drelvik: the window and 60 fps loop, or the headless runner.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "engine/engine.hpp"
#include "engine/headless/runner.hpp"
#include "engine/render/renderer.hpp"
#include "engine/system/system.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/game.hpp"

namespace {

void usage() {
  std::puts(
      "usage: drelvik [--headless] [--documents DIR] [--seed N] [--clock-start SECONDS]\n"
      "               [--run-ms MS] [--input FILE] [--screenshot FILE.png@MS]...\n"
      "               [--dump-tree FILE.json@MS]... [--developer] [--resources DIR]\n"
      "               [--offline]");
}

// A day of game time is far past any scripted run, and keeps a mistyped
// value from running for ever.
constexpr long long kMaxRunMs = 86'400'000;
// The end of year 9999: clock readings stay whole seconds a date can show.
constexpr long long kMaxClockStart = 253'402'300'799;
// Seeds are read as signed numbers, so the range ends here and the later cast to unsigned keeps
// the value.
constexpr long long kMaxSeed = std::numeric_limits<long long>::max();

// Callers carry on below this without a return, so it must end the process. It runs only while
// options are read, before the engine exists.
[[noreturn]] void fail(const std::string& line) {
  std::fprintf(stderr, "drelvik: %s\n", line.c_str());
  std::exit(2);
}

// A directory the game is told to use must be one. Documents may be missing
// (they are made), but not below a file.
void checkDirectory(const std::string& flag, const std::string& dir, bool mayBeMissing) {
  namespace fs = std::filesystem;
  // An empty path would pass the walk below when a missing directory is allowed: it is not found
  // and has no parent.
  if (dir.empty()) fail(flag + " needs a directory");
  fs::path p = dir;
  // Climbs to the nearest ancestor that exists. With only /a there, /a/b/c passes: c and b are not
  // found, then /a is a directory. If b is a file, c still counts as not found and the next turn
  // fails at b.
  for (;;) {
    std::error_code ec;
    const auto st = fs::status(p, ec);
    if (st.type() == fs::file_type::directory) return;
    if (st.type() != fs::file_type::not_found) {
      fail(flag + " " + dir + ": " + (ec ? ec.message() : std::string("not a directory")));
    }
    if (!mayBeMissing) fail(flag + " " + dir + ": no such directory");
    // A relative path runs out of parents, and the root is its own parent, so without this test
    // the climb would never end.
    if (!p.has_relative_path() || p.parent_path().empty()) return;
    p = p.parent_path();
  }
}

// stoll stops at the first character it can't use, so the count must match the whole text: "12x"
// uses 2 of 3 and fails. Text without digits and overflow throw, which also gives false.
bool parseInt(const std::string& s, long long& out) {
  try {
    std::size_t used = 0;
    out = std::stoll(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::EngineConfig cfg;
  cfg.keepHistory = false;  // nothing in the app reads them back
  engine::HeadlessOptions headless;
  bool developer = false;
  bool runMsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves i past the value, so the loop's own step lands on the next option. The argument is
    // taken even if it starts with dashes.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) fail(a + " needs a value");
      out = argv[++i];
    };
    auto number = [&](long long& out, long long lo, long long hi) {
      std::string v;
      value(v);
      if (!parseInt(v, out)) fail(a + " takes a whole number, not \"" + v + "\"");
      if (out < lo || out > hi)
        fail(a + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not \"" + v +
             "\"");
    };
    std::string v;
    long long n = 0;
    if (a == "--headless") {
      cfg.headless = true;
    } else if (a == "--documents") {
      value(cfg.documentsDir);
      checkDirectory(a, cfg.documentsDir, true);
    } else if (a == "--resources") {
      value(cfg.resourceDir);
      checkDirectory(a, cfg.resourceDir, false);
    } else if (a == "--seed") {
      number(n, 0, kMaxSeed);
      cfg.seed = static_cast<std::uint64_t>(n);
      // A separate flag, because 0 is itself a seed that can be asked for.
      cfg.seedGiven = true;
    } else if (a == "--clock-start") {
      number(n, 0, kMaxClockStart);
      cfg.clockStart = n;
    } else if (a == "--run-ms") {
      number(n, 0, kMaxRunMs);
      headless.runMs = static_cast<double>(n);
      runMsGiven = true;
    } else if (a == "--input") {
      value(v);
      std::string err;
      if (!engine::loadScriptFile(v, headless.script, err)) {
        std::fprintf(stderr, "drelvik: %s: %s\n", v.c_str(), err.c_str());
        return 2;
      }
    } else if (a == "--screenshot" || a == "--dump-tree") {
      value(v);
      engine::TimedFile tf;
      if (!engine::parseTimedFile(v, tf)) {
        std::fprintf(stderr, "drelvik: %s takes FILE@MS, not \"%s\"\n", a.c_str(), v.c_str());
        return 2;
      }
      if (const std::string why = engine::outputPathProblem(tf.path); !why.empty()) {
        std::fprintf(stderr, "drelvik: %s %s: %s\n", a.c_str(), tf.path.c_str(), why.c_str());
        return 2;
      }
      (a == "--screenshot" ? headless.screenshots : headless.treeDumps).push_back(tf);
    } else if (a == "--developer") {
      developer = true;
    } else if (a == "--offline") {
      cfg.offline = true;
    } else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else {
      std::fprintf(stderr, "drelvik: unknown option %s\n", a.c_str());
      usage();
      return 2;
    }
  }
  // Waits until all options are read, as --headless may follow --run-ms. The flag keeps an
  // explicit --run-ms 0 from becoming ten seconds.
  if (cfg.headless && !runMsGiven) headless.runMs = 10000;

  engine::Engine eng(cfg);
  game::Game game(eng, developer);
  game.start();

  if (cfg.headless) return engine::runHeadless(eng, headless);

  // The window: input, one frame of game time, draw; vsync or a delay paces it.
  double last = eng.clock().nowMs();
  bool running = true;
  while (running) {
    // A false here still lets this pass run its frame and draw before the loop ends.
    running = eng.pumpInput();
    const double now = eng.clock().nowMs();
    eng.frame(now - last);
    // Keeps the reading taken before the frame, so the time spent in frame, draw and pace counts
    // towards the next step.
    last = now;
    eng.draw();
    eng.pace();
  }
  return 0;
}
