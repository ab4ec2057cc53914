// Soak run: battles lost at once, one after another in one process (enter the
// level, die to a robot's shot, Home from the defeat popup, again), with the
// peak memory after 10, 100 and 1000 of them. A long session must not grow:
// the run fails when the peak after the last battle is more than 1 MB above
// the peak after the tenth.
//
//   soak [BATTLES]   (default 1000)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/display/display.hpp"
#include "engine/net/network_status.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/content/end_level_popup.hpp"
#include "game/level/collision_router.hpp"
#include "game/level/game_manager.hpp"
#include "game/soldiers/character.hpp"
#include "tests/support/game_harness.hpp"

namespace {

constexpr const char* kDefeat = "scene.game.lib.gameOverOverlay";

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
  Soak() : GameHarness(config()) {
    engine().network().setOverride(true);
    start();
  }

  // One battle: false when the game did not get where a player would.
  bool battle() {
    engine().scenes().setVariable("varSoldierID", 1.0);
    engine().scenes().gotoScene("scene.playGUI");
    if (!waitFor("scene.playGUI")) return fail("the level did not open");
    advance(1000);  // the level builds over its first frames
    auto& lvl = game().gameManager().level();
    if (!lvl.character || !lvl.router) return fail("the level has no soldier");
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
    advance(3000);  // the defeat popup's Home button comes on after 2600 ms
    auto* popup = game::endLevelPopupOf(engine().scenes().getScene(kDefeat));
    if (!popup || !popup->homeButton()) return fail("no defeat popup");
    double x, y;
    centre(*popup->homeButton(), x, y);
    touch(engine::Event::Phase::Began, x, y);
    touch(engine::Event::Phase::Ended, x, y);
    if (!waitFor("scene.home")) return fail("Home did not lead home");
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
};

}  // namespace

int main(int argc, char** argv) {
  const int battles = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (battles < 10) {
    std::fprintf(stderr, "usage: soak [BATTLES >= 10]\n");
    return 2;
  }
  Soak soak;
  // A player who has been through the first-run road: straight home.
  engine::SceneOptions o;
  soak.engine().scenes().gotoScene("scene.home", o);
  if (!soak.waitFor("scene.home")) {
    std::fprintf(stderr, "soak: the home screen did not open\n");
    return 1;
  }
  std::printf("%10s %12s %12s\n", "battles", "peak KB", "now KB");
  long peakAtTen = -1, peak = -1;
  for (int n = 1; n <= battles; ++n) {
    if (!soak.battle()) return 1;
    if (n == 10 || n == 100 || n == 1000 || n == battles || n % 100 == 0) {
      peak = statusKb("VmHWM");
      if (n == 10) peakAtTen = peak;
      std::printf("%10d %12ld %12ld\n", n, peak, statusKb("VmRSS"));
      std::fflush(stdout);
    }
  }
  const long growth = peak - peakAtTen;
  std::printf("peak growth after the tenth battle: %ld KB\n", growth);
  return growth > 1024 ? 1 : 0;
}
