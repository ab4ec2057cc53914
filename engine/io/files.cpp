/*
 * Picks the documents directory and builds paths inside it and the resource directory. Names pass
 * through joinPath, which returns an empty string for a refused one, so callers must test for that
 * before using the path.
 */
#include "engine/io/files.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

namespace {

std::string homeDirectory() {
  // An empty HOME counts as unset.
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  // No HOME (a service or a stripped environment): ask the user database.
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* out = nullptr;
  // The entry's strings live in buf, so pw_dir is copied into the result before buf goes. An
  // unknown user gives 0 with a null out, hence both tests.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &out) == 0 && out && out->pw_dir) return out->pw_dir;
  return ".";
}

std::string defaultDocuments() {
  // Relative XDG paths are to be ignored, as the base-directory rules say.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') return std::string(x) + "/drelvik";
  return homeDirectory() + "/.local/share/drelvik";
}

}  // namespace

bool isSafeRelativeName(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  // An embedded zero byte would cut the path short once it is passed on as a C string.
  if (name.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  // Checks the name part by part: "a/../b" is refused at its second part, while "a..b" passes.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

std::string joinPath(const std::string& dir, const std::string& name) {
  if (!isSafeRelativeName(name)) return {};
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

Files::Files(std::string documentsDir, std::string resourceDir)
    : docs(documentsDir.empty() ? defaultDocuments() : std::move(documentsDir)), res(std::move(resourceDir)) {}

std::string Files::documentPath(const std::string& name) const { return joinPath(docs, name); }

std::string Files::resourcePath(const std::string& name) const { return joinPath(res, name); }

bool Files::ensureDocuments() const {
  std::error_code ec;
  // A directory that already exists is not an error here.
  std::filesystem::create_directories(docs, ec);
  if (ec) return false;
  return std::filesystem::is_directory(docs, ec);
}

}  // namespace engine
