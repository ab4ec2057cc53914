// The background jobs on the manual clock: which exist at a launch, when
// their lines come, what reaches a local stand-in leaderboard and the file it
// leaves, and the offline notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "engine/net/http.hpp"
#include "engine/net/network_status.hpp"
#include "game/startup/background_jobs.hpp"
#include "game/startup/startup.hpp"
#include "tests/game/screens/hub.hpp"
#include "tests/support/dreamlo_stand_in.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using game::BackgroundJobs;
using testsupport::GameHarness;

const std::string kPrivate = "AbCdEfGhIjKlMnOpQrStUvWxYz0123456789-_AbCdEf";
const std::string kPublic = "0123456789abcdef01234567";
// firstTimes compares printed lines whole, with ==, so each of these texts has to match the game's
// output to the character.
const char* const kEarlyLine = "IF YOU SEE THIS PRINT MORE THAN ONCE THEN SOMETHING IS WRONG. FIND ME IN MAIN";
const char* const kSent = "======== Score Sent To Dreamlo Server ========";
const char* const kDownloaded = "========= Score Downloaded =========";
const char* const kListError = "========= Error Downloading Score =========";
const char* const kNoScores = "=== THERE ARE NO SCORES YET !!! ===";

// Every pointer on the way is dereferenced unchecked, so call this only on a harness that has been
// started.
BackgroundJobs& jobsOf(GameHarness& h) { return *h.game().startup()->backgroundJobs(); }

// Reads the bytes unchanged. A missing file gives an empty string and no error, so a test that
// compares two reads has to check separately that one of them holds something.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The game time at which each watched line is first printed, running frames
// of `stepMs` up to `untilMs` of game time.
std::map<std::string, double> firstTimes(GameHarness& h, const std::vector<std::string>& watched, double untilMs,
                                         double stepMs = 50) {
  std::map<std::string, double> at;
  // Counting starts at the lines already there, so whatever was printed before this call, for
  // instance during the launch, gets no time.
  std::size_t seen = h.engine().console().lines().size();
  // The bound is checked before each frame, so the last frame may end up to one step past untilMs.
  while (h.now() < untilMs) {
    h.engine().frame(stepMs);
    const auto& lines = h.engine().console().lines();
    // `seen` carries over from frame to frame, so each line is looked at once. The time is read
    // after the frame, so it can be up to one step later than the moment the job fell due.
    for (; seen < lines.size(); ++seen)
      for (const auto& w : watched)
        if (lines[seen] == w && !at.count(w)) at[w] = h.now();
  }
  return at;
}

// Frames (with real pauses, for the HTTP worker) until done() or ten seconds.
bool waitUntil(GameHarness& h, const std::function<bool()>& done) {
  // One frame runs before the first check, and each round sleeps at least a millisecond, which
  // makes ten thousand rounds at least ten real seconds.
  for (int i = 0; i < 10000; ++i) {
    h.frame();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A first launch that leaves the store as `edit` makes it, then the launch
// under test over the same documents.
std::unique_ptr<GameHarness> relaunch(const testsupport::TempDir& docs,
                                      const std::function<void(game::SaveStore&)>& edit, bool offline = false) {
  GameHarness::Options o;
  o.documentsDir = docs.path();
  o.offline = offline;
  {
    GameHarness first(o);
    first.start();
    edit(first.store());
    first.store().save();
  }
  auto h = std::make_unique<GameHarness>(o);
  h->start();
  return h;
}

}  // namespace

TEST(BackgroundJobs, NewPlayerWithoutCodesListsEarlyThenSubmitsAndNeverPrintsACode) {
  GameHarness h;
  h.start();
  const BackgroundJobs& jobs = jobsOf(h);
  EXPECT_GE(jobs.submissionPeriod(), 100000);
  EXPECT_LE(jobs.submissionPeriod(), 120000);
  EXPECT_GE(jobs.listPeriod(), 140000);
  EXPECT_LE(jobs.listPeriod(), 160000);
  EXPECT_GE(jobs.earlyDelay(), 5000);
  EXPECT_LE(jobs.earlyDelay(), 10000);
  EXPECT_FALSE(jobs.interstitials());
  EXPECT_EQ(h.countPrinted(kEarlyLine), 1);

  const std::string submission = "Print PlayerName\t\tPlayerScore\t0\tStory level\t1";
  // 125000 ms lies past the longest submission period, 120000, and short of the shortest list
  // period, 140000. The run therefore holds one submission and the early listing, but no periodic
  // one.
  auto at = firstTimes(h, {kListError, kNoScores, submission, kSent}, 125000);
  // This has to come before at[...] is used: operator[] on a missing key would insert a time of 0.
  ASSERT_TRUE(at.count(kListError));
  EXPECT_GE(at[kListError], jobs.earlyDelay());
  // With frames of 50 ms a line is seen at most one frame late, so 100 ms leaves room to spare.
  EXPECT_LE(at[kListError], jobs.earlyDelay() + 100);
  // Without codes there is no reply to wait for, so both lines come in the very frame in which the
  // listing falls due.
  EXPECT_EQ(at[kNoScores], at[kListError]);
  ASSERT_TRUE(at.count(submission));
  EXPECT_GE(at[submission], jobs.submissionPeriod());
  EXPECT_LE(at[submission], jobs.submissionPeriod() + 100);
  // The "sent" line is printed in the same frame as the submission even though, without codes,
  // nothing goes out.
  EXPECT_EQ(at[kSent], at[submission]);

  EXPECT_EQ(h.countPrinted(kEarlyLine), 1);
  EXPECT_EQ(h.countPrinted(kListError), 1);  // the periodic listing is not due yet
  EXPECT_FALSE(h.printed(kDownloaded));
  // By now a listing and a submission have both run, yet the notice about the missing codes stands
  // there once.
  EXPECT_EQ(h.countPrinted("Leaderboard: no private and public access code set; nothing is sent to the leaderboard"), 1);
  // "/lb/" is part of the service's request path, so finding it would mean that a request address
  // had been printed.
  for (const auto& l : h.engine().console().lines()) EXPECT_EQ(l.find("/lb/"), std::string::npos) << l;
  EXPECT_FALSE(std::filesystem::exists(h.documents() + "/ranking.json"));
}

TEST(BackgroundJobs, TheRankScoreAndTutorialAtLaunchDecideWhichJobsExist) {
  // The scores sit on both sides of the limits. 221499 still submits and 221500 does not; 300000
  // has no interstitials and 300001 has them; between the two limits there is neither. The early
  // job depends on tutorialDone alone and exists when that is 0.
  struct Case {
    double rankScore;
    int tutorialDone;
    bool submits, interstitials, early;
  } cases[] = {
      {0, 0, true, false, true},         {221499, 1, true, false, false}, {221500, 0, false, false, true},
      {300000, 1, false, false, false},  {300001, 1, false, true, false},
  };
  for (const auto& c : cases) {
    testsupport::TempDir docs("drelvik-jobs");
    // The values have to be in the store before the launch under test, because the jobs are chosen
    // there; hence the relaunch.
    auto h = relaunch(docs, [&](game::SaveStore& s) {
      s.update("s_r_1", c.rankScore);
      s.update("f_t_e_t_l", c.tutorialDone);
    });
    const BackgroundJobs& jobs = jobsOf(*h);
    SCOPED_TRACE(c.rankScore);
    // A job that was not created reports a period or delay of 0, so "greater than 0" stands for
    // "exists".
    EXPECT_EQ(jobs.submissionPeriod() > 0, c.submits);
    EXPECT_EQ(jobs.interstitials(), c.interstitials);
    EXPECT_EQ(jobs.earlyDelay() > 0, c.early);
    EXPECT_EQ(h->printed(kEarlyLine), c.early);
    // The periodic listing exists in every case, whatever the score and the tutorial say.
    EXPECT_GT(jobs.listPeriod(), 0);

    // A score that changes during the run keeps what launch chose.
    h->store().update("s_r_1", c.submits ? 400000.0 : 0.0);
    // Nothing is watched here; the call only runs the clock past the longest submission period and
    // past two interstitial turns.
    firstTimes(*h, {}, 125000, 500);
    EXPECT_EQ(h->printed(kSent), c.submits);
    EXPECT_EQ(h->ads().shown().size(), c.interstitials ? 2u : 0u);  // at 60 and 120 s
  }
}

TEST(BackgroundJobs, AnInterstitialShowsOnlyWhenOneIsLoaded) {
  testsupport::TempDir docs("drelvik-jobs");
  auto h = relaunch(docs, [](game::SaveStore& s) { s.update("s_r_1", 500000); });
  h->ads().setLoaded(BackgroundJobs::kInterstitial, false);
  // 61 s takes in the turn at 60 s, which finds nothing loaded.
  firstTimes(*h, {}, 61000, 500);
  EXPECT_TRUE(h->ads().shown().empty());
  h->ads().setLoaded(BackgroundJobs::kInterstitial, true);
  firstTimes(*h, {}, 121000, 500);
  // There is one entry in all: the turn missed at 60 s does not add a second once an ad is loaded.
  EXPECT_EQ(h->ads().shown(), std::vector<std::string>{"Interstitial_Android"});
}

struct StandInBoard : ::testing::Test {
  testsupport::DreamloStandIn service{kPrivate, kPublic};
  testsupport::TempDir docs{"drelvik-jobs"};
  void SetUp() override {
    ASSERT_TRUE(service.running());
    ASSERT_TRUE(docs.write("dreamlo.json", "{\"baseUrl\": \"" + service.baseUrl() + "\", \"privateCode\": \"" +
                                               kPrivate + "\", \"publicCode\": \"" + kPublic + "\"}"));
  }
  std::unique_ptr<GameHarness> launch(const std::function<void(game::SaveStore&)>& edit, bool offline = false) {
    auto h = relaunch(docs, edit, offline);
    h->engine().console().clear();
    return h;
  }
  static void noCodeIn(GameHarness& h) {
    for (const auto* lines : {&h.engine().console().lines(), &h.engine().console().diagnostics()})
      for (const auto& l : *lines) {
        EXPECT_EQ(l.find(kPrivate), std::string::npos) << l;
        EXPECT_EQ(l.find(kPublic), std::string::npos) << l;
        EXPECT_EQ(l.find("/lb/"), std::string::npos) << l;
      }
  }
  std::string ranking() const { return readAll(docs.file("ranking.json")); }
};

TEST_F(StandInBoard, ASubmissionCarriesTheNameByteForByteAndTheListingLandsInTheFile) {
  // Two entries, so the file comparison below covers a listing that is not empty.
  service.setEntries({{"Ann", 9000, 777, "40"}, {"Bo", 300, 777, "3(R)"}});
  auto h = launch([](game::SaveStore& s) {
    s.update("playerName", std::string("Zo\xc3\xab R/1"));
    s.update("s_r_1", 1500);
    s.update("m_p_l", 12);
    s.update("i_s_r_n", 1);
  });
  const BackgroundJobs& jobs = jobsOf(*h);

  // The early listing: the report, then the download into "ranking.json".
  h->advance(jobs.earlyDelay());
  ASSERT_TRUE(waitUntil(*h, [&] { return h->engine().console().contains("Download complete"); }));
  EXPECT_TRUE(h->printed(kDownloaded));
  EXPECT_FALSE(h->printed(kNoScores));
  EXPECT_TRUE(h->engine().console().contains("[name] => Ann"));
  // The file holds the reply byte for byte, not a rewritten form of it.
  EXPECT_EQ(ranking(), service.listingJson());

  // The submission.
  service.clearRequests();
  // The wait above ran frames too, so the time already passed is subtracted; the extra millisecond
  // steps just beyond the due time.
  h->advance(jobs.submissionPeriod() - h->now() + 1);
  ASSERT_TRUE(waitUntil(*h, [&] { return h->printed(kSent); }));
  EXPECT_TRUE(h->printed("Print PlayerName\tZo\xc3\xab R/1\tPlayerScore\t1500\tStory level\t12"));
  ASSERT_FALSE(service.requests().empty());
  // The two bytes of the accented letter become %C3%AB, the space becomes + and the slash in the
  // name becomes %2F. The slashes inside the last part are escaped as well, so they do not split
  // the path. The stored m_p_l of 12 goes out as 12(R).
  EXPECT_EQ(service.requests().front().target,
            "/lb/" + kPrivate + "/add/Zo%C3%AB+R%2F1/1500%2F777%2F12%28R%29%2F");
  bool stored = false;
  // Checks the other end: after decoding, the service holds the same name bytes, the score 1500
  // and the text "12(R)".
  for (const auto& e : service.entries()) stored |= e.name == "Zo\xc3\xab R/1" && e.score == 1500 && e.text == "12(R)";
  EXPECT_TRUE(stored);
  bool confirmed = false;
  for (const auto& l : h->engine().console().diagnostics()) confirmed |= l == "Leaderboard: score submission confirmed by the service";
  EXPECT_TRUE(confirmed);
  noCodeIn(*h);
}

TEST_F(StandInBoard, AFailedOrForeignListingKeepsTheLastFile) {
  auto h = launch([](game::SaveStore&) {});
  const BackgroundJobs& jobs = jobsOf(*h);
  h->advance(jobs.earlyDelay());
  ASSERT_TRUE(waitUntil(*h, [&] { return h->engine().console().contains("Download complete"); }));
  const std::string good = ranking();
  // An empty string here would mean that no file was written, and the comparisons below would then
  // pass without proving anything.
  ASSERT_FALSE(good.empty());
  EXPECT_TRUE(h->printed(kNoScores));  // an empty board still downloads

  int listings = 1;
  // The first reply fails by its status although its body is JSON; the second has status 200 but a
  // body that is not JSON.
  for (const testsupport::HttpReply& reply :
       {testsupport::HttpReply{500, "{\"dreamlo\":{}}"}, testsupport::HttpReply{200, "ERROR: unknown board"}}) {
    service.setListingReply(reply);
    // Without this the error lines of the first round would satisfy the second round's wait at
    // once.
    h->engine().console().clear();
    // Goes to just past the next multiple of the list period. With a period of 150000 the two
    // rounds aim at 150001 and 300001, however far the waits have moved the clock.
    h->advance(jobs.listPeriod() * listings++ - h->now() + 1);
    ASSERT_TRUE(waitUntil(*h, [&] { return h->printed(kListError); }));
    EXPECT_TRUE(h->printed(kNoScores));
    EXPECT_FALSE(h->printed(kDownloaded));
    EXPECT_EQ(ranking(), good);
  }
  noCodeIn(*h);
}

TEST_F(StandInBoard, TwoOverlappingDownloadsBothLandAndLeaveNoPartFile) {
  service.setEntries({{"Ann", 9000, 777, "40"}});
  auto h = launch([](game::SaveStore&) {});
  const BackgroundJobs& jobs = jobsOf(*h);
  // One long frame: the early and the first periodic listing go out together,
  // so the first download ends after the second was asked for.
  h->engine().frame(jobs.listPeriod() + 1);
  // Each finished download prints its size, so two such lines mean that both ran to the end with
  // the full listing.
  ASSERT_TRUE(waitUntil(*h, [&] { return h->countPrinted("Download complete, total bytes transferred: " +
                                                         std::to_string(service.listingJson().size())) == 2; }));
  for (const auto& l : h->engine().console().diagnostics()) EXPECT_EQ(l.find("dropped"), std::string::npos) << l;
  EXPECT_EQ(ranking(), service.listingJson());
  // A name with ".part-" in it would be an unfinished download left behind.
  for (const auto& f : std::filesystem::directory_iterator(docs.path()))
    EXPECT_EQ(f.path().filename().string().find(".part-"), std::string::npos) << f.path();
  noCodeIn(*h);
}

// Offline, the same run that reaches the service sends it nothing: each job
// ends as no connection, with its lines for that, and no download starts.
TEST_F(StandInBoard, OfflineTheServiceGetsNothingAndEveryJobEndsAsNoConnection) {
  service.setEntries({{"Ann", 9000, 777, "40"}});
  const std::string submission = "Print PlayerName\t\tPlayerScore\t0\tStory level\t1";
  for (const bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "online");
    service.clearRequests();
    auto h = launch([](game::SaveStore&) {}, offline);
    const BackgroundJobs& jobs = jobsOf(*h);
    // The early listing, the first submission and the first periodic listing.
    h->advance(std::max(jobs.submissionPeriod(), jobs.listPeriod()) + 1);
    auto& console = h->engine().console();
    ASSERT_TRUE(waitUntil(*h, [&] {
      return h->countPrinted(kSent) == 1 &&
             (offline ? h->countPrinted(kListError) == 2 : console.contains("Download complete"));
    }));
    EXPECT_EQ(h->countPrinted(submission), 1);
    if (offline) {
      EXPECT_TRUE(service.requests().empty());
      EXPECT_EQ(h->countPrinted(kNoScores), 2);
      EXPECT_FALSE(h->printed(kDownloaded));
      EXPECT_FALSE(console.contains("Download starting"));
      EXPECT_FALSE(console.contains("Download complete"));
      EXPECT_FALSE(console.contains("Network error"));
      EXPECT_EQ(h->engine().http().inFlight(), 0u);
    } else {
      EXPECT_FALSE(service.requests().empty());
      EXPECT_TRUE(h->printed(kDownloaded));
      EXPECT_FALSE(h->printed(kListError));
    }
    noCodeIn(*h);
  }
}

// A slow service and a game that runs far faster than real time: every
// download ends after newer ones were asked for, and still the listing lands.
TEST_F(StandInBoard, ALongFastRunAgainstASlowServiceLandsTheListing) {
  service.setEntries({{"Ann", 9000, 777, "40"}, {"Bo", 300, 777, "3"}});
  // The body is taken after setEntries, so the delayed reply is the listing of these two entries.
  testsupport::HttpReply slow{200, service.listingJson(), "application/json"};
  slow.delayMs = 300;
  service.setListingReply(slow);
  auto h = launch([](game::SaveStore&) {});
  const std::string complete = "Download complete, total bytes transferred: " + std::to_string(slow.body.size());
  const double twoHours = 2 * 3600 * 1000.0;
  // Ends at the third finished download; the two simulated hours only stop a run in which none
  // arrive.
  while (h->countPrinted(complete) < 3 && h->now() < twoHours) {
    // A list period of 150000 ms takes 150 of these frames, about 150 real milliseconds, while a
    // reply takes 300. The next listing is therefore asked for before the last one has arrived.
    h->engine().frame(1000);  // a simulated second for about a real millisecond
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(h->countPrinted(complete), 3) << "the run ended first";
  EXPECT_EQ(ranking(), slow.body);
  noCodeIn(*h);
}

// However big a list reply, its dump on the console is a few hundred lines at
// most: the first entries, then one line saying how many more there were.
TEST_F(StandInBoard, AHugeListReplyPrintsABoundedDumpAndSaysHowManyMore) {
  auto board = [](const std::string& entries) { return R"({"dreamlo":{"leaderboard":{"entry":)" + entries + "}}}"; };
  std::string tiny = "[", wide = "{", normal = "[";  // tiny: about 1 MB
  const std::string longName(1000000, 'x');
  for (int i = 0; i < 500000; ++i) tiny += i ? ",0" : "0";
  for (int i = 0; i < 50000; ++i) wide += (i ? ",\"f" : "\"f") + std::to_string(i) + "\":0";
  for (int i = 0; i < 3; ++i)
    normal += std::string(i ? "," : "") + R"({"name":"P)" + std::to_string(i) + R"(","score":"9","text":"1"})";
  struct Case {
    std::string what, body, last;  // last: the dump's closing line
  } cases[] = {
      {"500,000 tiny entries", board(tiny + "]"), "... and 499950 more entries"},
      {"one entry of 50,000 fields", board(wide + "}"), "... and 1 more entry"},
      {"a board of three", board(normal + "]"), "}"},
      {"a million-letter name", board(R"([{"name":")" + longName + R"(","score":"9","text":"1"}])"), "}"},
  };
  ASSERT_LT(board(tiny + "]").size(), 1024u * 1024);  // inside the answer's cap
  ASSERT_LT(cases[3].body.size(), 1024u * 1024);
  auto h = launch([](game::SaveStore&) {});
  const BackgroundJobs& jobs = jobsOf(*h);
  double at = jobs.earlyDelay();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    service.setListingReply(testsupport::HttpReply{200, c.body, "application/json"});
    h->engine().console().clear();
    h->advance(at - h->now() + 1);
    at = (std::floor(at / jobs.listPeriod()) + 1) * jobs.listPeriod();
    ASSERT_TRUE(waitUntil(*h, [&] { return h->printed(kDownloaded); }));
    const auto& lines = h->engine().console().lines();
    const auto from = std::find(lines.begin(), lines.end(), kDownloaded);
    const auto end = std::find(from, lines.end(), "");
    ASSERT_NE(end, lines.end());
    EXPECT_LE(end - from, static_cast<long>(BackgroundJobs::kDumpedLines) + 2);
    EXPECT_EQ(*(end - 1), c.last);
    EXPECT_EQ(*(from + 1), c.what == "500,000 tiny entries" ? "[1] => 0" : "[1] => {");
    // Bounded in bytes too: no field is printed past the console's line length.
    for (auto l = from; l != end; ++l) EXPECT_LE(l->size(), engine::Console::kMaxLineChars + 30);
  }
  const std::string cutName = "    [name] => " + std::string(engine::Console::kMaxLineChars - 14, 'x') +
                              "\xe2\x80\xa6 (cut, 1000014 bytes)";
  EXPECT_TRUE(h->printed(cutName));
}

// A service that sends its listing a byte at a time reports progress
// thousands of times; the console gets a few lines a second of game time, with
// the start and the end lines whole.
TEST_F(StandInBoard, ADownloadTrickledByteByBytePrintsABoundedNumberOfProgressLines) {
  std::vector<testsupport::DreamloStandIn::Entry> entries;
  for (int i = 0; i < 300; ++i) entries.push_back({"Player" + std::to_string(i), 10000 - i, 777, "12"});
  service.setEntries(entries);
  testsupport::HttpReply trickle{200, service.listingJson(), "application/json"};
  trickle.pieceSize = 1;
  service.setListingReply(trickle);
  auto h = launch([](game::SaveStore&) {});
  h->advance(jobsOf(*h).earlyDelay());

  const std::string complete = "Download complete, total bytes transferred: " + std::to_string(trickle.body.size());
  double startedAt = -1, endedAt = -1;
  int progress = 0;
  std::size_t seen = h->engine().console().lines().size();
  // A millisecond of game time a frame, about as fast as the answer comes.
  for (int i = 0; i < 60000 && endedAt < 0; ++i) {
    h->engine().frame(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto& lines = h->engine().console().lines();
    for (; seen < lines.size(); ++seen) {
      const std::string& l = lines[seen];
      if (l == "Download starting, estimated size: " + std::to_string(trickle.body.size())) startedAt = h->now();
      progress += l.rfind("Download progress: ", 0) == 0;
      if (l == complete) endedAt = h->now();
    }
  }
  ASSERT_GE(startedAt, 0);
  ASSERT_GE(endedAt, 0) << "the download did not end";
  EXPECT_GE(progress, 1);
  EXPECT_LE(progress, 1 + (endedAt - startedAt) / BackgroundJobs::kProgressEveryMs);
  EXPECT_EQ(h->countPrinted(complete), 1);
}

TEST(OfflineNotice, ComesOnceAtTheFirstCheckAndHoldsEveryTouch) {
  testsupport::GameHarness::Options o;
  o.offline = true;
  hubtest::Hub hub(o);
  hub.home(hubtest::Hub::veteran);
  auto& h = *hub;
  // Starting up must not have used up this time already, or the advance below would be negative.
  ASSERT_LT(h.now(), 4900);
  h.advance(4900 - h.now());
  EXPECT_FALSE(h.byName("offlineNotice"));
  // Goes from 4900 to 5100 ms, so the first check has to fall between the two.
  h.advance(200);
  auto notice = h.byName("offlineNotice");
  ASSERT_TRUE(notice);
  EXPECT_TRUE(h.shows("Internet connection is required!"));
  EXPECT_TRUE(h.shows("Please turn on the Internet and restart the game!"));
  // On the top layer the notice lies above the scene, in the way of its touches.
  EXPECT_EQ(notice->parent(), h.engine().display().topLayer().get());

  const auto before = h.savedOptions();
  // The tap itself is delivered; that it has no effect shows in the scene and the saved options,
  // which stay the same a second later.
  ASSERT_TRUE(h.tapName("homeBattle"));
  h.advance(1000);
  EXPECT_EQ(h.scene(), "scene.home");
  EXPECT_EQ(h.savedOptions(), before);

  // The connection comes back: the notice stays, and stays alone.
  h.engine().network().setOverride(true);
  h.advance(60000);
  EXPECT_EQ(h.allNamed("offlineNotice").size(), 1u);
  EXPECT_TRUE(h.byName("offlineNotice")->isEffectivelyVisible());
}
