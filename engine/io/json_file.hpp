#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

using Json = nlohmann::json;

struct WriteResult {
  bool ok = false;
  std::string error;  // why it failed, for a console line
  explicit operator bool() const { return ok; }
};

// Caps on every JSON text the game decodes. A real save is about 12 KB and no
// file of ours nests more than a few levels; the decoder recurses, so a deeply
// nested text would overflow the stack, and a huge one exhausts memory.
struct JsonLimits {
  std::size_t maxBytes = 4u << 20;
  int maxDepth = 64;
};

enum class ReadStatus { ok, missing, unreadable, invalid, tooLarge, tooDeep };
// "too large", "nested too deeply", ...: for console lines.
const char* describe(ReadStatus s);

// Decodes a JSON text within the limits: ok, invalid, tooLarge or tooDeep.
// Never throws.
ReadStatus parseJson(const std::string& text, Json& out, const JsonLimits& limits = {});
// Reads a whole regular file of at most maxBytes (a FIFO or device is
// unreadable, a longer file tooLarge). Never throws.
ReadStatus readFileCapped(const std::string& path, std::string& out, std::size_t maxBytes);

// Reads and decodes a JSON file; nothing when it is missing or can't be decoded.
// Never throws.
std::optional<Json> readJsonFile(const std::string& path, const JsonLimits& limits = {});
// Like readJsonFile, telling a missing file apart from an unreadable one.
ReadStatus readJsonFile(const std::string& path, Json& out, const JsonLimits& limits = {});
// How deeply the value nests: 0 for a scalar, 1 for [] or {}, and so on.
int jsonDepth(const Json& value);

// Writes the value as JSON, replacing the file atomically: temp file in the
// same folder, fsync, rename. On failure the old file is untouched.
[[nodiscard]] WriteResult writeJsonFileAtomic(const std::string& path, const Json& value);
// Same for raw bytes.
[[nodiscard]] WriteResult writeFileAtomic(const std::string& path, const std::string& bytes);
// Removes what interrupted writes of `path` left beside it: regular files
// named as writeFileAtomic names its temp files for that name, last changed
// before this process started (a write still running in another process is
// newer). Nothing else is touched. Returns how many were removed.
int removeStaleTempFiles(const std::string& path);

// For files a user names (screenshots, tree dumps): why the path must not be
// written to, or empty when it is missing or a regular file. A directory, a
// device, a FIFO or a symlink is refused rather than replaced.
std::string outputPathProblem(const std::string& path);
// writeFileAtomic onto a path that passes outputPathProblem.
[[nodiscard]] WriteResult writeOutputFile(const std::string& path, const std::string& bytes);

// Typed reads with defaults: a missing member or one of the wrong type gives
// the fallback, never an exception.
double jsonNumber(const Json& obj, const std::string& key, double fallback);
bool jsonBool(const Json& obj, const std::string& key, bool fallback);
std::string jsonString(const Json& obj, const std::string& key, const std::string& fallback);

}  // namespace engine
