// The player name: the rules, the leaderboard file it checks against, and the
// screen's test and Save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "engine/core/utf8.hpp"
#include "engine/fx/perf_monitor.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/screens/player_name_rules.hpp"
#include "game/screens/ranking_file.hpp"
#include "game/startup/startup.hpp"
#include "tests/engine/render/render_fixtures.hpp"
#include "tests/game/screens/hub.hpp"

namespace {

using hubtest::Hub;
using testsupport::GameHarness;

TEST(PlayerNameRules, WhatANameMayBe) {
  struct Case {
    const char* text;
    const char* fault;  // "" when valid
  };
  const Case cases[] = {
      {"Ab", ""},
      {"Abcdefghijklmn1", ""},  // fourteen letters and a digit: 15
      {"Soldier2024", ""},
      {"A", "short"},
      {"Abcdefghijklmnop", "long"},  // sixteen letters
      {"", "empty"},
      {"7", "invalid"},  // a digit alone is not "too short"
      {"1abc", "invalid"},
      {"ab_cd", "invalid"},
      {"ab cd", "invalid"},
      {"ab1c", "invalid"},
      {"Jos\xC3\xA9", "invalid"},                // an accented letter
      {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "invalid"},  // another script
      {"abcdefghij klmnopqrs", "invalid"},       // 20 characters with a space: not "too long"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const game::NameCheck r = game::checkPlayerName(c.text, {});
    const std::string f = c.fault;
    EXPECT_EQ(r.ok(), f.empty());
    EXPECT_EQ(r.empty, f == "empty");
    EXPECT_EQ(r.invalidCharacters, f == "invalid");
    EXPECT_EQ(r.tooLong, f == "long");
    EXPECT_EQ(r.tooShort, f == "short");
    EXPECT_FALSE(r.taken);
  }
  // Taken is exact, letter case included, and can come with another fault.
  EXPECT_TRUE(game::checkPlayerName("Ace", {"Bob", "Ace"}).taken);
  EXPECT_FALSE(game::checkPlayerName("ace", {"Ace"}).taken);
  const auto both = game::checkPlayerName("A", {"A"});
  EXPECT_TRUE(both.taken && both.tooShort);
  EXPECT_EQ(game::firstNameRun("ab cd"), "ab");
  EXPECT_EQ(game::firstNameRun("12 Joe7x"), "Joe7");
  EXPECT_EQ(game::firstNameRun("123"), "");
}

TEST(RankingFile, ReadsTheListingAndIgnoresWhatDoesNotFit) {
  using game::RankingEntry;
  struct Case {
    const char* what;
    const char* json;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"a list", R"J({"dreamlo":{"leaderboard":{"entry":[{"name":"Ann","score":"10","text":"5"},{"name":"Bo","score":7,"text":"9(R)"}]}}})J",
       {"Ann", "Bo"}},
      {"one entry sent as an object", R"J({"dreamlo":{"leaderboard":{"entry":{"name":"Solo","score":"1","text":"2"}}}})J",
       {"Solo"}},
      {"no entries", R"J({"dreamlo":{"leaderboard":null}})J", {}},
      {"no leaderboard", R"J({"dreamlo":{}})J", {}},
      {"not an object", R"J([1,2,3])J", {}},
      {"entry of another type", R"J({"dreamlo":{"leaderboard":{"entry":"Ann"}}})J", {}},
      {"fields of the wrong type are left out",
       R"J({"dreamlo":{"leaderboard":{"entry":[{"name":["x"],"score":1,"text":""},{"name":"Ok","score":true,"text":""},7,{"name":"Fine","score":3.5,"text":4}]}}})J",
       {"Fine"}},
      {"a numeric name is a name", R"J({"dreamlo":{"leaderboard":{"entry":[{"name":12345,"score":1,"text":"1"}]}}})J",
       {"12345"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto entries = game::RankingFile::fromJson(engine::Json::parse(c.json));
    EXPECT_EQ(game::RankingFile::names(entries), c.names);
  }
  const auto e = game::RankingFile::fromJson(engine::Json::parse(
      R"J({"dreamlo":{"leaderboard":{"entry":[{"name":"Bo","score":7,"text":"9(R)"},{"name":"Cy","score":2.5}]}}})J"));
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].score, "7");
  EXPECT_EQ(e[0].text, "9(R)");
  EXPECT_EQ(e[1].score, "2.5");
  EXPECT_EQ(e[1].text, "");  // missing: empty
}

// Whoever holds the service's codes can post any name: every field is cut to
// what a row can show, on a character boundary.
TEST(RankingFile, LongFieldsAreCutToWholeCharacters) {
  const std::size_t max = game::RankingFile::kMaxFieldChars;
  auto times = [](const std::string& s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Case {
    std::string what, field, shown;
  } cases[] = {
      {"a name this game sends", "Abcdefghijklmn1", "Abcdefghijklmn1"},
      {"just at the limit", std::string(max, 'W'), std::string(max, 'W')},
      {"one past it", std::string(max + 1, 'W'), std::string(max, 'W')},
      {"a million letters", std::string(1000000, 'W'), std::string(max, 'W')},
      {"two-byte letters", times("\xC3\xA9", 3 * max), times("\xC3\xA9", max)},
      {"three- and four-byte ones", times("\xE2\x82\xAC\xF0\x9F\x98\x80", max), times("\xE2\x82\xAC\xF0\x9F\x98\x80", max / 2)},
      {"a multi-byte letter across the limit", std::string(max - 1, 'a') + "\xC3\xA9\xC3\xA9",
       std::string(max - 1, 'a') + "\xC3\xA9"},
      // Not UTF-8 (the service's own reader refuses it, a file may not): each
      // stray byte is a character, so the cut still holds.
      {"a and a million stray continuation bytes", "a" + std::string(1000000, '\x80'), "a" + std::string(max - 1, '\x80')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Json entry = {{"name", c.field}, {"score", c.field}, {"text", c.field}};
    const auto e = game::RankingFile::fromJson({{"dreamlo", {{"leaderboard", {{"entry", entry}}}}}});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].name, c.shown);
    EXPECT_EQ(e[0].score, c.shown);
    EXPECT_EQ(e[0].text, c.shown);
    EXPECT_EQ(engine::utf8::valid(e[0].name), engine::utf8::valid(c.field));  // whole UTF-8 stays whole
  }
}

TEST(RankingFile, TheFileItselfNeverThrowsAndIsCapped) {
  testsupport::TempDir d("drelvik-ranking");
  EXPECT_TRUE(game::RankingFile::read(d.file("missing.json")).empty());
  d.write("broken.json", "{\"dreamlo\": {\"leaderboard\": {\"entry\": [");
  EXPECT_TRUE(game::RankingFile::read(d.file("broken.json")).empty());
  EXPECT_TRUE(game::RankingFile::read(d.path()).empty());  // a folder
  std::string big = R"J({"dreamlo":{"leaderboard":{"entry":[{"name":"A","score":1,"text":"1"}]}},"pad":")J";
  big.append(game::RankingFile::kMaxBytes, 'x');
  big += "\"}";
  d.write("big.json", big);
  EXPECT_TRUE(game::RankingFile::read(d.file("big.json")).empty());

  std::string many = R"J({"dreamlo":{"leaderboard":{"entry":[)J";
  for (std::size_t i = 0; i < game::RankingFile::kMaxEntries + 5; ++i)
    many += std::string(i ? "," : "") + R"J({"name":"P)J" + std::to_string(i) + R"J(","score":1,"text":"1"})J";
  many += "]}}}";
  d.write("many.json", many);
  EXPECT_EQ(game::RankingFile::read(d.file("many.json")).size(), game::RankingFile::kMaxEntries);
}

// The player-name screen, with a leaderboard file holding `taken` (or none).
struct NameScreen {
  Hub hub;
  explicit NameScreen(const std::string& ranking = {}, bool developer = false) : hub(options(developer)) {
    hub.home([&](game::SaveStore& s) {
      Hub::veteran(s);
      s.update("playerName", "Player4242");
    });
    if (!ranking.empty()) std::ofstream(hub->documents() + "/ranking.json") << ranking;
    hub->engine().scenes().gotoScene("scene.game.lib.playerName.name");
    EXPECT_TRUE(hub->waitFor("scene.game.lib.playerName.name"));
  }
  static GameHarness::Options options(bool developer) {
    GameHarness::Options o;
    o.developer = developer;
    return o;
  }
  GameHarness& h() { return *hub; }
  void retype(const std::string& text) {
    h().tapName("playerNameField");
    h().erase();
    if (!text.empty()) h().type(text);
  }
  bool saveShown() {
    auto b = h().as<engine::Button>("playerNameSave");
    return b->isEnabled() && b->alpha == 1;
  }
  // Which warnings show at any moment over the next `ms`.
  std::set<std::string> warningsOver(double ms) {
    std::set<std::string> seen;
    const double end = h().now() + ms;
    while (h().now() < end) {
      h().frame();
      for (const char* w : {"Name is taken", "Invalid characters", "Name is too long", "Name is too short"})
        if (h().shows(w)) seen.insert(w);
    }
    return seen;
  }
};

std::string listing(const std::vector<std::string>& names) {
  std::string s = R"J({"dreamlo":{"leaderboard":{"entry":[)J";
  for (std::size_t i = 0; i < names.size(); ++i)
    s += std::string(i ? "," : "") + R"J({"name":")J" + names[i] + R"J(","score":"1","text":"1"})J";
  return s + "]}}}";
}

TEST(PlayerNameScreen, TheTestBlinksItsWarningAndHidesSave) {
  struct Case {
    const char* text;
    std::set<std::string> warnings;
  };
  const Case cases[] = {
      {"Valid9", {}},
      {"Taken", {"Name is taken"}},
      {"taken", {}},
      {"A", {"Name is too short"}},
      {"7", {"Invalid characters"}},
      {"Abcdefghijklmnop", {"Name is too long"}},
      {"ab cd", {"Invalid characters"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    NameScreen s(listing({"Taken"}));
    s.retype(c.text);
    EXPECT_TRUE(s.saveShown());  // every edit shows Save
    EXPECT_EQ(s.warningsOver(800), c.warnings);
    EXPECT_EQ(s.saveShown(), c.warnings.empty() && *c.text);
    // The warning blinks: shown for 250 ms of every 350.
    if (!c.warnings.empty()) {
      int on = 0, off = 0;
      for (int i = 0; i < 42; ++i) {
        s.h().frame();
        (s.h().shows(*c.warnings.begin()) ? on : off)++;
      }
      EXPECT_GT(on, 0);
      EXPECT_GT(off, 0);
    }
  }
}

TEST(PlayerNameScreen, SaveStoresOnlyANameThatPassesEveryTest) {
  for (const char* bad : {"Taken", "ab cd", "A", "Abcdefghijklmnop"}) {
    SCOPED_TRACE(bad);
    NameScreen s(listing({"Taken"}));
    s.retype(bad);
    // Released at once, before the 350 ms test has run.
    ASSERT_TRUE(s.h().tapText("Save"));
    s.h().advance(800);
    EXPECT_EQ(s.h().scene(), "scene.game.lib.playerName.name");
    EXPECT_EQ(s.h().savedOptions().at("playerName"), "Player4242");
    EXPECT_FALSE(s.saveShown());
  }
  NameScreen s(listing({"Taken"}));
  s.retype("Fresh12");
  ASSERT_TRUE(s.h().tapText("Save"));
  EXPECT_EQ(s.h().savedOptions().at("playerName"), "Fresh12");
  ASSERT_TRUE(s.h().waitFor("scene.home"));
  EXPECT_EQ(s.h().textOf("homePlayerName"), "Fresh12");
  // The screen's view goes; the screen itself stays loaded.
  EXPECT_FALSE(s.h().engine().scenes().hasView("scene.game.lib.playerName.name"));
  EXPECT_NE(s.h().engine().scenes().getScene("scene.game.lib.playerName.name"), nullptr);
}

TEST(PlayerNameScreen, AnEmptyFieldRestoresTheStoredNameAndGoesHome) {
  NameScreen s;
  s.retype("");
  EXPECT_TRUE(s.h().shows("Enter 2-15 characters"));
  ASSERT_TRUE(s.h().tapText("Save"));
  EXPECT_EQ(s.h().as<engine::TextField>("playerNameField")->getText(), "Player4242");
  ASSERT_TRUE(s.h().waitFor("scene.home"));
  EXPECT_EQ(s.h().savedOptions().at("playerName"), "Player4242");
}

TEST(PlayerNameScreen, TheStoredNameOnTheBoardOpensAsTaken) {
  // The leaderboard sends one entry as an object: it still counts.
  NameScreen s(R"J({"dreamlo":{"leaderboard":{"entry":{"name":"Player4242","score":"3","text":"2"}}}})J");
  EXPECT_EQ(s.warningsOver(500), (std::set<std::string>{"Name is taken"}));
  EXPECT_FALSE(s.saveShown());
  s.h().tapName("playerNameField");
  s.h().type("x");
  EXPECT_TRUE(s.saveShown());
}


TEST(PlayerNameScreen, TheNameIsDrawnOnlyInsideItsBoxAndALongOneScrollsToItsEnd) {
  struct Case {
    const char* what;
    std::string name;
    bool scrolls;
  };
  const Case cases[] = {
      {"the stored name", "Player4242", false},
      {"two letters", "Ab", false},
      {"27 letters, wider than the box", std::string(27, 'W'), true},
      {"27 letters after a space", "Ab " + std::string(27, 'W'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NameScreen s;
    s.retype(c.name);
    s.h().advance(500);  // the test has run: a long name blinks its warning
    auto field = s.h().as<engine::TextField>("playerNameField");
    ASSERT_EQ(field->getText(), c.name);
    const auto& text = field->shownText();
    const auto& caret = field->caretMark();
    ASSERT_TRUE(caret->isEffectivelyVisible());
    EXPECT_EQ(text->measuredWidth() > 400 - 2 * engine::TextField::kPadding, c.scrolls);

    // What the name and its caret draw: the frame with them less the frame
    // without. All of it lies inside the box's one-unit frame (the box is
    // 400 x 48, at x 280 to 680).
    const double ppu = s.h().engine().display().content().pixelsPerUnit;
    engine::Bounds box;
    field->localToContent(-200 + 1, -24 + 1, box.xMin, box.yMin);
    field->localToContent(200 - 1, 24 - 1, box.xMax, box.yMax);
    ASSERT_DOUBLE_EQ(box.xMin, 281);
    const auto with = rendertest::drawnFrame(s.h().engine().renderer());
    field->textWindow()->isVisible = false;
    const auto without = rendertest::drawnFrame(s.h().engine().renderer());
    field->textWindow()->isVisible = true;
    ASSERT_TRUE(with && without);
    const rendertest::PixelBox drawn = rendertest::differences(with.get(), without.get());
    ASSERT_GE(drawn.x1, 0);
    // Pixel columns and rows from `left` up to, not including, `right`.
    const int left = static_cast<int>(std::ceil(box.xMin * ppu)), right = static_cast<int>(std::floor(box.xMax * ppu));
    EXPECT_GE(drawn.x0, left);
    EXPECT_LT(drawn.x1, right);
    EXPECT_GE(drawn.y0, static_cast<int>(std::ceil(box.yMin * ppu)));
    EXPECT_LT(drawn.y1, static_cast<int>(std::floor(box.yMax * ppu)));

    // The caret stands right after the last letter, inside the box; a long
    // name is cut at the box's left edge, a short one starts where it did.
    double cx, cy, endX, endY;
    caret->localToContent(0, 0, cx, cy);
    text->localToContent(text->measuredWidth(), 0, endX, endY);
    EXPECT_GT(cx, endX);
    EXPECT_LT(cx, endX + 4);
    EXPECT_LT(cx + caret->width / 2, box.xMax);
    const rendertest::Rgb mark = rendertest::pixel(with.get(), static_cast<int>(cx * ppu), static_cast<int>(cy * ppu));
    EXPECT_TRUE(rendertest::near(mark, {0, 0, 0}, 0));  // the caret's black
    EXPECT_NEAR(drawn.x1, (cx + caret->width / 2) * ppu, 2);
    if (c.scrolls) {
      EXPECT_LE(drawn.x0, left + 1);
      EXPECT_GT(cx, box.xMax - 2 * engine::TextField::kPadding);
    } else {
      EXPECT_DOUBLE_EQ(text->x, -200 + engine::TextField::kPadding);
      EXPECT_GT(drawn.x0, left + 2);
    }
  }
}

TEST(PlayerNameScreen, WhatIsTypedIsOnlyTypingAndTheCaretShowsWhereItGoes) {
  NameScreen s({}, /*developer=*/true);  // the one game where "f" is a shortcut
  auto field = s.h().as<engine::TextField>("playerNameField");
  auto* monitor = s.h().game().startup()->perfMonitor();
  ASSERT_NE(monitor, nullptr);
  EXPECT_FALSE(field->caretMark()->isVisible);  // no caret before the field is touched
  ASSERT_TRUE(s.h().tapName("playerNameField"));
  EXPECT_TRUE(field->caretMark()->isEffectivelyVisible());

  // A typed "f" as the window hands it on: the key goes down, the text, the key up.
  s.h().engine().key("f", true);
  s.h().type("f");
  s.h().engine().key("f", false);
  s.h().frame();
  EXPECT_EQ(field->getText(), "Player4242f");
  EXPECT_FALSE(monitor->isVisible());
  EXPECT_GT(field->caretMark()->x, field->shownText()->x + field->shownText()->measuredWidth());

  // Once the field is gone the key is the developer's shortcut again.
  s.retype("Fresh");
  ASSERT_TRUE(s.h().tapText("Save"));
  ASSERT_TRUE(s.h().waitFor("scene.home"));
  s.h().engine().key("f", true);
  s.h().engine().key("f", false);
  EXPECT_TRUE(monitor->isVisible());
}

}  // namespace
