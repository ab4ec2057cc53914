/*
 * Checks two advert services by the events they send to the listener given to init. The scripted
 * one replays prepared phases on a timer tick, while the local one puts an advert on the display's
 * top layer and counts it down. World supplies a manual clock, so time moves only through step(),
 * and it records events as strings that the tests compare in order.
 */
#include <gtest/gtest.h>

#include "engine/ads/local_ads.hpp"
#include "engine/ads/scripted_ads.hpp"

using namespace engine;

namespace {

// clock and console are declared first because timers and display are built from them. Tests
// create the service after the World, so it is destroyed while these are still alive.
struct World {
  ManualClock clock;
  Console console;
  Timers timers{clock};
  Display display{clock, console};
  std::vector<std::string> heard;  // "phase placement"
  World() { console.setEcho(false); }
  // The lambda captures this, so the World must outlive the service that holds it. An event
  // without a placement is recorded as the bare phase, such as "init".
  Ads::Listener listener() {
    return [this](const AdEvent& e) { heard.push_back(e.phase + (e.placement.empty() ? "" : " " + e.placement)); };
  }
  void step(double ms) {
    clock.advance(ms);
    timers.update();
  }
  // Searches depth first, testing a child's own name before looking inside it, and gives null when
  // nothing matches.
  ObjectPtr find(const GroupPtr& g, const std::string& name) {
    for (auto& c : g->getChildren()) {
      if (c->name == name) return c;
      if (c->type() == ObjectType::Group)
        if (auto f = find(std::static_pointer_cast<Group>(c), name)) return f;
    }
    return nullptr;
  }
};

using Phases = std::vector<std::string>;

}  // namespace

TEST(ScriptedAds, EachShowReportsItsScriptedPhasesOnTheNextTick) {
  World w;
  ScriptedAds ads(w.timers);
  ads.init("game-1", true, w.listener());
  // init and show must not call the listener from inside the call; the event waits for the next
  // tick.
  EXPECT_TRUE(w.heard.empty());
  w.step(16);
  EXPECT_EQ(w.heard, Phases{"init"});
  EXPECT_EQ(ads.gameId(), "game-1");
  EXPECT_TRUE(ads.testMode());

  // Scripts are used up in the order they were added, one per show: the first show is skipped, the
  // second fails, and the third finds none left.
  ads.script({"displayed", "skipped"});
  ads.script({"failed"});
  w.heard.clear();
  ads.show("Rewarded_Android");
  EXPECT_TRUE(w.heard.empty());
  w.step(16);
  EXPECT_EQ(w.heard, (Phases{"displayed Rewarded_Android", "skipped Rewarded_Android"}));
  ads.show("Interstitial_Android");
  w.step(16);
  EXPECT_EQ(w.heard.back(), "failed Interstitial_Android");
  // Script used up: an advert watched to the end.
  w.heard.clear();
  ads.show("Rewarded_Android");
  w.step(16);
  EXPECT_EQ(w.heard, (Phases{"displayed Rewarded_Android", "completed Rewarded_Android"}));
  EXPECT_EQ(ads.shown(), (Phases{"Rewarded_Android", "Interstitial_Android", "Rewarded_Android"}));
}

TEST(ScriptedAds, APlacementThatIsNotLoadedFailsAndKeepsTheScript) {
  World w;
  ScriptedAds ads(w.timers);
  ads.init("", false, w.listener());
  ads.setLoaded("Rewarded_Android", false);
  EXPECT_FALSE(ads.isLoaded("Rewarded_Android"));
  EXPECT_TRUE(ads.isLoaded("Interstitial_Android"));
  ads.script({"displayed", "completed"});
  ads.show("Rewarded_Android");
  w.step(16);
  EXPECT_EQ(w.heard, (Phases{"init", "failed Rewarded_Android"}));
  // The failed show took nothing from the queue, so the one script added is still there.
  EXPECT_EQ(ads.scriptedLeft(), 1u);
}

TEST(LocalAds, WatchedToTheEndCountsDownCompletesAndGoes) {
  World w;
  LocalAds ads(w.display, w.timers, w.console);
  EXPECT_FALSE(ads.isLoaded("Rewarded_Android"));  // not started yet
  ads.init("", false, w.listener());
  w.step(16);
  EXPECT_EQ(w.heard, Phases{"init"});
  EXPECT_TRUE(ads.isLoaded("Rewarded_Android"));
  EXPECT_TRUE(ads.isLoaded("Interstitial_Android"));
  EXPECT_FALSE(ads.isLoaded("Banner"));

  // Something of the game below the advert that must not get touches.
  int gameTouches = 0;
  auto button = w.display.newRect(nullptr, 100, 100, 200, 200);
  button->addEventListener("touch", [&](Event&) { return ++gameTouches, true; });
  button->addEventListener("tap", [&](Event&) { return ++gameTouches, true; });

  ads.show("Rewarded_Android");
  // Here "displayed" is reported within show() itself, with no step in between, unlike the
  // scripted service.
  EXPECT_EQ(w.heard.back(), "displayed Rewarded_Android");
  ASSERT_TRUE(w.find(w.display.topLayer(), "adClose"));
  auto countdown = std::static_pointer_cast<TextObject>(w.find(w.display.topLayer(), "adCountdown"));
  ASSERT_TRUE(countdown);
  EXPECT_EQ(countdown->text(), "5");

  // This point lies on the button, as the last tap of the test shows, so a count of 0 means the
  // advert held the input back.
  w.display.touch(Event::Phase::Began, 100, 100);
  w.display.touch(Event::Phase::Ended, 100, 100);
  w.display.tap(100, 100);
  EXPECT_EQ(gameTouches, 0);

  // The countdown runs five seconds: after 1000 ms it shows 4, after 4000 ms it shows 1, and at
  // 5000 ms the advert completes.
  w.step(1000);
  EXPECT_EQ(countdown->text(), "4");
  w.step(3000);
  EXPECT_EQ(countdown->text(), "1");
  EXPECT_EQ(w.heard.back(), "displayed Rewarded_Android");
  w.step(1000);
  EXPECT_EQ(w.heard.back(), "completed Rewarded_Android");
  EXPECT_FALSE(ads.isShowing());
  EXPECT_EQ(w.display.topLayer()->numChildren(), 0u);

  w.display.tap(100, 100);
  EXPECT_EQ(gameTouches, 1);  // the game is usable again
}

TEST(LocalAds, ClosingEarlySkipsAndNothingCompletesLater) {
  World w;
  LocalAds ads(w.display, w.timers, w.console);
  ads.init("", false, w.listener());
  w.step(16);
  ads.show("Interstitial_Android");
  EXPECT_FALSE(ads.isLoaded("Interstitial_Android"));  // one advert at a time
  w.step(2000);
  auto close = w.find(w.display.topLayer(), "adClose");
  ASSERT_TRUE(close);
  // Tapping the middle of the measured bounds keeps the test independent of where the advert
  // places its button.
  Bounds b = close->contentBounds();
  w.display.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  w.step(16);
  EXPECT_EQ(w.heard, (Phases{"init", "displayed Interstitial_Android", "skipped Interstitial_Android"}));
  EXPECT_EQ(w.display.topLayer()->numChildren(), 0u);
  // Well past the five-second countdown, so a timer left running would add a fourth event.
  w.step(10000);
  EXPECT_EQ(w.heard.size(), 3u);
}

TEST(LocalAds, ShowsThatCannotHappenFail) {
  World w;
  LocalAds ads(w.display, w.timers, w.console);
  ads.show("Rewarded_Android");  // before init: nobody to tell, nothing shown
  EXPECT_EQ(w.display.topLayer()->numChildren(), 0u);
  ads.init("", false, w.listener());
  ads.show("Banner");
  w.step(16);
  EXPECT_EQ(w.heard, (Phases{"init", "failed Banner"}));
  // The second show fails while the first advert stays up, which is why the top layer still has
  // one child.
  ads.show("Rewarded_Android");
  ads.show("Rewarded_Android");  // one is already up
  w.step(16);
  EXPECT_EQ(w.heard.back(), "failed Rewarded_Android");
  EXPECT_EQ(w.display.topLayer()->numChildren(), 1u);
}

TEST(LocalAds, GoingAwayMidAdvertLeavesNoTimerBehind) {
  World w;
  std::vector<std::string> heard;
  {
    LocalAds ads(w.display, w.timers, w.console);
    ads.init("", false, [&](const AdEvent& e) { heard.push_back(e.phase); });
    // No step runs between init and the end of this block, so the "init" event is still waiting
    // when the service goes and is not heard. "displayed" arrives at once.
    ads.show("Rewarded_Android");
  }
  EXPECT_EQ(w.display.topLayer()->numChildren(), 0u);
  w.step(10000);  // the countdown's timer finds its owner gone
  EXPECT_EQ(heard, Phases{"displayed"});
}
