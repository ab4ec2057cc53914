#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/console.hpp"

using engine::Console;

// Tests read the history; a long session must not grow with it.
TEST(Console, HistoryKeepsTheRecentLinesOrNone) {
  Console c;
  c.setEcho(false);
  c.setLimit(4);
  for (int i = 1; i <= 9; ++i) c.print("line " + std::to_string(i));
  // The newest lines, in order, at most four of them.
  const auto& kept = c.lines();
  ASSERT_FALSE(kept.empty());
  EXPECT_LE(kept.size(), 4u);
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(kept[i], "line " + std::to_string(10 - kept.size() + i));

  c.setLimit(1);
  EXPECT_EQ(c.lines(), std::vector<std::string>{"line 9"});
  c.setLimit(0);
  c.print("gone");
  EXPECT_TRUE(c.lines().empty());
}

namespace {

// A pipe that nobody reads until drain(): a terminal or log reader that has
// stopped reading, for as long as a test likes.
class StalledReader {
 public:
  StalledReader() { EXPECT_EQ(::pipe(fds), 0); }
  ~StalledReader() {
    closeWriteEnd();
    if (reader.joinable()) reader.join();
    ::close(fds[0]);
  }
  int writeEnd() const { return fds[1]; }
  // The writer under test holds a copy of its own.
  void closeWriteEnd() {
    if (fds[1] >= 0) ::close(fds[1]);
    fds[1] = -1;
  }
  // Reads on its own thread until every write end is closed.
  void drain() {
    reader = std::thread([this] {
      char buf[4096];
      for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;)
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    });
  }
  // What arrived, line by line (after the writers are gone).
  std::vector<std::string> lines() {
    if (reader.joinable()) reader.join();
    std::vector<std::string> out;
    std::istringstream in(got);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }

 private:
  int fds[2] = {-1, -1};
  std::thread reader;
  std::string got;
};

}  // namespace

// However slowly standard output and error are read, printing never waits on
// them: what cannot be queued is dropped, and the reader is told how many
// lines went, where they went, once it reads again. Memory keeps every line.
TEST(Console, AStreamNobodyReadsHoldsNoPrintAndCountsWhatItDropped) {
  constexpr int kLines = 10000;  // about 1 MB a stream, far past a pipe and two small queues
  const std::string pad(80, '.');
  StalledReader out, err;
  {
    engine::LineWriter outWriter(out.writeEnd(), 4096), errWriter(err.writeEnd(), 4096);
    out.closeWriteEnd();
    err.closeWriteEnd();
    Console c;
    c.setOutputs(&outWriter, &errWriter);
    for (int i = 0; i < kLines; ++i) {
      c.print(std::to_string(i) + pad);
      c.diagnostic(std::to_string(i) + pad);
    }
    // Here every call has come back while nobody read a byte.
    ASSERT_EQ(c.lines().size(), static_cast<std::size_t>(kLines));
    ASSERT_EQ(c.diagnostics().size(), static_cast<std::size_t>(kLines));
    EXPECT_EQ(c.lines().back(), std::to_string(kLines - 1) + pad);

    out.drain();
    err.drain();
    ASSERT_TRUE(outWriter.flush(std::chrono::minutes(1)));
    ASSERT_TRUE(errWriter.flush(std::chrono::minutes(1)));
    c.print("after");
    c.diagnostic("after");
  }
  for (StalledReader* stream : {&out, &err}) {
    const std::vector<std::string> got = stream->lines();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.back(), "after");
    // Each gap in the numbers is said, right there, with its size.
    long expected = 0, droppedLines = 0, notices = 0;
    for (std::size_t i = 0; i + 1 < got.size(); ++i) {
      long n = 0;
      if (std::sscanf(got[i].c_str(), "... %ld console line", &n) == 1) {
        EXPECT_EQ(got[i], "... " + std::to_string(n) + (n == 1 ? " console line dropped" : " console lines dropped"));
        expected += n;
        droppedLines += n;
        ++notices;
      } else {
        ASSERT_EQ(got[i], std::to_string(expected) + pad) << "line " << i;
        ++expected;
      }
    }
    EXPECT_EQ(expected, kLines);
    EXPECT_GT(droppedLines, 0);
    EXPECT_GT(notices, 0);
  }
}

// A line is bounded whatever a field in it holds: past the limit it is cut
// after a whole character and says how long it was, on the stream as in
// memory; up to the limit it stays whole.
TEST(Console, ALongLineIsCutWithAMarkSayingHowLongItWas) {
  const std::size_t max = Console::kMaxLineChars;
  auto times = [](const std::string& s, std::size_t n) {
    std::string r;
    for (std::size_t i = 0; i < n; ++i) r += s;
    return r;
  };
  const std::string e = "\xc3\xa9";  // two bytes, one letter
  struct Case {
    std::string what, line, shown;
  } cases[] = {
      {"a field of a million letters", "[name] => " + std::string(999990, 'x'),
       "[name] => " + std::string(max - 10, 'x') + "\xe2\x80\xa6 (cut, 1000000 bytes)"},
      {"as many two-byte letters as fit", times(e, max), times(e, max)},
      {"one more", times(e, max + 1), times(e, max) + "\xe2\x80\xa6 (cut, 2002 bytes)"},
      {"stray continuation bytes", "a" + std::string(999999, '\x80'),
       "a" + std::string(max - 1, '\x80') + "\xe2\x80\xa6 (cut, 1000000 bytes)"},
      {"a short line", "Download complete, total bytes transferred: 918000",
       "Download complete, total bytes transferred: 918000"},
  };
  StalledReader stream;
  stream.drain();
  {
    engine::LineWriter writer(stream.writeEnd());
    stream.closeWriteEnd();
    Console c;
    c.setOutputs(&writer, &writer);
    for (const auto& k : cases) {
      c.print(k.line);
      c.diagnostic(k.line);
    }
    ASSERT_EQ(c.lines().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].what);
      EXPECT_EQ(c.lines()[i], cases[i].shown);
      EXPECT_EQ(c.diagnostics()[i], cases[i].shown);
    }
  }
  const std::vector<std::string> got = stream.lines();
  ASSERT_EQ(got.size(), 2 * std::size(cases));
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], cases[i / 2].shown) << cases[i / 2].what;
}
