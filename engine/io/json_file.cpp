/*
 * Reads and writes files, mostly JSON, with caps on what comes in and replacement by rename on
 * what goes out. A read passes through a size cap, then a nesting count over the raw text, and
 * only then the decoder. A write goes to a temp file beside the target, is synced, and is renamed
 * over it. The internal helpers report failure through errno, which the public functions turn into
 * a ReadStatus or a WriteResult, so a helper must leave errno as the failing call set it.
 * removeStaleTempFiles finds leftovers by the same prefix that writeFileAtomic uses.
 */
#include "engine/io/json_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

namespace {

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Reads the whole file; false with errno set when it can't (EFBIG: longer
// than maxBytes).
bool readAll(const std::string& path, std::string& out, std::size_t maxBytes) {
  // Non-blocking open: a FIFO in place of the file must not hang the game.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  int e = 0;
  // The checks run on the open descriptor, so they describe the very file that is read below, even
  // if the path is renamed meanwhile.
  if (::fstat(fd, &st) != 0)
    e = errno;
  else if (S_ISDIR(st.st_mode))
    e = EISDIR;
  else if (!S_ISREG(st.st_mode))
    e = EINVAL;
  else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    e = EFBIG;
  if (e != 0) {
    ::close(fd);
    // close() may change errno, so the reason is put back after it; readFileCapped picks its
    // status from it.
    errno = e;
    return false;
  }
  out.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal arrived before any byte was read; nothing is lost by asking again.
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      errno = e;
      return false;
    }
    // Zero bytes from a regular file means its end.
    if (n == 0) break;
    // The file may grow while we read it.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      // Set after close() for the same reason as above. With a cap of 10, a read of 6 bytes passes
      // and a further 5 would make 11, so they are refused before being appended.
      errno = EFBIG;
      return false;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

// Whether the text's arrays and objects nest at most maxDepth deep. Brackets
// inside strings don't count; an invalid text is left to the decoder.
bool depthWithin(const std::string& text, int maxDepth) {
  // Depth counts the brackets open at this point. With maxDepth 2, "[[1]]" peaks at 2 and passes,
  // while the third bracket of "[[[" returns false at once.
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped whatever it is, so an escaped quote does not
      // end the string and the second of two backslashes escapes nothing.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// write() may take fewer bytes than offered, so the loop advances by what was taken until nothing
// is left. On false, errno still holds the cause for the caller's message.
bool writeAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Taken when the program starts: temp files older than this are no one's.
const std::chrono::system_clock::time_point processStart = std::chrono::system_clock::now();

// writeFileAtomic's temp files for `base`: this prefix and six letters or digits (mkostemp).
std::string tempPrefix(const std::string& base) { return "." + base + ".tmp-"; }

// For base "save.json" the prefix is ".save.json.tmp-", so ".save.json.tmp-aB3xYz" matches and
// ".save.json.tmp-abc" does not. The length is compared first, so the suffix checked below is
// exactly six characters.
bool isTempName(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// "saves/a.json" gives "saves" and "a.json", "a.json" gives "." and "a.json", and "/a.json" keeps
// "/" as its folder. A path ending in a slash gives an empty base, which callers must check for.
void splitPath(const std::string& path, std::string& dir, std::string& base) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    dir = ".";
    base = path;
  } else {
    dir = slash == 0 ? "/" : path.substr(0, slash);
    base = path.substr(slash + 1);
  }
}

}  // namespace

const char* describe(ReadStatus s) {
  switch (s) {
    case ReadStatus::ok: return "readable";
    case ReadStatus::missing: return "missing";
    case ReadStatus::unreadable: return "unreadable";
    case ReadStatus::invalid: return "not valid JSON";
    case ReadStatus::tooLarge: return "too large";
    case ReadStatus::tooDeep: return "nested too deeply";
  }
  // The switch names each enumerator, so this is reached only by a value cast from outside the
  // enum.
  return "unreadable";
}

// The depth is counted before decoding because the decoder is what the limit protects. `out` is
// assigned only on success, so a caller's earlier value survives a failed decode.
ReadStatus parseJson(const std::string& text, Json& out, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) return ReadStatus::tooLarge;
  if (!depthWithin(text, limits.maxDepth)) return ReadStatus::tooDeep;
  try {
    // With exceptions off, a syntax error comes back as a discarded value instead of a throw.
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return ReadStatus::invalid;
    out = std::move(parsed);
    return ReadStatus::ok;
  } catch (...) {
    // Only running out of memory can get here.
    return ReadStatus::tooLarge;
  }
}

ReadStatus readFileCapped(const std::string& path, std::string& out, std::size_t maxBytes) {
  try {
    if (readAll(path, out, maxBytes)) return ReadStatus::ok;
  } catch (...) {
    // Growing the string can throw when memory runs out; that is reported as a file too large to
    // hold.
    return ReadStatus::tooLarge;
  }
  if (errno == EFBIG) return ReadStatus::tooLarge;
  // ENOTDIR means that a folder in the path is really a file, so the file asked for cannot exist
  // either.
  return errno == ENOENT || errno == ENOTDIR ? ReadStatus::missing : ReadStatus::unreadable;
}

ReadStatus readJsonFile(const std::string& path, Json& out, const JsonLimits& limits) {
  std::string text;
  const ReadStatus read = readFileCapped(path, text, limits.maxBytes);
  if (read != ReadStatus::ok) return read;
  return parseJson(text, out, limits);
}

std::optional<Json> readJsonFile(const std::string& path, const JsonLimits& limits) {
  Json j;
  if (readJsonFile(path, j, limits) != ReadStatus::ok) return std::nullopt;
  return j;
}

// Walks the value with its own stack of nodes, each paired with the number of containers around
// it. For [[1]] the outer list gives 1, the inner one 2, and the scalar inside also reports 2.
int jsonDepth(const Json& value) {
  // Iterative: the value may come from code, not only from a capped text.
  int deepest = 0;
  std::vector<std::pair<const Json*, int>> todo{{&value, 0}};
  while (!todo.empty()) {
    auto [v, d] = todo.back();
    todo.pop_back();
    if (!v->is_structured()) {
      deepest = std::max(deepest, d);
      continue;
    }
    // A container counts itself even when it has no children, which is why [] gives 1.
    deepest = std::max(deepest, d + 1);
    for (const auto& child : *v) todo.emplace_back(&child, d + 1);
  }
  return deepest;
}

// Test `ok`, not `error`: when the rename worked but the folder could not be synced, ok is true
// and error carries the note. Each failure before that removes the temp file and leaves the target
// alone.
WriteResult writeFileAtomic(const std::string& path, const std::string& bytes) {
  WriteResult result;
  std::string dir, base;
  splitPath(path, dir, base);
  if (base.empty()) {
    result.error = "no file name in " + path;
    return result;
  }
  // The temp file lives beside the target so the rename never crosses file systems.
  std::string tmpl = (dir == "/" ? "" : dir) + "/" + tempPrefix(base) + "XXXXXX";
  // mkostemp writes the chosen letters over the X's, so it needs a writable buffer ending in a
  // null.
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    result.error = errnoText("cannot create temp file");
    return result;
  }
  const std::string tmp(name.data());
  auto fail = [&](const char* what) {
    // The message is built first because close() and unlink() may overwrite errno.
    result.error = errnoText(what);
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return result;
  };
  if (!writeAll(fd, bytes)) return fail("write failed");
  // The data must reach the disk before the rename; otherwise a crash could leave the new name on
  // a file with missing contents.
  if (::fsync(fd) != 0) return fail("fsync failed");
  int closing = fd;
  // Cleared before closing so that fail() does not close the same descriptor twice: after a failed
  // close() its number may already belong to another file.
  fd = -1;
  if (::close(closing) != 0) return fail("close failed");
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename failed");
  result.ok = true;
  // The rename is only durable once the directory entry is on disk.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0 || ::fsync(dfd) != 0) result.error = errnoText("directory sync failed");
  if (dfd >= 0) ::close(dfd);
  return result;
}

int removeStaleTempFiles(const std::string& path) {
  std::string dir, base;
  splitPath(path, dir, base);
  if (base.empty()) return 0;
  const std::string prefix = tempPrefix(base);
  const auto started = std::chrono::duration_cast<std::chrono::nanoseconds>(processStart.time_since_epoch()).count();
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  // Names are gathered first and removed after the scan, so the folder does not change under
  // readdir().
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (!isTempName(name, prefix)) continue;
    struct stat st {};
    // lstat: a link or folder of that name is not ours to remove.
    if (::fstatat(::dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // Seconds and nanoseconds become one count to compare with `started`: 5 s and 7 ns give
    // 5000000007. A file changed at the very moment of the start is kept.
    const long long changed = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    if (changed < started) stale.push_back(name);
  }
  int removed = 0;
  // Deletes relative to the folder already open, so `d` must stay open until this loop ends.
  for (const auto& name : stale) removed += ::unlinkat(::dirfd(d), name.c_str(), 0) == 0;
  ::closedir(d);
  return removed;
}

std::string outputPathProblem(const std::string& path) {
  struct stat st {};
  // lstat looks at a link itself, not its target, so even a link to a regular file is refused
  // below.
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return errnoText("cannot check the path");
  }
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link; not replaced";
  if (S_ISDIR(st.st_mode)) return "it is a directory";
  return "it is not a regular file (a device, FIFO or socket); not replaced";
}

WriteResult writeOutputFile(const std::string& path, const std::string& bytes) {
  if (std::string why = outputPathProblem(path); !why.empty()) {
    WriteResult r;
    r.error = std::move(why);
    return r;
  }
  return writeFileAtomic(path, bytes);
}

// The whole text is encoded in memory before any file is touched, so an encoding failure leaves
// the disk as it was.
WriteResult writeJsonFileAtomic(const std::string& path, const Json& value) {
  std::string text;
  try {
    // Invalid UTF-8 in a text must not lose the whole save: it is replaced.
    text = value.dump(2, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception& e) {
    WriteResult r;
    r.error = std::string("cannot encode JSON: ") + e.what();
    return r;
  }
  text.push_back('\n');
  return writeFileAtomic(path, text);
}

// Accepts integers as well as fractions and converts both to double, so an integer beyond 2^53 may
// be rounded. A JSON true is not a number and gives the fallback.
double jsonNumber(const Json& obj, const std::string& key, double fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number()) return fallback;
  return it->get<double>();
}

// Only true and false count; a 0 or 1 gives the fallback.
bool jsonBool(const Json& obj, const std::string& key, bool fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_boolean()) return fallback;
  return it->get<bool>();
}

std::string jsonString(const Json& obj, const std::string& key, const std::string& fallback) {
  if (!obj.is_object()) return fallback;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

}  // namespace engine
