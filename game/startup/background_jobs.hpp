#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/timers.hpp"
#include "engine/display/display_object.hpp"
#include "game/startup/ranking_downloads.hpp"

namespace engine {
struct DownloadEvent;
struct DreamloListReport;
}  // namespace engine

namespace game {

class Game;

// What runs from start-up until the app ends, whatever screen shows: the
// score submission, the leaderboard listing and its download into
// "ranking.json" (plus one early listing for new players), the interstitial
// advert and the connection check with its blocking notice. Which jobs exist
// and their periods are fixed by the values read and drawn at start().
class BackgroundJobs {
 public:
  static constexpr double kSubmissionMin = 100000, kSubmissionMax = 120000;
  static constexpr double kListMin = 140000, kListMax = 160000;
  static constexpr double kEarlyMin = 5000, kEarlyMax = 10000;
  static constexpr double kInterstitialPeriod = 60000;
  static constexpr double kConnectionPeriod = 5000;
  static constexpr double kNoSubmissionFrom = 221500;    // rank score at launch
  static constexpr double kInterstitialAbove = 300000;   // rank score at launch
  static constexpr const char* kInterstitial = "Interstitial_Android";
  static constexpr const char* kRankingFile = "ranking.json";
  // A list reply's dump on the console holds at most this many entries, in
  // at most this many lines (whatever an entry holds), then one line saying
  // how many entries were left out.
  static constexpr std::size_t kDumpedEntries = 50;
  static constexpr std::size_t kDumpedLines = 500;
  // One download prints at most one progress line per this much game time,
  // however finely the server cuts its answer (the first report always; the
  // last one before the end may go unprinted, the end line never does).
  static constexpr double kProgressEveryMs = 100;

  explicit BackgroundJobs(Game& game);
  ~BackgroundJobs();
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;

  // Once, at start-up, after the first-start defaults.
  void start();

  // What start() chose (0 for a job that does not exist this launch).
  double submissionPeriod() const { return submitting ? submitEvery : 0; }
  double listPeriod() const { return listEvery; }
  double earlyDelay() const { return early ? earlyAfter : 0; }
  bool interstitials() const { return showingAds; }
  bool offlineNoticeShown() const { return notice != nullptr; }

 private:
  void submitScore();
  void listJob();
  void onListReport(const engine::DreamloListReport& report);
  void startDownload();
  // When the download's last progress line was printed, if one was.
  struct ProgressPace {
    bool printed = false;
    double atMs = 0;
  };
  void onDownloadEvent(const RankingDownloads::Ticket& ticket, const engine::DownloadEvent& ev, ProgressPace& pace);
  void showInterstitial();
  void checkConnection();
  void showOfflineNotice();
  engine::TimerOptions endless() const;

  Game& game;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  std::vector<engine::TimerId> timers;
  double submitEvery = 0, listEvery = 0, earlyAfter = 0;
  bool submitting = false, showingAds = false, early = false;
  RankingDownloads downloads;
  engine::GroupPtr notice;
};

}  // namespace game
