/*
 * Runs particle emitters, light streaks and the frame-time monitor on a hand-driven clock and
 * checks what they put on the display. Emitter settings are JSON files that each test writes to a
 * temporary folder, which the Emitters object uses as its resource root. Time passes in run(),
 * which advances the clock and then updates the emitters once a frame, and the results are read
 * from particle counts, child objects and console lines.
 */
#include <gtest/gtest.h>

#include "engine/fx/emitters.hpp"
#include "engine/fx/perf_monitor.hpp"
#include "tests/support/temp_dir.hpp"

using namespace engine;
using testsupport::TempDir;

namespace {

// Each member is built from the ones above it, so the order of declaration matters.
struct FxWorld {
  TempDir res;
  ManualClock clock;
  Console console;
  Display display{clock, console};
  Emitters emitters{display, clock, console, res.path()};
  FxWorld() { console.setEcho(false); }
  // The small tolerance keeps rounding in the summed frame times from adding a frame at the end. A
  // large `frame` makes a single long step.
  void run(double ms, double frame = 1000.0 / 60.0) {
    for (double t = 0; t < ms - 1e-9; t += frame) {
      clock.advance(frame);
      emitters.update(clock.nowMs());
    }
  }
  std::size_t warnings() const {
    std::size_t n = 0;
    // rfind with position 0 matches only at the start of the line, and the comparison adds 1 or 0.
    for (auto& l : console.lines()) n += l.rfind("WARNING", 0) == 0;
    return n;
  }
};

// 20 particles a second living one second give about 20 alive, well under the cap of 50. Size and
// alpha both fall to 0 over a life.
const char* kSteady = R"({
  "maxParticles": 50, "lifespan": 1000, "emissionRate": 20,
  "speed": 100, "angle": -90,
  "startSize": 20, "finishSize": 0,
  "startColor": [1, 0.5, 0, 1], "endColor": [1, 0.5, 0, 0]
})";

}  // namespace

TEST(Emitters, AnEmitterSpawnsParticlesOverTimeThatMoveFadeAndDie) {
  FxWorld w;
  w.res.write("scene/box/effects/glow.json", kSteady);
  auto group = w.display.newGroup(nullptr);
  EmitterPtr e = w.emitters.newEmitter(group.get(), "scene/box/effects/glow.json");
  e->x = 300;
  e->y = 200;
  ASSERT_NE(e->config(), nullptr);
  EXPECT_EQ(e->parent(), group.get());
  EXPECT_TRUE(e->isRunning());
  EXPECT_EQ(e->particleCount(), 0u);

  w.run(500);
  EXPECT_NEAR(static_cast<double>(e->particleCount()), 10, 1);
  w.run(2000);
  // Steady state: 20 a second, each living a second.
  EXPECT_NEAR(static_cast<double>(e->particleCount()), 20, 1);
  EXPECT_TRUE(w.console.lines().empty());

  // Particles rise (angle -90), in the emitter's own frame, shrinking and fading with age.
  std::size_t visible = 0;
  // Children that are not visible stand for no living particle, so they are skipped and only the
  // visible ones must add up to particleCount().
  for (auto& child : e->getChildren()) {
    if (!child->isVisible) continue;
    ++visible;
    EXPECT_LE(child->y, 0);
    EXPECT_LT(child->alpha, 1.0);
    EXPECT_LT(child->width, 20.0);
    // Width goes from 20 to 0 while alpha goes from 1 to 0, so at half a life both sides are about
    // 0.5.
    EXPECT_NEAR(child->alpha, child->width / 20.0, 0.02);
    EXPECT_EQ(child->type(), ObjectType::Circle);
  }
  EXPECT_EQ(visible, e->particleCount());

  e->stop();
  w.run(300);
  EXPECT_GT(e->particleCount(), 0u);  // the living ones finish their lives
  // With the 300 ms before it this is longer than the 1000 ms lifespan, so even the youngest
  // particle is gone.
  w.run(1000);
  EXPECT_EQ(e->particleCount(), 0u);
  e->start();
  w.run(500);
  EXPECT_GT(e->particleCount(), 0u);
}

TEST(Emitters, DurationEndsTheEmissionAndStartBeginsItAgain) {
  FxWorld w;
  w.res.write("burst.json", R"({"maxParticles": 100, "lifespan": 400, "emissionRate": 100, "duration": 100})");
  EmitterPtr e = w.emitters.newEmitter(nullptr, "burst.json");
  // Frames of 10 ms end exactly on the duration of 100 ms; 100 a second for 0.1 s makes 10
  // particles.
  w.run(100, 10);
  EXPECT_NEAR(static_cast<double>(e->particleCount()), 10, 1);
  EXPECT_FALSE(e->isRunning());
  w.run(500);
  EXPECT_EQ(e->particleCount(), 0u);
  e->start();
  w.run(50, 10);
  EXPECT_GT(e->particleCount(), 0u);
}

TEST(Emitters, NeverMoreThanMaxParticlesEvenAfterALongFrame) {
  FxWorld w;
  w.res.write("dense.json", R"({"maxParticles": 30, "lifespan": 5000, "emissionRate": 1000})");
  EmitterPtr e = w.emitters.newEmitter(nullptr, "dense.json");
  // The rate alone would ask for 1000 particles in this step; the cap lets 30 through.
  w.run(1000, 1000);  // one hitch of a whole second
  EXPECT_EQ(e->particleCount(), 30u);
  EXPECT_EQ(e->numChildren(), 30u);
  w.run(1000);
  EXPECT_EQ(e->numChildren(), 30u);  // particles are reused, not piled up
}

TEST(Emitters, BadFilesGiveOneLineAndAnEmitterThatShowsNothing) {
  FxWorld w;
  w.res.write("broken.json", "{\"maxParticles\": ");
  w.res.write("wrongtype.json", R"({"maxParticles": "many"})");
  w.res.write("list.json", R"([1, 2])");
  w.res.write("badcolor.json", R"({"startColor": [1, 0]})");
  // Covers a file that isn't there, cut-off JSON, a wrong value type, a list in place of an
  // object, a colour with too few parts and a path that leaves the resource folder.
  for (const char* file : {"missing.json", "broken.json", "wrongtype.json", "list.json", "badcolor.json", "../x.json"}) {
    w.console.clear();
    EmitterPtr a = w.emitters.newEmitter(nullptr, file);
    EmitterPtr b = w.emitters.newEmitter(nullptr, file);  // the same file again: no second line
    // Updating must not add a line either, so the count is taken after many frames.
    w.run(500);
    EXPECT_EQ(w.console.lines().size(), 1u) << file;
    EXPECT_NE(w.console.lines().front().find(file), std::string::npos) << file;
    EXPECT_EQ(a->config(), nullptr) << file;
    EXPECT_EQ(a->numChildren(), 0u) << file;
    EXPECT_EQ(b->numChildren(), 0u) << file;
    EXPECT_FALSE(a->isRunning()) << file;
    a->start();  // harmless
    w.run(100);
    EXPECT_EQ(a->numChildren(), 0u) << file;
  }
}

TEST(Emitters, ATextureMakesImageParticlesAndAMissingOneFallsBackToDots) {
  FxWorld w;
  // The content is no real picture: the emitter is only asked for an image object with this path,
  // and nothing is drawn.
  w.res.write("fx/spark.png", "png");
  w.res.write("tex.json", R"({"emissionRate": 50, "texture": "fx/spark.png"})");
  w.res.write("notex.json", R"({"emissionRate": 50, "texture": "fx/none.png"})");
  EmitterPtr a = w.emitters.newEmitter(nullptr, "tex.json");
  EmitterPtr b = w.emitters.newEmitter(nullptr, "notex.json");
  w.run(200);
  ASSERT_GT(a->numChildren(), 0u);
  // Must stop the test on a mismatch, as the static cast below is valid only for an image.
  ASSERT_EQ(a->child(0)->type(), ObjectType::Image);
  EXPECT_EQ(std::static_pointer_cast<ImageObject>(a->child(0))->path, "fx/spark.png");
  ASSERT_GT(b->numChildren(), 0u);
  EXPECT_EQ(b->child(0)->type(), ObjectType::Circle);
  EXPECT_EQ(w.warnings(), 1u);
}

TEST(Emitters, OutOfRangeValuesAreClamped) {
  std::string why;
  // Values past a limit move to it: 1e12 particles become 2000, a lifespan of -5 becomes 1, and
  // colour parts 2 and -1 become 1 and 0. A colour of three parts gets alpha 1, and a duration of
  // -30 comes out as -1.
  auto c = EmitterConfig::fromJson(
      Json::parse(R"({"maxParticles": 1e12, "lifespan": -5, "startColor": [2, -1, 0.5], "duration": -30})"), why);
  ASSERT_TRUE(c) << why;
  EXPECT_EQ(c->maxParticles, 2000);
  EXPECT_EQ(c->lifespan, 1);
  EXPECT_EQ(c->startColor.r, 1.0f);
  EXPECT_EQ(c->startColor.g, 0.0f);
  EXPECT_EQ(c->startColor.a, 1.0f);
  EXPECT_EQ(c->duration, -1);
}

TEST(Emitters, RemovedEmittersAndStreaksAreLetGo) {
  FxWorld w;
  w.res.write("glow.json", kSteady);
  auto view = w.display.newGroup(nullptr);
  EmitterPtr inView = w.emitters.newEmitter(view.get(), "glow.json");
  EmitterPtr alone = w.emitters.newEmitter(nullptr, "glow.json");
  auto streak = w.emitters.newLightStreak(view.get(), 480, 320);
  w.run(100);
  EXPECT_EQ(w.emitters.liveCount(), 3u);
  view->removeSelf();  // the screen goes, and its emitter and streak with it
  alone->removeSelf();
  // The test's own pointers keep the removed objects alive, so it can see that later updates no
  // longer touch them.
  const std::size_t frozen = inView->particleCount();
  const double angle = streak->rotation;
  w.run(500);
  EXPECT_EQ(w.emitters.liveCount(), 0u);
  EXPECT_EQ(inView->particleCount(), frozen);
  EXPECT_EQ(streak->rotation, angle);
}

TEST(LightStreak, RaysTurnSlowlyAndTakeTaps) {
  FxWorld w;
  auto streak = w.emitters.newLightStreak(nullptr, 480, 320);
  EXPECT_GT(streak->numChildren(), 0u);
  w.run(1000);
  const double after1s = streak->rotation;
  EXPECT_GT(after1s, 0);
  EXPECT_LT(after1s, 30);  // slowly
  w.run(1000);
  // Twice the time gives twice the angle: the rays turn at a steady speed.
  EXPECT_NEAR(streak->rotation, 2 * after1s, 0.5);

  int taps = 0;
  // The comma counts the tap first and then returns true.
  streak->addEventListener("tap", [&](Event&) { return ++taps, true; });
  w.display.tap(480, 320);  // the centre is always lit
  EXPECT_EQ(taps, 1);
}

TEST(PerfMonitor, HiddenAtFirstTogglesAndShowsTheAveragedFrameTime) {
  ManualClock clock;
  Console console;
  Display display(clock, console);
  double texMb = 12.5;
  PerfMonitor monitor(display, [&] { return texMb; });
  EXPECT_FALSE(monitor.isVisible());
  // The monitor adds its view to the top layer when it is built and keeps it hidden until toggled.
  ASSERT_EQ(display.topLayer()->numChildren(), 1u);
  EXPECT_FALSE(display.topLayer()->child(0)->isVisible);

  for (int i = 0; i < 30; ++i) monitor.frame(10);
  for (int i = 0; i < 30; ++i) monitor.frame(30);
  // Thirty frames of 10 ms and thirty of 30 ms average to 1200 / 60 = 20, so all 60 still count.
  // Sixty more are enough to push them out.
  EXPECT_DOUBLE_EQ(monitor.averageFrameMs(), 20);
  for (int i = 0; i < 60; ++i) monitor.frame(16);  // old frames drop out
  EXPECT_DOUBLE_EQ(monitor.averageFrameMs(), 16);

  monitor.toggle();
  EXPECT_TRUE(monitor.isVisible());
  EXPECT_TRUE(display.topLayer()->child(0)->isVisible);
  EXPECT_NE(monitor.text().find("16.0 ms"), std::string::npos) << monitor.text();
  EXPECT_NE(monitor.text().find("12.5 MB"), std::string::npos) << monitor.text();
  monitor.toggle();
  EXPECT_FALSE(monitor.isVisible());
}
