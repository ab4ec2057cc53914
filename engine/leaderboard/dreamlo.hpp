#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/console.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json_file.hpp"
#include "engine/net/http.hpp"

namespace engine {

// Where the leaderboard lives and the two access codes. Deployment settings:
// "dreamlo.json" in the documents directory ({"baseUrl", "privateCode",
// "publicCode"}), overridden by DRELVIK_DREAMLO_URL, DRELVIK_DREAMLO_PRIVATE and
// DRELVIK_DREAMLO_PUBLIC. A code with characters other than letters, digits,
// "-" and "_" is dropped (it travels unencoded in the URL path). A base URL
// that is set but not a plain http(s) address turns the leaderboard off (empty
// baseUrl) rather than sending the codes to the default host.
struct DreamloSettings {
  static constexpr const char* defaultBaseUrl = "https://dreamlo.com";
  std::string baseUrl = defaultBaseUrl;
  std::string privateCode;
  std::string publicCode;

  // Problems (a bad file, a dropped code) go to the console, never the codes.
  static DreamloSettings load(const Files& files, Console* console = nullptr);
};

enum class DreamloAddOutcome {
  noConnection,  // no answer, or no codes to send with
  done,          // the service answered "OK"
  notDone,       // it answered something else
};

struct DreamloListReport {
  // The board's entries as a JSON list (a single entry comes as a list of one);
  // null for an empty board and on error.
  std::shared_ptr<const Json> data;
  std::string error;  // "Cannot Make Connection", or empty
};

// The dreamlo client. Requests, in the service's URL forms:
//   add:      GET  <base>/lb/<private>/add/<name>/<score/seconds/text/>  (both parts URL-encoded)
//   list:     POST <base>/lb/<private>/json   (the client's "public" code is the private one)
//   download: GET  <base>/lb/<public>/json    into a file
// Codes never reach the console: error texts handed back are redacted.
class Dreamlo {
 public:
  using AddCallback = std::function<void(DreamloAddOutcome)>;
  using ListCallback = std::function<void(const DreamloListReport&)>;
  using DownloadCallback = Http::DownloadCallback;

  Dreamlo(Http& http, Console& console, DreamloSettings settings);

  void add(const std::string& name, std::int64_t score, std::int64_t seconds, const std::string& text,
           AddCallback done);
  void list(ListCallback done);
  // Downloads the public JSON listing into destPath, byte for byte. The file is
  // replaced only by a complete answer that is a dreamlo listing; anything else
  // ends with isError and leaves the last listing in place.
  void downloadJson(const std::string& destPath, DownloadCallback listener);

  // False when the base URL was not valid: nothing is ever sent.
  bool enabled() const { return !settings.baseUrl.empty(); }
  bool hasPrivateCode() const { return !settings.privateCode.empty(); }
  bool hasPublicCode() const { return !settings.publicCode.empty(); }
  const std::string& baseUrl() const { return settings.baseUrl; }

  // The service's URL encoding: ASCII letters and digits stay, a space becomes
  // "+", a line feed becomes CR LF, and every other byte is "%" and two
  // upper-case hex digits.
  static std::string urlEncode(const std::string& s);
  // The entries of a listing ({"dreamlo":{"leaderboard":{"entry":...}}}) as a
  // list: [] for a missing or empty board, a single entry object as a list of one.
  static Json entriesOf(const Json& listing);
  // The text with every access code replaced by "***".
  std::string redact(std::string text) const;

 private:
  bool refuseWithoutCode(bool need);
  Http& http;
  Console& console;
  DreamloSettings settings;
  bool warned = false;
};

}  // namespace engine
