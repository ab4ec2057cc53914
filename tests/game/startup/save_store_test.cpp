#include "game/startup/save_store.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/io/json_file.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::Json;
using game::SaveStore;

// A store over a temp documents folder, with a console that keeps its lines.
struct StoreFixture : ::testing::Test {
  testsupport::TempDir dir{"drelvik-store"};
  engine::Console console;
  engine::ManualClock clock{1'700'000'000};

  StoreFixture() { console.setEcho(false); }

  SaveStore makeStore() { return SaveStore(console, clock, dir.path(), dir.file("storage.json")); }
  // Lines printed since the last call.
  std::vector<std::string> lines() {
    auto out = console.lines();
    console.clear();
    return out;
  }
  Json fileJson() { return Json::parse(dir.read("storage.json")); }
};

TEST_F(StoreFixture, FirstLoadWithoutFileCreatesAnEmptyStore) {
  SaveStore store = makeStore();
  store.init();
  store.load();
  EXPECT_EQ(lines(), std::vector<std::string>{"data saved"});
  ASSERT_TRUE(dir.exists("storage.json"));
  const Json j = fileJson();
  EXPECT_TRUE(j.at("options").is_object());
  EXPECT_TRUE(j.at("options").empty());
  EXPECT_TRUE(j.at("saves").empty());
  EXPECT_TRUE(j.at("levels").empty());

  EXPECT_EQ(store.get("f_s_t_s_t"), engine::Value{false});
  EXPECT_EQ(lines(), std::vector<std::string>{"no field f_s_t_s_t"});
  // The write went through a temp file that is gone again.
  EXPECT_EQ(dir.list(), std::vector<std::string>{"storage.json"});
}

TEST_F(StoreFixture, StoredFalseIsReturnedSilently) {
  ASSERT_TRUE(dir.write("storage.json", R"({"options":{"s_l_2":false,"c_s_2":0},"saves":[],"levels":[]})"));
  SaveStore store = makeStore();
  store.init();
  store.load();
  EXPECT_EQ(lines(), std::vector<std::string>{"data loaded"});
  EXPECT_EQ(store.get("s_l_2"), engine::Value{false});
  EXPECT_EQ(store.get("c_s_2"), engine::Value{0.0});
  EXPECT_TRUE(lines().empty());
}

TEST_F(StoreFixture, UpdateChangesMemoryOnlyUntilSave) {
  SaveStore store = makeStore();
  store.init();
  store.load();
  store.update("c_s_2", 100);
  store.update("c_s_2", 250);  // replaces
  store.update("playerName", "Ann");
  store.update("s_l_2", true);
  EXPECT_TRUE(fileJson().at("options").empty());

  ASSERT_TRUE(store.save());
  const Json opts = fileJson().at("options");
  EXPECT_EQ(opts, Json::parse(R"({"c_s_2":250,"playerName":"Ann","s_l_2":true})"));
  // Whole numbers are written as whole numbers, not 250.0.
  EXPECT_NE(dir.read("storage.json").find("250"), std::string::npos);
  EXPECT_EQ(dir.read("storage.json").find("250.0"), std::string::npos);

  store.update("playerName", engine::Value{});  // nil removes the key
  EXPECT_FALSE(store.has("playerName"));
}

TEST_F(StoreFixture, ReloadDropsUnsavedChanges) {
  SaveStore store = makeStore();
  store.init();
  store.load();
  store.update("c_s_2", 10);
  store.save();
  store.update("c_s_2", 99);  // never saved
  lines();

  store.init();
  store.load();
  EXPECT_EQ(lines(), std::vector<std::string>{"data loaded"});
  EXPECT_EQ(store.getNumber("c_s_2"), 10);
}

// Start-up's load of a file that exists but is not a save file: the file is
// kept under another name and the game starts afresh.
TEST_F(StoreFixture, CorruptFileAtStartIsMovedAsideNotLost) {
  const std::vector<std::string> corrupt = {
      "{\"options\": {\"c_s_2\": 5",  // cut off mid-write
      "",
      "[1, 2, 3]",
      R"({"options": 5})",
      R"({"saves": []})",
      "\x89PNG garbage",
  };
  for (const auto& bytes : corrupt) {
    SCOPED_TRACE(bytes);
    testsupport::TempDir d("drelvik-corrupt");
    ASSERT_TRUE(d.write("storage.json", bytes));
    console.clear();
    SaveStore store(console, clock, d.path(), d.file("storage.json"));
    store.init();
    store.load();

    const std::string aside = "storage.json.corrupt-1700000000";
    EXPECT_EQ(d.list(), (std::vector<std::string>{"storage.json", aside}));
    EXPECT_EQ(d.read(aside), bytes);
    const auto& out = console.lines();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0].find(aside), std::string::npos) << out[0];
    EXPECT_EQ(out[1], "data saved");
    EXPECT_TRUE(Json::parse(d.read("storage.json")).at("options").empty());
  }
}

TEST_F(StoreFixture, SecondCorruptionInTheSameSecondKeepsBothCopies) {
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(dir.write("storage.json", "broken " + std::to_string(round)));
    SaveStore store = makeStore();
    store.init();
    store.load();
  }
  EXPECT_EQ(dir.read("storage.json.corrupt-1700000000"), "broken 0");
  EXPECT_EQ(dir.read("storage.json.corrupt-1700000000-2"), "broken 1");
}

// A module reloading (init + load) while the file can't be read keeps every
// value in memory and writes nothing.
TEST_F(StoreFixture, FailedReloadKeepsMemoryAndWritesNothing) {
  struct Case {
    const char* name;
    bool remove;
    const char* bytes;
  };
  for (const Case& c : {Case{"missing", true, ""}, Case{"corrupt", false, "{not json"},
                        Case{"not a store", false, "[]"}}) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir d("drelvik-reload");
    SaveStore store(console, clock, d.path(), d.file("storage.json"));
    store.init();
    store.load();
    store.update("c_s_2", 1234);
    store.update("s_l_2", true);
    ASSERT_TRUE(store.save());

    if (c.remove)
      std::remove(d.file("storage.json").c_str());
    else
      ASSERT_TRUE(d.write("storage.json", c.bytes));
    const auto before = d.list();
    const std::string bytesBefore = d.read("storage.json");
    console.clear();

    store.init();
    store.load();
    EXPECT_EQ(store.getNumber("c_s_2"), 1234);
    EXPECT_EQ(store.getBool("s_l_2"), true);
    EXPECT_EQ(d.list(), before);
    EXPECT_EQ(d.read("storage.json"), bytesBefore);
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0].rfind("data not loaded", 0), 0u) << console.lines()[0];
  }
}

TEST_F(StoreFixture, FailedWriteIsNotReportedAsSavedAndKeepsMemory) {
  // The documents "folder" is a plain file: nothing can be written under it.
  ASSERT_TRUE(dir.write("docs", "a file, not a folder"));
  const std::string docs = dir.file("docs");
  SaveStore store(console, clock, docs, docs + "/storage.json");
  store.init();
  store.load();
  store.update("c_s_2", 7);
  EXPECT_FALSE(store.save());
  for (const auto& l : console.lines()) EXPECT_NE(l, "data saved");
  ASSERT_FALSE(console.lines().empty());
  EXPECT_EQ(console.lines().back().rfind("data not saved: ", 0), 0u) << console.lines().back();
  EXPECT_EQ(store.getNumber("c_s_2"), 7);

  // Once the folder can be made, the next save writes the whole record.
  std::remove(docs.c_str());
  EXPECT_TRUE(store.save());
  EXPECT_EQ(Json::parse(dir.read("docs/storage.json")).at("options").at("c_s_2"), 7);
}

// A disk that fills up: saves fail until it is freed. Modules that reload the
// store (init + load) in the meantime must not bring back the older file.
TEST_F(StoreFixture, ReloadAfterAFailedSaveKeepsWhatIsNotOnDisk) {
  SaveStore store = makeStore();
  store.init();
  store.load();
  store.update("c_s_2", 1000);
  store.update("s_1_l", 1);
  ASSERT_TRUE(store.save());
  const std::string onDisk = dir.read("storage.json");

  bool diskFull = true;
  store.setWriter([&](const std::string& path, const Json& value) {
    if (diskFull) return engine::WriteResult{false, "No space left on device"};
    return engine::writeJsonFileAtomic(path, value);
  });
  store.update("c_s_2", 750);  // an upgrade paid for...
  store.update("s_1_l", 2);
  EXPECT_FALSE(store.save());
  EXPECT_TRUE(store.unsavedAfterFailure());
  lines();

  // ...then two reloads: one right away, one after a change that was never saved.
  store.init();
  store.load();
  store.update("g_i_f", 0);
  store.init();
  store.load();
  EXPECT_EQ(lines(), std::vector<std::string>(2, "data not loaded: the last save failed; keeping the data in memory"));
  EXPECT_EQ(store.getNumber("c_s_2"), 750);
  EXPECT_EQ(store.getNumber("s_1_l"), 2);
  EXPECT_EQ(store.getNumber("g_i_f", -1), 0);
  EXPECT_EQ(dir.read("storage.json"), onDisk);

  // The disk is freed: the next save writes the complete record, and reloads
  // read the file again.
  diskFull = false;
  ASSERT_TRUE(store.save());
  EXPECT_FALSE(store.unsavedAfterFailure());
  EXPECT_EQ(fileJson().at("options"), Json::parse(R"({"c_s_2":750,"s_1_l":2,"g_i_f":0})"));
  store.update("c_s_2", 1);  // not saved: dropped by the reload as before
  store.init();
  store.load();
  EXPECT_EQ(store.getNumber("c_s_2"), 750);
}

// Saves killed between the temp file and the rename leave ".storage.json.tmp-*"
// behind. Start-up removes those older than the process; nothing else.
TEST_F(StoreFixture, StartUpRemovesOnlyTheStoresOwnStaleTempFiles) {
  auto age = [&](const std::string& name) {
    const timespec hourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.file(name).c_str(), hourAgo, AT_SYMLINK_NOFOLLOW), 0) << name;
  };
  const std::vector<std::string> stale = {".storage.json.tmp-AbC123", ".storage.json.tmp-000000"};
  for (const auto& n : stale) {
    ASSERT_TRUE(dir.write(n, "{\"options\":{"));
    age(n);
  }
  // Kept: another process's write in progress, look-alike names, a folder and a link.
  const std::vector<std::string> kept = {".storage.json.tmp-Zz9999", ".storage.json.tmp-abc",
                                         "storage.json.tmp-AbC123", ".ranking.json.tmp-AbC123",
                                         ".storage.json.tmp-AbC12_", ".storage.json.tmp-FOLDER",
                                         ".storage.json.tmp-LINK00", "target"};
  for (const auto& n : {kept[1], kept[2], kept[3], kept[4], kept[7]}) {
    ASSERT_TRUE(dir.write(n, "x"));
    age(n);
  }
  ASSERT_TRUE(dir.write(kept[0], "{\"options\":{"));  // written just now
  ASSERT_EQ(::mkdir(dir.file(kept[5]).c_str(), 0700), 0);
  age(kept[5]);
  ASSERT_EQ(::symlink(dir.file("target").c_str(), dir.file(kept[6]).c_str()), 0);
  age(kept[6]);

  SaveStore store = makeStore();
  store.init();
  store.load();
  EXPECT_EQ(lines(), (std::vector<std::string>{"removed 2 temporary files left by interrupted saves", "data saved"}));
  std::vector<std::string> expected = kept;
  expected.push_back("storage.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.list(), expected);

  // Only start-up cleans: a module's reload leaves the folder alone.
  ASSERT_TRUE(dir.write(stale[0], "x"));
  age(stale[0]);
  store.init();
  store.load();
  EXPECT_TRUE(dir.exists(stale[0]));
}

TEST_F(StoreFixture, WrongTypesReadAsMissing) {
  ASSERT_TRUE(dir.write("storage.json",
                        R"({"options":{"c_s_2":"lots","s_e_o_o":1,"n":null,"l":[1],"t":{"a":1},"m_p_l":3},
                            "saves":[],"levels":[]})"));
  SaveStore store = makeStore();
  store.init();
  store.load();
  lines();

  EXPECT_EQ(store.getNumber("c_s_2", -1), -1);
  EXPECT_FALSE(store.getBool("s_e_o_o"));
  EXPECT_EQ(store.getString("m_p_l", "none"), "none");
  EXPECT_EQ(lines(), (std::vector<std::string>{"no field c_s_2", "no field s_e_o_o", "no field m_p_l"}));

  // Values that are no number, bool or text are not kept at all.
  for (const char* k : {"n", "l", "t"}) {
    EXPECT_FALSE(store.has(k)) << k;
    EXPECT_EQ(store.get(k), engine::Value{false});
  }
  EXPECT_EQ(store.getNumber("m_p_l"), 3);
}

// Nothing reads "saves" and "levels", and both are written back at every
// save: a file's own are kept only when small and shallow, so no file can make
// the store's saves grow (a list nested 3000 deep once grew 12 KB to 18 MB).
TEST_F(StoreFixture, OnlySmallShallowSavesAndLevelsAreKept) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  std::string bigList = "[0";
  for (int i = 0; i < 50000; ++i) bigList += ",1";
  bigList += "]";
  struct Case {
    std::string saves;
    bool kept;
  } cases[] = {{"[]", true}, {R"([{"slot":1,"name":"Ann"}])", true}, {nested(8), true},
               {nested(9), false}, {nested(40), false}, {bigList, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saves.substr(0, 40));
    ASSERT_TRUE(dir.write("storage.json", R"({"options":{"c_s_2":5},"levels":{},"saves":)" + c.saves + "}"));
    lines();
    SaveStore store = makeStore();
    store.init();
    store.load();
    EXPECT_EQ(lines(), std::vector<std::string>{"data loaded"});
    EXPECT_EQ(store.getNumber("c_s_2"), 5);
    ASSERT_TRUE(store.save());
    const Json saved = fileJson();
    EXPECT_EQ(saved.at("saves"), c.kept ? Json::parse(c.saves) : Json::array());
    EXPECT_EQ(saved.at("levels"), Json::object());
    EXPECT_LT(dir.read("storage.json").size(), 1024u);
  }
}

TEST_F(StoreFixture, WipeSavesAnEmptyRecord) {
  SaveStore store = makeStore();
  store.init();
  store.load();
  store.update("c_s_2", 5);
  store.save();
  lines();

  store.wipe();
  EXPECT_EQ(lines(), (std::vector<std::string>{"data saved", "data wiped"}));
  EXPECT_TRUE(fileJson().at("options").empty());
  EXPECT_TRUE(store.options().empty());
}

}  // namespace
