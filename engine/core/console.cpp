#include "engine/core/console.hpp"

#include <cstdio>

namespace engine {

void Console::print(const std::string& line) {
  if (echo) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  if (history.size() >= limit) history.erase(history.begin(), history.begin() + static_cast<long>(limit / 2));
  history.push_back(line);
}

void Console::diagnostic(const std::string& line) {
  if (echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (diagnosticHistory.size() >= limit)
    diagnosticHistory.erase(diagnosticHistory.begin(), diagnosticHistory.begin() + static_cast<long>(limit / 2));
  diagnosticHistory.push_back(line);
}

bool Console::contains(const std::string& needle) const {
  for (const auto& l : history)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace engine
