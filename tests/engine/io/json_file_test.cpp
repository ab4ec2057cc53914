/*
 * Checks the JSON file helpers on real files in temporary directories: whole-file replacement,
 * reads with size and depth caps, typed field reads with fallbacks, and outputs to a path a person
 * chose. Failures are looked at from both sides, the status or reason that comes back and what is
 * left behind: the caller's value, the old file, and the directory listing, where a forgotten temp
 * file would show up.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/utf8.hpp"
#include "engine/io/json_file.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/utf8_cases.hpp"

using namespace engine;
using testsupport::TempDir;

TEST(JsonFile, WriteThenReadGivesTheRecordBackAndLeavesNoTempFile) {
  TempDir dir;
  const Json record = {{"options", {{"c_s_2", 150}, {"s_l_2", false}, {"playerName", "Zoë"}}},
                       {"saves", Json::array()},
                       {"levels", Json::array()}};
  WriteResult w = writeJsonFileAtomic(dir.file("storage.json"), record);
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_EQ(dir.list(), std::vector<std::string>{"storage.json"});
  Json back;
  ASSERT_EQ(readJsonFile(dir.file("storage.json"), back), ReadStatus::ok);
  EXPECT_EQ(back, record);
  EXPECT_EQ(readJsonFile(dir.file("storage.json")), record);
}

TEST(JsonFile, ReadTellsMissingUnreadableAndInvalidApartAndGivesNothing) {
  TempDir dir;
  dir.write("broken.json", "{\"options\": {\"c_s_2\": 1");
  dir.write("empty.json", "");
  // The brackets and quotes are in order here; only the bytes 0xFF and 0xFE, which occur in no
  // UTF-8 text, make it invalid.
  dir.write("bad-utf8.json", "{\"a\": \"\xff\xfe\"}");
  ::mkdir(dir.file("folder.json").c_str(), 0700);
  struct Case {
    const char* name;
    ReadStatus status;
  } cases[] = {{"nothing.json", ReadStatus::missing},
               {"no-such-dir/x.json", ReadStatus::missing},
               {"folder.json", ReadStatus::unreadable},
               {"broken.json", ReadStatus::invalid},
               {"empty.json", ReadStatus::invalid},
               {"bad-utf8.json", ReadStatus::invalid}};
  for (auto& c : cases) {
    // A marker value rather than a default one: a fresh Json is null, so a read that cleared it on
    // failure would go unnoticed.
    Json out = "untouched";
    EXPECT_EQ(readJsonFile(dir.file(c.name), out), c.status) << c.name;
    EXPECT_EQ(out, "untouched") << c.name;
    EXPECT_FALSE(readJsonFile(dir.file(c.name)).has_value()) << c.name;
  }
}

TEST(JsonFile, FailedReplaceKeepsTheOldTargetAndRemovesTheTempFile) {
  TempDir dir;
  // A non-empty folder in place of the target: everything up to the rename
  // works, the rename itself fails, as a crash before it would leave things.
  ASSERT_TRUE(dir.write("storage.json/keep.txt", "old"));
  WriteResult w = writeFileAtomic(dir.file("storage.json"), "new bytes");
  EXPECT_FALSE(w.ok);
  EXPECT_FALSE(w.error.empty());
  EXPECT_EQ(dir.read("storage.json/keep.txt"), "old");
  // The listing holds top-level names only, so keep.txt is not in it, but a temp file left beside
  // the target would be.
  EXPECT_EQ(dir.list(), std::vector<std::string>{"storage.json"});
}

TEST(JsonFile, ReplacingAnExistingFileSwapsItWhole) {
  TempDir dir;
  // The old text is the longer one on purpose: writing over it in place without truncating would
  // leave "new content that is longer" and so on.
  dir.write("ranking.json", "old content that is longer than the new one");
  ASSERT_TRUE(writeFileAtomic(dir.file("ranking.json"), "new").ok);
  EXPECT_EQ(dir.read("ranking.json"), "new");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"ranking.json"});
}

TEST(JsonFile, WriteIntoAMissingOrReadOnlyFolderFailsWithAReason) {
  TempDir dir;
  WriteResult missing = writeFileAtomic(dir.file("no-such-dir/storage.json"), "x");
  EXPECT_FALSE(missing.ok);
  // The reason names the temp file because that is the step that fails: it cannot be created in a
  // folder that is not there.
  EXPECT_NE(missing.error.find("temp file"), std::string::npos);

  if (::geteuid() != 0) {  // root may write into read-only folders
    ::mkdir(dir.file("ro").c_str(), 0700);
    dir.write("ro/storage.json", "old");
    ::chmod(dir.file("ro").c_str(), 0500);
    // Mode 0500 forbids new entries in the folder but does not protect the file inside from being
    // opened for writing. The call fails because it needs a temp file there, which is what keeps
    // the old content whole.
    EXPECT_FALSE(writeFileAtomic(dir.file("ro/storage.json"), "new").ok);
    ::chmod(dir.file("ro").c_str(), 0700);
    EXPECT_EQ(dir.read("ro/storage.json"), "old");
  }
}

TEST(JsonFile, InvalidUtf8InATextIsReplacedRatherThanLosingTheSave) {
  TempDir dir;
  Json record = {{"playerName", std::string("Bad\xff")}, {"c_s_2", 3}};
  ASSERT_TRUE(writeJsonFileAtomic(dir.file("s.json"), record).ok);
  auto back = readJsonFile(dir.file("s.json"));
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["c_s_2"], 3);
  // Only the sound part of the name is pinned down; what stands in for the bad byte is left open.
  EXPECT_EQ((*back)["playerName"].get<std::string>().rfind("Bad", 0), 0u);
}

TEST(JsonFile, TypedReadsGiveTheFallbackForMissingOrWrongTypes) {
  const Json obj = {{"n", 2.5}, {"i", 7}, {"b", true}, {"s", "text"}, {"null", nullptr}, {"list", {1, 2}}};
  EXPECT_EQ(jsonNumber(obj, "n", -1), 2.5);
  EXPECT_EQ(jsonNumber(obj, "i", -1), 7);
  EXPECT_TRUE(jsonBool(obj, "b", false));
  EXPECT_EQ(jsonString(obj, "s", "fb"), "text");
  // Nothing is converted: true does not count as 1, and a key that holds null is treated like one
  // that is missing. In the same way, jsonString below gives "fb" for 2.5, not its digits.
  for (const char* key : {"s", "b", "null", "list", "missing"}) EXPECT_EQ(jsonNumber(obj, key, -1), -1) << key;
  for (const char* key : {"n", "i", "s", "null", "missing"}) EXPECT_TRUE(jsonBool(obj, key, true)) << key;
  for (const char* key : {"n", "b", "null", "list", "missing"}) EXPECT_EQ(jsonString(obj, key, "fb"), "fb") << key;
  // Not an object at all.
  for (const Json& notObject : {Json(nullptr), Json(3), Json::array({1}), Json("s")}) {
    // Looking up a key in a number or a text throws in the JSON library; these helpers must give
    // the fallback instead.
    EXPECT_EQ(jsonNumber(notObject, "n", -1), -1);
    EXPECT_FALSE(jsonBool(notObject, "b", false));
    EXPECT_EQ(jsonString(notObject, "s", "fb"), "fb");
  }
}

// The decoder recurses: a text nested 100000 deep crashed it. Depth and size
// are checked before decoding, and brackets inside strings don't count.
TEST(JsonFile, TextsOverTheDepthOrSizeCapAreRefusedBeforeDecoding) {
  // Builds a value inside `depth` containers: nested(2, '[', ']') is [[1]], and with braces it is
  // {"a":{"a":1}}.
  auto nested = [](int depth, char open, char close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open == '{' ? "{\"a\":" : "[";
    s += "1";
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  // At most 1000 bytes and 8 levels, both inclusive: 8 levels pass and 9 do not; 1 + 998 + 1 =
  // 1000 bytes pass and 1001 do not.
  const JsonLimits limits{1000, 8};
  // In the case with brackets inside strings, the second string begins with an escaped quote. A
  // scan that took that quote for the end of the string would count the brackets after it and go
  // past 8 levels.
  struct Case {
    std::string text;
    ReadStatus status;
  } cases[] = {
      {nested(8, '[', ']'), ReadStatus::ok},
      {nested(8, '{', '}'), ReadStatus::ok},
      {nested(9, '[', ']'), ReadStatus::tooDeep},
      {nested(9, '{', '}'), ReadStatus::tooDeep},
      {std::string(50, '['), ReadStatus::tooDeep},  // only opened: refused all the same
      {"[\"[[[[[[[[[[[[[[[[\", \"\\\"[[[[[[[[[[[[[[\"]", ReadStatus::ok},
      {"[" + std::string(998, ' ') + "]", ReadStatus::ok},
      {"[" + std::string(999, ' ') + "]", ReadStatus::tooLarge},
  };
  for (const auto& c : cases) {
    Json out = "untouched";
    EXPECT_EQ(parseJson(c.text, out, limits), c.status) << c.text.substr(0, 60);
    if (c.status != ReadStatus::ok) {
      EXPECT_EQ(out, "untouched");
    }
  }
  // The default caps stop the crashing file itself.
  Json out;
  // The text is 200001 bytes long, and the answer is still tooDeep, not tooLarge.
  EXPECT_EQ(parseJson(nested(100000, '[', ']'), out), ReadStatus::tooDeep);

  TempDir dir;
  dir.write("big.json", "[" + std::string(2000, ' ') + "]");
  EXPECT_EQ(readJsonFile(dir.file("big.json"), out, limits), ReadStatus::tooLarge);
  std::string bytes;
  // /dev/zero never reaches an end, so reading until end of file would not stop. It is refused as
  // unreadable rather than tooLarge, and no bytes are handed over.
  EXPECT_EQ(readFileCapped("/dev/zero", bytes, 1000), ReadStatus::unreadable);
  EXPECT_TRUE(bytes.empty());
}

TEST(JsonFile, DepthOfAValue) {
  EXPECT_EQ(jsonDepth(Json(3)), 0);
  EXPECT_EQ(jsonDepth(Json::array()), 1);
  // The outer object is level 1, the list under "a" 2, the object in it 3 and the empty list under
  // "b" 4. Plain values add no level, which is why a bare 3 has depth 0.
  EXPECT_EQ(jsonDepth(Json::parse(R"({"a":[1,{"b":[]}],"c":2})")), 4);
}

// Outputs a person names on the command line: written whole onto a new path or
// a regular file; anything else at the path is left alone.
TEST(JsonFile, OutputFilesReplaceOnlyRegularFiles) {
  TempDir dir;
  ASSERT_TRUE(dir.write("old.json", "old"));
  ASSERT_TRUE(dir.write("target.txt", "precious"));
  ::mkdir(dir.file("folder").c_str(), 0700);
  // Writing through the link would change target.txt, and renaming over it would destroy the link;
  // both are checked at the end.
  ASSERT_EQ(::symlink(dir.file("target.txt").c_str(), dir.file("link.json").c_str()), 0);
  // A FIFO stands for devices too: a test must never risk replacing a real /dev node.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);

  EXPECT_TRUE(writeOutputFile(dir.file("new.json"), "a").ok);
  EXPECT_TRUE(writeOutputFile(dir.file("old.json"), "b").ok);
  EXPECT_EQ(dir.read("old.json"), "b");
  struct Case {
    std::string path, reason;
  } refused[] = {{dir.file("folder"), "directory"},
                 {dir.file("link.json"), "symbolic link"},
                 {dir.file("fifo"), "not a regular file"},
                 {dir.file("no-such-dir/x.json"), "temp file"}};
  for (const auto& c : refused) {
    const WriteResult w = writeOutputFile(c.path, "x");
    EXPECT_FALSE(w.ok) << c.path;
    EXPECT_NE(w.error.find(c.reason), std::string::npos) << c.path << ": " << w.error;
  }
  EXPECT_EQ(dir.read("target.txt"), "precious");
  struct stat st {};
  // lstat looks at the link itself, where stat would follow it and report the regular file behind
  // it.
  ASSERT_EQ(::lstat(dir.file("link.json").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"fifo", "folder", "link.json", "new.json", "old.json", "target.txt"}));
}

// The JSON writer checks text itself: it must refuse what the UTF-8 helper
// calls malformed and nothing else, and a save that replaces what it refuses
// writes text the helper calls whole, leaving well-formed text as it was.
TEST(JsonFile, TheWritersUtf8CheckIsTheEnginesOwn) {
  TempDir dir;
  for (const testsupport::Utf8Case& c : testsupport::utf8Cases()) {
    SCOPED_TRACE(c.what);
    const Json record = {{"name", c.text}};
    bool refused = false;
    // dump() in its default mode throws type_error on malformed UTF-8, which makes it a probe for
    // the library's own opinion of the text.
    try {
      (void)record.dump();
    } catch (const Json::type_error&) {
      refused = true;
    }
    EXPECT_EQ(refused, !c.valid);
    // The save has to succeed for refused texts as well, so it cannot rely on that default mode.
    ASSERT_TRUE(writeJsonFileAtomic(dir.file("s.json"), record).ok);
    const std::string written = dir.read("s.json");
    EXPECT_TRUE(utf8::valid(written));
    // Only well-formed texts can be expected back unchanged; in the others the bad bytes were
    // replaced on the way out.
    if (c.valid) {
      EXPECT_EQ(readJsonFile(dir.file("s.json")), record);
    }
  }
}
