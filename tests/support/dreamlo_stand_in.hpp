#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/local_http_server.hpp"

namespace testsupport {

// A local stand-in for the dreamlo leaderboard service on 127.0.0.1 (or another
// loopback address), answering as the service does:
//   GET  /lb/<private>/add/<name>/<score>/<seconds>/<text>  -> "OK" (the slashes
//        between the values may also arrive encoded as %2F)
//   GET or POST /lb/<private or public>/json               -> the JSON listing
// The listing is {"dreamlo":{"leaderboard":null}} for an empty board, an entry
// object for a board of one and a list of entry objects otherwise. One entry per
// name, best score kept, listed by score, highest first; values are texts, as
// the service writes them. Unknown codes get an error text.
class DreamloStandIn {
 public:
  struct Entry {
    std::string name;
    std::int64_t score = 0;
    std::int64_t seconds = 0;
    std::string text;
  };

  // host: the loopback address it listens on.
  DreamloStandIn(std::string privateCode, std::string publicCode, std::string host = "127.0.0.1");
  // Plain http: the base URL is a setting of the client.
  std::string baseUrl() const { return server.url(); }
  bool running() const { return started; }

  void setEntries(std::vector<Entry> entries);
  std::vector<Entry> entries() const;
  // The listing the service would answer now.
  std::string listingJson() const;
  // Replaces the answer to every listing request (e.g. a broken body or a 500).
  void setListingReply(std::optional<HttpReply> reply);
  // What add answers (default "OK"); anything else means "not done".
  void setAddReply(std::string body);

  std::vector<HttpRecord> requests() const { return server.requests(); }
  void clearRequests() { server.clearRequests(); }

  // "%41+b" -> "A b": how the service reads a path segment.
  static std::string decode(const std::string& s);

 private:
  HttpReply onAdd(const HttpRecord& r);
  HttpReply onJson(const HttpRecord& r);
  std::string privateCode, publicCode;
  mutable std::mutex mutex;
  std::vector<Entry> board;
  std::optional<HttpReply> listingReply;
  std::string addReply = "OK";
  LocalHttpServer server;
  bool started = false;
};

}  // namespace testsupport
