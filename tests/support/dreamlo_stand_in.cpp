/*
 * Answers leaderboard requests from a board held in memory. Requests arrive through the two routes
 * set up in the constructor and go to the add or the listing handler, which check the path and its
 * code before touching the board. Tests set the board and the canned replies directly, so one
 * mutex guards all three.
 */
#include "tests/support/dreamlo_stand_in.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace testsupport {

namespace {

// Keeps empty pieces: "a//b" gives "a", "", "b", and an empty string gives one empty piece, so the
// result is never empty.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string DreamloStandIn::decode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A '%' without two hex digits after it is copied as it stands, so "5%" stays "5%".
    if (s[i] == '+') {
      out.push_back(' ');
    } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2])));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

DreamloStandIn::DreamloStandIn(std::string priv, std::string pub, std::string host)
    : privateCode(std::move(priv)), publicCode(std::move(pub)), server(/*tls=*/false, std::move(host)) {
  // Both handlers use this object's members, so the routes are set before the server starts.
  server.route("GET", "/lb/", [this](const HttpRecord& r) {
    if (r.target.find("/add/") != std::string::npos) return onAdd(r);
    return onJson(r);
  });
  server.route("POST", "/lb/", [this](const HttpRecord& r) { return onJson(r); });
  started = server.start();
}

HttpReply DreamloStandIn::onAdd(const HttpRecord& r) {
  // /lb/<code>/add/<name>/<values...>
  auto parts = split(r.target.substr(1), '/');
  if (parts.size() < 5 || parts[0] != "lb" || parts[2] != "add") return HttpReply{404, "Not found"};
  if (parts[1] != privateCode) return HttpReply{200, "ERROR: the private code is not valid"};
  Entry e;
  e.name = decode(parts[3]);
  std::string values;
  // Decoding before the second split lets "100%2F30%2Fhi" and "100/30/hi" both end as score 100,
  // seconds 30, text "hi". The name is decoded apart, so an encoded slash stays inside it.
  for (std::size_t i = 4; i < parts.size(); ++i) values += (i > 4 ? "/" : "") + decode(parts[i]);
  auto v = split(values, '/');
  try {
    // An empty value keeps its default of 0, as stoll would throw on it.
    if (v.size() > 0 && !v[0].empty()) e.score = std::stoll(v[0]);
    if (v.size() > 1 && !v[1].empty()) e.seconds = std::stoll(v[1]);
  } catch (...) {
    return HttpReply{200, "ERROR: bad score"};
  }
  if (v.size() > 2) e.text = v[2];
  std::lock_guard lock(mutex);
  // Checked after parsing, so a bad score is reported even when another reply is set; the board
  // stays unchanged.
  if (addReply != "OK") return HttpReply{200, addReply};
  auto it = std::find_if(board.begin(), board.end(), [&](auto& x) { return x.name == e.name; });
  if (it == board.end())
    board.push_back(e);
  else if (e.score > it->score)
    *it = e;
  return HttpReply{200, "OK"};
}

HttpReply DreamloStandIn::onJson(const HttpRecord& r) {
  auto parts = split(r.target.substr(1), '/');
  if (parts.size() != 3 || parts[0] != "lb" || parts[2] != "json") return HttpReply{404, "Not found"};
  if (parts[1] != privateCode && parts[1] != publicCode) return HttpReply{200, "ERROR: the code is not valid"};
  {
    // The lock must end with this block: listingJson() locks the same non-recursive mutex through
    // entries().
    std::lock_guard lock(mutex);
    if (listingReply) return *listingReply;
  }
  HttpReply reply;
  reply.contentType = "application/json";
  reply.body = listingJson();
  return reply;
}

void DreamloStandIn::setEntries(std::vector<Entry> entries) {
  std::lock_guard lock(mutex);
  board = std::move(entries);
}

std::vector<DreamloStandIn::Entry> DreamloStandIn::entries() const {
  std::lock_guard lock(mutex);
  return board;
}

std::string DreamloStandIn::listingJson() const {
  std::vector<Entry> sorted = entries();
  // Sorts a copy, so the board keeps its own order; equal scores stay in that order.
  std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.score > b.score; });
  nlohmann::json lb;
  if (sorted.empty()) {
    lb = nullptr;
  } else {
    nlohmann::json list = nlohmann::json::array();
    for (auto& e : sorted)
      list.push_back({{"name", e.name},
                      {"score", std::to_string(e.score)},
                      {"seconds", std::to_string(e.seconds)},
                      {"text", e.text},
                      {"date", "1/1/2024 12:00:00 PM"}});
    lb = {{"entry", sorted.size() == 1 ? list[0] : list}};
  }
  nlohmann::json doc = {{"dreamlo", {{"leaderboard", lb}}}};
  return doc.dump();
}

void DreamloStandIn::setListingReply(std::optional<HttpReply> reply) {
  std::lock_guard lock(mutex);
  listingReply = std::move(reply);
}

void DreamloStandIn::setAddReply(std::string body) {
  std::lock_guard lock(mutex);
  addReply = std::move(body);
}

}  // namespace testsupport
