// The checksummed table file: the format, the backup twin that restores a
// refused main file, and the argument warnings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/startup/checksummed_file.hpp"
#include "tests/support/scoped_env.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::Json;
using game::ChecksummedFile;

// Gives an empty string for a missing file, and otherwise the bytes as they are on disk.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The order of the members matters: the setting is cleared from the environment before `file` is
// built, because the constructor reads its pepper from there. `file` also comes after the console,
// the random source and the directory it is given.
struct Table : ::testing::Test {
  testsupport::TempDir docs{"drelvik-table"};
  engine::Console console;
  engine::Random random{5};
  testsupport::ScopedEnv noSetting{ChecksummedFile::kPepperSetting, nullptr};
  ChecksummedFile file{console, random, docs.path()};
  void SetUp() override { console.setEcho(false); }
  std::string main() const { return readAll(docs.file("t.dat")); }
  std::string backup() const { return readAll(docs.file("backup_t.dat")); }
  int fileErrors() const {
    int n = 0;
    // rfind with position 0 tests whether the line begins with the prefix; the result counts as 0
    // or 1.
    for (const auto& l : console.lines()) n += l.rfind("WARNING: File error - ", 0) == 0;
    return n;
  }
};

}  // namespace

TEST_F(Table, TheFileIsDigestLetterAndBase64AndReadsBackOnlyUnderItsKey) {
  const Json record = {{"a", 1}};
  ASSERT_TRUE(file.save(record, "t.dat", "k1"));
  const std::string content = main();
  EXPECT_EQ(content, backup());
  const std::string payload = record.dump();
  // The digest is 64 hex digits over pepper, payload and key, in that order. The letter after it
  // is not covered, so it can differ between two saves of the same record.
  EXPECT_EQ(content.substr(0, 64), ChecksummedFile::sha256Hex(file.pepper() + payload + "k1"));
  EXPECT_GE(content[64], 'a');
  EXPECT_LE(content[64], 'z');
  EXPECT_EQ(content.substr(65), ChecksummedFile::base64Encode(payload));
  EXPECT_EQ(file.load("t.dat", "k1"), record);
  // Json(false) is how load reports failure. The backup does not help here, since it was signed
  // with the same key.
  EXPECT_EQ(file.load("t.dat", "k2"), Json(false));

  // Saved again, only the letter may change.
  ASSERT_TRUE(file.save(record, "t.dat", "k1"));
  EXPECT_EQ(main().substr(0, 64), content.substr(0, 64));
  EXPECT_EQ(main().substr(65), content.substr(65));

  // Another pepper refuses what the old one wrote.
  file.setPepper("another deployment");
  // The pepper kept is the hash of the text handed in, not the text itself.
  EXPECT_EQ(file.pepper(), ChecksummedFile::sha256Hex("another deployment"));
  EXPECT_EQ(file.load("t.dat", "k1"), Json(false));
  // A wrong key or pepper is refused without a "File error" line; that warning is for a file that
  // is missing.
  EXPECT_TRUE(console.lines().empty() || fileErrors() == 0);
}

TEST_F(Table, ARefusedOrMissingMainFileComesBackFromTheBackup) {
  ASSERT_TRUE(file.save(Json{{"coins", 250}}, "t.dat", "k"));
  const std::string good = main();

  std::string flipped = good;
  // The payload starts at position 65, after 64 digits and the letter, so position 70 changes the
  // payload while the digest stays as it was.
  flipped[70] = flipped[70] == 'A' ? 'B' : 'A';
  // The stream is a temporary and closes at the end of the statement, so the bytes are on disk
  // before load reads them.
  std::ofstream(docs.file("t.dat"), std::ios::binary) << flipped;
  EXPECT_EQ(file.load("t.dat", "k"), (Json{{"coins", 250}}));
  // load does more than return the backup's content: it writes the main file again, byte for byte.
  EXPECT_EQ(main(), good);
  EXPECT_EQ(fileErrors(), 0);

  std::filesystem::remove(docs.file("t.dat"));
  EXPECT_EQ(file.load("t.dat", "k"), (Json{{"coins", 250}}));
  // A missing main file is reported once even though the load succeeds, unlike the changed file
  // above, which is replaced silently.
  EXPECT_EQ(fileErrors(), 1);
  EXPECT_EQ(main(), good);

  // With both files changed there is nothing left to restore from.
  std::ofstream(docs.file("backup_t.dat"), std::ios::binary) << flipped;
  std::ofstream(docs.file("t.dat"), std::ios::binary) << flipped;
  EXPECT_EQ(file.load("t.dat", "k"), Json(false));
}

TEST_F(Table, ATextComesBackAsJsonWhenItIsJsonElseAsItself) {
  // The kind of value is not stored. A text that happens to be JSON comes back parsed, so "123" is
  // saved as a text and loaded as a number.
  struct Case {
    std::string text;
    Json back;
  } cases[] = {{"123", 123}, {"hello world", "hello world"}, {"[1,2]", Json::array({1, 2})}, {"\"q\"", "q"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(file.save(c.text, "t.dat", "k")) << c.text;
    EXPECT_EQ(file.load("t.dat", "k"), c.back) << c.text;
  }
  // In a directory of the caller's.
  testsupport::TempDir other("drelvik-table-dir");
  ASSERT_TRUE(file.save("x", "t.dat", "k", other.path()));
  EXPECT_TRUE(std::filesystem::exists(other.file("backup_t.dat")));
  // The directory has to be given to load as well, or it would look in the one from the
  // constructor.
  EXPECT_EQ(file.load("t.dat", "k", other.path()), "x");
}

TEST_F(Table, WrongArgumentsWarnAndTouchNoFile) {
  // Each call must fail with exactly one warning. The nested brackets come to only 200,000 bytes
  // and are refused for their depth, while the last text is one byte over 4 MiB and is refused for
  // its size.
  struct Case {
    std::function<void()> call;
    std::string warning;
  } cases[] = {
      {[&] { file.setPepper(5); }, "WARNING: bad argument #1 to 'setPepper' (string expected, got number)."},
      {[&] { EXPECT_FALSE(file.save(true, "t.dat", "k")); },
       "WARNING: bad argument #1 to 'save' (table or string expected, got boolean)."},
      {[&] { EXPECT_FALSE(file.save(Json{{"a", 1}}, nullptr, "k")); },
       "WARNING: bad argument #2 to 'save' (string expected, got nil)."},
      {[&] { EXPECT_FALSE(file.save("x", "t.dat", Json::object())); },
       "WARNING: bad argument #3 to 'save' (string expected, got table)."},
      {[&] { EXPECT_EQ(file.load(7, "k"), Json(false)); },
       "WARNING: bad argument #1 to 'load' (string expected, got number)."},
      {[&] { EXPECT_EQ(file.load("t.dat", nullptr), Json(false)); },
       "WARNING: bad argument #2 to 'load' (string expected, got nil)."},
      {[&] { EXPECT_FALSE(file.save("", "t.dat", "k")); },
       "WARNING: Write error - argument #1 to 'save' is an empty string."},
      {[&] { EXPECT_FALSE(file.save(std::string(100000, '[') + std::string(100000, ']'), "t.dat", "k")); },
       "WARNING: Write error - argument #1 to 'save' is too large or nested too deeply."},
      {[&] { EXPECT_FALSE(file.save(std::string(4u * 1024 * 1024 + 1, 'x'), "t.dat", "k")); },
       "WARNING: Write error - argument #1 to 'save' is too large or nested too deeply."},
  };
  // Kept so that the end of the test can show that the rejected setPepper(5) left the pepper
  // alone.
  const std::string pepper = file.pepper();
  for (const auto& c : cases) {
    console.clear();
    c.call();
    ASSERT_EQ(console.lines().size(), 1u) << c.warning;
    EXPECT_EQ(console.lines()[0], c.warning);
  }
  EXPECT_EQ(file.pepper(), pepper);
  EXPECT_TRUE(std::filesystem::is_empty(docs.path()));

  // A name that would reach outside the directory is refused.
  for (const char* name : {"../t.dat", "a/b", "..", "sub\\t"}) {
    console.clear();
    EXPECT_FALSE(file.save("x", name, "k")) << name;
    EXPECT_EQ(file.load(name, "k"), Json(false)) << name;
    // One line comes from save and one from load, as both check the name.
    ASSERT_EQ(console.lines().size(), 2u) << name;
    EXPECT_NE(console.lines()[0].find("file name without a path"), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::is_empty(docs.path()));
}

// A record with text that is not UTF-8 has no JSON text: the save says so and
// returns false, leaving both files as they were. A text is stored as its bytes.
TEST_F(Table, ARecordWithTextThatIsNotUtf8IsRefusedAndTheFilesStay) {
  const Json before = {{"name", "Ann"}};
  ASSERT_TRUE(file.save(before, "t.dat", "k"));
  const std::string main0 = main(), backup0 = backup();
  const std::string bad = "Zo\xEB";  // Latin-1, not UTF-8
  // The bad bytes sit in a value, in a key and two arrays deep, so the check has to reach every
  // level of a record. The last one is the first byte of a two-byte letter with nothing after it.
  const Json records[] = {
      {{"name", bad}},
      {{bad, 1}},
      {{"list", Json::array({1, Json::array({bad})})}},
      Json::array({"ok", "\xC3"}),  // cut in the middle of a letter
  };
  for (const Json& record : records) {
    console.clear();
    EXPECT_FALSE(file.save(record, "t.dat", "k"));
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0], "WARNING: Write error - argument #1 to 'save' holds text that is not UTF-8.");
    // The refusal comes before either file is opened for writing, so main and backup both keep the
    // earlier record.
    EXPECT_EQ(main(), main0);
    EXPECT_EQ(backup(), backup0);
  }
  EXPECT_EQ(file.load("t.dat", "k"), before);

  ASSERT_TRUE(file.save(bad, "t.dat", "k"));
  // These bytes do not parse as JSON, so load hands them back as the text itself.
  EXPECT_EQ(file.load("t.dat", "k"), Json(bad));
}

TEST(TableBase64, StrictStandardAlphabetWithPadding) {
  EXPECT_EQ(ChecksummedFile::base64Encode("f"), "Zg==");
  EXPECT_EQ(ChecksummedFile::base64Encode("foob"), "Zm9vYg==");
  EXPECT_EQ(ChecksummedFile::base64Decode("Zm9vYmFy"), std::optional<std::string>("foobar"));
  EXPECT_EQ(ChecksummedFile::base64Decode("Zm8="), std::optional<std::string>("fo"));
  // In turn: a length that is not a multiple of four, padding in the middle, a line break,
  // leftover bits that are not zero, a character outside the alphabet, and an empty text. For the
  // fourth, "f" needs "Zg=="; "h" differs from "g" only in a bit that decoding would drop.
  for (const char* bad : {"Zm8", "Zm=8", "Zm9v\nYmFy", "Zh==", "Zm9-", ""})
    EXPECT_FALSE(ChecksummedFile::base64Decode(bad)) << bad;
}

TEST(TablePepper, TheSettingReplacesThePlaceholderWhenWellFormed) {
  testsupport::TempDir docs("drelvik-table");
  engine::Console console;
  console.setEcho(false);
  engine::Random random(1);
  // 64 hex digits, the length of a SHA-256 digest, which is the form the setting has to have.
  const std::string mine(64, 'c');
  {
    // The block ends this setting before the malformed one is put in place.
    testsupport::ScopedEnv set(ChecksummedFile::kPepperSetting, mine.c_str());
    EXPECT_EQ(ChecksummedFile(console, random, docs.path()).pepper(), mine);
  }
  testsupport::ScopedEnv bad(ChecksummedFile::kPepperSetting, "not-hex");
  EXPECT_EQ(ChecksummedFile(console, random, docs.path()).pepper(), ChecksummedFile::kPlaceholderPepper);
  // The console is shared by both parts, so the single line belongs to the malformed setting; the
  // good one was taken without a word.
  EXPECT_EQ(console.lines().size(), 1u);
}
