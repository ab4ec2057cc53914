// Soak runs: a long session in one process must not grow.
//
//   soak [battles] [N]   N battles lost at once (default 1000), one after
//                        another (enter the level, die to a robot's shot, Home
//                        from the defeat popup, again), with the peak memory
//                        after 10, 100 and 1000 of them; fails when the peak
//                        after the last battle is more than 1 MB above the
//                        peak after the tenth.
//   soak draw            the drawing tour, twice: every hub screen, then
//                        battles until every map background has been played,
//                        each frame drawn in software as screenshots are;
//                        fails when the memory in use after the second tour is
//                        more than 1 MB above that after the first, or when
//                        the peak reaches 100 MB.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/display/display.hpp"
#include "engine/net/network_status.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/content/end_level_popup.hpp"
#include "game/level/collision_router.hpp"
#include "game/level/game_manager.hpp"
#include "game/soldiers/character.hpp"
#include "tests/support/game_harness.hpp"

namespace {

constexpr const char* kDefeat = "scene.game.lib.gameOverOverlay";
constexpr long kGrowthLimitKb = 1024;
constexpr long kDrawPeakLimitKb = 100 * 1024;
constexpr int kMapBackgrounds = 15;

// "VmHWM" (peak) or "VmRSS" (now) of this process, in KB.
long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string key;
  long kb = -1;
  while (in >> key) {
    if (key == std::string(field) + ":") {
      in >> kb;
      break;
    }
    std::getline(in, key);
  }
  return kb;
}

class Soak : public testsupport::GameHarness {
 public:
  explicit Soak(bool drawing) : GameHarness(config()), drawing(drawing) {
    engine().network().setOverride(true);
    start();
  }

  // A player who has been through the first-run road: straight home.
  bool goHome() {
    engine().scenes().gotoScene("scene.home", engine::SceneOptions{});
    return waitDrawn("scene.home") || fail("the home screen did not open");
  }

  // One battle with soldier 1..10: false when the game did not get where a
  // player would. The map background it was played on goes to `map`.
  bool battle(int soldier = 1, std::string* map = nullptr) {
    engine().scenes().setVariable("varSoldierID", static_cast<double>(soldier));
    engine().scenes().gotoScene("scene.playGUI");
    if (!waitDrawn("scene.playGUI")) return fail("the level did not open");
    play(1000);  // the level builds over its first frames
    auto& lvl = game().gameManager().level();
    if (!lvl.character || !lvl.router) return fail("the level has no soldier");
    if (map) {
      auto bg = byName("mapBG");
      *map = bg && bg->type() == engine::ObjectType::Image ? static_cast<engine::ImageObject&>(*bg).path : "";
    }
    // A robot's shot far stronger than any soldier.
    auto shot = engine().display().newRect(lvl.back.get(), 0, 0, 4, 4);
    shot->set("myName", std::string("Robot_13_Bullet"));
    shot->set("damage", 1.0e9);
    engine::CollisionEvent ev;
    ev.phase = "began";
    ev.object1 = shot;
    ev.object2 = lvl.character->sprite;
    lvl.router->onLevelCollision(ev);
    shot->removeSelf();
    if (!lvl.character->isDead) return fail("the soldier survived");
    play(3000);  // the defeat popup's Home button comes on after 2600 ms
    auto* popup = game::endLevelPopupOf(engine().scenes().getScene(kDefeat));
    if (!popup || !popup->homeButton()) return fail("no defeat popup");
    double x, y;
    centre(*popup->homeButton(), x, y);
    touch(engine::Event::Phase::Began, x, y);
    touch(engine::Event::Phase::Ended, x, y);
    if (!waitDrawn("scene.home")) return fail("Home did not lead home");
    return true;
  }

  // Every hub screen for a second and a half, home between them; then battles
  // with each soldier in turn until every map background has been played.
  bool tour() {
    const std::set<std::string> notHub = {"scene.playGUI", "scene.vsScreen", "scene.refresh",
                                          "scene.game.lib.gameCompleteOverlay", kDefeat};
    for (const auto& s : engine().scenes().registeredNames()) {
      if (notHub.count(s) || s == "scene.home") continue;
      engine().scenes().gotoScene(s);
      if (!waitDrawn(s)) return fail(("the screen " + s + " did not open").c_str());
      play(1500);
      if (!goHome()) return false;
      play(500);
    }
    std::set<std::string> maps;
    for (int n = 0; static_cast<int>(maps.size()) < kMapBackgrounds; ++n) {
      if (n == 20 * kMapBackgrounds) return fail("some map backgrounds never came");
      std::string map;
      if (!battle(n % 10 + 1, &map)) return false;
      if (map.empty()) return fail("the level showed no map background");
      maps.insert(map);
    }
    return true;
  }

 private:
  // As the app runs, but headless: no console history, no audio call log.
  static engine::EngineConfig config() {
    engine::EngineConfig c;
    c.seed = 11;
    c.seedGiven = true;
    c.resourceDir = DRELVIK_BENCH_ASSET_DIR;
    c.keepHistory = false;
    return c;
  }
  bool fail(const char* why) {
    std::fprintf(stderr, "soak: %s (scene %s)\n", why, scene().c_str());
    return false;
  }
  // Every fourth frame is drawn when drawing: 15 pictures a second of game time.
  void step() {
    frame();
    if (drawing && ++frames % 4 == 0) engine().draw();
  }
  // Frames for `ms` of game time.
  void play(double ms) {
    const double end = now() + ms;
    while (now() + 1e-9 < end) step();
  }
  // As waitFor, drawing the change's frames.
  bool waitDrawn(const std::string& name, double limitMs = 5000) {
    const double end = now() + limitMs;
    do {
      step();
      if (scene() == name && !changing()) return true;
    } while (now() < end);
    return false;
  }

  bool drawing;
  long frames = 0;
};

int battles(int count) {
  Soak soak(false);
  if (!soak.goHome()) return 1;
  std::printf("%10s %12s %12s\n", "battles", "peak KB", "now KB");
  long peakAtTen = -1, peak = -1;
  for (int n = 1; n <= count; ++n) {
    if (!soak.battle()) return 1;
    if (n == 10 || n == count || n % 100 == 0) {
      peak = statusKb("VmHWM");
      if (n == 10) peakAtTen = peak;
      std::printf("%10d %12ld %12ld\n", n, peak, statusKb("VmRSS"));
      std::fflush(stdout);
    }
  }
  const long growth = peak - peakAtTen;
  std::printf("peak growth after the tenth battle: %ld KB\n", growth);
  return growth > kGrowthLimitKb ? 1 : 0;
}

int drawingTours() {
  Soak soak(true);
  if (!soak.goHome()) return 1;
  std::printf("%10s %12s %12s\n", "tour", "peak KB", "now KB");
  long now[2] = {0, 0};
  for (int t = 0; t < 2; ++t) {
    if (!soak.tour()) return 1;
    now[t] = statusKb("VmRSS");
    std::printf("%10d %12ld %12ld   (textures %zu KB)\n", t + 1, statusKb("VmHWM"), now[t],
                soak.engine().renderer().textureBytes() / 1024);
    std::fflush(stdout);
  }
  const long peak = statusKb("VmHWM"), growth = now[1] - now[0];
  std::printf("drawing tour: peak %ld KB, growth over the second tour %ld KB\n", peak, growth);
  if (peak >= kDrawPeakLimitKb) std::fprintf(stderr, "soak: the drawing tour's peak reached 100 MB\n");
  return growth > kGrowthLimitKb || peak >= kDrawPeakLimitKb ? 1 : 0;
}

int usage() {
  std::fprintf(stderr, "usage: soak [battles] [BATTLES >= 10] | soak draw\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A run over missing art would measure placeholders.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::string(DRELVIK_BENCH_ASSET_DIR) + "/scene/game/img/gui/bg_LoadingPage.jpg", ec)) {
    std::fprintf(stderr, "soak: no generated assets in %s\n", DRELVIK_BENCH_ASSET_DIR);
    return 1;
  }
  int arg = 1;
  if (argc > arg && std::strcmp(argv[arg], "draw") == 0) return argc == 2 ? drawingTours() : usage();
  if (argc > arg && std::strcmp(argv[arg], "battles") == 0) ++arg;
  if (argc > arg + 1) return usage();
  const int count = argc > arg ? std::atoi(argv[arg]) : 1000;
  if (count < 10) return usage();
  return battles(count);
}
