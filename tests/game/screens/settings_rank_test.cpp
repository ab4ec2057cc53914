// The settings switches and the Rankings list.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/io/files.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/screens/rank_screen.hpp"
#include "tests/game/screens/hub.hpp"

namespace {

using hubtest::Hub;
using testsupport::GameHarness;

// The ASSERTs return from this helper only, so a failed tap is reported but the calling test runs
// on. Being a void function also lets the Rankings build lambda, which returns a value, go through
// it, since ASSERT cannot stand in a function that returns one.
void open(Hub& hub, const char* button, const char* scene) {
  ASSERT_TRUE(hub->tapName(button)) << button;
  ASSERT_TRUE(hub->waitFor(scene)) << scene;
}

// The switch's centre, tapped as a finger would.
void flip(GameHarness& h, const std::string& id) {
  // The tap goes through the screen at the switch's centre, so the switch must be on view and able
  // to take a touch; the one frame after it lets the change run before the caller looks.
  auto sw = h.as<engine::Switch>(id);
  ASSERT_TRUE(sw) << id;
  double x, y;
  GameHarness::centre(*sw, x, y);
  h.tapAt(x, y);
  h.frame();
}

// A board in falling score order: entry i is named P<i> and scores 100000 - i, so P1 has 99999 and
// P51 has 99949. Entry 2 alone carries the (R) mark.
std::string listing(int entries) {
  engine::Json list = engine::Json::array();
  for (int i = 1; i <= entries; ++i)
    list.push_back({{"name", "P" + std::to_string(i)}, {"score", std::to_string(100000 - i)},
                    {"seconds", "777"}, {"text", i == 2 ? "7(R)" : std::to_string(i)}});
  return engine::Json{{"dreamlo", {{"leaderboard", {{"entry", list}}}}}}.dump();
}

}  // namespace

// The documents folder is made outside both games and outlives them, so it is what carries the
// settings from the first to the second.
TEST(Settings, EachSwitchSavesItsKeyAndSetsItsChannelsAndARestartKeepsIt) {
  testsupport::TempDir docs("drelvik-settings");
  testsupport::GameHarness::Options o;
  o.documentsDir = docs.path();
  {
    // The inner block ends the first game, with Hub's console check, before the second starts on
    // the same folder: that is the restart.
    Hub hub(o);
    hub.home(Hub::veteran);
    open(hub, "homeSettings", "scene.settings");
    auto& h = *hub;
    EXPECT_TRUE(h.shows("Game Settings"));
    EXPECT_TRUE(h.shows("Sound Effects:"));
    EXPECT_TRUE(h.shows("Music:"));
    EXPECT_TRUE(h.as<engine::Switch>("settingsSoundSwitch")->isOn());
    EXPECT_TRUE(h.as<engine::Switch>("settingsMusicSwitch")->isOn());

    // The click starts before the volumes change.
    h.engine().audio().clearCalls();
    flip(h, "settingsMusicSwitch");
    EXPECT_EQ(h.savedOptions()["b_m_o_o"], false);
    // The calls were cleared just before the flip, so the first entry here is the first sound call
    // the flip caused.
    const auto& calls = h.soundCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().op, "play");
    EXPECT_NE(calls.front().file.find("buttonClickSettings"), std::string::npos);
    // Music has channels 1 to 3 and effects start at 4, so switching music off must leave channel
    // 4 at full volume.
    for (int ch = 1; ch <= 3; ++ch) EXPECT_EQ(h.engine().audio().getVolume(ch), 0) << ch;
    EXPECT_EQ(h.engine().audio().getVolume(4), 1);

    // Effects off also sets channel 32, which the story screen leaves at 0.1.
    h.engine().audio().setVolume(0.1, 32);
    flip(h, "settingsSoundSwitch");
    EXPECT_EQ(h.savedOptions()["s_e_o_o"], false);
    for (int ch = 4; ch <= 32; ++ch) EXPECT_EQ(h.engine().audio().getVolume(ch), 0) << ch;
    // Switching back on gives channel 32 full volume; it does not bring back the 0.1 it had
    // before.
    flip(h, "settingsSoundSwitch");
    EXPECT_EQ(h.savedOptions()["s_e_o_o"], true);
    EXPECT_EQ(h.engine().audio().getVolume(32), 1);

    ASSERT_TRUE(h.tapText("Back"));
    EXPECT_TRUE(h.waitFor("scene.home"));
    EXPECT_FALSE(h.byName("settingsMusicSwitch"));
  }
  Hub again(o);
  // With no edit passed, home changes and saves nothing, so the muted music has to come from what
  // the first game left behind.
  again.home();
  for (int ch = 1; ch <= 3; ++ch) EXPECT_EQ(again->engine().audio().getVolume(ch), 0) << ch;
  EXPECT_EQ(again->engine().audio().getVolume(4), 1);
  open(again, "homeSettings", "scene.settings");
  EXPECT_FALSE(again->as<engine::Switch>("settingsMusicSwitch")->isOn());
  EXPECT_TRUE(again->as<engine::Switch>("settingsSoundSwitch")->isOn());
}

TEST(Rankings, RowsFollowTheFileWithTheirBandsBadgesAndNumbers) {
  Hub hub;
  hub.home(Hub::veteran);
  // The stream is a temporary, closed at the end of this statement, so the whole listing is on
  // disk before the screen opens.
  std::ofstream(hub->documents() + "/ranking.json") << listing(51);
  open(hub, "homeLeaderboard", "scene.rank.rank");
  auto& h = *hub;
  for (const char* t : {"Rankings", "Leaderboard refreshes every 5-8 minutes!", "Name", "Rank", "Story Level",
                        "(R) = Reborn"})
    EXPECT_TRUE(h.shows(t)) << t;
  EXPECT_EQ(h.textOf("rankHeaderReborn"), "(R) = Reborn");
  EXPECT_EQ(h.textOf("rankName_1"), "P1");
  EXPECT_EQ(h.textOf("rankScore_1"), "99999");
  EXPECT_EQ(h.textOf("rankLevel_2"), "7(R)");
  EXPECT_EQ(h.textOf("rankName_51"), "P51");

  // The rows sit on both sides of each change: 3 and 4, where numbers begin, 10 and 11, where the
  // badge changes, and 50 and 51, where badges end and only the number stays.
  struct Row {
    int row;
    std::string badge;
    bool number;
  } rows[] = {{1, "top_1.png", false},      {2, "top_2.png", false},      {3, "top_3.png", false},
              {4, "top_4_10.png", true},    {10, "top_4_10.png", true},   {11, "top_21_50.png", true},
              {50, "top_21_50.png", true},  {51, "", true}};
  for (const auto& r : rows) {
    const std::string n = std::to_string(r.row);
    auto badge = h.as<engine::ImageObject>("rankBadge_" + n);
    if (r.badge.empty()) {
      EXPECT_FALSE(badge) << n;
    } else {
      ASSERT_TRUE(badge) << n;
      EXPECT_EQ(badge->path, "scene/rank/img/ranking/" + r.badge) << n;
    }
    EXPECT_EQ(h.textOf("rankNumber_" + n), r.number ? n : "") << n;
  }
  EXPECT_EQ(h.as<engine::ImageObject>("rankBand_10")->path, "scene/rank/img/cut/10.jpg");
  // Row 11 is past the numbered pictures, so only its folder is checked, not which picture it got.
  // The rfind from position 0 is a starts-with test.
  const std::string random = h.as<engine::ImageObject>("rankBand_11")->path;
  EXPECT_EQ(random.rfind("scene/rank/img/", 0), 0u);
  EXPECT_EQ(random.find("/cut/"), std::string::npos);
  EXPECT_EQ(h.as<engine::ImageObject>("rankBand_2")->y - h.as<engine::ImageObject>("rankBand_1")->y, 60);

  ASSERT_TRUE(h.tapText("Back"));
  EXPECT_TRUE(h.waitFor("scene.home"));
}

TEST(Rankings, NoBoardShowsTheHeaderAloneAndASingleEntryIsOneRow) {
  const std::string one = R"({"dreamlo":{"leaderboard":{"entry":{"name":"Solo","score":"5","text":"2"}}}})";
  // The empty string means no file is written at all; the others are unparsable text, a null board
  // and one entry sent as an object instead of a list.
  for (const std::string& file : {std::string(), std::string("{broken"), std::string(R"({"dreamlo":{"leaderboard":null}})"), one}) {
    SCOPED_TRACE(file);
    Hub hub;
    hub.home(Hub::veteran);
    if (!file.empty()) std::ofstream(hub->documents() + "/ranking.json") << file;
    open(hub, "homeLeaderboard", "scene.rank.rank");
    EXPECT_TRUE(hub->byName("rankHeader"));
    EXPECT_EQ(hub->textOf("rankHeaderName"), "Name");
    EXPECT_EQ(static_cast<bool>(hub->byName("rankBand_1")), file == one);
    // The bar is there even with nothing to scroll: the whole window's height,
    // at its right edge.
    auto list = hub->as<engine::ScrollView>("rankList");
    ASSERT_TRUE(list);
    const auto& bar = *list->scrollBarGroup();
    EXPECT_TRUE(bar.isEffectivelyVisible());
    const auto b = bar.contentBounds(), window = list->contentBounds();
    EXPECT_NEAR(b.yMin, window.yMin, 1e-6);
    EXPECT_NEAR(b.yMax, window.yMax, 1e-6);
    EXPECT_NEAR(b.xMax, window.xMax, 1e-6);
    if (file == one) {
      EXPECT_EQ(hub->textOf("rankName_1"), "Solo");
    }
  }
}

TEST(Rankings, EachVisitRereadsTheStoreFromItsFile) {
  Hub hub;
  hub.home(Hub::veteran);
  // Nothing saves this value, so if it is gone after the visit, the store was loaded again from
  // its file.
  hub->store().update("c_s_2", 12345);  // in memory only
  open(hub, "homeLeaderboard", "scene.rank.rank");
  EXPECT_NE(hub->store().getNumber("c_s_2"), 12345);
}

TEST(Rankings, ABoardLongerThanTheCapShowsItsFirstRowsOnly) {
  Hub hub;
  hub.home(Hub::veteran);
  // One entry more than the cap is enough: the last allowed row must be there and the next one
  // must not.
  const int rows = static_cast<int>(game::RankScreen::kMaxRows);
  std::ofstream(hub->documents() + "/ranking.json") << listing(rows + 1);
  open(hub, "homeLeaderboard", "scene.rank.rank");
  EXPECT_EQ(hub->textOf("rankName_" + std::to_string(rows)), "P" + std::to_string(rows));
  EXPECT_FALSE(hub->byName("rankName_" + std::to_string(rows + 1)));
}

// A name a million letters long costs the screen what a name of the longest
// kept length does: it builds the very same texts at the same sizes, and each
// stays in its column.
TEST(Rankings, AMillionLetterNameBuildsWhatANormalListingDoes) {
  const std::size_t max = game::RankingFile::kMaxFieldChars;
  auto board = [](const std::string& name, const std::string& score, const std::string& text) {
    // The long name and the long score and level go in different rows, so each is measured beside
    // ordinary neighbours.
    engine::Json list = engine::Json::array();
    list.push_back({{"name", name}, {"score", "900"}, {"seconds", "777"}, {"text", "12(R)"}});
    list.push_back({{"name", "Bo"}, {"score", score}, {"seconds", "777"}, {"text", text}});
    return engine::Json{{"dreamlo", {{"leaderboard", {{"entry", list}}}}}}.dump();
  };
  struct Built {
    std::vector<std::pair<std::string, double>> texts;  // each with its size
    std::string columns;                                // where rows run into the next column
  };
  // Each board gets a game of its own, so nothing from the first build can carry over into the
  // second.
  auto build = [](const std::string& file) {
    Hub hub;
    hub.home(Hub::veteran);
    std::ofstream(hub->documents() + "/ranking.json") << file;
    open(hub, "homeLeaderboard", "scene.rank.rank");
    Built b;
    // Texts are kept in the order they are visited, so comparing two builds also compares their
    // order, and the font size shows a text that was shrunk to fit.
    hub->each([&](const engine::DisplayObject& o) {
      if (o.type() != engine::ObjectType::Text || !o.isEffectivelyVisible()) return;
      const auto& t = static_cast<const engine::TextObject&>(o);
      b.texts.emplace_back(t.text(), t.fontSize);
    });
    for (const std::string row : {"1", "2"}) {
      const char* order[] = {"rankBadge_", "rankName_", "rankScore_", "rankLevel_"};
      // Three neighbouring pairs are compared: badge with name, name with score, score with level.
      // The level has no column to its right, so it is held against the row's band below.
      for (int i = 0; i + 1 < 4; ++i) {
        const auto left = hub->byName(order[i] + row), right = hub->byName(order[i + 1] + row);
        if (left->contentBounds().xMax > right->contentBounds().xMin) b.columns += " " + left->name;
      }
      if (hub->byName("rankLevel_" + row)->contentBounds().xMax > hub->byName("rankBand_" + row)->contentBounds().xMax)
        b.columns += " rankLevel_" + row;
    }
    return b;
  };
  // The three long fields come to 1,000,000 + 20,000 + 20,000 = 1,040,000 bytes, which leaves
  // about 8,500 of the 1,048,576 for the rest of the listing.
  const std::string huge = board(std::string(1000000, 'W'), std::string(20000, '9'), std::string(20000, '7'));
  ASSERT_LT(huge.size(), 1024u * 1024);  // inside the download's cap
  const Built shown = build(huge);
  EXPECT_EQ(shown.columns, "");
  const Built normal = build(board(std::string(max, 'W'), std::string(max, '9'), std::string(max, '7')));
  EXPECT_EQ(shown.texts, normal.texts);
  std::size_t longest = 0;
  for (const auto& t : shown.texts) longest = std::max(longest, t.first.size());
  // The size is in bytes while the limit is in characters, and a UTF-8 character takes up to four
  // bytes.
  EXPECT_LE(longest, 4 * max);
}
