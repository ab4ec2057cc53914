#pragma once
#include <cstdint>
#include <string>

namespace game {

// The downloads of the leaderboard file. Each one is fetched into a file of its
// own and then moved over the target (an atomic rename), unless a newer one has
// already been moved there: the freshest listing wins, and a download that a
// newer request overtook still lands while that newer one is not done.
class RankingDownloads {
 public:
  struct Ticket {
    std::uint64_t number = 0;  // in the order they were asked for, from 1
    std::string partPath;      // where this download is fetched to
  };
  enum class Landing { written, stale, failed };

  explicit RankingDownloads(std::string targetPath) : target(std::move(targetPath)) {}

  Ticket next();
  // A complete download: into place unless a newer one is there already. The
  // part file is gone afterwards either way; `error` says why on failed.
  Landing land(const Ticket& ticket, std::string& error);
  // A failed download: only its part file to clear.
  void discard(const Ticket& ticket);

  std::uint64_t newestWritten() const { return written; }

 private:
  std::string target;
  std::uint64_t requested = 0;
  std::uint64_t written = 0;
};

}  // namespace game
