/*
 * Checks how Files joins relative names to its two root folders, which documents folder it picks
 * when none is given, and when that folder can be made. The path checks compare plain strings; the
 * last test creates folders inside a temporary one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/files.hpp"
#include "tests/support/scoped_env.hpp"
#include "tests/support/temp_dir.hpp"

using namespace engine;
using testsupport::ScopedEnv;
using testsupport::TempDir;

TEST(Files, JoinsPlainNamesAndRefusesEscapes) {
  Files files("/data/docs", "/data/res");
  EXPECT_EQ(files.documentPath("storage.json"), "/data/docs/storage.json");
  EXPECT_EQ(files.resourcePath("scene/intro/intro.json"), "/data/res/scene/intro/intro.json");
  EXPECT_EQ(files.documentPath("..data"), "/data/docs/..data");
  // A refused name gives an empty path. "a/.." would stay inside the root and is refused all the
  // same, while "..data" above passes, since two dots count only as a whole path component.
  for (const char* bad : {"../x", "..", "a/../../x", "a/..", "/etc/passwd", ""})
    EXPECT_EQ(files.documentPath(bad), "") << bad;
  EXPECT_EQ(files.documentPath(std::string("a\0b", 3)), "");
}

TEST(Files, DefaultDocumentsFollowXdgThenHome) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(Files("", "").documents(), "/xdg/data/drelvik");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(Files("", "").documents(), "/home/player/.local/share/drelvik");
  }
  {
    // A relative XDG path is ignored.
    ScopedEnv xdg("XDG_DATA_HOME", "relative");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(Files("", "").documents(), "/home/player/.local/share/drelvik");
  }
  EXPECT_EQ(Files("/given", "").documents(), "/given");
}

TEST(Files, EnsureDocumentsCreatesTheFoldersAndFailsOnAFile) {
  TempDir dir;
  Files files(dir.file("a/b/drelvik"), "");
  EXPECT_TRUE(files.ensureDocuments());
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b/drelvik")));
  EXPECT_TRUE(files.ensureDocuments());  // already there

  dir.write("plain", "x");
  EXPECT_FALSE(Files(dir.file("plain"), "").ensureDocuments());
  // Here the parent is the obstacle: a regular file can't hold a folder.
  EXPECT_FALSE(Files(dir.file("plain/sub"), "").ensureDocuments());
}
