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

// Reads and decodes a JSON file; nothing when it is missing or not valid JSON.
// Never throws.
std::optional<Json> readJsonFile(const std::string& path);
// Like readJsonFile, telling a missing file apart from an unreadable one.
enum class ReadStatus { ok, missing, unreadable, invalid };
ReadStatus readJsonFile(const std::string& path, Json& out);

// Writes the value as JSON, replacing the file atomically: temp file in the
// same folder, fsync, rename. On failure the old file is untouched.
[[nodiscard]] WriteResult writeJsonFileAtomic(const std::string& path, const Json& value);
// Same for raw bytes.
[[nodiscard]] WriteResult writeFileAtomic(const std::string& path, const std::string& bytes);

// Typed reads with defaults: a missing member or one of the wrong type gives
// the fallback, never an exception.
double jsonNumber(const Json& obj, const std::string& key, double fallback);
bool jsonBool(const Json& obj, const std::string& key, bool fallback);
std::string jsonString(const Json& obj, const std::string& key, const std::string& fallback);

}  // namespace engine
