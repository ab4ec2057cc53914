// The versus splash and the reload screen.
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.hpp"
#include "tests/game/level/level_fixture.hpp"

namespace {

using leveltest::LevelFixture;

// Shows the parameters it was shown with and counts its builds.
class Probe : public engine::Scene {
 public:
  // The counter belongs to the test, so it keeps its count when the manager drops one Probe and
  // builds another; a plain member would start again with each scene.
  explicit Probe(int& builds) : builds(builds) {}
  void create(engine::SceneEvent& ev) override {
    ++builds;
    seen = ev.param("round");
  }
  void show(engine::SceneEvent& ev) override {
    if (ev.phase == engine::ScenePhase::will) seen = ev.param("round");
  }
  engine::Value seen;

 private:
  int& builds;
};

}  // namespace

TEST_F(LevelFixture, TheVersusSplashShowsTwoSecondsThenBuildsTheLevel) {
  h.engine().scenes().setVariable("varSoldierID", 1.0);
  h.engine().scenes().gotoScene("scene.vsScreen");
  ASSERT_TRUE(h.waitFor("scene.vsScreen"));
  const double built = h.now();
  auto vs = h.byName("vsImage");
  ASSERT_TRUE(vs);
  EXPECT_EQ(vs->width, 1500);
  EXPECT_EQ(vs->height, 779);
  // Advancing by the distance to a fixed time, not by a fixed step, lands 50 ms short of the two
  // seconds however many frames the checks above took.
  h.advance(built + 1950 - h.now());
  EXPECT_EQ(h.scene(), "scene.vsScreen");
  ASSERT_TRUE(h.waitFor("scene.playGUI", 500));
  EXPECT_LE(h.now(), built + 2000 + 100 + 50);
  EXPECT_TRUE(h.byName("character"));
  h.frame();
  EXPECT_FALSE(h.engine().scenes().hasView("scene.vsScreen"));
}

TEST_F(LevelFixture, TheReloadScreenRebuildsTheSceneItFirstSawAsPreviousWithItsParameters) {
  int aBuilds = 0, bBuilds = 0;
  auto& scenes = h.engine().scenes();
  h.game().registerScene("test.a", [&](game::Game&) { return std::make_unique<Probe>(aBuilds); });
  h.game().registerScene("test.b", [&](game::Game&) { return std::make_unique<Probe>(bBuilds); });
  scenes.gotoScene("test.a");
  ASSERT_TRUE(h.waitFor("test.a"));
  scenes.gotoScene("test.b");
  ASSERT_TRUE(h.waitFor("test.b"));
  ASSERT_EQ(scenes.getSceneName("previous"), "test.a");

  engine::SceneOptions o;
  // The parameter is given to scene.refresh, not to test.a, so finding 3 in the rebuilt probe
  // shows that the reload screen hands its own parameters on.
  o.params["round"] = 3.0;
  scenes.gotoScene("scene.refresh", o);
  ASSERT_TRUE(h.waitFor("test.a"));
  EXPECT_EQ(aBuilds, 2);  // built afresh
  // Fetched only after the rebuild, because the second build made a new Probe and a pointer taken
  // earlier would belong to the first one.
  auto* a = dynamic_cast<Probe*>(scenes.getScene("test.a"));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->seen, engine::Value(3.0));

  // Later visits go back to the same scene, whichever led there.
  scenes.gotoScene("test.b");
  ASSERT_TRUE(h.waitFor("test.b"));
  scenes.gotoScene("scene.refresh");
  ASSERT_TRUE(h.waitFor("test.a"));
  // Builds so far: one for the first visit, one for the first reload, and a third for this reload,
  // which is given no options.
  EXPECT_EQ(aBuilds, 3);
}
