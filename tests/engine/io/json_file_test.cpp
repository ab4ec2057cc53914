#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/json_file.hpp"
#include "tests/support/temp_dir.hpp"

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
  EXPECT_EQ(dir.list(), std::vector<std::string>{"storage.json"});
}

TEST(JsonFile, ReplacingAnExistingFileSwapsItWhole) {
  TempDir dir;
  dir.write("ranking.json", "old content that is longer than the new one");
  ASSERT_TRUE(writeFileAtomic(dir.file("ranking.json"), "new").ok);
  EXPECT_EQ(dir.read("ranking.json"), "new");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"ranking.json"});
}

TEST(JsonFile, WriteIntoAMissingOrReadOnlyFolderFailsWithAReason) {
  TempDir dir;
  WriteResult missing = writeFileAtomic(dir.file("no-such-dir/storage.json"), "x");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("temp file"), std::string::npos);

  if (::geteuid() != 0) {  // root may write into read-only folders
    ::mkdir(dir.file("ro").c_str(), 0700);
    dir.write("ro/storage.json", "old");
    ::chmod(dir.file("ro").c_str(), 0500);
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
  EXPECT_EQ((*back)["playerName"].get<std::string>().rfind("Bad", 0), 0u);
}

TEST(JsonFile, TypedReadsGiveTheFallbackForMissingOrWrongTypes) {
  const Json obj = {{"n", 2.5}, {"i", 7}, {"b", true}, {"s", "text"}, {"null", nullptr}, {"list", {1, 2}}};
  EXPECT_EQ(jsonNumber(obj, "n", -1), 2.5);
  EXPECT_EQ(jsonNumber(obj, "i", -1), 7);
  EXPECT_TRUE(jsonBool(obj, "b", false));
  EXPECT_EQ(jsonString(obj, "s", "fb"), "text");
  for (const char* key : {"s", "b", "null", "list", "missing"}) EXPECT_EQ(jsonNumber(obj, key, -1), -1) << key;
  for (const char* key : {"n", "i", "s", "null", "missing"}) EXPECT_TRUE(jsonBool(obj, key, true)) << key;
  for (const char* key : {"n", "b", "null", "list", "missing"}) EXPECT_EQ(jsonString(obj, key, "fb"), "fb") << key;
  // Not an object at all.
  for (const Json& notObject : {Json(nullptr), Json(3), Json::array({1}), Json("s")}) {
    EXPECT_EQ(jsonNumber(notObject, "n", -1), -1);
    EXPECT_FALSE(jsonBool(notObject, "b", false));
    EXPECT_EQ(jsonString(notObject, "s", "fb"), "fb");
  }
}
