/*
 * Runs the Dreamlo leaderboard client against a local test service, with separate cases for URL
 * encoding, listing shapes and the loading of settings. Requests run in the background and their
 * answers come back through the TaskQueue, so the fixture's helpers start a call, drain the queue
 * until the callback has fired and return what it received. Queue, console, service and Http
 * client are shared within one test. The two codes are fixed texts, so that request paths can be
 * compared exactly and console lines can be searched for them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/leaderboard/dreamlo.hpp"
#include "tests/support/dreamlo_stand_in.hpp"
#include "tests/support/local_http_server.hpp"
#include "tests/support/scoped_env.hpp"
#include "tests/support/temp_dir.hpp"

using namespace engine;
using testsupport::DreamloStandIn;
using testsupport::HttpReply;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

const std::string kPrivate = "AbCdEfGhIjKlMnOpQrStUvWxYz0123456789-_AbCdEf";  // 44, as the service issues them
const std::string kPublic = "0123456789abcdef01234567";                         // 24 hex digits

// Runs queued callbacks on the calling thread until done() holds, checking right after each drain.
// With 20000 rounds of at least 1 ms the wait ends after 20 seconds or somewhat more, so a
// callback that doesn't come fails the test instead of hanging it.
template <class Pred>
bool drainUntil(TaskQueue& tasks, Pred done) {
  for (int i = 0; i < 20000; ++i) {
    tasks.drain();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Members are built from top to bottom and destroyed in reverse, so http, which is constructed
// from tasks and console, goes away before both of them and before the service.
struct DreamloTest : ::testing::Test {
  TaskQueue tasks;
  Console console;
  DreamloStandIn service{kPrivate, kPublic};
  Http http{tasks, console};

  void SetUp() override {
    console.setEcho(false);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a dead
    // service.
    ASSERT_TRUE(service.running());
  }
  // Runs after each test on this fixture, so all of them also check that neither code stands in
  // the console lines held at the end. Diagnostics are kept in a separate list and aren't searched
  // here.
  void TearDown() override {
    for (auto& line : console.lines()) {
      EXPECT_EQ(line.find(kPrivate), std::string::npos) << line;
      EXPECT_EQ(line.find(kPublic), std::string::npos) << line;
    }
  }
  // An empty base means the running service. Tests pass another address to reach a dead port or a
  // server that redirects.
  Dreamlo client(std::string base = {}) {
    return Dreamlo(http, console, DreamloSettings{base.empty() ? service.baseUrl() : base, kPrivate, kPublic});
  }
  // Turns the asynchronous add into a plain call. It sends 777 as the seconds of each entry, which
  // is where the 777 in the targets and board entries below comes from. When no answer comes, the
  // wait has already failed the test, and noConnection is returned just so the caller can go on.
  DreamloAddOutcome add(Dreamlo& d, const std::string& name, std::int64_t score, const std::string& text) {
    std::optional<DreamloAddOutcome> out;
    d.add(name, score, 777, text, [&](DreamloAddOutcome o) { out = o; });
    EXPECT_TRUE(drainUntil(tasks, [&] { return out.has_value(); }));
    return out.value_or(DreamloAddOutcome::noConnection);
  }
  // The download's last event ("ended").
  DownloadEvent downloadEnd(Dreamlo& d, const std::string& path) {
    std::optional<DownloadEvent> end;
    d.downloadJson(path, [&](const DownloadEvent& e) {
      if (e.phase == "ended") end = e;
    });
    EXPECT_TRUE(drainUntil(tasks, [&] { return end.has_value(); }));
    return end.value_or(DownloadEvent{});
  }
  DreamloListReport list(Dreamlo& d) {
    std::optional<DreamloListReport> out;
    d.list([&](const DreamloListReport& r) { out = r; });
    EXPECT_TRUE(drainUntil(tasks, [&] { return out.has_value(); }));
    return out.value_or(DreamloListReport{});
  }
};

}  // namespace

TEST(DreamloEncoding, LettersDigitsAndSpacesPassEverythingElseIsPercentEncoded) {
  // A space becomes +, as in form encoding, but - _ . and ~ are escaped too, although URLs may
  // carry them bare. A lone line feed goes out as CR LF, %0D%0A. Other characters are escaped byte
  // by byte, so the two UTF-8 bytes of ë give %C3%AB, and a NUL in the middle doesn't end the
  // text.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"A b/c..", "A+b%2Fc%2E%2E"},
      {"Zoë", "Zo%C3%AB"},
      {"1500/777/12(R)/", "1500%2F777%2F12%28R%29%2F"},
      {"a\nb", "a%0D%0Ab"},
      {"-_.~*", "%2D%5F%2E%7E%2A"},
      {"Player42", "Player42"},
      {"", ""},
      {std::string("x\0y", 3), "x%00y"},
  };
  for (auto& c : cases) EXPECT_EQ(Dreamlo::urlEncode(c.in), c.out) << c.in;
}

TEST(DreamloEntries, AnyShapeOfListingGivesAList) {
  using J = Json;
  EXPECT_EQ(Dreamlo::entriesOf(J::parse(R"({"dreamlo":{"leaderboard":null}})")), J::array());
  EXPECT_EQ(Dreamlo::entriesOf(J::parse(R"({"dreamlo":{}})")), J::array());
  EXPECT_EQ(Dreamlo::entriesOf(J::parse(R"({"other":1})")), J::array());
  // A top-level array has no keys to look up; it has to give an empty list instead of an
  // exception.
  EXPECT_EQ(Dreamlo::entriesOf(J::parse(R"([1,2])")), J::array());
  // A string under "entry" is no entry, so it is dropped rather than wrapped in a list.
  EXPECT_EQ(Dreamlo::entriesOf(J::parse(R"({"dreamlo":{"leaderboard":{"entry":"x"}}})")), J::array());
  // A single entry comes as a bare object. Wrapping it in an array lets callers loop over the
  // result without a special case.
  EXPECT_EQ(Dreamlo::entriesOf(J::parse(R"({"dreamlo":{"leaderboard":{"entry":{"name":"A"}}}})")),
            J::parse(R"([{"name":"A"}])"));
  EXPECT_EQ(Dreamlo::entriesOf(J::parse(R"({"dreamlo":{"leaderboard":{"entry":[{"name":"A"},{"name":"B"}]}}})")),
            J::parse(R"([{"name":"A"},{"name":"B"}])"));
}

TEST_F(DreamloTest, AddSendsTheEncodedEntryWithThePrivateCode) {
  Dreamlo d = client();
  EXPECT_EQ(add(d, "Zoë Q", 1500, "12(R)"), DreamloAddOutcome::done);
  auto reqs = service.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].method, "GET");
  // The last segment holds score, seconds and text, each closed by a slash, and is encoded as a
  // whole: 1500/777/12(R)/ becomes 1500%2F777%2F12%28R%29%2F. Bare slashes would split it into
  // further path segments.
  EXPECT_EQ(reqs[0].target, "/lb/" + kPrivate + "/add/Zo%C3%AB+Q/1500%2F777%2F12%28R%29%2F");
  auto board = service.entries();
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0].name, "Zoë Q");
  EXPECT_EQ(board[0].score, 1500);
  EXPECT_EQ(board[0].seconds, 777);
  EXPECT_EQ(board[0].text, "12(R)");

  // An empty name still goes out.
  EXPECT_EQ(add(d, "", 10, "5"), DreamloAddOutcome::done);
  // An empty name leaves its segment empty, hence the two slashes after add.
  EXPECT_EQ(service.requests().back().target, "/lb/" + kPrivate + "/add//10%2F777%2F5%2F");
}

TEST_F(DreamloTest, AddTellsRefusalAndNoConnectionApart) {
  Dreamlo d = client();
  // This answer does arrive, but it reports an error, so the outcome is notDone. noConnection is
  // for the case where no usable answer came, as with port 1 below.
  service.setAddReply("ERROR: database busy");
  EXPECT_EQ(add(d, "Ann", 1, "1"), DreamloAddOutcome::notDone);
  Dreamlo offline = client("http://127.0.0.1:1");
  EXPECT_EQ(add(offline, "Ann", 1, "1"), DreamloAddOutcome::noConnection);
}

TEST_F(DreamloTest, ListPostsWithThePrivateCodeAndReportsEveryBoardShape) {
  Dreamlo d = client();
  // Empty board: neither data nor error.
  DreamloListReport empty = list(d);
  // No data and no error together mean an empty board. A caller that looked at data alone couldn't
  // tell this from a failed request.
  EXPECT_FALSE(empty.data);
  EXPECT_EQ(empty.error, "");
  auto reqs = service.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].method, "POST");
  EXPECT_EQ(reqs[0].target, "/lb/" + kPrivate + "/json");

  // One entry: the service sends an object, the report a list of one.
  service.setEntries({{"Ann", 300, 777, "4"}});
  DreamloListReport one = list(d);
  ASSERT_TRUE(one.data);
  ASSERT_TRUE(one.data->is_array());
  ASSERT_EQ(one.data->size(), 1u);
  EXPECT_EQ((*one.data)[0]["name"], "Ann");

  service.setEntries({{"Ann", 300, 777, "4"}, {"Bob", 900, 777, "12(R)"}});
  DreamloListReport two = list(d);
  ASSERT_TRUE(two.data);
  ASSERT_EQ(two.data->size(), 2u);
  // Bob's 900 comes ahead of Ann's 300 although Ann was set first; the report keeps the order of
  // the listing.
  EXPECT_EQ((*two.data)[0]["name"], "Bob");  // as the service lists them
  EXPECT_EQ((*two.data)[1]["text"], "4");
}

TEST_F(DreamloTest, ListFailuresCarryTheConnectionError) {
  Dreamlo d = client();
  // Three ways of not being a listing: no JSON at all, a well-formed listing under status 500, and
  // JSON of another shape under status 200. For that last kind entriesOf gives an empty list, so
  // list() has to recognise it separately, or it would pass for an empty board.
  HttpReply notJson{200, "<html>maintenance</html>"};
  HttpReply serverError{500, R"({"dreamlo":{"leaderboard":null}})"};
  HttpReply otherJson{200, R"({"status":"ok"})"};
  for (const HttpReply& reply : {notJson, serverError, otherJson}) {
    service.setListingReply(reply);
    DreamloListReport r = list(d);
    EXPECT_EQ(r.error, "Cannot Make Connection") << reply.body;
    EXPECT_FALSE(r.data);
  }
  Dreamlo offline = client("http://127.0.0.1:1");
  EXPECT_EQ(list(offline).error, "Cannot Make Connection");
}

TEST_F(DreamloTest, DownloadStoresThePublicListingByteForByte) {
  TempDir docs;
  service.setEntries({{"Ann", 300, 777, "4"}});
  Dreamlo d = client();
  std::vector<DownloadEvent> events;
  d.downloadJson(docs.file("ranking.json"), [&](const DownloadEvent& e) { events.push_back(e); });
  ASSERT_TRUE(drainUntil(tasks, [&] { return !events.empty() && events.back().phase == "ended"; }));
  EXPECT_FALSE(events.back().isError) << events.back().error;
  EXPECT_EQ(service.requests().back().method, "GET");
  // The download asks with the public code, whereas add and list use the private one.
  EXPECT_EQ(service.requests().back().target, "/lb/" + kPublic + "/json");
  // Compared with the service's own text, so parsing the listing and writing it out again in
  // another format would fail here.
  EXPECT_EQ(docs.read("ranking.json"), service.listingJson());
}

TEST_F(DreamloTest, AnAnswerThatIsNotAListingKeepsTheLastOne) {
  TempDir docs;
  docs.write("ranking.json", R"({"dreamlo":{"leaderboard":null}})");
  // A captive portal answers any address with status 200 and its own page, so the status alone
  // would let that page replace the stored ranking.
  service.setListingReply(HttpReply{200, "<html>Sign in to the hotel wifi</html>"});
  Dreamlo d = client();
  std::optional<DownloadEvent> end;
  d.downloadJson(docs.file("ranking.json"), [&](const DownloadEvent& e) {
    if (e.phase == "ended") end = e;
  });
  ASSERT_TRUE(drainUntil(tasks, [&] { return end.has_value(); }));
  EXPECT_TRUE(end->isError);
  EXPECT_EQ(docs.read("ranking.json"), R"({"dreamlo":{"leaderboard":null}})");
  // The rejected body may not stay behind as a temp file either.
  EXPECT_EQ(docs.list(), std::vector<std::string>{"ranking.json"});
}

TEST_F(DreamloTest, WithoutCodesNothingIsSentAndTheConsoleSaysSoOnce) {
  TempDir docs;
  Dreamlo d(http, console, DreamloSettings{service.baseUrl(), "", ""});
  // Missing codes show up as the ordinary failure results and still arrive through the callbacks,
  // so calling code needs no extra branch for a leaderboard that isn't set up.
  EXPECT_EQ(add(d, "Ann", 1, "1"), DreamloAddOutcome::noConnection);
  EXPECT_EQ(list(d).error, "Cannot Make Connection");
  EXPECT_TRUE(downloadEnd(d, docs.file("ranking.json")).isError);
  EXPECT_EQ(add(d, "Ann", 1, "1"), DreamloAddOutcome::noConnection);

  EXPECT_TRUE(service.requests().empty());
  EXPECT_FALSE(docs.exists("ranking.json"));
  // Four calls were made, but the notice about the missing code is given once for the client, not
  // once a call.
  ASSERT_EQ(console.lines().size(), 1u);
  EXPECT_NE(console.lines()[0].find("access code"), std::string::npos);
}

TEST_F(DreamloTest, ErrorTextsHandedBackHaveTheCodesBlanked) {
  Dreamlo d = client();
  EXPECT_EQ(d.redact("GET /lb/" + kPrivate + "/json and /lb/" + kPublic + "/json"), "GET /lb/***/json and /lb/***/json");
}

TEST(DreamloSettingsLoad, FileThenEnvironmentWithUnsafeValuesDropped) {
  TempDir docs;
  Console console;
  console.setEcho(false);
  Files files(docs.path(), "");
  // The environment wins over the file, so values set on the machine running the test would change
  // the results. All three are cleared first.
  ScopedEnv u("DRELVIK_DREAMLO_URL", nullptr), p("DRELVIK_DREAMLO_PRIVATE", nullptr), q("DRELVIK_DREAMLO_PUBLIC", nullptr);

  DreamloSettings none = DreamloSettings::load(files, &console);
  EXPECT_EQ(none.baseUrl, "https://dreamlo.com");
  EXPECT_EQ(none.privateCode, "");
  EXPECT_TRUE(console.lines().empty());  // no file is no problem

  docs.write("dreamlo.json", R"({"baseUrl":"https://lb.example/","privateCode":")" + kPrivate +
                                 R"(","publicCode":")" + kPublic + R"("})");
  DreamloSettings fromFile = DreamloSettings::load(files, &console);
  // The trailing slash is cut, because request paths are appended starting with /lb/.
  EXPECT_EQ(fromFile.baseUrl, "https://lb.example");
  EXPECT_EQ(fromFile.privateCode, kPrivate);
  EXPECT_EQ(fromFile.publicCode, kPublic);

  {
    ScopedEnv url("DRELVIK_DREAMLO_URL", "http://127.0.0.1:8080");
    ScopedEnv pub("DRELVIK_DREAMLO_PUBLIC", "fedcba9876543210fedcba98");
    // Each value is overridden by itself: the URL and the public code come from the environment,
    // the private code still from the file.
    DreamloSettings env = DreamloSettings::load(files, &console);
    EXPECT_EQ(env.baseUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(env.privateCode, kPrivate);
    EXPECT_EQ(env.publicCode, "fedcba9876543210fedcba98");
  }
  {
    // A code that would change the URL path, and a base URL of another scheme.
    ScopedEnv url("DRELVIK_DREAMLO_URL", "file:///etc");
    ScopedEnv priv("DRELVIK_DREAMLO_PRIVATE", "abc/../../x?y");
    console.clear();
    DreamloSettings bad = DreamloSettings::load(files, &console);
    // A bad value in the environment doesn't fall back to the file either. dreamlo.json still
    // holds a valid URL and private code, yet both come out empty, while the public code, which
    // the environment leaves alone, is kept.
    EXPECT_EQ(bad.baseUrl, "") << "off, not the public default";
    EXPECT_EQ(bad.privateCode, "");
    EXPECT_EQ(bad.publicCode, kPublic);
    // One line for the URL and one for the private code. The rejected code itself isn't quoted,
    // since it may be a real one with a typing error.
    EXPECT_EQ(console.lines().size(), 2u);
    EXPECT_FALSE(console.contains("abc/../"));
  }
  docs.write("dreamlo.json", "{not json");
  console.clear();
  // A file that exists but can't be parsed gives a line, unlike a missing one, and none of its
  // values are used.
  DreamloSettings broken = DreamloSettings::load(files, &console);
  EXPECT_EQ(broken.privateCode, "");
  EXPECT_EQ(console.lines().size(), 1u);
}

// A mistyped base URL must not send the player's codes to the public default
// host (or anywhere): the leaderboard is off, with one console line.
TEST(DreamloSettingsLoad, ABaseUrlThatIsSetButInvalidTurnsTheLeaderboardOff) {
  struct Case {
    const char* url;
    bool valid;
  } cases[] = {
      {"https://dreamlo.com", true},         {"http://127.0.0.1:8080/", true},
      {"https://lb.example/base/path", true}, {"http://[::1]:8080", true},
      {"htps://dreamlo.com", false},         {"https//dreamlo.com", false},
      {"dreamlo.com", false},                {"https://", false},
      {"file:///etc", false},                {"https://dreamlo.com@evil.example", false},
      {"https://evil.example?x=", false},    {"https://evil.example/#", false},
      {"https://host:port", false},          {"https://ho st", false},
      {"https://host/pa th", false},         {"", false},
  };
  ScopedEnv u("DRELVIK_DREAMLO_URL", nullptr), p("DRELVIK_DREAMLO_PRIVATE", nullptr), q("DRELVIK_DREAMLO_PUBLIC", nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    TempDir docs;
    Console console;
    console.setEcho(false);
    docs.write("dreamlo.json", Json{{"baseUrl", c.url}, {"privateCode", kPrivate}, {"publicCode", kPublic}}.dump());
    const DreamloSettings s = DreamloSettings::load(Files(docs.path(), ""), &console);
    EXPECT_EQ(s.baseUrl.empty(), !c.valid) << s.baseUrl;
    EXPECT_EQ(console.lines().size(), c.valid ? 0u : 1u);
  }
}

TEST_F(DreamloTest, AnInvalidBaseUrlSendsNothingAnywhere) {
  TempDir docs;
  for (const std::string& url : {std::string(""), std::string("htps://127.0.0.1:1/")}) {
    console.clear();
    Dreamlo d(http, console, DreamloSettings{url, kPrivate, kPublic});
    EXPECT_FALSE(d.enabled());
    EXPECT_EQ(add(d, "Ann", 1, "1"), DreamloAddOutcome::noConnection);
    EXPECT_EQ(list(d).error, "Cannot Make Connection");
    EXPECT_TRUE(downloadEnd(d, docs.file("ranking.json")).isError);
    // "" stands for a URL that loading already reported; one line either way.
    EXPECT_EQ(console.lines().size(), url.empty() ? 0u : 1u);
  }
  EXPECT_TRUE(service.requests().empty());
  EXPECT_FALSE(docs.exists("ranking.json"));
}

// Redirects: an https leaderboard never follows one down to plain http (the
// codes are in the path), while one on the same scheme, host and port still works.
TEST_F(DreamloTest, AnHttpsBaseNeverFollowsARedirectToHttp) {
  testsupport::LocalHttpServer secure(/*tls=*/true);
  const std::string plain = service.baseUrl(), self = "https://127.0.0.1:";
  secure.route("POST", "/lb/", [&](const testsupport::HttpRecord& r) {
    HttpReply reply;
    // 307 keeps the method and body, so a client that followed it would repeat the POST, private
    // code included, at the new address.
    reply.status = 307;
    reply.headers = {{"Location", plain + r.target}};
    return reply;
  });
  secure.route("POST", "/moved/lb/", [&](const testsupport::HttpRecord& r) {
    HttpReply reply;
    reply.status = 307;
    // substr(6) drops "/moved", so /moved/lb/x/json becomes /same/lb/x/json. The port is read when
    // a request comes in, as the server hasn't been started yet at this point.
    reply.headers = {{"Location", self + std::to_string(secure.port()) + "/same" + r.target.substr(6)}};
    return reply;
  });
  secure.route("POST", "/same/lb/", [&](const testsupport::HttpRecord&) {
    return HttpReply{200, service.listingJson(), "application/json"};
  });
  ASSERT_TRUE(secure.start());
  ASSERT_FALSE(secure.caFile().empty());
  // Makes the client accept the test server's certificate. With a failed handshake the first check
  // below would pass without a redirect ever being tried.
  http.setCaFile(secure.caFile());
  service.setEntries({{"Ann", 50, 1, "3"}});

  Dreamlo down = client(secure.url());
  EXPECT_EQ(list(down).error, "Cannot Make Connection");
  EXPECT_TRUE(service.requests().empty()) << "the plain server was never reached";

  Dreamlo across = client(secure.url() + "/moved");
  const DreamloListReport report = list(across);
  EXPECT_EQ(report.error, "");
  ASSERT_TRUE(report.data);
  EXPECT_EQ((*report.data)[0]["name"], "Ann");
  // One request for the refused redirect and two for the followed one, /moved and then /same.
  EXPECT_EQ(secure.requests().size(), 3u);

  testsupport::LocalHttpServer hop;
  hop.route("POST", "/lb/", [&](const testsupport::HttpRecord& r) {
    HttpReply reply;
    reply.status = 307;
    reply.headers = {{"Location", plain + r.target}};
    return reply;
  });
  ASSERT_TRUE(hop.start());
  Dreamlo plainToPlain = client(hop.url());
  EXPECT_EQ(list(plainToPlain).error, "Cannot Make Connection");
  EXPECT_TRUE(service.requests().empty()) << "another port of the host is another service";
}

// A leaderboard host that sends its requests on to another host, or to another
// port of its own host: the add, the list and the download all fail as if there
// were no connection, and the other service never learns either code.
TEST_F(DreamloTest, NoRequestFollowsARedirectToAnotherHostOrPort) {
  for (const char* host : {"127.0.0.2", "127.0.0.1"}) {
    SCOPED_TRACE(host);
    // This service knows the same codes, so it could answer a redirected request properly. The
    // failures below therefore come from the refusal and not from a bad answer.
    DreamloStandIn elsewhere{kPrivate, kPublic, host};
    ASSERT_TRUE(elsewhere.running()) << host << " cannot be bound";
    testsupport::LocalHttpServer entry;
    auto onward = [&](const testsupport::HttpRecord& r) {
      HttpReply reply;
      // After a 302 clients commonly turn a POST into a GET; 307 keeps it a POST, so the
      // redirected request would match the original.
      reply.status = r.method == "POST" ? 307 : 302;
      reply.headers = {{"Location", elsewhere.baseUrl() + r.target}};
      return reply;
    };
    entry.route("GET", "/lb/", onward);
    entry.route("POST", "/lb/", onward);
    ASSERT_TRUE(entry.start());
    TempDir docs;
    docs.write("ranking.json", R"({"dreamlo":{"leaderboard":null}})");
    // The console is shared by both rounds of the loop, so only lines added from here on are
    // counted.
    const std::size_t diagnosticsBefore = console.diagnostics().size();

    Dreamlo d = client(entry.url());
    EXPECT_EQ(add(d, "Ann", 1500, "12"), DreamloAddOutcome::noConnection);
    const DreamloListReport report = list(d);
    EXPECT_EQ(report.error, "Cannot Make Connection");
    EXPECT_FALSE(report.data);
    const DownloadEvent end = downloadEnd(d, docs.file("ranking.json"));
    EXPECT_TRUE(end.isError);

    // Add, list and download each reach the first server once; a refusal isn't retried.
    EXPECT_EQ(entry.requests().size(), 3u);
    EXPECT_TRUE(elsewhere.requests().empty());
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(docs.read("ranking.json"), R"({"dreamlo":{"leaderboard":null}})");
    EXPECT_EQ(docs.list(), std::vector<std::string>{"ranking.json"});
    // The line is compared whole. Another host is named without ports, another port with both
    // host:port pairs, and the path, which holds the code, is in neither form. rfind(':') finds
    // the port at the end of the base URL.
    const std::string refusal =
        std::string(host) == "127.0.0.2"
            ? "HTTP: a redirect to another host was refused (127.0.0.1 to 127.0.0.2)"
            : "HTTP: a redirect to another port was refused (127.0.0.1:" + std::to_string(entry.port()) +
                  " to 127.0.0.1:" + elsewhere.baseUrl().substr(elsewhere.baseUrl().rfind(':') + 1) + ")";
    int refusals = 0;
    // TearDown searches console.lines() only, so the diagnostics are searched for the codes here.
    for (std::size_t i = diagnosticsBefore; i < console.diagnostics().size(); ++i) {
      const std::string& l = console.diagnostics()[i];
      refusals += l == refusal;
      EXPECT_EQ(l.find(kPrivate), std::string::npos) << l;
      EXPECT_EQ(l.find(kPublic), std::string::npos) << l;
    }
    EXPECT_EQ(refusals, 3);  // one line a request
  }
}
