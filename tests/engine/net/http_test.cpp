/*
 * Drives Http against local servers, with the test thread standing in for the game thread. A
 * request or download goes out on a worker, its outcome is queued as a task, and the callback runs
 * when the test drains that queue. The tests therefore either pump the queue until a callback has
 * set a local, or wait without pumping to look at what is still queued. Expected replies come from
 * routes registered before a server starts, and the servers' recorded requests show what was sent.
 * The later tests cover the redirect rule, first through live servers and then on bare addresses,
 * and the network override.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/io/json_file.hpp"
#include "engine/net/http.hpp"
#include "engine/net/network_status.hpp"
#include "tests/support/local_http_server.hpp"
#include "tests/support/temp_dir.hpp"

using namespace engine;
using testsupport::HttpRecord;
using testsupport::HttpReply;
using testsupport::LocalHttpServer;
using testsupport::TempDir;

namespace {

// Drains the queue on this (the game) thread until the condition holds; gives
// up after a generous while so a broken test fails instead of hanging.
template <class Pred>
bool drainUntil(TaskQueue& tasks, Pred done) {
  // 20000 passes of at least 1 ms each give a limit of 20 seconds or somewhat more, well above the
  // 5000 ms timeout most requests here use.
  for (int i = 0; i < 20000; ++i) {
    // Draining comes before the check, so a condition set by a callback is seen in the same pass.
    tasks.drain();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Callers wrap the result in ASSERT_TRUE, so running out of passes ends the test before it reads
  // a result that never came.
  return false;
}

// Polls without touching the queue, so finished work stays visible in tasks.pending(). The
// condition must be one that another thread can make true; waiting here for a callback would use
// up the whole limit, as callbacks need a drain.
template <class Pred>
bool waitWithoutDraining(Pred done) {
  for (int i = 0; i < 20000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Asked once more after the loop, because the loop also ends when the passes run out.
  return done();
}

// Http is not a member: each test makes its own in the body, so it is destroyed before the queue,
// console and server it was working with.
struct Fixture : ::testing::Test {
  TaskQueue tasks;
  Console console;
  LocalHttpServer server;
  void SetUp() override {
    console.setEcho(false);
    server.route("GET", "/hello", [](const HttpRecord&) { return HttpReply{200, "hello there"}; });
    server.route("POST", "/echo", [](const HttpRecord& r) { return HttpReply{201, "got:" + r.body}; });
    server.route("GET", "/missing", [](const HttpRecord&) { return HttpReply{404, "no such board"}; });
    // 65536 bytes in pieces of 4096, so 16 pieces. The size also puts it far over the 1000 byte
    // cap that some tests set.
    server.route("GET", "/big", [](const HttpRecord&) {
      HttpReply r{200, std::string(64 * 1024, 'x')};
      r.pieceSize = 4096;
      return r;
    });
    // Four chunks of 2500 bytes. A chunked reply announces no total, which is what the unknown
    // size test needs.
    server.route("GET", "/chunked", [](const HttpRecord&) {
      HttpReply r{200, std::string(10000, 'c')};
      r.chunked = true;
      r.pieceSize = 2500;
      return r;
    });
    // One byte per piece gives up to 20000 separate arrivals, the worst case for progress reports.
    server.route("GET", "/trickle", [](const HttpRecord&) {
      HttpReply r{200, std::string(20000, 't')};
      r.pieceSize = 1;
      return r;
    });
    server.route("GET", "/empty", [](const HttpRecord&) { return HttpReply{204, ""}; });
    server.route("GET", "/json", [](const HttpRecord&) { return HttpReply{200, R"({"a":[1,2]})", "application/json"}; });
    // The 1500 ms delay outlasts the 200 ms timeout of the failure test, and keeps a request
    // running while its client is destroyed in the last HttpTest.
    server.route("GET", "/slow", [](const HttpRecord&) {
      HttpReply r{200, "late"};
      r.delayMs = 1500;
      return r;
    });
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // server that did not start.
    ASSERT_TRUE(server.start());
  }
};

using HttpTest = Fixture;

}  // namespace

// Waiting for two pending tasks proves that both answers have arrived while no callback has run; a
// single drain then delivers both.
TEST_F(HttpTest, GetAndPostAnswersArriveOnlyWhenTheQueueIsDrained) {
  Http http(tasks, console);
  std::vector<HttpResponse> got;
  // The braces fill method, URL, headers, body and timeout in milliseconds, in that order.
  RequestId a = http.request({"GET", server.url() + "/hello", {{"X-Game", "Drelvik"}}, "", 5000},
                             [&](const HttpResponse& r) { got.push_back(r); });
  RequestId b = http.request({"POST", server.url() + "/echo", {}, "score=12", 5000},
                             [&](const HttpResponse& r) { got.push_back(r); });
  EXPECT_NE(a, b);
  // This must hold even if a worker has already finished, since nothing has been drained yet: a
  // request counts as in flight until its answer is delivered. After the drain the count is 0.
  EXPECT_EQ(http.inFlight(), 2u);
  // Both answers are in, but nothing runs until the game thread drains.
  ASSERT_TRUE(waitWithoutDraining([&] { return tasks.pending() == 2; }));
  EXPECT_TRUE(got.empty());
  tasks.drain();
  // The indices below also hold the client to delivering answers in the order the requests were
  // made.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_FALSE(got[0].isError);
  EXPECT_EQ(got[0].status, 200);
  EXPECT_EQ(got[0].body, "hello there");
  EXPECT_EQ(got[1].status, 201);
  EXPECT_EQ(got[1].body, "got:score=12");
  EXPECT_EQ(http.inFlight(), 0u);

  // The server's own record shows that the custom header and the POST body really went over the
  // wire.
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].method, "GET");
  EXPECT_EQ(reqs[0].headers["X-Game"], "Drelvik");
  EXPECT_EQ(reqs[1].method, "POST");
  EXPECT_EQ(reqs[1].body, "score=12");
}

// A request's decode runs on the worker, and what it makes of the body comes
// with the answer; it never runs for a failed request.
TEST_F(HttpTest, WhatTheDecodeMakesOfTheBodyComesWithTheAnswer) {
  Http http(tasks, console);
  // Lets the 11 byte JSON body through and stops the 65536 byte one.
  http.setMaxBodyBytes(1000);
  const auto game = std::this_thread::get_id();
  // Atomic because the decode writes them on a worker while this thread reads them.
  std::atomic<int> onGameThread{0}, runs{0};
  auto decode = [&](const std::string& body) -> std::shared_ptr<const Json> {
    ++runs;
    // The comparison adds 1 or 0, so the total stays 0 as long as no decode ran on the game
    // thread.
    onGameThread += std::this_thread::get_id() == game;
    Json j;
    // A null result is not a failure: the plain text of /hello does not parse, yet its answer
    // arrives with isError false and no json.
    if (parseJson(body, j) != ReadStatus::ok) return nullptr;
    return std::make_shared<const Json>(std::move(j));
  };
  // The run count is cumulative over the rows: /json makes it 1, /hello makes it 2 although
  // parsing fails, the third row sets no decode, and /big fails at the cap before its decode could
  // run, so it stays 2. Reordering the rows changes the expected numbers.
  struct Case {
    std::string path;
    bool decode;
    std::optional<Json> json;
    int runs;  // of the decode so far
  } cases[] = {
      {"/json", true, Json{{"a", {1, 2}}}, 1},
      {"/hello", true, std::nullopt, 2},
      {"/json", false, std::nullopt, 2},
      {"/big", true, std::nullopt, 2},  // past the cap: an error
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::optional<HttpResponse> got;
    HttpRequest req{"GET", server.url() + c.path, {}, "", 5000};
    if (c.decode) req.decode = decode;
    http.request(req, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(drainUntil(tasks, [&] { return got.has_value(); }));
    EXPECT_EQ(got->isError, c.path == "/big");
    // Compares presence first, so the values below are dereferenced only when both sides have one.
    EXPECT_EQ(static_cast<bool>(got->json), c.json.has_value());
    if (got->json && c.json) {
      EXPECT_EQ(*got->json, *c.json);
    }
    EXPECT_EQ(runs, c.runs);
  }
  EXPECT_EQ(onGameThread, 0);

  // What the callback did not keep is freed on the worker too.
  std::atomic<bool> freed{false}, freedOnGameThread{false};
  HttpRequest req{"GET", server.url() + "/json", {}, "", 5000};
  // The custom deleter runs on whichever thread drops the last reference, which is how the test
  // learns where the value was freed.
  req.decode = [&](const std::string&) {
    return std::shared_ptr<const Json>(new Json(1), [&](const Json* j) {
      freedOnGameThread = std::this_thread::get_id() == game;
      delete j;
      // Set last: once the waiting thread sees it true, freedOnGameThread already holds its final
      // value.
      freed = true;
    });
  };
  int seen = 0;
  // Zero means the callback has not run yet, so a missing json is recorded as -1; otherwise the
  // wait below would never see that the answer had come.
  http.request(req, [&](const HttpResponse& r) { seen = r.json ? r.json->get<int>() : -1; });
  // Waits for both, because the value is freed on another thread and that may happen after the
  // callback has returned.
  ASSERT_TRUE(drainUntil(tasks, [&] { return seen != 0 && freed; }));
  EXPECT_EQ(seen, 1);
  EXPECT_FALSE(freedOnGameThread);
}

// A decode or a download's check that throws, whatever it throws, fails its
// own request with a clear error on the game thread; the worker lives on.
TEST_F(HttpTest, AWorkerStepThatThrowsFailsOnlyItsRequest) {
  TempDir dir;
  dir.write("ranking.json", "old listing");
  Http http(tasks, console);
  const auto game = std::this_thread::get_id();
  // Not derived from std::exception, so it has no what() text and the error can only say that the
  // exception was unknown.
  struct Odd {};
  struct Case {
    const char* what;
    std::function<void()> toss;
    const char* says;  // a piece of the error
  } cases[] = {
      {"a std::exception", [] { throw std::runtime_error("bad board"); }, "bad board"},
      {"a JSON reader's exception", [] { [[maybe_unused]] const Json j = Json::parse("{"); }, "parse error"},
      {"an int", [] { throw 42; }, "unknown exception"},
      {"a type of its own", [] { throw Odd{}; }, "unknown exception"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<HttpResponse> got;
    bool onGameThread = false;
    HttpRequest req{"GET", server.url() + "/json", {}, "", 5000};
    // Holding c by reference works because the row belongs to the array and this pass waits for
    // both outcomes before moving on.
    req.decode = [&c](const std::string&) -> std::shared_ptr<const Json> {
      c.toss();
      return nullptr;
    };
    http.request(req, [&](const HttpResponse& r) {
      got = r;
      onGameThread = std::this_thread::get_id() == game;
    });
    std::optional<DownloadEvent> ended;
    // After the callback come the timeout and a check that gets the downloaded body; returning
    // true accepts it. Here the check throws before it can return.
    http.download(server.url() + "/json", dir.file("ranking.json"),
                  [&](const DownloadEvent& e) {
                    // Earlier phases may be reported before the check fails, so only the closing
                    // event is kept.
                    if (e.phase == "ended") ended = e;
                  },
                  5000, [&c](const std::string&) {
                    c.toss();
                    return true;
                  });
    ASSERT_TRUE(drainUntil(tasks, [&] { return got && ended; }));
    EXPECT_TRUE(onGameThread);
    EXPECT_TRUE(got->isError);
    // The exchange itself succeeded and the failure came afterwards, so the status of the reply is
    // kept beside the error. Code that looks at status alone would take this for a success.
    EXPECT_EQ(got->status, 200);
    EXPECT_NE(got->error.find("could not be decoded"), std::string::npos) << got->error;
    EXPECT_NE(got->error.find(c.says), std::string::npos) << got->error;
    EXPECT_TRUE(got->body.empty());
    EXPECT_FALSE(got->json);
    EXPECT_TRUE(ended->isError);
    EXPECT_NE(ended->error.find(c.says), std::string::npos) << ended->error;
    // The check comes before the target is replaced, so a throw leaves the old content in place.
    EXPECT_EQ(dir.read("ranking.json"), "old listing");
  }
  // The next request goes through.
  std::optional<HttpResponse> got;
  // Uses the same client on purpose: if an exception had ended its worker, this request would
  // never be answered.
  http.request({"GET", server.url() + "/hello", {}, "", 5000}, [&](const HttpResponse& r) { got = r; });
  ASSERT_TRUE(drainUntil(tasks, [&] { return got.has_value(); }));
  EXPECT_FALSE(got->isError) << got->error;
  EXPECT_EQ(got->body, "hello there");
}

// Covers failures at different stages: a body over the cap, a refused connection, a scheme that is
// not http and a timeout. Each must still call back, with an error text and no partial body.
TEST_F(HttpTest, FailuresAreReportedAsErrorsNeverAsAnswers) {
  Http http(tasks, console);
  http.setMaxBodyBytes(1000);
  struct Case {
    std::string url;
    // Given per row so that /slow can time out at 200 ms, well before its reply at 1500 ms, while
    // the other rows fail for their own reason long before 5000 ms.
    long timeoutMs;
    const char* why;
  } cases[] = {
      {server.url() + "/big", 5000, "larger than the cap"},
      {"http://127.0.0.1:1/closed", 5000, "nothing listens"},
      {"file:///etc/passwd", 5000, "not http"},
      {"ftp://127.0.0.1/x", 5000, "not http"},
      {server.url() + "/slow", 200, "timed out"},
  };
  for (auto& c : cases) {
    bool called = false;
    HttpResponse resp;
    http.request({"GET", c.url, {}, "", c.timeoutMs}, [&](const HttpResponse& r) {
      called = true;
      resp = r;
    });
    ASSERT_TRUE(drainUntil(tasks, [&] { return called; })) << c.why;
    EXPECT_TRUE(resp.isError) << c.why;
    EXPECT_FALSE(resp.error.empty()) << c.why;
    EXPECT_TRUE(resp.body.empty()) << c.why;
  }
  // A 404 is an answer, not an error.
  HttpResponse resp;
  bool called = false;
  http.request({"GET", server.url() + "/missing", {}, "", 5000}, [&](const HttpResponse& r) {
    called = true;
    resp = r;
  });
  ASSERT_TRUE(drainUntil(tasks, [&] { return called; }));
  // isError speaks of the transfer, not of the status, so callers have to look at status
  // themselves to notice a 404.
  EXPECT_FALSE(resp.isError);
  EXPECT_EQ(resp.status, 404);
}

// A line break inside a header value would end that header and start another one. The refusal
// still reaches the caller as an ordinary error through the queue, and the server's empty record
// shows that no request arrived.
TEST_F(HttpTest, HeaderInjectionIsRefusedBeforeAnythingIsSent) {
  Http http(tasks, console);
  bool called = false;
  HttpResponse resp;
  http.request({"GET", server.url() + "/hello", {{"X-A", "1\r\nX-Evil: 2"}}, "", 5000}, [&](const HttpResponse& r) {
    called = true;
    resp = r;
  });
  ASSERT_TRUE(drainUntil(tasks, [&] { return called; }));
  EXPECT_TRUE(resp.isError);
  EXPECT_TRUE(server.requests().empty());
}

// Offline, nothing leaves: every request and download fails as no
// connection, settled on the calling thread before any worker (so any socket)
// could take it, and the server sees nothing.
TEST_F(HttpTest, OfflineEveryRequestFailsUnsentUntilOnlineAgain) {
  TempDir dir;
  dir.write("ranking.json", "old listing");
  Http http(tasks, console);
  http.setOffline(true);
  std::vector<HttpResponse> got;
  for (const char* method : {"GET", "POST"})
    http.request({method, server.url() + "/hello", {}, "x=1", 5000}, [&](const HttpResponse& r) { got.push_back(r); });
  std::optional<DownloadEvent> ended;
  http.download(server.url() + "/big", dir.file("ranking.json"), [&](const DownloadEvent& e) { ended = e; });
  // Checked with no wait at all: two requests and one download have each queued their single
  // outcome before the call returned.
  EXPECT_EQ(tasks.pending(), 3u);
  ASSERT_TRUE(drainUntil(tasks, [&] { return got.size() == 2 && ended; }));
  for (const auto& r : got) {
    EXPECT_TRUE(r.isError);
    // Status 0 stands for no HTTP answer at all, unlike the failed decode above, which keeps its
    // 200.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("offline"), std::string::npos) << r.error;
  }
  EXPECT_EQ(ended->phase, "ended");  // never began
  EXPECT_TRUE(ended->isError);
  EXPECT_NE(ended->error.find("offline"), std::string::npos) << ended->error;
  EXPECT_EQ(dir.read("ranking.json"), "old listing");
  EXPECT_TRUE(server.requests().empty());

  http.setOffline(false);
  std::optional<HttpResponse> online;
  http.request({"GET", server.url() + "/hello", {}, "", 5000}, [&](const HttpResponse& r) { online = r; });
  ASSERT_TRUE(drainUntil(tasks, [&] { return online.has_value(); }));
  EXPECT_EQ(online->body, "hello there");
  // Exactly one: the requests refused while offline are not kept and sent later.
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpTest, DownloadReportsProgressAndReplacesTheTargetWhenComplete) {
  TempDir dir;
  dir.write("ranking.json", "old listing");
  Http http(tasks, console);
  std::vector<DownloadEvent> events;
  http.download(server.url() + "/big", dir.file("ranking.json"), [&](const DownloadEvent& e) { events.push_back(e); });
  ASSERT_TRUE(drainUntil(tasks, [&] { return !events.empty() && events.back().phase == "ended"; }));

  // At least began, one progress and ended. The number of progress reports depends on timing, so
  // only a lower bound can be checked.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front().phase, "began");
  // The total comes from the length the server announces, and it is known before any progress is
  // reported.
  EXPECT_EQ(events.front().bytesEstimated, 64 * 1024);
  std::int64_t last = 0;
  // Skips the first and last events. Writing i + 1 < size() rather than i < size() - 1 avoids
  // unsigned wraparound if the list were empty.
  for (std::size_t i = 1; i + 1 < events.size(); ++i) {
    EXPECT_EQ(events[i].phase, "progress");
    // Strictly greater, so a report that repeats the previous count fails the test.
    EXPECT_GT(events[i].bytesTransferred, last);
    last = events[i].bytesTransferred;
  }
  // The last progress report must carry the full count, so a progress bar reaches its end before
  // the ended event.
  EXPECT_EQ(last, 64 * 1024);
  const DownloadEvent& end = events.back();
  EXPECT_FALSE(end.isError) << end.error;
  EXPECT_EQ(end.status, 200);
  EXPECT_EQ(end.path, dir.file("ranking.json"));
  EXPECT_EQ(dir.read("ranking.json"), std::string(64 * 1024, 'x'));
  // The target must be the only file left, which shows that no temporary file stays behind.
  EXPECT_EQ(dir.list(), std::vector<std::string>{"ranking.json"});
}

// A body sent a byte at a time must not fill the game thread's queue with a
// report per byte: while the game thread is busy one report waits, and it
// carries the latest count.
TEST_F(HttpTest, ATrickledDownloadKeepsOneProgressReportWaiting) {
  TempDir dir;
  Http http(tasks, console);
  std::vector<DownloadEvent> events;
  http.download(server.url() + "/trickle", dir.file("out.json"), [&](const DownloadEvent& e) { events.push_back(e); });
  // Watches the file instead of the queue: once it holds all 20000 bytes the transfer is over, and
  // not one report has been delivered yet.
  ASSERT_TRUE(waitWithoutDraining([&] { return dir.read("out.json").size() == 20000u; }));
  EXPECT_LE(tasks.pending(), 3u);  // began, one progress, and perhaps already ended
  ASSERT_TRUE(drainUntil(tasks, [&] { return !events.empty() && events.back().phase == "ended"; }));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].phase, "progress");
  // The report was queued while the body was still arriving but carries the count as it stands
  // when delivered: 20000, not the few bytes present when it was queued.
  EXPECT_EQ(events[1].bytesTransferred, 20000);
  EXPECT_FALSE(events.back().isError) << events.back().error;
}

TEST_F(HttpTest, DownloadOfUnknownSizeSaysSo) {
  TempDir dir;
  Http http(tasks, console);
  std::vector<DownloadEvent> events;
  http.download(server.url() + "/chunked", dir.file("out.json"), [&](const DownloadEvent& e) { events.push_back(e); });
  ASSERT_TRUE(drainUntil(tasks, [&] { return !events.empty() && events.back().phase == "ended"; }));
  EXPECT_EQ(events.front().phase, "began");
  // -1 marks an unknown total, so code that computes a percentage has to test for it first. The
  // ended event still gives the real count.
  EXPECT_EQ(events.front().bytesEstimated, -1);
  EXPECT_FALSE(events.back().isError);
  EXPECT_EQ(events.back().bytesTransferred, 10000);
  EXPECT_EQ(dir.read("out.json").size(), 10000u);
}

TEST_F(HttpTest, FailedDownloadLeavesTheOldTargetAndNoTempFile) {
  // The cap of 1 << 20 is about a million bytes, far above any body here, so only the /big row can
  // fail because of size.
  struct Case {
    std::string path;
    std::size_t cap;
    int status;
  } cases[] = {
      {"/missing", 1 << 20, 404},         // an error page is not a listing
      {"/big", 1000, 200},                // over the size cap
      {"/closed-port", 1 << 20, 0},       // replaced by a dead port below
  };
  for (auto& c : cases) {
    TempDir dir;
    dir.write("ranking.json", "old listing");
    Http http(tasks, console);
    http.setMaxBodyBytes(c.cap);
    // Status 0 selects the dead port, and that row's path then serves only as a label in failure
    // messages.
    const std::string url = c.status == 0 ? "http://127.0.0.1:1/x" : server.url() + c.path;
    std::vector<DownloadEvent> events;
    http.download(url, dir.file("ranking.json"), [&](const DownloadEvent& e) { events.push_back(e); });
    ASSERT_TRUE(drainUntil(tasks, [&] { return !events.empty() && events.back().phase == "ended"; })) << c.path;
    EXPECT_TRUE(events.back().isError) << c.path;
    EXPECT_FALSE(events.back().error.empty()) << c.path;
    // The status is known before any body is accepted, so a 404 ends the download without a began
    // event.
    if (c.status == 404) {
      EXPECT_EQ(events.back().status, 404);
      EXPECT_EQ(events.size(), 1u);  // no "began" for an error page
    }
    EXPECT_EQ(dir.read("ranking.json"), "old listing") << c.path;
    EXPECT_EQ(dir.list(), std::vector<std::string>{"ranking.json"}) << c.path;
  }
}

// A 204 reply has no body and so gives no progress event, but it is still a success: began and
// ended arrive and an empty target file is created.
TEST_F(HttpTest, EmptySuccessfulDownloadStillBeginsAndEnds) {
  TempDir dir;
  Http http(tasks, console);
  std::vector<std::string> phases;
  http.download(server.url() + "/empty", dir.file("e.json"), [&](const DownloadEvent& e) { phases.push_back(e.phase); });
  ASSERT_TRUE(drainUntil(tasks, [&] { return !phases.empty() && phases.back() == "ended"; }));
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
  EXPECT_TRUE(dir.exists("e.json"));
}

// Covers two moments of destruction: one answer already waiting in the queue, and one request
// still running on a worker.
TEST_F(HttpTest, NoCallbackRunsAfterTheClientIsGone) {
  bool called = false;
  {
    Http http(tasks, console);
    http.request({"GET", server.url() + "/hello", {}, "", 5000}, [&](const HttpResponse&) { called = true; });
    // Makes sure the first answer is queued before the client goes; otherwise both requests could
    // be in the running state and the queued case would go untested.
    ASSERT_TRUE(waitWithoutDraining([&] { return tasks.pending() == 1; }));
    // A request still running when the client goes is aborted and joined.
    http.request({"GET", server.url() + "/slow", {}, "", 5000}, [&](const HttpResponse&) { called = true; });
  }
  // Whatever the destroyed client left in the queue must run without reaching the callback or the
  // client itself.
  tasks.drain();
  EXPECT_FALSE(called);
}

// Redirects: requests carry secrets in their paths, so one is followed only to
// the scheme, host and port it was made for (http on 80 may go up to https on
// 443); a second loopback host, and a second port of the same one, stand for
// foreign services and must never see a request.
struct Redirects : ::testing::Test {
  TaskQueue tasks;
  Console console;
  LocalHttpServer home, secure{/*tls=*/true}, foreign{/*tls=*/false, "127.0.0.2"}, otherPort;

  // The status decides what a followed redirect does with a POST: 303 turns it into a GET without
  // a body, 307 repeats the method and the body.
  static HttpReply moved(int status, std::string location) {
    HttpReply r{status, "moved"};
    r.headers = {{"Location", std::move(location)}};
    return r;
  }
  void SetUp() override {
    console.setEcho(false);
    foreign.route("GET", "/", [](const HttpRecord&) { return HttpReply{200, "foreign"}; });
    foreign.route("POST", "/", [](const HttpRecord&) { return HttpReply{200, "foreign"}; });
    // Needs a second loopback address. Linux answers on the whole loopback range, while macOS
    // needs an alias set up first, hence the message.
    ASSERT_TRUE(foreign.start()) << "127.0.0.2 cannot be bound";
    otherPort.route("GET", "/", [](const HttpRecord&) { return HttpReply{200, "other port"}; });
    otherPort.route("POST", "/", [](const HttpRecord&) { return HttpReply{200, "other port"}; });
    ASSERT_TRUE(otherPort.start());
    // The word in the path is a marker: a test later searches the diagnostics for it to show that
    // refusals do not print paths. Both strings are copied into the routes, which outlive this
    // function.
    const std::string away = foreign.url() + "/lb/SECRET/json", aside = otherPort.url() + "/lb/SECRET/json";
    home.route("GET", "/hello", [](const HttpRecord&) { return HttpReply{200, "hello there"}; });
    home.route("POST", "/echo", [](const HttpRecord& r) { return HttpReply{200, r.method + ":" + r.body}; });
    home.route("GET", "/away", [=](const HttpRecord&) { return moved(302, away); });
    home.route("POST", "/away", [=](const HttpRecord&) { return moved(307, away); });
    home.route("GET", "/aside", [=](const HttpRecord&) { return moved(302, aside); });
    home.route("POST", "/aside", [=](const HttpRecord&) { return moved(307, aside); });
    home.route("GET", "/relative", [](const HttpRecord&) { return moved(301, "/hello"); });
    // Reaches the same server under another name and is refused all the same, because hosts are
    // compared as written and not by what they resolve to. The port is read when the route is
    // served, after home has started.
    home.route("GET", "/by-name", [this](const HttpRecord&) {
      return moved(302, "http://localhost:" + std::to_string(home.port()) + "/hello");
    });
    // Two permitted hops, then /hello. Together with /then-away, whose first hop is fine and whose
    // second is not, it shows that the rule is applied at each hop and not just to the first.
    home.route("GET", "/two-hops", [this](const HttpRecord&) { return moved(302, home.url() + "/relative"); });
    home.route("GET", "/then-away", [this](const HttpRecord&) { return moved(302, home.url() + "/away"); });
    home.route("GET", "/loop", [this](const HttpRecord&) { return moved(302, home.url() + "/loop"); });
    home.route("GET", "/ftp", [](const HttpRecord&) { return moved(302, "ftp://127.0.0.1/x"); });
    // curl hands this on as written, and cannot read it back.
    home.route("GET", "/spaced", [this](const HttpRecord&) { return moved(302, home.url() + "/lb/SECRET/a b"); });
    home.route("POST", "/see-other", [](const HttpRecord&) { return moved(303, "/hello"); });
    home.route("POST", "/keep-post", [](const HttpRecord&) { return moved(307, "/echo"); });
    // Neither server is on a default port, so this upgrade to https is refused; the permitted step
    // from 80 to 443 can only be checked on bare addresses further down.
    home.route("GET", "/upgrade", [this](const HttpRecord&) { return moved(302, secure.url() + "/hello"); });
    secure.route("GET", "/hello", [](const HttpRecord&) { return HttpReply{200, "secure hello"}; });
    secure.route("GET", "/down", [this](const HttpRecord&) { return moved(302, home.url() + "/hello"); });
    secure.route("GET", "/away", [=](const HttpRecord&) { return moved(302, away); });
    ASSERT_TRUE(home.start());
    ASSERT_TRUE(secure.start());
  }
  int refusalLines() const {
    int n = 0;
    // rfind with position 0 matches only at the start of the line, so other console lines that
    // mention HTTP later on are not counted.
    for (const auto& l : console.diagnostics()) n += l.rfind("HTTP: ", 0) == 0;
    return n;
  }
};

TEST_F(Redirects, AreFollowedOnlyOnTheSameHostAndPort) {
  Http http(tasks, console);
  // Lets the client accept the local TLS server's certificate. Without it the https rows would
  // fail in the handshake and never get to a redirect.
  http.setCaFile(secure.caFile());
  // Each row fills either answer or refused, and an empty refused means the redirect is followed.
  struct Case {
    std::string method, url, body;
    std::string answer;   // the followed answer, or
    std::string refused;  // a piece of the error
  } cases[] = {
      {"GET", home.url() + "/relative", "", "hello there", ""},
      {"GET", home.url() + "/two-hops", "", "hello there", ""},
      {"POST", home.url() + "/see-other", "x=1", "hello there", ""},
      {"POST", home.url() + "/keep-post", "x=1", "POST:x=1", ""},
      {"GET", home.url() + "/upgrade", "", "", "another port"},  // up to https, but not from 80 to 443
      {"GET", home.url() + "/aside", "", "", "another port"},
      {"POST", home.url() + "/aside", "x=1", "", "another port"},
      {"GET", home.url() + "/away", "", "", "another host"},
      {"POST", home.url() + "/away", "x=1", "", "another host"},
      {"GET", home.url() + "/then-away", "", "", "another host"},
      {"GET", secure.url() + "/away", "", "", "was refused"},
      {"GET", home.url() + "/by-name", "", "", "another host"},
      {"GET", secure.url() + "/down", "", "", "https to plain http"},
      {"GET", home.url() + "/ftp", "", "", "scheme"},
      {"GET", home.url() + "/loop", "", "", "too many redirects"},
      {"GET", home.url() + "/spaced", "", "", "cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.url);
    // The console keeps its lines across rows, so the difference is compared: a followed redirect
    // adds none and a refused one adds exactly one, even after several hops.
    const int linesBefore = refusalLines();
    std::optional<HttpResponse> got;
    http.request({c.method, c.url, {}, c.body, 5000}, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(drainUntil(tasks, [&] { return got.has_value(); }));
    if (c.refused.empty()) {
      EXPECT_FALSE(got->isError) << got->error;
      EXPECT_EQ(got->status, 200);
      EXPECT_EQ(got->body, c.answer);
      EXPECT_EQ(refusalLines(), linesBefore);
    } else {
      EXPECT_TRUE(got->isError);
      EXPECT_NE(got->error.find(c.refused), std::string::npos) << got->error;
      EXPECT_TRUE(got->body.empty());
      EXPECT_EQ(refusalLines(), linesBefore + 1);
    }
  }
  // Checked after all rows: it is not enough that the caller got an error, the other servers must
  // not have been contacted at all.
  EXPECT_TRUE(foreign.requests().empty());
  EXPECT_TRUE(otherPort.requests().empty());
  for (const auto& l : console.diagnostics()) EXPECT_EQ(l.find("SECRET"), std::string::npos) << l;
  // A refusal over the port names both ports, while one over the host names the hosts alone.
  const std::string ports = "HTTP: a redirect to another port was refused (127.0.0.1:" + std::to_string(home.port()) +
                            " to 127.0.0.1:" + std::to_string(otherPort.port()) + ")";
  for (const std::string& line : {std::string("HTTP: a redirect to another host was refused (127.0.0.1 to 127.0.0.2)"), ports,
                                   std::string("HTTP: a redirect to an address that cannot be read was refused (from 127.0.0.1)")}) {
    bool named = false;
    for (const auto& l : console.diagnostics()) named |= l == line;
    EXPECT_TRUE(named) << line;
  }
}

// The rule on the addresses alone, with the default ports and the IPv6 hosts
// no local test server can take.
TEST(RedirectRule, SameSchemeHostAndPortOrHttpOn80UpToHttpsOn443) {
  // A missing port counts as the scheme's default, so http without a port equals port 80, and host
  // names compare without regard to case. IPv6 zones do keep their case: FE80 matches fe80, but
  // ETH0 does not match eth0.
  struct Case {
    const char *from, *to, *refused;  // refused: "" when followed, else a piece of the reason
    const char* where = nullptr;      // the ends as the diagnostic line names them, when checked
  } cases[] = {
      {"http://lb.example/a", "http://lb.example/b", ""},
      {"http://lb.example/a", "http://LB.example:80/b", ""},
      {"https://lb.example:443/a", "https://lb.example/b", ""},
      {"http://lb.example:8080/a", "http://lb.example:8080/b", ""},
      {"http://lb.example/a", "https://lb.example/b", ""},
      {"http://lb.example:80/a", "https://lb.example:443/b", ""},
      {"http://lb.example/a", "https://lb.example:8443/b", "another port"},
      {"http://lb.example:8080/a", "https://lb.example/b", "another port"},
      {"http://lb.example:8080/a", "https://lb.example:8443/b", "another port"},
      {"http://lb.example/a", "http://lb.example:8080/b", "another port"},
      {"https://lb.example/a", "https://lb.example:8443/b", "another port"},
      {"http://lb.example/a", "http://lb.example:443/b", "another port"},
      {"https://lb.example/a", "http://lb.example/b", "https to plain http"},
      {"https://lb.example/a", "http://lb.example:443/b", "https to plain http"},
      {"http://lb.example/a", "https://other.example/b", "another host"},
      {"http://lb.example/a", "ftp://lb.example/b", "scheme"},
      {"http://lb.example/a", "http://lb.example:8080/b", "another port", "lb.example:80 to lb.example:8080"},
      {"http://lb.example/a", "https://other.example/b", "another host", "lb.example to other.example"},
      // An IPv6 link-local address names a machine only with its zone (the
      // interface), written "%" or, URL-encoded, "%25".
      {"http://[fe80::1%25eth0]/a", "http://[fe80::1%eth0]/b", ""},
      {"http://[fe80::1%25eth0]:8080/a", "http://[FE80::1%25eth0]:8080/b", ""},
      {"http://[fe80::1%eth0]/a", "http://[fe80::1%eth1]/b", "another host", "[fe80::1%eth0] to [fe80::1%eth1]"},
      {"http://[fe80::1%25eth0]/a", "http://[fe80::1%25eth1]/b", "another host", "[fe80::1%eth0] to [fe80::1%eth1]"},
      {"http://[fe80::1%25eth0]/a", "http://[fe80::1%eth1]/b", "another host"},
      {"https://[fe80::1%25eth0]/a", "https://[fe80::1%25eth0]:8443/b", "another port",
       "[fe80::1%eth0]:443 to [fe80::1%eth0]:8443"},
      {"http://[fe80::1%eth0]/a", "http://[fe80::1]/b", "another host", "[fe80::1%eth0] to [fe80::1]"},
      {"http://[fe80::1]/a", "http://[fe80::1%25eth0]/b", "another host"},
      {"http://[fe80::1%25eth0]/a", "http://[fe80::1%25ETH0]/b", "another host"},
      {"http://[fe80::1%25eth0]/a", "http://[fe80::1%252]/b", "another host"},
      // An address that cannot be read: refused, and only the end read is named.
      {"http://lb.example/a", "http://lb example/b", "cannot be read", "from lb.example"},
      {"http://lb.example/a", "http://[fe80::1%]/b", "cannot be read", "from lb.example"},
      {"http://lb.example/a", "not an address", "cannot be read", "from lb.example"},
      {"not an address", "http://lb.example/b", "cannot be read", "to lb.example"},
      {"", "", "cannot be read", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    // Starts with a value the function would not produce, so the last row, which expects an empty
    // string, also proves that where was written.
    std::string where = "unset";
    // A static function on two strings, so the rule can be tried with ports and hosts that no
    // server here listens on.
    const std::string why = Http::redirectRefusal(c.from, c.to, &where);
    if (*c.refused == 0)
      EXPECT_EQ(why, "");
    else
      EXPECT_NE(why.find(c.refused), std::string::npos) << why;
    // A null where means the row does not check the text, which differs from an empty one, which
    // is compared.
    if (c.where) {
      EXPECT_EQ(where, c.where);
    }
  }
}

// A refused redirect must look like any failed download: a single ended event, the old file intact
// and nothing left beside it.
TEST_F(Redirects, ADownloadSentElsewhereFailsAndKeepsTheOldFile) {
  TempDir dir;
  dir.write("ranking.json", "old listing");
  Http http(tasks, console);
  std::vector<DownloadEvent> events;
  http.download(home.url() + "/away", dir.file("ranking.json"), [&](const DownloadEvent& e) { events.push_back(e); });
  ASSERT_TRUE(drainUntil(tasks, [&] { return !events.empty() && events.back().phase == "ended"; }));
  EXPECT_EQ(events.size(), 1u);  // never began
  EXPECT_TRUE(events.back().isError);
  EXPECT_EQ(dir.read("ranking.json"), "old listing");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"ranking.json"});
  EXPECT_TRUE(foreign.requests().empty());

  // Followed on the same host, it lands and reports only the final answer.
  events.clear();
  http.download(home.url() + "/relative", dir.file("ranking.json"), [&](const DownloadEvent& e) { events.push_back(e); });
  // The list was emptied first; the ended event of the refused download would otherwise satisfy
  // this wait at once.
  ASSERT_TRUE(drainUntil(tasks, [&] { return !events.empty() && events.back().phase == "ended"; }));
  EXPECT_FALSE(events.back().isError) << events.back().error;
  EXPECT_EQ(events.front().phase, "began");
  // The 11 bytes of "hello there" alone: the 5 byte body of the redirect reply is neither counted
  // nor written to the file.
  EXPECT_EQ(events.back().bytesTransferred, 11);
  EXPECT_EQ(dir.read("ranking.json"), "hello there");
}

TEST(NetworkStatus, OverrideWinsOverTheInterfaces) {
  NetworkStatus net;
  // Either value will do, so the test also passes on a machine with no network. It is compared
  // again at the end, which assumes the interfaces do not change in between.
  const bool real = net.isAvailable();  // whatever this machine has
  net.setOverride(false);
  EXPECT_FALSE(net.isAvailable());
  net.setOverride(true);
  EXPECT_TRUE(net.isAvailable());
  // An empty optional removes the override, which is not the same as false: false forces the
  // network to count as unavailable.
  net.setOverride(std::nullopt);
  EXPECT_EQ(net.isAvailable(), real);
}
