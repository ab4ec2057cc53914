/*
 * Drives the scene manager frame by frame on a manual clock and compares the steps the scenes
 * receive with an expected list. Scenes log every step and can run a hook at that point, which
 * lets a test add content, queue requests or throw from inside a step. Requests are queued and
 * take effect in a later update, so a test asks first, then runs frames, then looks. View
 * positions, alpha, visibility and input are checked at chosen moments of an effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/scene_manager.hpp"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;
using Hook = std::function<void(SceneEvent&)>;

// Writes "<scene> <step>[ will|did]" for every step it gets, then runs the
// hook registered under the same words.
class Recorder : public Scene {
 public:
  Recorder(Strings& log, std::map<std::string, Hook>& hooks) : log(log), hooks(hooks) {}
  void create(SceneEvent& e) override { note(e, "create"); }
  void show(SceneEvent& e) override { note(e, std::string("show ") + phase(e)); }
  void hide(SceneEvent& e) override { note(e, std::string("hide ") + phase(e)); }
  void destroy(SceneEvent& e) override { note(e, "destroy"); }

 private:
  static const char* phase(const SceneEvent& e) { return e.phase == ScenePhase::will ? "will" : "did"; }
  // The logged line is also the hook's key, such as "B show did". It is logged before the hook
  // runs, so the step stays on record even when the hook throws.
  void note(SceneEvent& e, const std::string& step) {
    const std::string line = e.sceneName + " " + step;
    log.push_back(line);
    // find avoids adding entries for steps without a hook, and the second test skips an empty
    // function, which would throw if called.
    if (auto it = hooks.find(line); it != hooks.end() && it->second) it->second(e);
  }
  Strings& log;
  std::map<std::string, Hook>& hooks;
};

class Scenes : public ::testing::Test {
 protected:
  Scenes() {
    console.setEcho(false);
    for (const char* n : {"A", "B", "C", "O", "P"}) {
      // The name is captured by value because the factory runs long after the loop. The counter
      // goes up per scene object, so a value of 2 proves the first object was dropped and a new
      // one built.
      scenes.registerScene(n, [this, name = std::string(n)] {
        ++made[name];
        return std::make_unique<Recorder>(log, hooks);
      });
    }
  }

  // Time moves first, then running effects catch up with it, then the manager handles requests.
  // Keep this order: the tests' timings count on it.
  void frame() {
    clock.advance(16.67);
    transitions.update();
    scenes.update();
  }
  // Runs the whole frames that fit and leaves the rest of the time unused: 150 ms gives 8 frames,
  // or 133.36 ms, since 9 would need 150.03. The small margin absorbs rounding in the sum.
  void runFor(double ms) {
    const double end = clock.nowMs() + ms;
    while (clock.nowMs() + 16.67 <= end + 1e-9) frame();
  }
  // Null when the manager holds no object for the name, as after a removal without recycling.
  GroupPtr view(const std::string& name) {
    Scene* s = scenes.getScene(name);
    return s ? s->view() : nullptr;
  }
  // A full-screen rect in the scene's view that counts taps and touches.
  void countInputOn(const std::string& sceneName, int& count) {
    // The view must exist already, so tests call this from a create hook, when it does.
    auto r = display.newRect(view(sceneName).get(), 480, 320, 960, 640);
    r->addEventListener("tap", [&count](Event&) {
      ++count;
      return true;
    });
    r->addEventListener("touch", [&count](Event&) {
      ++count;
      return true;
    });
  }

  // Members are built in this order, and each of the later ones takes references to earlier ones,
  // so the clock and console must come first.
  ManualClock clock;
  Console console;
  Display display{clock, console};
  Transitions transitions{clock};
  SceneManager scenes{display, transitions, console};
  Strings log;
  std::map<std::string, Hook> hooks;
  std::map<std::string, int> made;
};

}  // namespace

TEST_F(Scenes, CrossFadeChangeRunsEveryStepInOrderAndRecyclesTheOldView) {
  scenes.setRecycleOnSceneChange(true);
  scenes.gotoScene("A");
  frame();
  EXPECT_EQ(log, (Strings{"A create", "A show will", "A show did"}));
  EXPECT_EQ(view("A")->parent(), display.sceneLayer().get());
  log.clear();
  // Holding the pointer lets the test inspect the view after the manager has let go of it.
  GroupPtr oldView = view("A");

  SceneOptions o;
  o.effect = SceneEffect::crossFade;
  o.time = 300;
  scenes.gotoScene("B", o);
  EXPECT_TRUE(log.empty());  // queued until the update
  frame();
  const double started = clock.nowMs();
  EXPECT_EQ(log, (Strings{"A hide will", "B create", "B show will"}));
  EXPECT_TRUE(scenes.isChanging());
  EXPECT_EQ(scenes.getSceneName("current"), "B");
  EXPECT_EQ(scenes.getSceneName("previous"), "A");
  EXPECT_EQ(view("B")->parent(), display.sceneLayer().get());

  runFor(150);
  // runFor(150) stops at 133.36 ms of 300, so the new view is at about 0.44 and the old one at
  // 0.56. The tolerance covers that gap.
  EXPECT_NEAR(oldView->alpha, 0.5, 0.06);
  EXPECT_NEAR(view("B")->alpha, 0.5, 0.06);
  // Counting from the start keeps cut-off frames from adding up. This stops after 17 frames at 283
  // ms, with the effect still running; the next call adds the 18th at 300.06 ms, which ends it.
  runFor(started + 290 - clock.nowMs());
  EXPECT_EQ(log.size(), 3u);
  runFor(started + 310 - clock.nowMs());
  EXPECT_EQ(log, (Strings{"A hide will", "B create", "B show will", "A hide did", "B show did", "A destroy"}));
  EXPECT_FALSE(scenes.isChanging());
  EXPECT_TRUE(oldView->isRemoved());
  EXPECT_FALSE(scenes.hasView("A"));
  EXPECT_NE(scenes.getScene("A"), nullptr);  // recycling keeps the scene object
  EXPECT_EQ(view("B")->alpha, 1);
  EXPECT_TRUE(view("B")->isVisible);
  EXPECT_EQ(made["A"], 1);
}

TEST_F(Scenes, EffectsMoveBothViewsAndEndWithTheNewOneInPlace) {
  const double w = display.content().width, h = display.content().height;
  const double cx = display.content().centerX(), cy = display.content().centerY();
  // Where the content centre of a view lands: zooms keep it still.
  auto centreOf = [&](const GroupPtr& v) {
    // Measures how far the view's centre has drifted from the screen's. Scaling by 0.5 about the
    // origin would move it by half of cx and cy, so a result near 0 proves the zoom is centred.
    double x, y;
    v->localToContent(cx, cy, x, y);
    return std::hypot(x - cx, y - cy);
  };
  struct Probe {
    SceneEffect effect;
    double at;  // fraction of the time
    std::function<void(const GroupPtr& oldView, const GroupPtr& newView)> check;
  };
  // Fades and zooms run in two halves, the old view leaving and then the new one arriving, so 0.25
  // and 0.75 are the midpoints of those halves. Slides move both views together and are probed at
  // 0.5. The tolerances allow for whole frames: at 0.5 of 800 ms, 23 frames reach 383 ms, which
  // leaves a linear slide over 960 units almost 20 short.
  const Probe probes[] = {
      {SceneEffect::fade, 0.25,
       [&](auto& a, auto& b) {
         EXPECT_NEAR(a->alpha, 0.5, 0.08);
         EXPECT_FALSE(b->isEffectivelyVisible());
       }},
      {SceneEffect::fade, 0.75,
       [&](auto& a, auto& b) {
         EXPECT_FALSE(a->isEffectivelyVisible());
         EXPECT_TRUE(b->isEffectivelyVisible());
         EXPECT_NEAR(b->alpha, 0.5, 0.08);
       }},
      {SceneEffect::zoomOutIn, 0.25,
       [&](auto& a, auto&) {
         EXPECT_NEAR(a->xScale, 0.5, 0.08);
         EXPECT_NEAR(centreOf(a), 0, 1e-6);
       }},
      {SceneEffect::zoomOutInFade, 0.75,
       [&](auto&, auto& b) {
         EXPECT_NEAR(b->xScale, 0.5, 0.08);
         EXPECT_NEAR(b->alpha, 0.5, 0.08);
         EXPECT_NEAR(centreOf(b), 0, 1e-6);
       }},
      {SceneEffect::zoomInOut, 0.25,
       [&](auto& a, auto&) {
         EXPECT_NEAR(a->yScale, 1.5, 0.08);
         EXPECT_NEAR(centreOf(a), 0, 1e-6);
       }},
      {SceneEffect::zoomInOutFade, 0.75,
       [&](auto&, auto& b) {
         EXPECT_NEAR(b->yScale, 1.5, 0.08);
         EXPECT_NEAR(b->alpha, 0.5, 0.08);
       }},
      {SceneEffect::slideLeft, 0.5,
       [&](auto& a, auto& b) {
         EXPECT_NEAR(a->x, -w / 2, 20);
         EXPECT_NEAR(b->x, w / 2, 20);
       }},
      {SceneEffect::slideRight, 0.5,
       [&](auto& a, auto& b) {
         EXPECT_NEAR(a->x, w / 2, 20);
         EXPECT_NEAR(b->x, -w / 2, 20);
       }},
      {SceneEffect::slideUp, 0.5,
       [&](auto& a, auto& b) {
         EXPECT_NEAR(a->y, -h / 2, 20);
         EXPECT_NEAR(b->y, h / 2, 20);
       }},
      {SceneEffect::slideDown, 0.5,
       [&](auto& a, auto& b) {
         EXPECT_NEAR(a->y, h / 2, 20);
         EXPECT_NEAR(b->y, -h / 2, 20);
       }},
  };
  for (const auto& p : probes) {
    // A failure then shows which effect was running, as its enum number.
    SCOPED_TRACE(static_cast<int>(p.effect));
    // Going back to A without an effect starts each round from a settled scene. The same views are
    // reused, so position or scale left over from one effect would show up in the next.
    scenes.gotoScene("A");
    frame();
    SceneOptions o;
    o.effect = p.effect;
    o.time = 800;
    scenes.gotoScene("B", o);
    frame();
    const double started = clock.nowMs();
    GroupPtr a = view("A"), b = view("B");
    runFor(started + p.at * 800 - clock.nowMs());
    p.check(a, b);
    runFor(started + 820 - clock.nowMs());
    EXPECT_FALSE(scenes.isChanging());
    // Recycling is off here, so the old view is hidden rather than destroyed.
    EXPECT_FALSE(a->isVisible);
    EXPECT_TRUE(b->isVisible);
    EXPECT_EQ(b->x, 0);
    EXPECT_EQ(b->y, 0);
    EXPECT_EQ(b->xScale, 1);
    EXPECT_EQ(b->alpha, 1);
  }
}

TEST_F(Scenes, InputIsBlockedWhileAChangeRuns) {
  int tapsA = 0, tapsB = 0;
  hooks["A create"] = [&](SceneEvent&) { countInputOn("A", tapsA); };
  hooks["B create"] = [&](SceneEvent&) { countInputOn("B", tapsB); };
  scenes.gotoScene("A");
  frame();
  // Proves the listener works before the change, so the silence later means blocking.
  display.tap(100, 100);
  EXPECT_EQ(tapsA, 1);
  SceneOptions o;
  o.effect = SceneEffect::slideLeft;
  o.time = 400;
  scenes.gotoScene("B", o);
  frame();
  runFor(200);
  // Midway through the slide A covers the left part of the screen and B the right, so these points
  // try both views and the area near the seam.
  for (double x : {100.0, 480.0, 900.0}) {
    display.tap(x, 320);
    display.touch(Event::Phase::Began, x, 320);
    display.touch(Event::Phase::Ended, x, 320);
  }
  EXPECT_EQ(tapsA, 1);
  EXPECT_EQ(tapsB, 0);
  // 11 frames before and 14 now make 416.75 ms, past the 400 of the effect.
  runFor(250);
  display.tap(480, 320);
  EXPECT_EQ(tapsB, 1);
  EXPECT_EQ(display.topLayer()->numChildren(), 0u);  // the blocker is gone
}

TEST_F(Scenes, ModalOverlayBlocksTapsBelowAndHidingRemovesIt) {
  int below = 0, onOverlay = 0;
  hooks["A create"] = [&](SceneEvent&) { countInputOn("A", below); };
  hooks["O create"] = [&](SceneEvent&) {
    // The button covers 430 to 530 across and 270 to 370 down, which leaves (50, 50) outside it.
    auto button = display.newRect(view("O").get(), 480, 320, 100, 100);
    button->addEventListener("tap", [&](Event&) {
      ++onOverlay;
      return true;
    });
  };
  scenes.gotoScene("A");
  frame();
  log.clear();

  SceneOptions modal;
  modal.isModal = true;
  modal.effect = SceneEffect::fade;
  modal.time = 200;
  scenes.showOverlay("O", modal);
  frame();
  EXPECT_EQ(log, (Strings{"O create", "O show will"}));
  runFor(220);
  EXPECT_EQ(log.back(), "O show did");
  EXPECT_EQ(scenes.getSceneName("overlay"), "O");
  EXPECT_EQ(view("O")->parent(), display.overlayLayer().get());
  EXPECT_EQ(view("O")->alpha, 1);
  display.tap(50, 50);  // beside the overlay's button
  display.tap(480, 320);
  // The modal overlay stops the tap at (50, 50) even though it has nothing of its own there.
  EXPECT_EQ(below, 0);
  EXPECT_EQ(onOverlay, 1);
  EXPECT_EQ(scenes.getSceneName("current"), "A");

  log.clear();
  scenes.hideOverlay(SceneEffect::fade, 200);
  frame();
  EXPECT_EQ(log, (Strings{"O hide will"}));
  runFor(220);
  EXPECT_EQ(log, (Strings{"O hide will", "O hide did", "O destroy"}));
  EXPECT_EQ(scenes.getSceneName("overlay"), "");
  EXPECT_EQ(scenes.getScene("O"), nullptr);  // dropped: the next showing is a fresh one
  EXPECT_EQ(display.overlayLayer()->numChildren(), 0u);
  display.tap(50, 50);
  EXPECT_EQ(below, 1);

  // Not modal: taps beside the overlay reach the scene.
  scenes.showOverlay("O");
  frame();
  // Hiding without recycle dropped the first object, so this showing needed a second.
  EXPECT_EQ(made["O"], 2);
  display.tap(50, 50);
  display.tap(480, 320);
  // The tap beside the button reaches the scene; the one on the button stays with the overlay.
  EXPECT_EQ(below, 2);
  EXPECT_EQ(onOverlay, 2);

  // recycle keeps the scene object; only its view goes.
  Scene* kept = scenes.getScene("O");
  scenes.hideOverlay(SceneEffect::none, 0, true);
  frame();
  // The same pointer shows the object was kept, not replaced by an equal one.
  EXPECT_EQ(scenes.getScene("O"), kept);
  EXPECT_FALSE(scenes.hasView("O"));
}

TEST_F(Scenes, AnOverlayGoesBeforeTheNextOverlayOrSceneChange) {
  scenes.gotoScene("A");
  frame();
  scenes.showOverlay("O");
  frame();
  log.clear();
  scenes.showOverlay("P");
  frame();
  // With no effects involved, one frame is enough to take O away completely and then show P.
  EXPECT_EQ(log, (Strings{"O hide will", "O hide did", "O destroy", "P create", "P show will", "P show did"}));
  EXPECT_EQ(scenes.getSceneName("overlay"), "P");

  log.clear();
  SceneOptions o;
  o.effect = SceneEffect::crossFade;
  o.time = 100;
  scenes.gotoScene("B", o);
  runFor(150);
  // The overlay leaves at once, without the cross fade, and has finished before the first step of
  // the scene change.
  EXPECT_EQ(log, (Strings{"P hide will", "P hide did", "P destroy", "A hide will", "B create", "B show will",
                          "A hide did", "B show did"}));
  EXPECT_EQ(scenes.getSceneName("overlay"), "");
}

TEST_F(Scenes, RemoveSceneReloadsTheSceneOrKeepsItWithRecycle) {
  scenes.gotoScene("A");
  frame();
  scenes.gotoScene("B");
  frame();
  log.clear();
  // A was left without recycling, so it still has a view, and removing it brings the destroy step.
  scenes.removeScene("A");
  frame();
  EXPECT_EQ(log, (Strings{"A destroy"}));
  EXPECT_EQ(scenes.getScene("A"), nullptr);
  scenes.gotoScene("A");
  frame();
  EXPECT_EQ(made["A"], 2);  // a new scene object, as if its module were loaded again
  // B gets no destroy step here, since it is hidden with its view kept.
  EXPECT_EQ(log, (Strings{"A destroy", "B hide will", "A create", "A show will", "B hide did", "A show did"}));

  log.clear();
  Scene* b = scenes.getScene("B");
  scenes.removeScene("B", true);
  frame();
  EXPECT_EQ(log, (Strings{"B destroy"}));
  EXPECT_EQ(scenes.getScene("B"), b);
  scenes.gotoScene("B");
  frame();
  // The object is the same, yet create runs again below: create belongs to building a view, not to
  // making the object.
  EXPECT_EQ(made["B"], 1);
  EXPECT_EQ(log, (Strings{"B destroy", "A hide will", "B create", "B show will", "A hide did", "B show did"}));

  // removeHidden takes every scene but the current one.
  scenes.removeHidden();
  frame();
  EXPECT_EQ(scenes.getScene("A"), nullptr);
  EXPECT_TRUE(scenes.hasView("B"));
}

TEST_F(Scenes, LeavingAndRemovingTheSceneInOneFrameDestroysItOnce) {
  scenes.setRecycleOnSceneChange(true);
  scenes.gotoScene("A");
  frame();
  log.clear();
  // What every screen does: change, then remove itself.
  SceneOptions o;
  o.effect = SceneEffect::crossFade;
  o.time = 200;
  scenes.gotoScene("B", o);
  // Both requests are queued together. The removal waits for the cross fade, and by then recycling
  // has already destroyed A's view, so what remains is to drop the object without a second destroy
  // step.
  scenes.removeScene("A");
  runFor(250);
  EXPECT_EQ(std::count(log.begin(), log.end(), "A destroy"), 1);
  EXPECT_EQ(log.back(), "A destroy");
  EXPECT_EQ(scenes.getScene("A"), nullptr);

  // The current scene's own view may go too; the next visit builds it again.
  log.clear();
  scenes.removeScene("B", true);
  frame();
  EXPECT_FALSE(scenes.hasView("B"));
  scenes.gotoScene("B");
  frame();
  // B gets no hide steps on this visit because its view was already gone.
  EXPECT_EQ(log, (Strings{"B destroy", "B create", "B show will", "B show did"}));
}

TEST_F(Scenes, AfterRecycleRunsOnceTheLeftViewIsDestroyedAndOnlyWhenRecycling) {
  scenes.setAfterRecycle([&] {
    log.push_back("after recycle");
    // Checked inside the callback, so it holds at the moment the callback runs and not just
    // afterwards.
    EXPECT_FALSE(scenes.hasView(scenes.getSceneName("previous")));
  });
  scenes.gotoScene("A");
  frame();
  scenes.gotoScene("B");
  frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "after recycle"), 0);  // nothing recycled

  scenes.setRecycleOnSceneChange(true);
  log.clear();
  SceneOptions o;
  o.effect = SceneEffect::fade;
  o.time = 200;
  scenes.gotoScene("C", o);
  runFor(250);
  EXPECT_EQ(log, (Strings{"B hide will", "C create", "C show will", "B hide did", "C show did", "B destroy",
                          "after recycle"}));
  // An overlay coming and going is no change of scene.
  log.clear();
  scenes.showOverlay("O");
  frame();
  scenes.hideOverlay();
  frame();
  // The overlay's own steps are in the log too, so the test counts the one line it cares about.
  EXPECT_EQ(std::count(log.begin(), log.end(), "after recycle"), 0);
}

TEST_F(Scenes, GoingToTheCurrentSceneAgainReshowsItWithoutRebuilding) {
  scenes.setRecycleOnSceneChange(true);
  scenes.gotoScene("A");
  frame();
  GroupPtr v = view("A");
  log.clear();
  SceneOptions o;
  o.effect = SceneEffect::fade;
  o.time = 300;
  scenes.gotoScene("A", o);
  frame();
  // All four steps arrive in a single frame although a 300 ms fade was asked for. Recycling is on
  // as well, but the view stays, since the scene being left is also the one being shown.
  EXPECT_EQ(log, (Strings{"A hide will", "A hide did", "A show will", "A show did"}));
  EXPECT_EQ(view("A"), v);
  EXPECT_FALSE(v->isRemoved());
  EXPECT_EQ(made["A"], 1);
}

TEST_F(Scenes, RequestsWaitForTheNextUpdateAndForARunningEffect) {
  hooks["B show did"] = [&](SceneEvent&) { scenes.gotoScene("C"); };
  scenes.gotoScene("B");
  EXPECT_EQ(scenes.getSceneName("current"), "");
  frame();
  EXPECT_EQ(scenes.getSceneName("current"), "B");
  // Reading a missing key adds it with 0, which here means C was not made yet.
  EXPECT_EQ(made["C"], 0);  // asked for inside a step: next update
  frame();
  EXPECT_EQ(scenes.getSceneName("current"), "C");
  EXPECT_EQ(scenes.getSceneName("previous"), "B");

  // Requests made while an effect runs are applied, in order, once it is over.
  log.clear();
  // Otherwise showing B again would ask for C once more and disturb the expected order.
  hooks.clear();
  SceneOptions o;
  o.effect = SceneEffect::crossFade;
  o.time = 200;
  scenes.gotoScene("A", o);
  frame();
  scenes.gotoScene("B");
  scenes.showOverlay("O");
  // 5 frames here and 8 below make 216.71 ms, so the first look falls inside the 200 ms effect and
  // the second after it.
  runFor(100);
  EXPECT_EQ(scenes.getSceneName("current"), "A");
  runFor(150);
  EXPECT_EQ(scenes.getSceneName("current"), "B");
  EXPECT_EQ(scenes.getSceneName("overlay"), "O");
  // B has no create step because its view was kept from the first visit. The overlay was asked for
  // last and opens after the change to B is complete.
  EXPECT_EQ(log, (Strings{"C hide will", "A create", "A show will", "C hide did", "A show did", "A hide will",
                          "B show will", "A hide did", "B show did", "O create", "O show will", "O show did"}));
}

TEST_F(Scenes, UnknownNamesPrintOneLineAndChangeNothing) {
  scenes.gotoScene("A");
  frame();
  log.clear();
  scenes.gotoScene("scene.nowhere");
  scenes.showOverlay("scene.nothing");
  scenes.removeScene("scene.none");
  frame();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scenes.getSceneName("current"), "A");
  EXPECT_EQ(scenes.getSceneName("overlay"), "");
  const auto& lines = console.lines();
  // One line per bad name, in the order of the requests.
  EXPECT_EQ(lines, (Strings{"scene not found: scene.nowhere", "scene not found: scene.nothing",
                            "scene not found: scene.none"}));
}

TEST_F(Scenes, StepsSeeTheParamsAndScenesShareVariables) {
  Strings seen;
  // to_string prints a double with six decimals, so level 3.0 is recorded as "3.000000".
  auto record = [&](SceneEvent& e) { seen.push_back(asString(e.param("from")) + "/" + std::to_string(asNumber(e.param("level")))); };
  hooks["B create"] = record;
  // This step comes after the fade, so the params must outlast the frame that began the change.
  hooks["B show did"] = record;
  SceneOptions o;
  o.params["from"] = std::string("home");
  o.params["level"] = 3.0;
  o.effect = SceneEffect::fade;
  o.time = 100;
  scenes.gotoScene("B", o);
  runFor(150);
  EXPECT_EQ(seen, (Strings{"home/3.000000", "home/3.000000"}));

  scenes.setVariable("varSoldierID", 4.0);
  EXPECT_EQ(asNumber(scenes.getVariable("varSoldierID")), 4);
  // A variable that was not set reads as nil.
  EXPECT_TRUE(isNil(scenes.getVariable("gunID")));
}

// Built without the fixture because the transitions and the manager need an error sink here.
TEST(SceneErrors, AThrowingStepIsReportedAndTheChangeStillEnds) {
  ManualClock clock;
  Console console;
  console.setEcho(false);
  ErrorSink errors;
  Strings reports;
  errors.setReporter([&](const std::string& m, const std::string&) { reports.push_back(m); });
  Display display(clock, console);
  Transitions transitions(clock, &errors);
  SceneManager scenes(display, transitions, console, &errors);
  Strings log;
  std::map<std::string, Hook> hooks;
  // Fails while B's view is being built, in the middle of a change.
  hooks["B create"] = [](SceneEvent&) { throw std::runtime_error("bad build"); };
  for (const char* n : {"A", "B"})
    scenes.registerScene(n, [&] { return std::make_unique<Recorder>(log, hooks); });
  scenes.gotoScene("A");
  SceneOptions o;
  o.effect = SceneEffect::crossFade;
  o.time = 100;
  scenes.gotoScene("B", o);
  // Ten frames are 166.7 ms, enough to show A and then finish the 100 ms cross fade to B.
  for (int i = 0; i < 10; ++i) {
    clock.advance(16.67);
    transitions.update();
    scenes.update();
  }
  EXPECT_EQ(reports, (Strings{"bad build"}));
  EXPECT_FALSE(scenes.isChanging());
  // B still gets its last step after its create has thrown.
  EXPECT_EQ(log.back(), "B show did");
  // Nothing is left on the top layer, so input is not blocked after the failure.
  EXPECT_EQ(display.topLayer()->numChildren(), 0u);
}
