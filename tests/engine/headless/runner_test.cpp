/*
 * Tests the headless runner from its input to its output files, along with a few rules of the
 * Engine it drives. The script tests turn JSON lines into timed actions and check that bad input
 * is refused with the line named. The runner tests hand such actions to runHeadless(), which plays
 * them on simulated time, then look at taps, keys, console lines, screenshots and tree dumps. The
 * engine tests step frames by hand, or only build an engine, to check frame order, the wall clock
 * and the network state.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/headless/runner.hpp"
#include "engine/headless/tree_dump.hpp"
#include "engine/net/network_status.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/system.hpp"
#include "engine/widgets/widgets.hpp"
#include "tests/support/temp_dir.hpp"

using namespace engine;

namespace {

// A fixed seed and clock start give every engine the same beginning, and a documents folder of the
// test's own keeps its files apart.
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
  // The blank line yields no action, and actions stay in file order: the one at 1200 is still
  // ahead of the one at 5.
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

// Every field with a value of each wrong type: the line is named, nothing throws.
TEST(Script, AWrongTypeInAnyFieldNamesTheLine) {
  // JSON texts that are pasted unquoted into the lines below; "\"7\"" is thus a string and "7" a
  // number.
  const std::vector<std::string> wrong = {"null", "true", "\"7\"", "7", "-1", "[]", "[1]", "[1, \"2\"]", "{}",
                                          "{\"x\": 1}"};
  struct Field {
    std::string line;  // "@" stands for the value under test
    // The values this field accepts; all others must fail. The tap and touch fields list none
    // because no value above is a pair of numbers.
    std::vector<std::string> fits;
  } fields[] = {
      {R"({"at": @, "tap": [1, 2]})", {"7"}},
      {R"({"at": 1, "tap": @})", {}},
      {R"({"at": 1, "tapText": @})", {"\"7\""}},
      {R"({"at": 1, "touch": @})", {}},
      {R"({"at": 1, "touch": [1, 2], "phase": @})", {}},
      {R"({"at": 1, "key": @})", {"\"7\""}},
      {R"({"at": 1, "type": @})", {"\"7\""}},
      {R"({"at": 1, "key": "d", "holdMs": @})", {"7"}},
  };
  for (const auto& f : fields) {
    for (const auto& v : wrong) {
      std::string line = f.line;
      // For example, the first line with null becomes {"at": null, "tap": [1, 2]}.
      line.replace(line.find('@'), 1, v);
      std::vector<ScriptAction> out;
      std::string err;
      const bool fits = std::find(f.fits.begin(), f.fits.end(), v) != f.fits.end();
      // Checks both directions: a value that fits must parse, and one that doesn't must be
      // refused.
      EXPECT_EQ(parseScript("{\"at\": 0, \"key\": \"a\"}\n" + line, out, err), fits) << line;
      if (!fits) {
        EXPECT_EQ(err.rfind("input line 2: ", 0), 0u) << line << " -> " << err;
      }
    }
  }
}

TEST(Script, ScriptFilesAreReadWithinACap) {
  testsupport::TempDir dir;
  std::vector<ScriptAction> out;
  std::string err;
  ASSERT_TRUE(dir.write("ok.jsonl", "{\"at\": 5, \"key\": \"f\"}\n"));
  EXPECT_TRUE(loadScriptFile(dir.file("ok.jsonl"), out, err)) << err;
  EXPECT_EQ(out.size(), 1u);

  // A sparse file just over the cap: refused without reading it.
  ASSERT_TRUE(dir.write("huge.jsonl", ""));
  std::filesystem::resize_file(dir.file("huge.jsonl"), kMaxScriptBytes + 1);
  EXPECT_FALSE(loadScriptFile(dir.file("huge.jsonl"), out, err));
  EXPECT_NE(err.find("longer than"), std::string::npos) << err;
  // A device without an end, a folder and a missing file all get the same answer; reading the
  // first to its end would never finish.
  for (const std::string& path : {std::string("/dev/zero"), dir.path(), dir.file("missing.jsonl")}) {
    EXPECT_FALSE(loadScriptFile(path, out, err)) << path;
    EXPECT_EQ(err, "cannot be read as a file") << path;
  }
  // Deep nesting can exhaust the stack of a parser that recurses, so it is refused with a message
  // of its own.
  ASSERT_TRUE(dir.write("nested.jsonl", std::string(100000, '[') + "\n"));
  EXPECT_FALSE(loadScriptFile(dir.file("nested.jsonl"), out, err));
  EXPECT_EQ(err, "input line 1: nested too deeply");
}

TEST(Script, TimedFileArguments) {
  TimedFile tf;
  EXPECT_TRUE(parseTimedFile("out.png@2000", tf));
  EXPECT_EQ(tf.path, "out.png");
  EXPECT_EQ(tf.atMs, 2000);
  // The last "@" splits the argument, so a path may contain others.
  EXPECT_TRUE(parseTimedFile("a@b.png@10", tf));
  EXPECT_EQ(tf.path, "a@b.png");
  // Refused are a missing path or time, text that is no number, a negative time and values that
  // aren't finite.
  for (const char* bad : {"out.png", "@10", "out.png@", "out.png@x", "out.png@-5", "out.png@nan", "out.png@inf", "out.png@-nan"}) EXPECT_FALSE(parseTimedFile(bad, tf));
}

// A scene with a tappable text: the runner's tapText goes through normal hit testing.
class TapScene : public Scene {
 public:
  // `taps` refers to the test's own counter, which must outlive the scene.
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
  // The factory runs when the scene is needed, so `eng` and `taps`, captured by reference, must
  // still exist then.
  eng.scenes().registerScene("scene.tap", [&] { return std::make_unique<TapScene>(eng, taps); });
  eng.scenes().gotoScene("scene.tap");
  HeadlessOptions o;
  o.runMs = 1000;
  std::string err;
  // The second text isn't on the screen. That leaves a console line but doesn't fail the run,
  // which still returns 0.
  ASSERT_TRUE(parseScript("{\"at\": 500, \"tapText\": \"Skip\"}\n{\"at\": 600, \"tapText\": \"Nope\"}\n", o.script, err));
  o.screenshots.push_back({dir.path() + "/shot.png", 700});
  o.treeDumps.push_back({dir.path() + "/tree.json", 700});
  EXPECT_EQ(runHeadless(eng, o), 0);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(eng.console().contains("no visible text \"Nope\""));
  // Time moves in whole frames of about 16.7 ms, so the run ends on the first frame at or after
  // 1000 ms and less than one frame late.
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

TEST(Runner, AHeldKeyGoesDownAndUpAndAFocusedFieldTakesEveryKey) {
  testsupport::TempDir dir;
  Engine eng(headlessConfig(dir.path()));
  std::vector<std::pair<std::string, double>> heard;  // "d down" / "d up" at a time
  eng.system().addKeyListener([&](const KeyEvent& k) {
    heard.push_back({k.keyName + " " + k.phase, eng.clock().nowMs()});
    // Returning false leaves the key unhandled, so this listener only watches.
    return false;
  });
  TextFieldOptions fo;
  fo.text = "Player1";
  auto field = eng.widgets().newTextField(nullptr, fo);
  std::string submitted;
  field->setListener([&](const TextFieldEvent& e) {
    if (e.phase == "submitted") submitted = e.text;
  });
  // The field takes the keyboard at 650 ms, between the press of "a" at 620 and its release at
  // 700.
  eng.timers().performWithDelay(650, [&](const TimerEvent&) { eng.widgets().setKeyboardFocus(field); });
  HeadlessOptions o;
  o.runMs = 1500;
  std::string err;
  // "a" goes down before the field takes the keyboard and up after it.
  ASSERT_TRUE(parseScript("{\"at\": 100, \"key\": \"d\", \"holdMs\": 500}\n"
                          "{\"at\": 620, \"key\": \"a\", \"holdMs\": 80}\n"
                          "{\"at\": 700, \"key\": \"backspace\"}\n{\"at\": 710, \"key\": \"backspace\"}\n"
                          "{\"at\": 720, \"type\": \"x\"}\n{\"at\": 730, \"key\": \"f\"}\n"
                          "{\"at\": 740, \"type\": \"f\"}\n{\"at\": 750, \"key\": \"d\", \"holdMs\": 30}\n"
                          "{\"at\": 800, \"key\": \"return\"}\n",
                          o.script, err))
      << err;
  EXPECT_EQ(runHeadless(eng, o), 0);
  // Only what began before the focus reaches the listeners; no key typed
  // into the field (a "key" or a "type" line alike) fires a shortcut.
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[0].first, "d down");
  EXPECT_NEAR(heard[0].second, 100, 17);
  EXPECT_EQ(heard[1].first, "d up");
  // The release follows from the hold time: 100 + 500 = 600. For "a" it is 620 + 80 = 700.
  EXPECT_NEAR(heard[1].second, 600, 17);
  EXPECT_EQ(heard[2].first, "a down");
  EXPECT_EQ(heard[3].first, "a up");
  EXPECT_NEAR(heard[3].second, 700, 17);
  // The field took the editing keys' presses, as in the window.
  EXPECT_EQ(field->getText(), "Playexf");
  // Two backspaces cut "Player1" to "Playe", and the two "type" lines add "x" and "f". The "key"
  // lines for "f" and "d" add no text, and "return" submits what is there.
  EXPECT_EQ(submitted, "Playexf");
}

TEST(Engine, AfterPhysicsListenersHaveTheLastWordBeforeTheDraw) {
  testsupport::TempDir dir;
  Engine eng(headlessConfig(dir.path()));
  auto box = eng.display().newRect(nullptr, 100, 100, 20, 20);
  BodyDef def;
  ASSERT_TRUE(eng.physics().addBody(box, def));
  // y grows downwards, so the box is sent up and each physics step would take it below y 100.
  eng.physics().setLinearVelocity(*box, 0, -600);
  // Holds the box at y >= 100, as a clamp would, after the step has moved it.
  double seenBefore = 0;
  // Runs before the physics step of its frame and so sees what the frame before left behind. If
  // the clamp ran ahead of the step, this would read less than 100 from the second frame on.
  eng.frames().add([&](const FrameEvent&) { seenBefore = box->y; });
  eng.afterPhysics().add([&](const FrameEvent&) { box->y = std::max(box->y, 100.0); });
  for (int i = 0; i < 5; ++i) {
    eng.frame();
    EXPECT_DOUBLE_EQ(box->y, 100);
  }
  EXPECT_DOUBLE_EQ(seenBefore, 100);
}

TEST(Runner, WallClockFollowsSimulatedTime) {
  testsupport::TempDir dir;
  Engine eng(headlessConfig(dir.path()));
  EXPECT_EQ(eng.clock().wallSeconds(), 1000000);
  // 180 frames at 60 a second are three seconds, which move the wall clock from 1000000 to
  // 1000003.
  for (int i = 0; i < 60 * 3; ++i) eng.frame();
  EXPECT_EQ(eng.clock().wallSeconds(), 1000003);
}

TEST(HeadlessEngine, NetworkCountsAsConnectedUnlessOffline) {
  testsupport::TempDir docs("drelvik-runner");
  EngineConfig c = headlessConfig(docs.path());
  // The temporary engine is gone at the end of the statement, so the two engines never share the
  // documents folder at the same time.
  EXPECT_TRUE(Engine(c).network().isAvailable());
  c.offline = true;
  EXPECT_FALSE(Engine(c).network().isAvailable());
}

// Screenshots and tree dumps that can't be written: a non-zero exit and one
// line each; a symlink, folder or device at the path is left as it was.
TEST(Runner, OutputsThatCannotBeWrittenFailTheRunAndReplaceNothing) {
  testsupport::TempDir dir;
  Engine eng(headlessConfig(dir.path()));
  eng.console().setEcho(false);
  ASSERT_TRUE(dir.write("target.png", "precious"));
  // The link leads to a file with known content, which shows at the end whether a write went
  // through the link.
  ASSERT_EQ(::symlink(dir.file("target.png").c_str(), dir.file("link.png").c_str()), 0);
  ::mkdir(dir.file("folder.json").c_str(), 0700);
  // A FIFO stands for a device (never risk a real /dev node in a test).
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  // The last path fails for another reason: its parent folder doesn't exist.
  const std::vector<std::string> places = {dir.file("link.png"), dir.file("folder.json"), dir.file("fifo"),
                                           dir.file("no-such-dir/out.png")};
  for (const auto& path : places) {
    SCOPED_TRACE(path);
    // Each path is tried as a screenshot and as a tree dump, whatever its file extension says.
    for (bool shot : {true, false}) {
      HeadlessOptions o;
      o.runMs = 50;
      (shot ? o.screenshots : o.treeDumps).push_back({path, 20});
      // Lines from the run before would otherwise be counted again.
      eng.console().clear();
      EXPECT_EQ(runHeadless(eng, o), 1);
      const std::string prefix = shot ? "screenshot failed: " : "tree dump failed: ";
      int failures = 0;
      // The full path and the colon after it are part of the match, so only a failure of this very
      // file counts, and it must be reported once.
      for (const auto& line : eng.console().lines()) failures += line.rfind(prefix + path + ": ", 0) == 0;
      EXPECT_EQ(failures, 1);
    }
  }
  // The entries must still be what they were: a writer that swapped a new file into place would
  // leave the target alone but turn the link into an ordinary file.
  EXPECT_EQ(dir.read("target.png"), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.png")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.json")));
  EXPECT_TRUE(std::filesystem::is_fifo(dir.file("fifo")));
}
