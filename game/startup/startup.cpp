/*
 * Runs the launch steps in a fixed order and takes its engine hooks down again when destroyed. The
 * error reporter goes in first so that later steps can report through it, the save store is loaded
 * before the steps that read it, and the title scene is entered last. Flags and listener ids set
 * on the way tell the destructor which hooks exist. Advert events arrive later through a callback
 * and are turned into a flag and a counter in the game's globals.
 */
#include "game/startup/startup.hpp"

#include "engine/ads/ads.hpp"
#include "engine/audio/audio.hpp"
#include "engine/fx/perf_monitor.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/system.hpp"
#include "game/game.hpp"
#include "game/startup/background_jobs.hpp"
#include "game/startup/first_start.hpp"

namespace game {

namespace {

// Deployment settings: the advertising account's game identifiers.
constexpr const char* kAndroidGameId = "drelvik-android";
constexpr const char* kIosGameId = "drelvik-ios";

constexpr const char* kBackdrop = "scene/game/img/gui/bg_LoadingPage.jpg";

}  // namespace

Startup::Startup(Game& game) : game(game) {}

// Each hook is removed only if it was installed, so destroying an object that was not run, or that
// has no monitor, touches nothing. The frame and key listeners use monitor, which is still alive
// here because members are destroyed after this body. The game and its engine must still exist at
// this point.
Startup::~Startup() {
  if (recycleHooked) game.engine().scenes().setAfterRecycle(nullptr);
  if (keyListener) game.engine().system().removeKeyListener(keyListener);
  if (frameListener) game.engine().frames().remove(frameListener);
  if (reporterSet) game.engine().errors().setReporter(nullptr);
}

void Startup::run() {
  auto& eng = game.engine();
  // The content area, frame rate and image rule are the engine's configuration.
  eng.errors().setReporter(
      [&g = game](const std::string& message, const std::string& trace) { g.errorHandler(message, trace); });
  reporterSet = true;
  startAds();
  seedRandom();
  printImageSuffix();
  eng.console().print("=== Runtime: C++ " + std::to_string(__cplusplus));
  // Has to come before applyFirstStart() and setAudio(), which both work on the store.
  loadTablesAndStore();
  setConstants();
  createBackdrop();
  setDisplayDefaults();
  recycleScenes();
  // Placed between the load and setAudio(), so a change it makes to the store is seen when the
  // volumes are read.
  applyFirstStart(game.store(), eng.clock());
  setAudio();
  startBackgroundTimers();
  startPerfMonitor();
  enterTitle();
}

void Startup::startAds() {
  Globals& g = game.globals();
  g.GAMEID = "";
  const std::string& platform = game.engine().system().platformName();
  // Any other platform keeps the value set above, and init still runs with it.
  if (platform == "Android")
    g.GAMEID = kAndroidGameId;
  else if (platform == "iPhone OS")
    g.GAMEID = kIosGameId;
  // The service may outlive the game: a report after that reaches no one.
  std::weak_ptr<int> life = alive;
  // alive is a private member shared with no one, so life expires together with this object. The
  // captured this is touched only after that check.
  game.engine().ads().init(g.GAMEID, false, [this, life](const engine::AdEvent& ev) {
    if (!life.expired()) onAdEvent(ev);
  });
}

// The flag follows the latest of these four phases: a rewarded advert watched through goes
// "displayed" (false), then "completed" (true), and the count rises by one. Other phases, such as
// "init", change nothing.
void Startup::onAdEvent(const engine::AdEvent& ev) {
  // Any placement counts, interstitials included.
  if (ev.phase == "completed") {
    game.globals().AD_WATCHED_COMPLETLY = true;
    if (ev.placement == "Rewarded_Android") ++game.globals().rewardedAdsCompleted;
  } else if (ev.phase == "failed" || ev.phase == "skipped" || ev.phase == "displayed")
    game.globals().AD_WATCHED_COMPLETLY = false;
}

void Startup::seedRandom() {
  auto& eng = game.engine();
  // A headless run given --seed replays exactly.
  const auto& cfg = eng.config();
  // The cast drops any fraction, so without a given seed the value changes once a second.
  eng.random().seed(cfg.seedGiven ? cfg.seed : static_cast<std::uint64_t>(eng.clock().wallSeconds()));
}

void Startup::printImageSuffix() {
  const std::string& suffix = game.engine().display().content().imageSuffix;
  game.engine().console().print(suffix.empty() ? "=== Using normal images" : "=== Using image suffix " + suffix);
}

void Startup::loadTablesAndStore() {
  game.position();
  game.sfx();
  game.store().init();
  game.store().load();
}

void Startup::setConstants() {
  Globals& g = game.globals();
  g.FONT = "scene/game/font/Helmet";
  g.FONTALIEN = "scene/game/font/TheCalling";
  g.GUN_UPGRADE_COST = 125;
  g.GUN_UPGRADE_DAMAGE = 12;
  g.PET_UPGRADE_COST = 250;
  g.PET_UPGRADE_DAMAGE = 12;
  g.PLAYER_UPGRADE_COST = 250;
  g.PLAYER_UPGRADE_HEALTH = 25;
}

void Startup::createBackdrop() {
  auto& display = game.engine().display();
  const Position& pos = game.position();
  auto bg = display.newImage(display.backLayer().get(), kBackdrop);
  bg->name = "BACKGROUND";
  bg->x = pos.CX;
  bg->y = pos.CY;
  // bg must not be used after the move, so its name and position are set first.
  game.globals().BACKGROUND = std::move(bg);
}

void Startup::recycleScenes() {
  auto& scenes = game.engine().scenes();
  scenes.setRecycleOnSceneChange(true);
  // A left screen's images go with it (the backdrop and the screen shown
  // keep theirs); drawn again, one is decoded again.
  scenes.setAfterRecycle([&r = game.engine().renderer()] { r.releaseUnusedImages(); });
  recycleHooked = true;
}

void Startup::setDisplayDefaults() {
  auto& eng = game.engine();
  const auto black = engine::Color::rgb(0, 0, 0);
  eng.system().setBackgroundColor(black);
  eng.renderer().setClearColor(black);
  eng.system().setStatusBarHidden(true);
  eng.system().setSystemUiMode("immersiveSticky");
}

void Startup::setAudio() {
  auto& audio = game.engine().audio();
  SaveStore& store = game.store();
  // A play that names no channel now starts looking at 4. Channels 1 to 3 have to be named, and
  // they take the music volume below.
  audio.reserveChannels(3);
  // Anything but a stored true (false, missing, a number) is off.
  const engine::Value music = store.get("b_m_o_o");
  const engine::Value sound = store.get("s_e_o_o");
  // The type test must come first, because std::get<bool> throws when the value holds another
  // type. A stored true gives 1; a stored number 1 gives 0.
  const double musicVolume = std::holds_alternative<bool>(music) && std::get<bool>(music) ? 1 : 0;
  const double soundVolume = std::holds_alternative<bool>(sound) && std::get<bool>(sound) ? 1 : 0;
  for (int ch = 1; ch <= 3; ++ch) audio.setVolume(musicVolume, ch);
  for (int ch = 4; ch <= engine::Audio::kChannels; ++ch) audio.setVolume(soundVolume, ch);
}

void Startup::startBackgroundTimers() {
  jobs = std::make_unique<BackgroundJobs>(game);
  jobs->start();
}

void Startup::startPerfMonitor() {
  auto& eng = game.engine();
  // A developer's tool: for a player "f" sits next to the walking keys, and
  // one slip must not cover the screen.
  if (!game.simulator() || !game.developer()) return;
  auto& renderer = eng.renderer();
  // The cast comes before the division so that fractions of a megabyte survive: 1572864 bytes
  // reads as 1.5.
  monitor = std::make_unique<engine::PerfMonitor>(
      eng.display(), [&renderer] { return static_cast<double>(renderer.textureBytes()) / (1024.0 * 1024.0); });
  monitor->hide();
  frameListener = eng.frames().add([this](const engine::FrameEvent& ev) { monitor->frame(ev.deltaMs); });
  keyListener = eng.system().addKeyListener([this](const engine::KeyEvent& ev) {
    // Acting on release flips the monitor once per key press, however many repeats arrive while
    // the key is held.
    if (ev.keyName != "f" || ev.phase != "up") return false;
    monitor->toggle();
    return true;
  });
}

// Last, because a scene may read what the earlier steps set up; the placeholder title, for one,
// takes its font from the globals.
void Startup::enterTitle() {
  game.engine().scenes().gotoScene("scene.menu");
}

}  // namespace game
