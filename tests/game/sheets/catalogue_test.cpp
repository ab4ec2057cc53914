// The catalogue reader on small hand-made files: each fault is reported in
// words that name the sheet and frame, the faulty sheet is left out, and the
// sound ones still load.
#include <gtest/gtest.h>

#include <string>

#include "game/sheets/sheet_descriptor.hpp"

namespace {

// Builds the JSON text of one sheet entry. The module name also goes into the image path, and size
// serves as both width and height. extra is pasted in after frameCount, so it must bring its own
// leading comma, as in ", \"twin\": {...}".
std::string sheet(const std::string& module, const std::string& frames, int size = 100, int count = -1,
                  const std::string& extra = "") {
  int n = 0;
  // Counts the "name" keys in the frames text only. Names inside extra, such as those of twin
  // overrides, do not add to the declared frame count.
  for (std::size_t p = frames.find("\"name\""); p != std::string::npos; p = frames.find("\"name\"", p + 1)) ++n;
  // A negative count means "declare the true number", so a sheet is consistent by default. The
  // wrong-count case passes 3 for a single frame to break that on purpose.
  if (count < 0) count = n;
  return "{\"module\": \"" + module + "\", \"image\": \"img/" + module + ".png\", \"sheetContentWidth\": " +
         std::to_string(size) + ", \"sheetContentHeight\": " + std::to_string(size) +
         ", \"frameCount\": " + std::to_string(count) + extra + ", \"frames\": [" + frames + "]}";
}

// Wraps one or two sheet entries into a whole catalogue. The comma is written only when there is a
// second entry, so the text stays valid JSON either way.
std::string doc(const std::string& a, const std::string& b = "") {
  return "{\"sheets\": [" + a + (b.empty() ? "" : ", " + b) + "]}";
}

// Two 10x10 frames side by side in a 100x100 sheet, named in natural order. It has to stay free of
// faults, because the fault cases use it to prove that a bad neighbour does no harm.
const std::string kGood = sheet("good",
                                "{\"name\": \"a_1\", \"x\": 0, \"y\": 0, \"width\": 10, \"height\": 10},"
                                "{\"name\": \"a_2\", \"x\": 10, \"y\": 0, \"width\": 10, \"height\": 10}");

// Looks for a piece of text in any of the errors, so a case can quote just the telling part of a
// message. An empty list gives false.
bool anyContains(const std::vector<std::string>& errors, const std::string& text) {
  for (const auto& e : errors)
    if (e.find(text) != std::string::npos) return true;
  return false;
}

TEST(SheetCatalogue, EachFaultIsNamedAndOnlyItsSheetIsLeftOut) {
  struct Case {
    const char* what;
    std::string frames;
    // A fragment of the message, not necessarily the whole of it. The longer ones also pin the
    // sheet name, the frame number counted from 1 and the frame name.
    std::string expected;
    // Handed straight to sheet(), where -1 stands for the number of frames really listed.
    int count = -1;
    std::string extra = "";
  };
  // Each row breaks one rule and keeps the rest intact, so the expected message can come only from
  // that rule. In the first, 95 + 10 = 105 passes the edge at 100. In the natural order row, f_10
  // stands before f_9, which plain text order would accept, but 9 comes before 10 by value.
  const Case cases[] = {
      {"rectangle past the edge", "{\"name\": \"f_1\", \"x\": 95, \"y\": 0, \"width\": 10, \"height\": 10}",
       "bad: frame 1 \"f_1\": rectangle 95,0 10x10 lies outside the 100x100 sheet"},
      {"negative corner", "{\"name\": \"f_1\", \"x\": -1, \"y\": 0, \"width\": 10, \"height\": 10}", "lies outside"},
      {"empty rectangle", "{\"name\": \"f_1\", \"x\": 0, \"y\": 0, \"width\": 0, \"height\": 10}", "empty rectangle"},
      {"name used twice",
       "{\"name\": \"f_1\", \"x\": 0, \"y\": 0, \"width\": 5, \"height\": 5},"
       "{\"name\": \"f_1\", \"x\": 5, \"y\": 0, \"width\": 5, \"height\": 5}",
       "the name is used twice"},
      {"out of natural order",
       "{\"name\": \"f_10\", \"x\": 0, \"y\": 0, \"width\": 5, \"height\": 5},"
       "{\"name\": \"f_9\", \"x\": 5, \"y\": 0, \"width\": 5, \"height\": 5}",
       "frame 2 \"f_9\": out of natural order after \"f_10\""},
      {"repeat with another rectangle",
       "{\"name\": \"f_1\", \"x\": 0, \"y\": 0, \"width\": 5, \"height\": 5},"
       "{\"name\": \"f_2\", \"x\": 5, \"y\": 0, \"width\": 5, \"height\": 5, \"sameAs\": \"f_1\"}",
       "repeats \"f_1\" but its rectangle differs"},
      {"repeat of a later frame",
       "{\"name\": \"f_1\", \"x\": 0, \"y\": 0, \"width\": 5, \"height\": 5, \"sameAs\": \"f_2\"},"
       "{\"name\": \"f_2\", \"x\": 0, \"y\": 0, \"width\": 5, \"height\": 5}",
       "which is not an earlier frame"},
      {"half the trim fields",
       "{\"name\": \"f_1\", \"x\": 0, \"y\": 0, \"width\": 5, \"height\": 5, \"sourceX\": 1, \"sourceY\": 1}",
       "carries only some of sourceX"},
      {"wrong frame count", "{\"name\": \"f_1\", \"x\": 0, \"y\": 0, \"width\": 5, \"height\": 5}",
       "declares 3 frames but lists 1", 3},
      {"text where a number belongs", "{\"name\": \"f_1\", \"x\": \"0\", \"y\": 0, \"width\": 5, \"height\": 5}",
       "x is not a whole number"},
      {"path leaving the folder", "{\"name\": \"f_1\", \"x\": 0, \"y\": 0, \"width\": 5, \"height\": 5}",
       "is not a plain relative path", -1, ", \"image\": \"../x.png\""},
      {"twin override of an unknown frame", "{\"name\": \"f_1\", \"x\": 0, \"y\": 0, \"width\": 5, \"height\": 5}",
       "twin override names unknown frame \"f_9\"", -1,
       ", \"twin\": {\"module\": \"bad@2x\", \"image\": \"t.png\", \"sheetContentWidth\": 200, "
       "\"sheetContentHeight\": 200, \"frames\": [{\"name\": \"f_9\", \"sourceX\": 1}]}"},
  };
  for (const Case& c : cases) {
    // The module name "bad" and the size 100 are fixed here, and the expected texts that quote
    // "bad:" or "100x100" depend on them.
    std::string bad = sheet("bad", c.frames, 100, c.count, c.extra);
    // A second "image" key: nlohmann keeps the last one.
    auto r = game::Sheets::fromText(doc(kGood, bad));
    EXPECT_FALSE(r.ok()) << c.what;
    // The first error is shown only if there is one, since indexing an empty vector is undefined.
    EXPECT_TRUE(anyContains(r.errors, c.expected)) << c.what << ": got " << (r.errors.empty() ? "" : r.errors[0]);
    EXPECT_EQ(r.sheets.find("bad"), nullptr) << c.what;
    // An ASSERT, because the next line dereferences the result of the same lookup.
    ASSERT_NE(r.sheets.find("good"), nullptr) << c.what;
    // Frame numbers count from 1, so the second frame of the sound sheet answers 2. This shows
    // that its index was built and not just its entry kept.
    EXPECT_EQ(r.sheets.find("good")->getFrameIndex("a_2"), 2) << c.what;
  }
}

TEST(SheetCatalogue, UnreadableInputGivesAnErrorNotACrash) {
  // The inputs go wrong one level deeper at a time: text that does not parse, a top level that is
  // no object, a sheets value that is no list, list entries that are no objects, and a module that
  // is no string.
  for (const char* text : {"", "not json", "[]", "{\"sheets\": 5}", "{\"sheets\": [7, null]}",
                           "{\"sheets\": [{\"module\": 3}]}"}) {
    auto r = game::Sheets::fromText(text);
    EXPECT_FALSE(r.ok()) << text;
    // Nothing half-read may remain: a failed read yields an empty catalogue as well as an error.
    EXPECT_EQ(r.sheets.size(), 0u) << text;
  }
  auto missing = game::Sheets::load("/nonexistent/sheets.json");
  // An ASSERT, since errors[0] is read right after it.
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.errors[0].find("cannot read /nonexistent/sheets.json"), std::string::npos);
}

TEST(SheetCatalogue, TwinDoublesEveryNumberAndAppliesItsOverrides) {
  // The plain sheet is 50 units wide and its twin 100. The second frame repeats the first through
  // sameAs, and the twin overrides a single field of p_1, sourceWidth, with 41. Everything else in
  // the twin has to come from doubling.
  const std::string s = sheet("plain",
                              "{\"name\": \"p_1\", \"x\": 2, \"y\": 2, \"width\": 10, \"height\": 12, \"sourceX\": 3, "
                              "\"sourceY\": 1, \"sourceWidth\": 20, \"sourceHeight\": 15},"
                              "{\"name\": \"p_2\", \"x\": 2, \"y\": 2, \"width\": 10, \"height\": 12, \"sameAs\": \"p_1\","
                              " \"sourceX\": 3, \"sourceY\": 1, \"sourceWidth\": 20, \"sourceHeight\": 15}",
                              50, -1,
                              ", \"twin\": {\"module\": \"plain@2x\", \"image\": \"plain@2x.png\", \"sheetContentWidth\": "
                              "100, \"sheetContentHeight\": 100, \"frames\": [{\"name\": \"p_1\", \"sourceWidth\": 41}]}");
  auto r = game::Sheets::fromText(doc(s));
  // gtest evaluates the streamed message only when the check fails, so errors[0] is not touched
  // after a good load.
  ASSERT_TRUE(r.ok()) << r.errors[0];
  const auto* twin = r.sheets.find("plain@2x");
  ASSERT_NE(twin, nullptr);
  // The twin has the same names under the same numbers, so a frame number found in one sheet is
  // valid in the other.
  EXPECT_EQ(twin->frameIndex(), r.sheets.find("plain")->frameIndex());
  const auto& f = twin->getSheetRecord().frames;
  EXPECT_EQ(twin->getSheetRecord().sheetContentWidth, 100);
  // Doubled from the plain frame: x 2 to 4, width 10 to 20, sourceX 3 to 6 and sourceHeight 15 to
  // 30.
  EXPECT_EQ(f[0].x, 4);
  EXPECT_EQ(f[0].width, 20);
  EXPECT_EQ(f[0].sourceX, 6);
  // Doubling alone would give 40, so 41 proves that the override is applied on top of it.
  EXPECT_EQ(f[0].sourceWidth, 41);
  EXPECT_EQ(f[0].sourceHeight, 30);
  // The repeat follows the picture it repeats, override included.
  EXPECT_EQ(f[1].sourceWidth, 41);
  EXPECT_EQ(f[1].x, f[0].x);
}

TEST(SheetCatalogue, AFrameMayReachPastItsUntrimmedPicture) {
  // The coin frames are a few units larger than the picture they trim.
  const std::string s = sheet("coins", "{\"name\": \"Coin1\", \"x\": 0, \"y\": 0, \"width\": 40, \"height\": 45, "
                                       "\"sourceX\": 0, \"sourceY\": 0, \"sourceWidth\": 36, \"sourceHeight\": 42}");
  // The rectangle is 40x45 and the untrimmed picture 36x42, so the frame overhangs by 4 and 3
  // units. A check that the trimmed part fits inside its picture would wrongly refuse this sheet.
  auto r = game::Sheets::fromText(doc(s));
  EXPECT_TRUE(r.ok());
  ASSERT_NE(r.sheets.find("coins"), nullptr);
  // The draw width follows the untrimmed picture, 36, and not the 40 units of the rectangle.
  EXPECT_EQ(r.sheets.find("coins")->getSheetRecord().frames[0].drawWidth(), 36);
}

}  // namespace
