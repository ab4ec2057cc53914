#pragma once
#include <string>

namespace engine {

// Where the game's files live: the documents directory (save file, leaderboard
// file) and the resource directory (generated images, sounds, emitter files).
// True for a relative name with no ".." part: safe to join onto a directory.
bool isSafeRelativeName(const std::string& name);
// dir + "/" + name, or empty when the name is not safe (see isSafeRelativeName).
std::string joinPath(const std::string& dir, const std::string& name);

class Files {
 public:
  // Empty documentsDir: $XDG_DATA_HOME/drelvik, else ~/.local/share/drelvik.
  Files(std::string documentsDir, std::string resourceDir);
  const std::string& documents() const { return docs; }
  const std::string& resources() const { return res; }
  // Joins a file name onto a directory. Names with ".." or an absolute path are
  // refused (empty result) so a value from a file can't point outside it.
  std::string documentPath(const std::string& name) const;
  std::string resourcePath(const std::string& name) const;
  // Creates the documents directory if needed; false when it can't be made.
  bool ensureDocuments() const;

 private:
  std::string docs, res;
};

}  // namespace engine
