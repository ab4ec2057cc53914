#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

// One output stream (standard output, standard error, a test's pipe) written
// without the caller ever waiting on its reader, however slowly it reads.
//
// Lines go into a queue bounded in bytes; a thread of the writer's own takes
// the whole queue at once and writes it out, blocking as long as the reader
// likes, so at most two queues' worth is held. A line that finds the queue
// full is dropped and counted, and the count goes out as one line ("... 12
// console lines dropped") where those lines would have been, as soon as there
// is room again. The caller only takes a lock that the thread holds for a
// swap, never across a write.
//
// Why a thread and not a non-blocking descriptor: O_NONBLOCK belongs to the
// open file, which a terminal or a pipe shares with the shell and the other
// programs on it, and they do not expect it.
//
// Lines of two writers may interleave otherwise than they were written, so
// when standard output and error are one file (a terminal, or 2>&1) one
// writer takes both, and they keep their order.
class LineWriter {
 public:
  static constexpr std::size_t kQueueBytes = std::size_t{1} << 20;
  // How long the process's own streams may hold up its exit.
  static constexpr std::chrono::milliseconds kExitWait{1000};

  // Writes to a duplicate of fd: the caller's own stays theirs to close.
  explicit LineWriter(int fd, std::size_t queueBytes = kQueueBytes);
  // Waits at most kExitWait for what is queued; a thread still stuck on its
  // reader then finishes (or not) on its own, writing nothing more.
  ~LineWriter();
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // Queues the line and a line feed, or counts it as dropped. Never waits.
  void write(std::string_view line);
  // Waits up to `wait` until everything queued, and the count of what was
  // dropped, has been written; true when it has.
  bool flush(std::chrono::milliseconds wait);

  // The process's standard output and error (the same writer when they are
  // one file), made at first use; at exit each gets at most kExitWait to
  // write out what is still queued.
  static LineWriter& standardOutput();
  static LineWriter& standardError();

 private:
  struct State;
  static void run(const std::shared_ptr<State>& s);
  std::shared_ptr<State> state;
  std::thread thread;
};

// Console output: every line goes to standard output and is kept, so tests
// can read what the game printed. A line longer than kMaxLineChars characters
// is cut there, on the stream and in memory alike, and ends in a mark saying
// how long it was: "… (cut, 1000000 bytes)".
class Console {
 public:
  // Far past the longest line the game prints in its normal course.
  static constexpr std::size_t kMaxLineChars = 1000;

  void print(const std::string& line);
  const std::vector<std::string>& lines() const { return history; }
  bool contains(const std::string& needle) const;
  // The diagnostic stream (standard error): what really happened where the
  // game's own lines say less. Kept apart from lines().
  void diagnostic(const std::string& line);
  const std::vector<std::string>& diagnostics() const { return diagnosticHistory; }
  void clear() { history.clear(); }
  void setEcho(bool on) { echo = on; }
  // Where the two streams go (null: the process's standard output and error).
  void setOutputs(LineWriter* out, LineWriter* err) {
    output = out;
    errorOutput = err;
  }
  // Keep at most this many lines in memory (a long run must not grow forever);
  // 0 keeps none.
  void setLimit(std::size_t n);

 private:
  void put(const std::string& whole, LineWriter* to, LineWriter& (*standard)(), std::vector<std::string>& kept);
  std::vector<std::string> history;
  std::vector<std::string> diagnosticHistory;
  bool echo = true;
  std::size_t limit = 20000;
  LineWriter* output = nullptr;
  LineWriter* errorOutput = nullptr;
};

}  // namespace engine
