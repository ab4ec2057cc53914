#include "game/startup/background_jobs.hpp"

#include <variant>

#include "engine/ads/ads.hpp"
#include "engine/display/display.hpp"
#include "engine/io/files.hpp"
#include "engine/leaderboard/dreamlo.hpp"
#include "engine/net/network_status.hpp"
#include "game/game.hpp"
#include "game/rounding.hpp"

namespace game {

namespace {

// A string comes back bare, without the quotes dump() would add; booleans and fractions fall
// through to dump().
std::string scalarText(const engine::Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
  if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
  if (v.is_null()) return "nil";
  return v.dump();
}

// Console lines of a reply's dump, up to a budget.
class Dump {
 public:
  Dump(engine::Console& console, std::size_t budget) : console(console), budget(budget) {}
  // Refuses the line once the budget is used up. Callers pass this false upwards, so the first
  // refused line ends the whole recursion.
  bool print(const std::string& line) {
    if (budget == 0) return false;
    --budget;
    console.print(line);
    return true;
  }
  // One line per field, nested records indented further; false once the
  // budget ran out.
  bool field(const std::string& indent, const std::string& key, const engine::Json& item) {
    if (!item.is_structured()) return print(indent + "[" + key + "] => " + scalarText(item));
    // The chain stops at the first refused line, so a record cut off by the budget gets no closing
    // brace. A record of two plain fields costs four lines: the opening, both fields and the
    // brace.
    return print(indent + "[" + key + "] => {") && fields(indent + "    ", item) && print(indent + "}");
  }
  bool fields(const std::string& indent, const engine::Json& v) {
    if (v.is_array()) {
      // Array entries are numbered from 1, not 0.
      std::size_t i = 1;
      for (const auto& item : v)
        if (!field(indent, std::to_string(i++), item)) return false;
      return true;
    }
    if (v.is_object()) {
      for (const auto& [key, item] : v.items())
        if (!field(indent, key, item)) return false;
      return true;
    }
    return print(indent + scalarText(v));
  }

 private:
  engine::Console& console;
  std::size_t budget;
};

// The entries of a list reply: the first ones whole, then one line for the
// rest, so that no answer holds a frame up on the console.
void dumpEntries(engine::Console& console, const engine::Json& entries) {
  // All entries draw on this one budget, so a single huge entry can use it up long before the
  // entry limit is reached.
  Dump dump(console, BackgroundJobs::kDumpedLines);
  if (!entries.is_array()) {
    dump.fields("", entries);
    return;
  }
  std::size_t shown = 0;
  for (const auto& item : entries) {
    // An entry counts as shown only when it was printed whole; one cut short is included in the
    // rest. Of 60 small entries 50 are shown and the last line reports 10 more.
    if (shown == BackgroundJobs::kDumpedEntries || !dump.field("", std::to_string(shown + 1), item)) break;
    ++shown;
  }
  // Goes straight to the console, past the budget, so it appears even when no lines are left.
  if (const std::size_t more = entries.size() - shown; more > 0)
    console.print("... and " + std::to_string(more) + (more == 1 ? " more entry" : " more entries"));
}

const char* outcomeText(engine::DreamloAddOutcome o) {
  switch (o) {
    case engine::DreamloAddOutcome::done: return "confirmed by the service";
    case engine::DreamloAddOutcome::notDone: return "answered without being done";
    case engine::DreamloAddOutcome::noConnection: break;
  }
  return "no connection (or no access code)";
}

}  // namespace

BackgroundJobs::BackgroundJobs(Game& game)
    : game(game), downloads(game.engine().files().documentPath(kRankingFile)) {}

// The notice hangs in the display's top layer, so it must be removed there; dropping the pointer
// alone would not take it out of that group.
BackgroundJobs::~BackgroundJobs() {
  for (engine::TimerId id : timers) game.engine().timers().cancel(id);
  if (notice) notice->removeSelf();
}

// Base options for the timers here: 0 iterations for no end, and a weak handle on this object's
// life as the owner. The early listing copies them and sets iterations to 1.
engine::TimerOptions BackgroundJobs::endless() const {
  engine::TimerOptions o;
  o.iterations = 0;
  o.owner = std::weak_ptr<const void>(alive);
  return o;
}

// Every call adds a full set of timers to the list, so a second call would double the jobs.
void BackgroundJobs::start() {
  auto& eng = game.engine();
  SaveStore& store = game.store();
  auto& random = eng.random();
  // All three values are drawn before it is known which jobs will exist, so the number of random
  // draws does not depend on the save.
  submitEvery = static_cast<double>(random.next(static_cast<long long>(kSubmissionMin),
                                                static_cast<long long>(kSubmissionMax)));
  listEvery = static_cast<double>(random.next(static_cast<long long>(kListMin), static_cast<long long>(kListMax)));
  earlyAfter = static_cast<double>(random.next(static_cast<long long>(kEarlyMin), static_cast<long long>(kEarlyMax)));

  // Fixed for the launch: a score that changes while the app runs keeps these.
  const double rankScore = store.getNumber("s_r_1");
  const engine::Value tutorial = store.get("f_t_e_t_l");
  // The limits leave a gap: a rank score of 250000 gets neither job. Exactly 221500 no longer
  // submits, and exactly 300000 shows no adverts yet.
  submitting = rankScore < kNoSubmissionFrom;
  showingAds = rankScore > kInterstitialAbove;
  // Only a stored number 0 marks a new player; a missing value or one of another type gives no
  // early listing.
  early = std::holds_alternative<double>(tutorial) && std::get<double>(tutorial) == 0;

  auto& t = eng.timers();
  // The leaderboard client is the engine's, set up with its codes already.
  if (submitting) timers.push_back(t.performWithDelay(submitEvery, [this](const auto&) { submitScore(); }, endless()));
  if (showingAds)
    timers.push_back(t.performWithDelay(kInterstitialPeriod, [this](const auto&) { showInterstitial(); }, endless()));
  timers.push_back(t.performWithDelay(listEvery, [this](const auto&) { listJob(); }, endless()));
  // Comes on top of the periodic listing, whose first run is at least 140 seconds away, so a new
  // player gets a ranking after 5 to 10 seconds.
  if (early) {
    engine::TimerOptions once = endless();
    once.iterations = 1;
    timers.push_back(t.performWithDelay(earlyAfter, [this](const auto&) { listJob(); }, once));
    eng.console().print("IF YOU SEE THIS PRINT MORE THAN ONCE THEN SOMETHING IS WRONG. FIND ME IN MAIN");
  }
  timers.push_back(t.performWithDelay(kConnectionPeriod, [this](const auto&) { checkConnection(); }, endless()));
}

// Reads the store afresh on each run, so the score sent is the current one, even if it has since
// passed the limit start() tested.
void BackgroundJobs::submitScore() {
  SaveStore& store = game.store();
  const engine::Value nameValue = store.get("playerName");
  const std::string name = std::holds_alternative<std::string>(nameValue) ? std::get<std::string>(nameValue) : "";
  const long long score = nearestWhole(store.getNumber("s_r_1"));
  const std::string level = std::to_string(nearestWhole(store.getNumber("m_p_l")));
  const engine::Value reborn = store.get("i_s_r_n");
  const bool isReborn = std::holds_alternative<double>(reborn) && std::get<double>(reborn) != 0;
  // Level 12 is sent as "12", or as "12(R)" when i_s_r_n holds a number other than 0. The console
  // line in the reply prints the level without the mark.
  const std::string text = level + (isReborn ? "(R)" : "");
  std::weak_ptr<int> life = alive;
  game.engine().leaderboard().add(
      name, score, 777, text, [this, life, name, score, level](engine::DreamloAddOutcome outcome) {
        if (life.expired()) return;
        auto& console = game.engine().console();
        console.diagnostic(std::string("Leaderboard: score submission ") + outcomeText(outcome));
        // The same two lines whatever the outcome.
        console.print("Print PlayerName\t" + name + "\tPlayerScore\t" + std::to_string(score) + "\tStory level\t" +
                      level);
        console.print("======== Score Sent To Dreamlo Server ========");
      });
}

void BackgroundJobs::listJob() {
  std::weak_ptr<int> life = alive;
  game.engine().leaderboard().list([this, life](const engine::DreamloListReport& report) {
    if (!life.expired()) onListReport(report);
  });
}

void BackgroundJobs::onListReport(const engine::DreamloListReport& report) {
  auto& console = game.engine().console();
  // The error and the data are tested separately: a reply without an error starts the download
  // even when it brought no entries.
  if (report.error.empty()) {
    startDownload();
    console.print("========= Score Downloaded =========");
  } else {
    console.diagnostic("Leaderboard: list request failed: " + report.error);
    console.print("========= Error Downloading Score =========");
  }
  if (!report.data) {
    console.print("=== THERE ARE NO SCORES YET !!! ===");
  } else {
    dumpEntries(console, *report.data);
    console.print("");
  }
}

void BackgroundJobs::startDownload() {
  const RankingDownloads::Ticket ticket = downloads.next();
  std::weak_ptr<int> life = alive;
  auto pace = std::make_shared<ProgressPace>();
  game.engine().leaderboard().downloadJson(ticket.partPath,
                                           [this, life, ticket, pace](const engine::DownloadEvent& ev) {
                                             if (!life.expired()) onDownloadEvent(ticket, ev, *pace);
                                           });
}

void BackgroundJobs::onDownloadEvent(const RankingDownloads::Ticket& ticket, const engine::DownloadEvent& ev,
                                     ProgressPace& pace) {
  auto& console = game.engine().console();
  if (ev.phase == "began") {
    console.print(ev.bytesEstimated > 0 ? "Download starting, estimated size: " + std::to_string(ev.bytesEstimated)
                                        : std::string("Download starting, size unknown"));
    return;
  }
  if (ev.phase == "progress") {
    const double now = game.engine().clock().nowMs();
    if (pace.printed && now - pace.atMs < kProgressEveryMs) return;
    pace = {true, now};
    std::string line = "Download progress: " + std::to_string(ev.bytesTransferred);
    if (ev.bytesEstimated > 0) line += " of estimated: " + std::to_string(ev.bytesEstimated);
    console.print(line);
    return;
  }
  if (ev.phase != "ended") return;
  if (ev.isError) {
    console.diagnostic("Leaderboard: download failed (HTTP status " + std::to_string(ev.status) + "): " + ev.error);
    console.print("Network error: \t" + ev.error);
    downloads.discard(ticket);
    return;
  }
  std::string error;
  switch (downloads.land(ticket, error)) {
    case RankingDownloads::Landing::written:
      break;
    case RankingDownloads::Landing::stale:
      console.diagnostic("Leaderboard: download " + std::to_string(ticket.number) + " dropped: download " +
                         std::to_string(downloads.newestWritten()) + ", asked for later, is already in place");
      break;
    case RankingDownloads::Landing::failed:
      console.diagnostic("Leaderboard: cannot replace " + std::string(kRankingFile) + ": " + error);
      break;
  }
  console.print("Download complete, total bytes transferred: " + std::to_string(ev.bytesTransferred));
}

void BackgroundJobs::showInterstitial() {
  auto& ads = game.engine().ads();
  // With no advert loaded this turn is skipped, and the next try comes a full period later.
  if (ads.isLoaded(kInterstitial)) ads.show(kInterstitial);
}

// Once the notice exists the network is no longer asked, so a connection that returns does not
// remove it.
void BackgroundJobs::checkConnection() {
  if (notice) {
    notice->toFront();  // over whatever was put on the top layer since
    return;
  }
  if (!game.engine().network().isAvailable()) showOfflineNotice();
}

// Above every scene, also those shown later, and never taken away.
void BackgroundJobs::showOfflineNotice() {
  auto& display = game.engine().display();
  const Position& pos = game.position();
  // Setting notice is also what keeps checkConnection from building a second one.
  notice = display.newGroup(display.topLayer().get());
  notice->name = "offlineNotice";
  auto cover = display.newRect(notice.get(), pos.CX, pos.CY, 2000, 2000);
  cover->name = "offlineNoticeCover";
  cover->fill = engine::Color::rgb(0, 0, 0);
  cover->alpha = 0.5;
  // Returning true marks the event as handled, so touches and taps stop at the cover and do not
  // reach the scene below.
  cover->addEventListener("touch", [](engine::Event&) { return true; });
  cover->addEventListener("tap", [](engine::Event&) { return true; });
  engine::TextOptions o;
  o.font = game.globals().FONT;
  o.align = "center";
  o.x = pos.CX;
  o.y = pos.CY;
  o.fontSize = 60;
  o.text = "Internet connection is required!";
  display.newText(notice.get(), o)->name = "offlineNoticeTitle";
  // The hint reuses the same options: font, alignment and x carry over, and it sits 60 below the
  // title.
  o.y = pos.CY + 60;
  o.fontSize = 40;
  o.text = "Please turn on the Internet and restart the game!";
  display.newText(notice.get(), o)->name = "offlineNoticeHint";
}

}  // namespace game
