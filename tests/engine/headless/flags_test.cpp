// The runner's flags on the built program: a value out of range or a path of
// the wrong kind stops it before the game starts, with one line and exit 2;
// --offline keeps every request on the machine.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/local_http_server.hpp"
#include "tests/support/scoped_env.hpp"
#include "tests/support/temp_dir.hpp"

// POSIX leaves it to the program to declare this. Passed to posix_spawn, it gives the child this
// process's environment, which is how the DRELVIK_DREAMLO_ settings of the last test reach the
// runner.
extern char** environ;

namespace {

// How a run ended. The code stays -1 if the program could not be spawned or did not exit by
// itself, for instance when a signal ended it; no real exit status can be mistaken for that, as
// they run from 0 to 255.
struct Exit {
  int code = -1;
  std::string out, err;
};

// Runs drelvik with the arguments; its output goes to files in `dir`.
Exit runDrelvik(const testsupport::TempDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {DRELVIK_APP};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  // The pointers lead into the strings of argv, so they are taken only once argv has its final
  // size: growing it afterwards could move the strings and leave them dangling. The null that
  // follows ends the list, as the exec family expects.
  for (auto& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Files rather than pipes: the child can write any amount while this process sits in waitpid,
  // with nobody needed to read along. O_TRUNC matters because several runs share one directory,
  // and a shorter output must not keep the tail of the one before.
  posix_spawn_file_actions_addopen(&files, 1, dir.file("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, dir.file("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  Exit e;
  // posix_spawn returns its error number instead of setting errno, and takes the path as given
  // without searching PATH.
  const int spawned = posix_spawn(&pid, cargs[0], &files, nullptr, cargs.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return e;
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) e.code = WEXITSTATUS(status);
  e.out = dir.read("out.txt");
  e.err = dir.read("err.txt");
  return e;
}

// A final newline adds no empty line, so "a" and "a\n" both give one line, and an empty text gives
// none.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

}  // namespace

TEST(RunnerFlags, BadValuesStopTheRunWithOneLineAndExitTwo) {
  testsupport::TempDir dir("drelvik-flags");
  ASSERT_TRUE(dir.write("a-file", "x"));
  const std::string file = dir.file("a-file");
  struct Case {
    std::vector<std::string> args;
    std::string says;  // what the line must hold
  } cases[] = {
      {{"--run-ms", "-1"}, "--run-ms takes a whole number from 0 to 86400000, not \"-1\""},
      {{"--run-ms", "9223372036854775807"}, "--run-ms takes a whole number from 0 to 86400000"},
      {{"--run-ms", "86400001"}, "--run-ms takes a whole number from 0 to 86400000"},
      {{"--run-ms", "1.5"}, "--run-ms takes a whole number, not \"1.5\""},
      {{"--seed", "-5"}, "--seed takes a whole number from 0 to 9223372036854775807, not \"-5\""},
      {{"--clock-start", "-1"}, "--clock-start takes a whole number from 0 to 253402300799, not \"-1\""},
      {{"--clock-start", "9223372036854775807"}, "--clock-start takes a whole number from 0 to 253402300799"},
      {{"--screenshot", dir.file("x.png") + "@nan"}, "--screenshot takes FILE@MS"},
      {{"--screenshot", dir.file("x.png") + "@inf"}, "--screenshot takes FILE@MS"},
      {{"--dump-tree", dir.file("x.json") + "@nan"}, "--dump-tree takes FILE@MS"},
      {{"--documents", file}, "--documents " + file + ": not a directory"},
      {{"--documents", file + "/under"}, "--documents " + file + "/under: not a directory"},
      {{"--documents", ""}, "--documents needs a directory"},
      {{"--resources", dir.file("missing")}, "--resources " + dir.file("missing") + ": no such directory"},
      {{"--resources", file}, "--resources " + file + ": not a directory"},
      {{"--run-ms"}, "--run-ms needs a value"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--headless", "--offline"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Exit e = runDrelvik(dir, args);
    SCOPED_TRACE(c.says);
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.out, "");
    const auto lines = linesOf(e.err);
    // Has to be an ASSERT: with no line at all, reading lines[0] below would be out of bounds.
    ASSERT_EQ(lines.size(), 1u) << e.err;
    // rfind from position 0 asks whether the line starts with the text. Cases may therefore stop
    // early: "--run-ms takes a whole number from 0 to 86400000" matches whatever the line goes on
    // to say about the value.
    EXPECT_EQ(lines[0].rfind("drelvik: " + c.says, 0), 0u) << lines[0];
  }
}

// The ends of every range still run: a run of no time starts the game and exits 0.
TEST(RunnerFlags, TheEndsOfEachRangeAreTaken) {
  testsupport::TempDir dir("drelvik-flags");
  // Neither "new" nor "docs" exists beforehand, so the run has to create both levels. The dump is
  // due at 0 ms in a run of 0 ms, so it must be written although no time passes.
  const Exit e = runDrelvik(dir, {"--headless", "--offline", "--run-ms", "0", "--seed", "9223372036854775807",
                                  "--clock-start", "253402300799", "--documents", dir.file("new/docs"),
                                  "--dump-tree", dir.file("tree.json") + "@0"});
  EXPECT_EQ(e.code, 0) << e.err;
  EXPECT_TRUE(dir.exists("new/docs/storage.json"));
  EXPECT_TRUE(dir.exists("tree.json"));
}

// A headless run with a configured service talks to it at the simulated
// clock's pace; the same run with --offline sends it nothing, and each job
// prints what it prints on no connection.
TEST(RunnerFlags, OfflineSendsTheConfiguredServiceNothing) {
  testsupport::LocalHttpServer service;
  service.route("GET", "/lb/", [](const testsupport::HttpRecord&) { return testsupport::HttpReply{200, "OK"}; });
  service.route("POST", "/lb/", [](const testsupport::HttpRecord&) {
    return testsupport::HttpReply{200, R"({"dreamlo":{"leaderboard":null}})", "application/json"};
  });
  ASSERT_TRUE(service.start());
  const std::string url = service.url();
  testsupport::ScopedEnv base("DRELVIK_DREAMLO_URL", url.c_str());
  testsupport::ScopedEnv priv("DRELVIK_DREAMLO_PRIVATE", "AbCdEfGhIjKlMnOpQrStUvWxYz0123456789-_AbCdEf");
  testsupport::ScopedEnv pub("DRELVIK_DREAMLO_PUBLIC", "0123456789abcdef01234567");
  // The online pass is the control: with the same settings it must reach the service, otherwise an
  // empty request list in the offline pass would prove nothing. Requests are cleared for each pass
  // so that neither sees the other's.
  for (const bool offline : {true, false}) {
    SCOPED_TRACE(offline ? "--offline" : "online");
    testsupport::TempDir dir("drelvik-flags");
    service.clearRequests();
    // Ten minutes: the early listing, 3 or 4 more and 5 or 6 submissions.
    std::vector<std::string> args = {"--headless", "--run-ms", "600000", "--documents", dir.file("docs")};
    if (offline) args.push_back("--offline");
    const Exit e = runDrelvik(dir, args);
    EXPECT_EQ(e.code, 0) << e.err;
    if (!offline) {
      EXPECT_FALSE(service.requests().empty());
      continue;
    }
    EXPECT_TRUE(service.requests().empty());
    const auto lines = linesOf(e.out);
    auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    // The early listing and at least three more make four, each of which fails offline.
    EXPECT_GE(count("========= Error Downloading Score ========="), 4);
    EXPECT_EQ(count("=== THERE ARE NO SCORES YET !!! ==="), count("========= Error Downloading Score ========="));
    // Submissions print this line even when nothing left the machine, so it says nothing about
    // delivery; the empty request list above does.
    EXPECT_GE(count("======== Score Sent To Dreamlo Server ========"), 5);
    EXPECT_EQ(count("========= Score Downloaded ========="), 0);
    EXPECT_EQ(e.out.find("Download starting"), std::string::npos);
  }
}
