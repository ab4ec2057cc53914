#pragma once
// What the hub's story tests share: a game with a resource folder of short
// silent sounds (so every sound plays and takes a channel) and the sheet
// catalogue, stand-ins for the screens other areas build, and a quick way to
// the home screen.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/scene/scene_manager.hpp"
#include "game/screens/screen_shared.hpp"
#include "game/startup/sound_tables.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/silent_wav.hpp"
#include "tests/support/temp_dir.hpp"

namespace hubtest {

// Sounds of the hub with a length each (one second), the sheet catalogue and
// the milestone table.
class Resources {
 public:
  Resources() : dir("drelvik-hub-res") {
    const std::string second = testsupport::silentWav(44100);
    auto wav = [&](std::string mp3) {
      mp3.replace(mp3.size() - 4, 4, ".wav");
      dir.write(mp3, second);
    };
#define HUB_SFX(name, file) wav(file);
    DRELVIK_SFX_SOUNDS(HUB_SFX)
#undef HUB_SFX
    for (const char* f : {"sounds/bg/homeScreenBG.mp3", "sounds/intro/alienPlanetBG.mp3",
                          "sounds/intro/textOnScreen.mp3", "sounds/intro/alienBreathe.mp3"})
      wav(f);
    for (const char* data : {"data/sheets.json", "data/milestones.json"}) {
      std::ifstream in(std::string(DRELVIK_SOURCE_DIR) + "/assets/" + data, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      dir.write(data, ss.str());
    }
  }
  const std::string& path() const { return dir.path(); }

 private:
  testsupport::TempDir dir;
};

// Stands in for a screen of another area: shows its own name.
class Stub : public engine::Scene {
 public:
  explicit Stub(engine::Display& d) : display(d) {}
  void create(engine::SceneEvent& ev) override {
    engine::TextOptions t;
    t.text = "stub " + ev.sceneName;
    display.newText(view().get(), t);
  }

 private:
  engine::Display& display;
};

struct Hub {
  Resources res;
  std::unique_ptr<testsupport::GameHarness> h;

  explicit Hub(testsupport::GameHarness::Options o = {}) {
    if (o.resourceDir.empty()) o.resourceDir = res.path();
    h = std::make_unique<testsupport::GameHarness>(o);
  }
  // No step of any screen may have thrown.
  ~Hub() {
    for (const auto& l : h->engine().console().lines())
      EXPECT_EQ(l.find("SOMETHING IS WRONG: "), std::string::npos) << l;
  }
  testsupport::GameHarness& operator*() { return *h; }
  testsupport::GameHarness* operator->() { return h.get(); }

  void stub(const std::string& scene) {
    h->game().registerScene(scene, [](game::Game& g) { return std::make_unique<Stub>(g.engine().display()); });
  }
  // Starts, lets `edit` change the store (saved after), and goes straight home.
  void home(const std::function<void(game::SaveStore&)>& edit = {}) {
    h->start();
    if (edit) {
      edit(h->store());
      h->store().save();
    }
    reenterHome();
  }
  // The home screen built anew from the store.
  void reenterHome() {
    auto& scenes = h->engine().scenes();
    // Going to the current scene only shows it again: take its view first.
    if (scenes.getSceneName("current") == "scene.home") scenes.removeScene("scene.home", true);
    scenes.gotoScene("scene.home");
    h->waitFor("scene.home");
  }
  // A store already past the first-run story and the tutorial.
  static void veteran(game::SaveStore& s) {
    s.update("f_t_g_l", 1);
    s.update("f_t_e_t_l", 1);
  }
};

}  // namespace hubtest
