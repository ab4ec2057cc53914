#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Console output: every line goes to standard output and is kept, so tests
// can read what the game printed.
class Console {
 public:
  void print(const std::string& line);
  const std::vector<std::string>& lines() const { return history; }
  bool contains(const std::string& needle) const;
  // The diagnostic stream (standard error): what really happened where the
  // game's own lines say less. Kept apart from lines().
  void diagnostic(const std::string& line);
  const std::vector<std::string>& diagnostics() const { return diagnosticHistory; }
  void clear() { history.clear(); }
  void setEcho(bool on) { echo = on; }
  // Keep at most this many lines in memory (a long run must not grow forever);
  // 0 keeps none.
  void setLimit(std::size_t n);

 private:
  std::vector<std::string> history;
  std::vector<std::string> diagnosticHistory;
  bool echo = true;
  std::size_t limit = 20000;
};

}  // namespace engine
