#pragma once
#include <optional>
#include <string>

#include "engine/core/console.hpp"
#include "engine/core/random.hpp"
#include "engine/io/json_file.hpp"

namespace game {

// "loadsave.loadsave_cryptOLD": one record or one text in a file that carries
// its own digest, with a backup twin ("backup_" + name) beside it. A file that
// was changed or written under another pepper or key is refused; a refused
// main file is restored from an intact backup.
//
// File: 64 lower-case hex digits of SHA-256(pepper + payload + key), one random
// letter a-z (ignored when reading), then the payload in standard base64. The
// payload is the record's JSON text, or the text itself.
//
// Arguments come as JSON values so that a wrong kind can be named in the
// warning, as callers of the original module expect ("table" for an object or
// a list, "string", "number", "boolean", "nil" for null).
class ChecksummedFile {
 public:
  // PLACEHOLDER pepper: each deployment sets its own, through the
  // DRELVIK_TABLE_PEPPER setting (64 lower-case hex digits) or setPepper().
  static constexpr const char* kPlaceholderPepper =
      "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
  static constexpr const char* kPepperSetting = "DRELVIK_TABLE_PEPPER";
  static constexpr const char* kBackupPrefix = "backup_";
  // A file larger than this is refused unread.
  static constexpr std::size_t kMaxFileBytes = 8u * 1024 * 1024;

  // `documentsDir` is where files go when a call names no directory. The
  // pepper is the setting's when it is well formed, else the placeholder.
  ChecksummedFile(engine::Console& console, engine::Random& random, std::string documentsDir);

  // The pepper becomes the lower-case hex SHA-256 of the text.
  void setPepper(const engine::Json& text);
  // True when the main file or the backup was written.
  bool save(const engine::Json& data, const engine::Json& fileName, const engine::Json& key,
            const std::optional<std::string>& directory = std::nullopt);
  // The stored record or text (a payload that is valid JSON comes back
  // decoded, so the text "123" is the number 123), or false.
  engine::Json load(const engine::Json& fileName, const engine::Json& key,
                    const std::optional<std::string>& directory = std::nullopt);

  const std::string& pepper() const { return pepperHex; }

  // The value of a file's whole content under this pepper and the key, or
  // nullopt when it is refused: a wrong digest, damaged base64, or a payload
  // beyond the caps every JSON reader of the game holds to.
  std::optional<engine::Json> accept(const std::string& content, const std::string& key) const;
  // The whole content of a file holding the payload under this pepper and the key.
  std::string sign(const std::string& payload, const std::string& key, char letter) const;

  // Helpers over libcrypto, exposed for the tests.
  static std::string sha256Hex(const std::string& bytes);
  static std::string base64Encode(const std::string& bytes);
  // Strict RFC 4648: nullopt for anything that is not canonical base64.
  static std::optional<std::string> base64Decode(const std::string& text);

 private:
  struct Accepted {
    std::string content;  // the whole file, for restoring the main one
    engine::Json value;
  };
  std::optional<Accepted> readOne(const std::string& path, const std::string& key);
  bool writeOne(const std::string& path, const std::string& content);
  // The directory joined with the name, or nullopt (with a warning) for a
  // name that would reach outside it.
  std::optional<std::string> pathFor(const std::string& op, const std::string& name,
                                     const std::optional<std::string>& directory, bool backup);

  engine::Console& console;
  engine::Random& random;
  std::string docs;
  std::string pepperHex;
};

}  // namespace game
