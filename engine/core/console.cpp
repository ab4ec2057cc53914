#include "engine/core/console.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/core/utf8.hpp"

namespace engine {

struct LineWriter::State {
  int fd = -1;
  std::size_t capacity = 0;
  std::mutex mutex;
  std::condition_variable work;  // something to write, or stop
  std::condition_variable idle;  // everything written
  std::string queue;
  std::uint64_t dropped = 0;
  bool writing = false;  // a batch is out with the reader
  bool stop = false;
  bool broken = false;  // the stream failed: nothing more goes out
  bool done() const { return broken || (queue.empty() && dropped == 0 && !writing); }
};

namespace {

std::string droppedLine(std::uint64_t n) {
  return "... " + std::to_string(n) + (n == 1 ? " console line dropped\n" : " console lines dropped\n");
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

LineWriter::LineWriter(int fd, std::size_t queueBytes) : state(std::make_shared<State>()) {
  state->fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  state->broken = state->fd < 0;
  state->capacity = queueBytes;
  thread = std::thread([s = state] { run(s); });
}

LineWriter::~LineWriter() {
  const bool written = flush(kExitWait);
  {
    std::lock_guard lock(state->mutex);
    state->stop = true;
  }
  state->work.notify_all();
  // A thread stuck on a reader that never reads cannot be joined; it owns its
  // state and its descriptor, so it may end whenever it can.
  if (written)
    thread.join();
  else
    thread.detach();
}

void LineWriter::write(std::string_view line) {
  {
    std::lock_guard lock(state->mutex);
    if (state->broken || state->stop) return;
    if (state->queue.size() + line.size() + 1 > state->capacity) {
      ++state->dropped;
      return;
    }
    if (state->dropped > 0) {
      state->queue += droppedLine(state->dropped);
      state->dropped = 0;
    }
    state->queue.append(line);
    state->queue += '\n';
  }
  state->work.notify_one();
}

bool LineWriter::flush(std::chrono::milliseconds wait) {
  std::unique_lock lock(state->mutex);
  return state->idle.wait_for(lock, wait, [this] { return state->done(); });
}

void LineWriter::run(const std::shared_ptr<State>& s) {
  std::string batch;
  std::unique_lock lock(s->mutex);
  for (;;) {
    s->work.wait(lock, [&] { return s->stop || !s->queue.empty() || s->dropped > 0; });
    if (s->stop) break;
    // Lines dropped and nothing after them yet: their count is what comes next.
    if (s->queue.empty()) {
      s->queue = droppedLine(s->dropped);
      s->dropped = 0;
    }
    batch.swap(s->queue);
    s->writing = true;
    lock.unlock();
    const bool ok = writeAll(s->fd, batch);
    batch.clear();
    lock.lock();
    s->writing = false;
    if (!ok) {
      s->broken = true;
      s->queue.clear();
      s->dropped = 0;
    }
    if (s->done()) s->idle.notify_all();
  }
  lock.unlock();
  if (s->fd >= 0) ::close(s->fd);
}

namespace {

bool sameFile(int a, int b) {
  struct stat sa {}, sb {};
  return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

LineWriter* standardStream(int fd, void (*atExit)()) {
  auto* w = new LineWriter(fd);  // never destroyed: a line may come during exit
  std::atexit(atExit);
  return w;
}

}  // namespace

LineWriter& LineWriter::standardOutput() {
  static LineWriter* out = standardStream(STDOUT_FILENO, [] { standardOutput().flush(kExitWait); });
  return *out;
}

LineWriter& LineWriter::standardError() {
  static LineWriter* err = sameFile(STDOUT_FILENO, STDERR_FILENO)
                               ? &standardOutput()
                               : standardStream(STDERR_FILENO, [] { standardError().flush(kExitWait); });
  return *err;
}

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

// Nothing for a line short enough; else its start and how long it was.
std::optional<std::string> cut(const std::string& line) {
  if (line.size() <= Console::kMaxLineChars) return std::nullopt;  // no more characters than bytes
  const std::string_view start = utf8::prefix(line, Console::kMaxLineChars);
  if (start.size() == line.size()) return std::nullopt;
  return std::string(start) + "… (cut, " + std::to_string(line.size()) + " bytes)";
}

}  // namespace

void Console::put(const std::string& whole, LineWriter* to, LineWriter& (*standard)(),
                  std::vector<std::string>& kept) {
  const std::optional<std::string> shortened = cut(whole);
  const std::string& line = shortened ? *shortened : whole;
  if (echo) (to ? *to : standard()).write(line);
  keep(kept, line, limit);
}

void Console::print(const std::string& line) { put(line, output, LineWriter::standardOutput, history); }

void Console::diagnostic(const std::string& line) {
  put(line, errorOutput, LineWriter::standardError, diagnosticHistory);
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
