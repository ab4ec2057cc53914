#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/headless/runner.hpp"
#include "engine/headless/tree_dump.hpp"
#include "engine/net/network_status.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/support/temp_dir.hpp"

using namespace engine;

namespace {

EngineConfig headlessConfig(const std::string& docs) {
  EngineConfig c;
  c.headless = true;
  c.documentsDir = docs;
  c.seed = 3;
  c.seedGiven = true;
  c.clockStart = 1000000;
  return c;
}

}  // namespace

TEST(Script, ParsesEveryActionAndNamesTheBadLine) {
  std::vector<ScriptAction> acts;
  std::string err;
  ASSERT_TRUE(parseScript(
      "{\"at\": 1200, \"tap\": [10, 20]}\n\n{\"at\": 5, \"tapText\": \"Skip\"}\n"
      "{\"at\": 0, \"touch\": [1, 2], \"phase\": \"moved\"}\n{\"at\": 500, \"key\": \"f\"}\n{\"at\": 900, \"type\": \"Abc7\"}\n",
      acts, err))
      << err;
  ASSERT_EQ(acts.size(), 5u);
  EXPECT_EQ(acts[0].kind, ScriptAction::Kind::tap);
  EXPECT_EQ(acts[1].text, "Skip");
  EXPECT_EQ(acts[2].phase, Event::Phase::Moved);
  EXPECT_EQ(acts[4].text, "Abc7");

  for (const char* bad : {"{\"tap\": [1, 2]}", "{\"at\": 1, \"tap\": [1]}", "not json", "{\"at\": 1, \"jump\": 1}",
                          "{\"at\": 1, \"touch\": [1, 2], \"phase\": \"sideways\"}"}) {
    std::vector<ScriptAction> out;
    EXPECT_FALSE(parseScript(std::string("{\"at\": 0, \"key\": \"a\"}\n") + bad, out, err)) << bad;
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  }
}

TEST(Script, TimedFileArguments) {
  TimedFile tf;
  EXPECT_TRUE(parseTimedFile("out.png@2000", tf));
  EXPECT_EQ(tf.path, "out.png");
  EXPECT_EQ(tf.atMs, 2000);
  EXPECT_TRUE(parseTimedFile("a@b.png@10", tf));
  EXPECT_EQ(tf.path, "a@b.png");
  for (const char* bad : {"out.png", "@10", "out.png@", "out.png@x", "out.png@-5"}) EXPECT_FALSE(parseTimedFile(bad, tf));
}

// A scene with a tappable text: the runner's tapText goes through normal hit testing.
class TapScene : public Scene {
 public:
  explicit TapScene(Engine& e, int& taps) : eng(e), taps(taps) {}
  void create(SceneEvent&) override {
    TextOptions o;
    o.text = "Skip";
    o.x = 300;
    o.y = 200;
    o.fontSize = 30;
    auto t = eng.display().newText(view().get(), o);
    t->name = "skip";
    t->addEventListener("tap", [this](Event&) {
      ++taps;
      return true;
    });
  }

 private:
  Engine& eng;
  int& taps;
};

TEST(Runner, RunsTheScriptWritesShotsAndDumpsOnSimulatedTime) {
  testsupport::TempDir dir;
  Engine eng(headlessConfig(dir.path()));
  int taps = 0;
  eng.scenes().registerScene("scene.tap", [&] { return std::make_unique<TapScene>(eng, taps); });
  eng.scenes().gotoScene("scene.tap");
  HeadlessOptions o;
  o.runMs = 1000;
  std::string err;
  ASSERT_TRUE(parseScript("{\"at\": 500, \"tapText\": \"Skip\"}\n{\"at\": 600, \"tapText\": \"Nope\"}\n", o.script, err));
  o.screenshots.push_back({dir.path() + "/shot.png", 700});
  o.treeDumps.push_back({dir.path() + "/tree.json", 700});
  EXPECT_EQ(runHeadless(eng, o), 0);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(eng.console().contains("no visible text \"Nope\""));
  EXPECT_GE(eng.clock().nowMs(), 1000);
  EXPECT_LT(eng.clock().nowMs(), 1000 + 17);
  EXPECT_GT(std::filesystem::file_size(dir.path() + "/shot.png"), 100u);
  std::ifstream in(dir.path() + "/tree.json");
  auto tree = nlohmann::json::parse(in);
  auto found = findByName(*eng.display().stage(), "skip");
  ASSERT_TRUE(found);
  EXPECT_EQ(tree["name"], "stage");
  EXPECT_NE(tree.dump().find("\"text\":\"Skip\""), std::string::npos);
}

TEST(Runner, WallClockFollowsSimulatedTime) {
  testsupport::TempDir dir;
  Engine eng(headlessConfig(dir.path()));
  EXPECT_EQ(eng.clock().wallSeconds(), 1000000);
  for (int i = 0; i < 60 * 3; ++i) eng.frame();
  EXPECT_EQ(eng.clock().wallSeconds(), 1000003);
}

TEST(HeadlessEngine, NetworkCountsAsConnectedUnlessOffline) {
  testsupport::TempDir docs("drelvik-runner");
  EngineConfig c = headlessConfig(docs.path());
  EXPECT_TRUE(Engine(c).network().isAvailable());
  c.offline = true;
  EXPECT_FALSE(Engine(c).network().isAvailable());
}
