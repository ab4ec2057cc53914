#pragma once
#include <string>
#include <vector>

namespace testsupport {

// A fresh directory under the system temp folder, removed with everything in
// it when the object goes away.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "drelvik-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return dir; }
  // path() + "/" + name
  std::string file(const std::string& name) const;
  // Writes a file inside the directory (parents created); false on failure.
  bool write(const std::string& name, const std::string& bytes) const;
  // The file's bytes, or empty when it can't be read.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Names of the entries directly inside the directory (hidden ones too), sorted.
  std::vector<std::string> list() const;

 private:
  std::string dir;
};

}  // namespace testsupport
