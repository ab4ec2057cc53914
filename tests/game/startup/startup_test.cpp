// The whole start-up, headless: a fresh engine and game over a temp documents folder.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/scripted_ads.hpp"
#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "engine/fx/perf_monitor.hpp"
#include "engine/io/json_file.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/system.hpp"
#include "game/game.hpp"
#include "game/startup/first_start.hpp"
#include "game/startup/startup.hpp"
#include "tests/support/find_named.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/silent_wav.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::Json;

// In seconds. The clock defaults, the name of a file moved aside and the random seed are all
// derived from it below.
constexpr std::int64_t kStart = 1'700'000'000;

engine::EngineConfig launchConfig(const std::string& docs, engine::EngineConfig cfg) {
  cfg.documentsDir = docs;
  // A negative start time counts as not set; a time chosen by the test is kept.
  if (cfg.clockStart < 0) cfg.clockStart = kStart;
  return cfg;
}

// One launch of the app.
struct Launch {
  // Must stay the first member: the pointers below are taken from it while the constructor runs,
  // and they point into what it holds.
  testsupport::GameHarness harness;
  engine::Engine* eng;
  engine::ScriptedAds* ads;
  game::Game* game;

  explicit Launch(const std::string& docs, engine::EngineConfig cfg = {}, bool developer = false)
      : harness(launchConfig(docs, std::move(cfg)), developer),
        eng(&harness.engine()),
        ads(&harness.ads()),
        game(&harness.game()) {
    // Drops the lines printed while the game was being built, so the tests see what start() and
    // later steps print.
    eng->console().clear();
  }
  void start() { harness.start(); }
  // The save store's console lines, in order.
  std::vector<std::string> storeLines() const {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the beginning, so it is a prefix test. "data not "
    // covers both failed saves and refused loads.
    for (const auto& l : eng->console().lines())
      if (l == "data saved" || l == "data loaded" || l.rfind("no field ", 0) == 0 || l.rfind("data not ", 0) == 0)
        out.push_back(l);
    return out;
  }
  bool printed(const std::string& line) const { return harness.printed(line); }
};

Json readOptions(const testsupport::TempDir& d) { return Json::parse(d.read("storage.json")).at("options"); }

TEST(Startup, FirstStartWritesTheDefaultsAndEntersTheTitle) {
  testsupport::TempDir docs("drelvik-start");
  Launch app(docs.path());
  app.start();

  // The first save is load() creating the empty file, then the marker is looked up and missed, and
  // the second save holds the defaults.
  EXPECT_EQ(app.storeLines(), (std::vector<std::string>{"data saved", "no field f_s_t_s_t", "data saved"}));
  const Json o = readOptions(docs);
  EXPECT_EQ(o.size(), 327u);
  EXPECT_EQ(o.at("f_c_b_t"), kStart - 86400);
  EXPECT_EQ(o.at("s_l_10"), true);

  auto& scenes = app.eng->scenes();
  EXPECT_EQ(scenes.getSceneName("current"), "scene.menu");
  EXPECT_FALSE(scenes.isChanging());  // no effect: in place after one frame
  EXPECT_TRUE(scenes.recycleOnSceneChange());
  const auto* menu = scenes.getScene("scene.menu");
  ASSERT_NE(menu, nullptr);
  // The cast gives null both when nothing has that name and when the object is not a text, so one
  // assert covers the two.
  auto title = std::dynamic_pointer_cast<engine::TextObject>(testsupport::findNamed(*menu->view(), "titleName"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Drelvik");
}

TEST(Startup, LaterStartsLoadAndAddOnlyTheDevNote) {
  testsupport::TempDir docs("drelvik-start");
  { Launch(docs.path()).start(); }
  // The first launch was a temporary destroyed at the end of its statement, so this is the file as
  // a closed game leaves it.
  const Json first = readOptions(docs);

  // The third start begins with the note already in the file, and must still change nothing else.
  for (int start = 2; start <= 3; ++start) {
    SCOPED_TRACE(start);
    Launch app(docs.path());
    app.start();
    // No "no field" line this time: the marker is found, so the defaults are left alone.
    EXPECT_EQ(app.storeLines(), (std::vector<std::string>{"data loaded", "data saved"}));
    Json now = readOptions(docs);
    EXPECT_EQ(now.at("DEV_NOTE"), game::kDevNote);
    now.erase("DEV_NOTE");
    EXPECT_EQ(now, first);
    EXPECT_EQ(app.eng->scenes().getSceneName("current"), "scene.menu");
  }
}

TEST(Startup, CorruptSaveFileIsKeptAsideAndTheGameStartsAfresh) {
  testsupport::TempDir docs("drelvik-start");
  ASSERT_TRUE(docs.write("storage.json", "{\"options\": {\"c_s_2\": 90000,"));
  Launch app(docs.path());
  app.start();

  const std::string aside = "storage.json.corrupt-" + std::to_string(kStart);
  // The bytes must match exactly, so the player's damaged file can still be looked at by hand.
  EXPECT_EQ(docs.read(aside), "{\"options\": {\"c_s_2\": 90000,");
  EXPECT_EQ(readOptions(docs).size(), 327u);
  EXPECT_EQ(app.storeLines(), (std::vector<std::string>{"data saved", "no field f_s_t_s_t", "data saved"}));
}

// Files that once crashed every start (nested 100000 deep) or took gigabytes
// (50 MB of "["): moved aside like any unreadable file; the game starts and
// its new file stays small from one start to the next.
TEST(Startup, NestedOrOversizedSaveFilesAreMovedAsideAndTheGameStarts) {
  // Well-formed JSON that is unusual only in its depth, so a parser that merely checks syntax
  // would accept it.
  const std::string deep = R"({"options":{"c_s_2":5},"saves":)" + std::string(100000, '[') +
                           std::string(100000, ']') + R"(,"levels":[]})";
  // 5 << 20 is 5,242,880 opening brackets, about 5 MB, with none of them closed.
  const std::string huge(5u << 20, '[');
  for (const std::string* bytes : {&deep, &huge}) {
    testsupport::TempDir docs("drelvik-start");
    ASSERT_TRUE(docs.write("storage.json", *bytes));
    {
      // The inner block ends this launch before its files are read and before the second launch
      // opens the same folder.
      Launch app(docs.path());
      app.start();
      EXPECT_EQ(app.eng->scenes().getSceneName("current"), "scene.menu");
    }
    EXPECT_EQ(docs.read("storage.json.corrupt-" + std::to_string(kStart)), *bytes);
    const std::string fresh = docs.read("storage.json");
    EXPECT_LT(fresh.size(), 64u * 1024);
    EXPECT_EQ(readOptions(docs).size(), 327u);

    Launch again(docs.path());
    again.start();
    EXPECT_LT(docs.read("storage.json").size(), 64u * 1024);
    // The replacement must itself be a readable save file; otherwise this start would move it
    // aside too.
    EXPECT_EQ(again.storeLines().front(), "data loaded");
  }
}

TEST(Startup, UnwritableDocumentsNeverClaimASave) {
  testsupport::TempDir tmp("drelvik-start");
  ASSERT_TRUE(tmp.write("docs", "not a folder"));
  // The documents path names a plain file, so nothing can be created beneath it.
  Launch app(tmp.file("docs"));
  app.start();

  const auto lines = app.storeLines();
  for (const auto& l : lines) EXPECT_NE(l, "data saved");
  // The same three steps as on a normal first start, with both saves failing. The count is
  // asserted first because the lines below index the vector.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("data not saved: ", 0), 0u);
  EXPECT_EQ(lines[1], "no field f_s_t_s_t");
  EXPECT_EQ(lines[2].rfind("data not saved: ", 0), 0u);
  // The game plays on from memory.
  EXPECT_EQ(app.game->store().options().size(), 327u);
  EXPECT_EQ(app.eng->scenes().getSceneName("current"), "scene.menu");
}

// A group of channels is on only when its setting is stored as true; the number 1 and a missing
// key both give volume 0.
TEST(Startup, ChannelVolumesFollowTheTwoSoundSettings) {
  struct Case {
    const char* name;
    Json music, sound;  // null: key missing
    double musicVolume, soundVolume;
  };
  const Case cases[] = {
      {"both on", true, true, 1, 1},
      {"music off", false, true, 0, 1},
      {"sound off", true, false, 1, 0},
      {"numbers are not true", 1, 1, 0, 0},
      {"missing", nullptr, nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir docs("drelvik-start");
    // The marker is set to true so that this counts as a later start. On a first start the
    // defaults would switch both settings on and hide the values under test.
    Json file = {{"options", {{"f_s_t_s_t", true}}}, {"saves", Json::array()}, {"levels", Json::array()}};
    // Null means the key is left out of the file, not stored as a JSON null.
    if (!c.music.is_null()) file["options"]["b_m_o_o"] = c.music;
    if (!c.sound.is_null()) file["options"]["s_e_o_o"] = c.sound;
    ASSERT_TRUE(docs.write("storage.json", file.dump()));
    Launch app(docs.path());
    app.start();

    auto& audio = app.eng->audio();
    EXPECT_EQ(audio.reservedChannels(), 3);
    // Channels 1 to 3 are the reserved ones and follow the music setting; 4 to 32 follow the sound
    // setting.
    for (int ch = 1; ch <= 32; ++ch)
      EXPECT_EQ(audio.getVolume(ch), ch <= 3 ? c.musicVolume : c.soundVolume) << "channel " << ch;
  }
}

TEST(Startup, UnhandledErrorsPrintOneLineAndTheGameGoesOn) {
  testsupport::TempDir docs("drelvik-start");
  Launch app(docs.path());
  app.start();

  app.game->errorHandler("bad value", "at level.cpp:12");
  EXPECT_TRUE(app.printed("------ SOMETHING IS WRONG: -------bad value\tat level.cpp:12"));

  // A callback the engine runs reaches the same handler.
  int later = 0;
  // The failing callback is due before the counting one, so a later count of 1 shows that the
  // exception did not stop the timers.
  app.eng->timers().performWithDelay(10, [](const engine::TimerEvent&) { throw std::runtime_error("timer broke"); });
  app.eng->timers().performWithDelay(20, [&](const engine::TimerEvent&) { ++later; });
  for (int i = 0; i < 3; ++i) app.eng->frame();
  bool found = false;
  // Compares up to the tab only, because the text after it is not fixed by this test.
  for (const auto& l : app.eng->console().lines())
    found = found || l.rfind("------ SOMETHING IS WRONG: -------timer broke\t", 0) == 0;
  EXPECT_TRUE(found);
  EXPECT_EQ(later, 1);
}

TEST(Startup, AdvertReportsSetTheWatchedFlag) {
  testsupport::TempDir docs("drelvik-start");
  Launch app(docs.path());
  app.start();
  EXPECT_EQ(app.ads->initCount(), 1);
  EXPECT_EQ(app.ads->gameId(), "");  // Linux has no advertising game id
  EXPECT_FALSE(app.ads->testMode());
  EXPECT_EQ(app.game->globals().GAMEID, "");

  auto& g = app.game->globals();
  app.ads->report("init");
  // The flag has three states. Before the first outcome it is unset, and adWatchedCompletely()
  // reads that as false.
  EXPECT_FALSE(g.AD_WATCHED_COMPLETLY.has_value());
  EXPECT_FALSE(g.adWatchedCompletely());
  // The order matters, since each step starts from the flag the previous one left. "init" after
  // "completed" keeps true, while "displayed", "skipped" and "failed" each follow a "completed"
  // and must turn it back to false.
  const std::pair<const char*, bool> steps[] = {
      {"completed", true}, {"displayed", false}, {"completed", true}, {"init", true},
      {"skipped", false},  {"completed", true},  {"failed", false},
  };
  for (const auto& [phase, watched] : steps) {
    app.ads->report(phase, "Rewarded_Android");
    ASSERT_TRUE(g.AD_WATCHED_COMPLETLY.has_value()) << phase;
    EXPECT_EQ(*g.AD_WATCHED_COMPLETLY, watched) << phase;
  }
}

TEST(Startup, AndroidStartsTheAdvertsWithItsGameId) {
  testsupport::TempDir docs("drelvik-start");
  engine::EngineConfig cfg;
  cfg.platformName = "Android";
  Launch app(docs.path(), cfg);
  app.start();
  // Checked on its own because two empty ids, as on Linux, would also pass the comparison below.
  EXPECT_FALSE(app.ads->gameId().empty());
  EXPECT_EQ(app.ads->gameId(), app.game->globals().GAMEID);
}

TEST(Startup, GlobalsConsoleLinesAndBackdrop) {
  testsupport::TempDir docs("drelvik-start");
  Launch app(docs.path());
  app.start();
  const auto& g = app.game->globals();
  EXPECT_EQ(g.FONT, "scene/game/font/Helmet");
  EXPECT_EQ(g.FONTALIEN, "scene/game/font/TheCalling");
  EXPECT_EQ(g.GUN_UPGRADE_COST, 125);
  EXPECT_EQ(g.GUN_UPGRADE_DAMAGE, 12);
  EXPECT_EQ(g.PET_UPGRADE_COST, 250);
  EXPECT_EQ(g.PET_UPGRADE_DAMAGE, 12);
  EXPECT_EQ(g.PLAYER_UPGRADE_COST, 250);
  EXPECT_EQ(g.PLAYER_UPGRADE_HEALTH, 25);

  int opening = 0;
  // Each comparison adds 1 or 0, so this counts the lines that begin with "=== ".
  for (const auto& l : app.eng->console().lines()) opening += l.rfind("=== ", 0) == 0;
  EXPECT_EQ(opening, 2);
  EXPECT_TRUE(app.printed("=== Using normal images"));  // the 960 x 640 window

  const auto& pos = app.game->position();
  EXPECT_EQ(pos.CW, 960);
  EXPECT_EQ(pos.CH, 640);
  ASSERT_NE(g.BACKGROUND, nullptr);
  EXPECT_EQ(g.BACKGROUND->path, "scene/game/img/gui/bg_LoadingPage.jpg");
  // The picture hangs in the display's back layer rather than in a scene's view, so a change of
  // scene does not take it away.
  EXPECT_EQ(g.BACKGROUND->parent(), app.eng->display().backLayer().get());
  EXPECT_EQ(g.BACKGROUND->x, pos.CX);
  EXPECT_EQ(g.BACKGROUND->y, pos.CY);
  EXPECT_EQ(app.eng->system().backgroundColor().r, 0);
  EXPECT_TRUE(app.eng->system().statusBarHidden());

  // The menu sounds are in memory, the level sounds wait for the home screen.
  int loads = 0;
  // Equals the size of the menu table; a higher count would mean that level sounds were loaded
  // during start-up as well.
  for (const auto& c : app.eng->audio().calls()) loads += c.op == "load";
  EXPECT_EQ(loads, 27);
  EXPECT_FALSE(app.game->sfxGameLoaded());
}

// Compares the game's next random number after start-up with one from a separate generator that
// has the same seed and has made the same draws. A draw added to start-up, or one with another
// range, shifts the sequence and has to be repeated in afterStartup.
TEST(Startup, SeedComesFromTheClockUnlessGiven) {
  auto firstDraw = [](engine::EngineConfig cfg) {
    testsupport::TempDir docs("drelvik-start");
    Launch app(docs.path(), cfg);
    app.game->start();
    return app.eng->random().next(1000000000LL);
  };
  // Start-up itself draws the three background-job periods first.
  auto afterStartup = [](std::uint64_t seed) {
    engine::Random r(seed);
    // The results are thrown away; these calls only move the generator on to where start-up leaves
    // it.
    r.next(100000, 120000);
    r.next(140000, 160000);
    r.next(5000, 10000);
    return r.next(1000000000LL);
  };
  EXPECT_EQ(firstDraw({}), afterStartup(static_cast<std::uint64_t>(kStart)));

  engine::EngineConfig seeded;
  seeded.seed = 42;
  // The number and this flag go together: with the default configuration above, the seed is the
  // clock's start time.
  seeded.seedGiven = true;
  EXPECT_EQ(firstDraw(seeded), afterStartup(42));
}

TEST(Startup, ThePerformanceMonitorIsADevelopersToolThatFTogglesOnRelease) {
  testsupport::TempDir docs("drelvik-start");
  Launch dev(docs.path(), {}, /*developer=*/true);
  dev.start();
  auto* monitor = dev.game->startup()->perfMonitor();
  ASSERT_NE(monitor, nullptr);
  auto& sys = dev.eng->system();
  EXPECT_FALSE(monitor->isVisible());
  dev.eng->key("f", true);
  // Pressing the key does nothing yet; the release on the next line is what toggles the monitor.
  EXPECT_FALSE(monitor->isVisible());
  dev.eng->key("f", false);
  EXPECT_TRUE(monitor->isVisible());
  // Another key's release leaves the monitor as it is, so the listener does look at the key's
  // name.
  sys.dispatchKey("g", false);
  EXPECT_TRUE(monitor->isVisible());
  sys.dispatchKey("f", false);
  EXPECT_FALSE(monitor->isVisible());

  // A player's game, in the simulator or on a device: no monitor, and "f" opens nothing.
  engine::EngineConfig device;
  device.simulator = false;
  // The default configuration serves as the simulator case; device differs from it in that one
  // setting.
  for (const engine::EngineConfig& cfg : {engine::EngineConfig{}, device}) {
    testsupport::TempDir docs2("drelvik-start");
    Launch player(docs2.path(), cfg);
    player.start();
    // No listener is registered at all, which is stronger than one that ignores the key.
    EXPECT_EQ(player.eng->system().keyListenerCount(), 0u);
    EXPECT_EQ(player.game->startup()->perfMonitor(), nullptr);
    // Taken before the key press, so whatever text the key might bring up would make the two lists
    // differ.
    const std::vector<std::string> before = player.harness.visibleTexts();
    player.eng->key("f", true);
    player.eng->key("f", false);
    player.harness.frame();
    EXPECT_EQ(player.harness.visibleTexts(), before);
  }
}

// An empty scene whose type is its mark: a dynamic_cast tells whether this class or another one
// sits under a scene name.
class FakeTitle : public engine::Scene {
 public:
  explicit FakeTitle(game::Game&) {}
};

TEST(Startup, ARegisteredTitleScreenIsNotReplaced) {
  testsupport::TempDir docs("drelvik-start");
  Launch app(docs.path());
  // Has to come before start(), which enters "scene.menu" and would otherwise find no screen
  // registered by the test.
  app.game->registerScene<FakeTitle>("scene.menu");
  app.start();
  EXPECT_NE(dynamic_cast<FakeTitle*>(app.eng->scenes().getScene("scene.menu")), nullptr);
}

// The title's tap: a click and the cross-fade to the intro.
TEST(Startup, TapOnTheTitleClicksAndCrossFadesToTheIntro) {
  testsupport::TempDir docs("drelvik-start"), res("drelvik-res");
  // The file on disk is a .wav, yet the play call recorded below still carries the .mp3 name from
  // the sound table.
  ASSERT_TRUE(res.write("sounds/sfx/buttonClick2.wav", testsupport::silentWav()));
  engine::EngineConfig cfg;
  cfg.resourceDir = res.path();
  Launch app(docs.path(), cfg);
  // Gives the cross-fade somewhere to go without running the real intro.
  app.game->registerScene<FakeTitle>("scene.intro.intro");
  app.start();
  // Forgets the loads and other calls made during start-up, leaving those caused by the taps.
  app.eng->audio().clearCalls();

  const auto& pos = app.game->position();
  app.eng->display().tap(pos.CX, pos.CY);
  app.eng->display().tap(pos.CX, pos.CY);  // a second tap changes nothing
  int clicks = 0;
  for (const auto& c : app.eng->audio().calls())
    if (c.op == "play") {
      ++clicks;
      EXPECT_EQ(c.file, "sounds/sfx/buttonClick2.mp3");
      // With channels 1 to 3 reserved, 4 is the first one open to a click.
      EXPECT_EQ(c.channel, 4);
    }
  EXPECT_EQ(clicks, 1);

  app.eng->frame();
  EXPECT_TRUE(app.eng->scenes().isChanging());  // the 500 ms cross-fade
  // Enough frames to outlast the fade, after which the intro must be the current scene.
  for (int i = 0; i < 40; ++i) app.eng->frame();
  EXPECT_EQ(app.eng->scenes().getSceneName("current"), "scene.intro.intro");
}

}  // namespace

// Goes home, leaderboard, home, leaderboard, and asks the renderer after each later change which
// pictures it still holds. The picture of the screen just left must be gone, while the shared
// backdrop stays.
TEST(Startup, EveryChangeOfScreenReleasesTheImagesOnlyTheLeftScreenDrew) {
  testsupport::GameHarness h;
  h.start();
  auto& eng = h.engine();
  auto& r = eng.renderer();
  // Frames drawn as the window draws them, until the screen is in.
  auto visit = [&](const std::string& scene) {
    eng.scenes().gotoScene(scene);
    // Waits until the wanted scene is current and its transition is over. The limit of 120 frames
    // turns a screen that fails to arrive into a false result instead of an endless loop.
    for (int i = 0; i < 120 && (h.scene() != scene || h.changing()); ++i) {
      h.frame();
      // The test asks about the renderer's images, so each frame is drawn as well as stepped.
      eng.draw();
    }
    return h.scene() == scene && !h.changing();
  };
  constexpr const char* kRank = "scene/rank/img/rankBG.jpg";
  constexpr const char* kHome = "scene/game/img/bg/menuBG.jpg";
  constexpr const char* kBackdrop = "scene/game/img/gui/bg_LoadingPage.jpg";
  ASSERT_TRUE(visit("scene.home"));
  ASSERT_TRUE(visit("scene.rank.rank"));
  // Shows that the picture was held to begin with; without this, its absence after the next change
  // would prove nothing.
  EXPECT_TRUE(r.holdsImage(kRank));
  EXPECT_TRUE(r.holdsImage(kBackdrop));

  ASSERT_TRUE(visit("scene.home"));
  EXPECT_FALSE(r.holdsImage(kRank));
  EXPECT_TRUE(r.holdsImage(kHome));
  EXPECT_TRUE(r.holdsImage(kBackdrop));  // behind every screen, never released

  // Back on the leaderboard: its picture is decoded again and drawn.
  ASSERT_TRUE(visit("scene.rank.rank"));
  EXPECT_TRUE(r.holdsImage(kRank));
  // The release works in the other direction too: now the home screen is the one that was left.
  EXPECT_FALSE(r.holdsImage(kHome));
  EXPECT_FALSE(h.printed("WARNING: image not found: " + std::string(kRank)));
}
