/*
 * Stores a JSON value or text as 64 hexadecimal digits of SHA-256, one random letter and the
 * payload in base64. The digest covers pepper, payload and key, so a file is accepted only under
 * the pepper and key it was saved with; changing the pepper makes earlier files unreadable. save()
 * signs the payload, tests the result with accept() and writes a main and a backup copy. load()
 * puts the main copy through the same accept() and turns to the backup when that fails.
 */
#include "game/startup/checksummed_file.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace game {

namespace {

// A SHA-256 digest has 32 bytes at two digits each; this is also the offset of the letter in a
// file.
constexpr std::size_t kDigestChars = 64;

// Gives Lua's type names for the warnings, so objects and arrays are both a "table".
std::string typeName(const engine::Json& v) {
  if (v.is_object() || v.is_array()) return "table";
  if (v.is_string()) return "string";
  if (v.is_number()) return "number";
  if (v.is_boolean()) return "boolean";
  return "nil";
}

bool isPepper(const std::string& s) {
  if (s.size() != kDigestChars) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool isBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

ChecksummedFile::ChecksummedFile(engine::Console& console, engine::Random& random, std::string documentsDir)
    : console(console), random(random), docs(std::move(documentsDir)), pepperHex(kPlaceholderPepper) {
  // An unset or empty setting keeps the default silently, a malformed one with a warning. A valid
  // one is used as the hexadecimal text itself, whereas setPepper hashes its argument into that
  // form.
  if (const char* set = std::getenv(kPepperSetting); set && *set) {
    if (isPepper(set))
      pepperHex = set;
    else
      console.print(std::string("WARNING: ") + kPepperSetting +
                    " is not 64 lower-case hexadecimal digits; the placeholder pepper is used");
  }
}

std::string ChecksummedFile::sha256Hex(const std::string& bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(kDigestChars);
  for (unsigned int i = 0; i < length; ++i) {
    // The high half comes first and zeros are kept: byte 0x0a gives "0a", so the length stays 64.
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 15]);
  }
  return out;
}

std::string ChecksummedFile::base64Encode(const std::string& bytes) {
  // Three bytes become four characters and a started group counts as whole: 4 bytes give 8.
  // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
  return out;
}

std::optional<std::string> ChecksummedFile::base64Decode(const std::string& text) {
  // libcrypto's block decoder is lenient (spaces, padding anywhere): check
  // the canonical form first.
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (text[text.size() - 1] == '=') ++padding;
  if (text[text.size() - 2] == '=') ++padding;
  // Only the counted padding is exempt. In "TQ=A" the last character is no padding, so the loop
  // reaches the "=" and refuses the text.
  for (std::size_t i = 0; i < text.size() - padding; ++i)
    if (!isBase64Char(text[i])) return std::nullopt;
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0 || static_cast<std::size_t>(n) < padding) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "TQ==" gives 3, less 2 for the padding, which
  // leaves the single byte "M".
  out.resize(static_cast<std::size_t>(n) - padding);
  // Canonical only: the unused bits of the last character are zero.
  if (base64Encode(out) != text) return std::nullopt;
  return out;
}

void ChecksummedFile::setPepper(const engine::Json& text) {
  if (!text.is_string()) {
    console.print("WARNING: bad argument #1 to 'setPepper' (string expected, got " + typeName(text) + ").");
    return;
  }
  pepperHex = sha256Hex(text.get<std::string>());
}

std::optional<std::string> ChecksummedFile::pathFor(const std::string& op, const std::string& name,
                                                    const std::optional<std::string>& directory, bool backup) {
  // A caller's name names a file in the directory, never a way out of it.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos || name.find('\0') != std::string::npos) {
    // The file name is the second argument of save but the first of load, hence the number chosen
    // by op.
    console.print("WARNING: bad argument #" + std::string(op == "save" ? "2" : "1") + " to '" + op +
                  "' (a file name without a path or \"..\" expected, got \"" + name + "\").");
    return std::nullopt;
  }
  // A missing or empty directory means the documents directory.
  const std::string dir = directory && !directory->empty() ? *directory : docs;
  return dir + "/" + (backup ? kBackupPrefix : "") + name;
}

bool ChecksummedFile::writeOne(const std::string& path, const std::string& content) {
  const engine::WriteResult r = engine::writeFileAtomic(path, content);
  if (!r.ok) console.print("WARNING: File error - " + path + ": " + r.error);
  return r.ok;
}

// Returns the raw content beside the value, so that load() can restore the main copy without
// signing it again.
std::optional<ChecksummedFile::Accepted> ChecksummedFile::readOne(const std::string& path, const std::string& key) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    console.print("WARNING: File error - " + path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::string content;
  char buf[65536];
  // The last read usually falls short of a full buffer and fails, yet gcount() still holds its
  // bytes; without that test the end of the file would be lost.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    content.append(buf, static_cast<std::size_t>(in.gcount()));
    // Tested after each block, so an oversized file is given up early instead of being read whole
    // into memory.
    if (content.size() > kMaxFileBytes) return std::nullopt;
  }
  auto value = accept(content, key);
  if (!value) return std::nullopt;
  return Accepted{std::move(content), std::move(*value)};
}

std::optional<engine::Json> ChecksummedFile::accept(const std::string& content, const std::string& key) const {
  if (content.size() <= kDigestChars + 1) return std::nullopt;
  const std::string digest = content.substr(0, kDigestChars);
  // Skips the letter after the digest, which takes no part in the checksum.
  auto payload = base64Decode(content.substr(kDigestChars + 1));
  if (!payload) return std::nullopt;
  const std::string expected = sha256Hex(pepperHex + *payload + key);
  // Both sides have exactly 64 characters here, as the length check and sha256Hex ensure;
  // CRYPTO_memcmp takes the same time wherever they differ.
  if (CRYPTO_memcmp(expected.data(), digest.data(), kDigestChars) != 0) return std::nullopt;
  engine::Json value;
  switch (engine::parseJson(*payload, value)) {
    case engine::ReadStatus::ok:
      return value;
    case engine::ReadStatus::invalid:
      // The digest has matched by now, so a payload that is not JSON is text given to save(), and
      // it comes back as a string. Text that parses as JSON comes back parsed: "[1,2]" loads as an
      // array.
      return engine::Json(std::move(*payload));
    default:
      // Too large or too deep: a signed file is no safer to decode than any other.
      return std::nullopt;
  }
}

std::string ChecksummedFile::sign(const std::string& payload, const std::string& key, char letter) const {
  // A payload of 3 bytes makes a file of 64 + 1 + 4 = 69 characters.
  return sha256Hex(pepperHex + payload + key) + letter + base64Encode(payload);
}

bool ChecksummedFile::save(const engine::Json& data, const engine::Json& fileName, const engine::Json& key,
                           const std::optional<std::string>& directory) {
  if (!(data.is_object() || data.is_array() || data.is_string())) {
    console.print("WARNING: bad argument #1 to 'save' (table or string expected, got " + typeName(data) + ").");
    return false;
  }
  if (!fileName.is_string()) {
    console.print("WARNING: bad argument #2 to 'save' (string expected, got " + typeName(fileName) + ").");
    return false;
  }
  if (!key.is_string()) {
    console.print("WARNING: bad argument #3 to 'save' (string expected, got " + typeName(key) + ").");
    return false;
  }
  const std::string name = fileName.get<std::string>();
  auto mainPath = pathFor("save", name, directory, false);
  if (!mainPath) return false;
  std::string payload;
  if (data.is_string()) {
    // Text is stored as it stands, without JSON quotes; records and lists are stored as their JSON
    // text.
    payload = data.get<std::string>();
  } else {
    try {
      payload = data.dump();
    } catch (const engine::Json::type_error&) {
      // A record holding text that is not UTF-8 has no JSON text to store.
      console.print("WARNING: Write error - argument #1 to 'save' holds text that is not UTF-8.");
      return false;
    }
  }
  // Offsets 0 to 25 give the letters a to z.
  const char letter = static_cast<char>('a' + random.next(0, 25));
  if (payload.empty()) {
    console.print("WARNING: Write error - argument #1 to 'save' is an empty string.");
    return false;
  }
  const std::string content = sign(payload, key.get<std::string>(), letter);
  // A file that load would refuse must not replace one it reads.
  if (!accept(content, key.get<std::string>())) {
    console.print("WARNING: Write error - argument #1 to 'save' is too large or nested too deeply.");
    return false;
  }
  const bool wroteMain = writeOne(*mainPath, content);
  // The same name has already passed pathFor for the main path, so this result cannot be empty.
  // The backup is written even when the main copy failed, and one written copy is enough for
  // success, since load() tries both.
  const bool wroteBackup = writeOne(*pathFor("save", name, directory, true), content);
  return wroteMain || wroteBackup;
}

// Every failure is answered with the JSON value false.
engine::Json ChecksummedFile::load(const engine::Json& fileName, const engine::Json& key,
                                   const std::optional<std::string>& directory) {
  if (!fileName.is_string()) {
    console.print("WARNING: bad argument #1 to 'load' (string expected, got " + typeName(fileName) + ").");
    return false;
  }
  if (!key.is_string()) {
    console.print("WARNING: bad argument #2 to 'load' (string expected, got " + typeName(key) + ").");
    return false;
  }
  const std::string name = fileName.get<std::string>();
  auto mainPath = pathFor("load", name, directory, false);
  if (!mainPath) return false;
  const std::string k = key.get<std::string>();
  if (auto main = readOne(*mainPath, k)) return main->value;
  auto backup = readOne(*pathFor("load", name, directory, true), k);
  if (!backup) return false;
  // The backup's content has just passed accept(), so it is copied unchanged over the main file. A
  // failed write only warns, as the value is already at hand.
  writeOne(*mainPath, backup->content);
  return backup->value;
}

}  // namespace game
