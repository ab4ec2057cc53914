/*
 * Writes lines to the standard streams while echo is on and keeps them in two bounded histories
 * that share one limit.
 */
#include "engine/core/console.hpp"

#include <cstdio>

namespace engine {

namespace {

// Keeps at most `limit` lines (none for 0); the older half goes at once.
void keep(std::vector<std::string>& lines, const std::string& line, std::size_t limit) {
  if (limit == 0) return;
  // Dropping half at a time spares shifting the whole vector for each new line. With limit 5 and 5
  // lines held, 3 go and the new line makes 3; rounding up lets a limit of 1 drop its one line.
  if (lines.size() >= limit) lines.erase(lines.begin(), lines.begin() + static_cast<long>((limit + 1) / 2));
  lines.push_back(line);
}

void trim(std::vector<std::string>& lines, std::size_t limit) {
  if (lines.size() > limit) lines.erase(lines.begin(), lines.end() - static_cast<long>(limit));
}

}  // namespace

void Console::print(const std::string& line) {
  if (echo) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  keep(history, line, limit);
}

void Console::diagnostic(const std::string& line) {
  if (echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  keep(diagnosticHistory, line, limit);
}

void Console::setLimit(std::size_t n) {
  limit = n;
  trim(history, n);
  trim(diagnosticHistory, n);
}

bool Console::contains(const std::string& needle) const {
  for (const auto& l : history)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace engine
