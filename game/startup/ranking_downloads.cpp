/*
 * Numbers downloads and lets one replace the target only if no higher number has landed.
 */
#include "game/startup/ranking_downloads.hpp"

#include <filesystem>

namespace game {

RankingDownloads::Ticket RankingDownloads::next() {
  Ticket t;
  t.number = ++requested;
  t.partPath = target + ".part-" + std::to_string(t.number);
  return t;
}

RankingDownloads::Landing RankingDownloads::land(const Ticket& ticket, std::string& error) {
  if (ticket.number <= written) {
    discard(ticket);
    return Landing::stale;
  }
  std::error_code ec;
  // The part file lies beside the target, so the rename stays within one directory and replaces
  // the old listing in one step.
  std::filesystem::rename(ticket.partPath, target, ec);
  if (ec) {
    error = ec.message();
    discard(ticket);
    return Landing::failed;
  }
  written = ticket.number;
  return Landing::written;
}

void RankingDownloads::discard(const Ticket& ticket) {
  std::error_code ec;
  std::filesystem::remove(ticket.partPath, ec);
}

}  // namespace game
