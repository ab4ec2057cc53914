/*
 * Makes a uniquely named directory, reads, writes and lists files inside it, and deletes the whole
 * tree on destruction. The constructor fixes the path that the other methods put before each name,
 * so names are relative to it. A failed creation throws, while later file errors show as false, an
 * empty string or a shorter list.
 */
#include "tests/support/temp_dir.hpp"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir(const std::string& prefix) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string tmpl = (base / (prefix + "-XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so tmpl holds the real path only after this call.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed for " + tmpl);
  dir = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only folders behind; make them writable first.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // A code separate from ec, because one unreadable entry must not end the loop, which stops
    // once ec is set.
    std::error_code e2;
    if (it->is_directory(e2)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, e2);
  }
  // The iterator visits only what lies below dir, so the root needs its own call.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(dir, ec);
}

std::string TempDir::file(const std::string& name) const { return dir + "/" + name; }

bool TempDir::write(const std::string& name, const std::string& bytes) const {
  fs::path p = file(name);
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TempDir::exists(const std::string& name) const {
  std::error_code ec;
  return fs::exists(file(name), ec);
}

std::vector<std::string> TempDir::list() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    out.push_back(it->path().filename().string());
  // Directory iteration has no specified order; sorting makes results comparable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace testsupport
