// Drelvik: the window and 60 fps loop, or the headless runner.
#include <cstdio>
#include <cstdlib>
#include <string>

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
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "drelvik: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      out = argv[++i];
    };
    auto number = [&](long long& out) {
      std::string v;
      value(v);
      if (!parseInt(v, out)) {
        std::fprintf(stderr, "drelvik: %s takes a whole number, not \"%s\"\n", a.c_str(), v.c_str());
        std::exit(2);
      }
    };
    std::string v;
    long long n = 0;
    if (a == "--headless") {
      cfg.headless = true;
    } else if (a == "--documents") {
      value(cfg.documentsDir);
    } else if (a == "--resources") {
      value(cfg.resourceDir);
    } else if (a == "--seed") {
      number(n);
      cfg.seed = static_cast<std::uint64_t>(n);
      cfg.seedGiven = true;
    } else if (a == "--clock-start") {
      number(n);
      cfg.clockStart = n;
    } else if (a == "--run-ms") {
      number(n);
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
  if (cfg.headless && !runMsGiven) headless.runMs = 10000;

  engine::Engine eng(cfg);
  game::Game game(eng, developer);
  game.start();

  if (cfg.headless) return engine::runHeadless(eng, headless);

  // The window: input, one frame of game time, draw; vsync or a delay paces it.
  double last = eng.clock().nowMs();
  bool running = true;
  while (running) {
    running = eng.pumpInput();
    const double now = eng.clock().nowMs();
    eng.frame(now - last);
    last = now;
    eng.draw();
    eng.pace();
  }
  return 0;
}
