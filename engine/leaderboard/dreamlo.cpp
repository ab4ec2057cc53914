/*
 * Talks to the dreamlo leaderboard over Http: adds a score, lists the board, or downloads the
 * listing to a file. Settings are built from defaults, then a JSON file, then environment
 * variables, and are checked last so that no source skips the checks; the constructor checks them
 * again. An operation first asks refuseWithoutCode whether it may send. If not, its callback gets
 * the failure through Http::defer, so callers see an answer later and not inside their own call.
 * The access codes are part of the request URLs, which is why URLs are checked strictly and error
 * texts are redacted.
 */
#include "engine/leaderboard/dreamlo.hpp"

#include <cstdlib>

namespace engine {

namespace {

const char* const kNoConnection = "Cannot Make Connection";

// An empty code passes, since having none is allowed here; refuseWithoutCode deals with it when a
// request needs one.
bool validCode(const std::string& c) {
  for (char ch : c) {
    const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                    ch == '_';
    if (!ok) return false;
  }
  return true;
}

bool alnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// A base URL we are willing to put codes behind: http(s)://host[:port][/path]
// with nothing that could move the request elsewhere (no user part, query or
// fragment, no spaces or breaks).
bool cleanBaseUrl(std::string& url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  // Trailing slashes are gone by now because request paths are added starting with "/lb/". `at`
  // becomes the index just after the scheme; a bare scheme has lost its slashes and matches
  // neither prefix.
  std::size_t at = 0;
  if (url.rfind("https://", 0) == 0)
    at = 8;
  else if (url.rfind("http://", 0) == 0)
    at = 7;
  else
    return false;
  const std::size_t slash = url.find('/', at);
  const std::string authority = url.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
  // host[:port]; an IPv6 host is in brackets.
  std::string host = authority, port;
  // A colon counts as the port separator only when no "]" follows it. "[a::b]:80" splits into
  // "[a::b]" and "80", while in "[a::b]" the last colon belongs to the host.
  if (const auto colon = authority.rfind(':'); colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos) return false;
  }
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (char c : host)
    if (!alnum(c) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']') return false;
  // Checks the path from its first slash on; without a path the loop does not run. "?" and "#" are
  // refused here, and in the host by the loop above.
  for (std::size_t i = slash == std::string::npos ? url.size() : slash; i < url.size(); ++i) {
    const char c = url[i];
    if (!alnum(c) && c != '/' && c != '-' && c != '.' && c != '_' && c != '~' && c != '%') return false;
  }
  return true;
}

const char* const kBadUrl =
    "Leaderboard settings: the base URL is not a valid http:// or https:// address; the leaderboard is off";

// An unset or empty variable leaves the earlier value in place, so a setting from the file cannot
// be blanked this way.
void fromEnv(const char* name, std::string& out) {
  if (const char* v = std::getenv(name); v && *v) out = v;
}

}  // namespace

// Never fails: each problem is printed when a console is given, and the setting concerned falls
// back or is emptied. The environment is read even when the file is missing or bad.
DreamloSettings DreamloSettings::load(const Files& files, Console* console) {
  DreamloSettings s;
  auto say = [&](const std::string& line) {
    if (console) console->print(line);
  };
  const std::string path = files.documentPath("dreamlo.json");
  Json j;
  const ReadStatus status = readJsonFile(path, j);
  switch (status) {
    case ReadStatus::ok:
      if (!j.is_object()) {
        say("Leaderboard settings: dreamlo.json is not an object; ignored");
        break;
      }
      // A missing baseUrl, or one that is not a string, keeps the default; the two codes become
      // empty instead.
      s.baseUrl = jsonString(j, "baseUrl", s.baseUrl);
      s.privateCode = jsonString(j, "privateCode", "");
      s.publicCode = jsonString(j, "publicCode", "");
      break;
    // The file is optional, so its absence is not reported.
    case ReadStatus::missing:
      break;
    case ReadStatus::unreadable:
      say("Leaderboard settings: dreamlo.json cannot be read; ignored");
      break;
    case ReadStatus::invalid:
    case ReadStatus::tooLarge:
    case ReadStatus::tooDeep:
      say(std::string("Leaderboard settings: dreamlo.json is ") + describe(status) + "; ignored");
      break;
  }
  fromEnv("DRELVIK_DREAMLO_URL", s.baseUrl);
  fromEnv("DRELVIK_DREAMLO_PRIVATE", s.privateCode);
  fromEnv("DRELVIK_DREAMLO_PUBLIC", s.publicCode);
  if (!cleanBaseUrl(s.baseUrl)) {
    // Never the public default: the player's codes would go to a host they did not choose.
    say(kBadUrl);
    s.baseUrl.clear();
  }
  if (!validCode(s.privateCode)) {
    say("Leaderboard settings: the private code has unexpected characters; ignored");
    s.privateCode.clear();
  }
  if (!validCode(s.publicCode)) {
    say("Leaderboard settings: the public code has unexpected characters; ignored");
    s.publicCode.clear();
  }
  return s;
}

Dreamlo::Dreamlo(Http& http, Console& console, DreamloSettings s) : http(http), console(console), settings(std::move(s)) {
  // Settings made in code get the same checks as loaded ones; an empty base
  // URL is one that load() already reported.
  if (!cleanBaseUrl(settings.baseUrl)) {
    if (!settings.baseUrl.empty()) console.print(kBadUrl);
    settings.baseUrl.clear();
  }
  // Cleared without a message; the code then counts as missing, and refuseWithoutCode says so at
  // the first request that needs it.
  if (!validCode(settings.privateCode)) settings.privateCode.clear();
  if (!validCode(settings.publicCode)) settings.publicCode.clear();
}

// For example "a b/c" becomes "a+b%2Fc", and an "é" in UTF-8 becomes "%C3%A9", one escape for each
// byte.
std::string Dreamlo::urlEncode(const std::string& s) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size() * 3);
  auto pct = [&](unsigned char c) {
    // The high four bits pick the first digit and the low four the second: "/" is 0x2F, which
    // gives "2" and "F".
    out.push_back('%');
    out.push_back(hex[c >> 4]);
    out.push_back(hex[c & 15]);
  };
  for (char ch : s) {
    // Plain char may be signed; without the cast a byte above 127 could give a negative index into
    // the digits.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out.push_back(ch);
    } else if (c == ' ') {
      out.push_back('+');
    } else if (c == '\n') {
      pct('\r');
      pct('\n');
    } else {
      pct(c);
    }
  }
  return out;
}

namespace {
// dreamlo.leaderboard.entry of a listing, or null.
template <class J>
J* entryMember(J& listing) {
  // Each level is checked before going down, so a listing of another shape gives null and does not
  // throw. The template serves const and mutable listings alike, and the pointer is valid only
  // while the listing lives unchanged.
  if (!listing.is_object()) return nullptr;
  auto d = listing.find("dreamlo");
  if (d == listing.end() || !d->is_object()) return nullptr;
  auto lb = d->find("leaderboard");
  if (lb == d->end() || !lb->is_object()) return nullptr;
  auto e = lb->find("entry");
  return e == lb->end() ? nullptr : &*e;
}
}  // namespace

Json Dreamlo::entriesOf(const Json& listing) {
  const Json* e = entryMember(listing);
  if (e && e->is_array()) return *e;
  // Json::array spells out that a list is wanted; bare braces leave the library to choose the
  // type.
  if (e && e->is_object()) return Json::array({*e});
  return Json::array();
}

namespace {
std::string redactCodes(std::string text, const std::string& a, const std::string& b) {
  for (const std::string* code : {&a, &b}) {
    // An empty code would match at each position and the loop would never end.
    if (code->empty()) continue;
    for (std::size_t at = text.find(*code); at != std::string::npos; at = text.find(*code, at + 3))
      text.replace(at, code->size(), "***");
  }
  return text;
}
}  // namespace

std::string Dreamlo::redact(std::string text) const {
  return redactCodes(std::move(text), settings.privateCode, settings.publicCode);
}

// True means that the caller must not send. `need` is true when the code this operation uses is
// empty, so a client with only a public code can still download.
bool Dreamlo::refuseWithoutCode(bool need) {
  if (settings.baseUrl.empty()) return true;  // off, and said so once already
  if (!need) return false;
  if (!warned) {
    // One warning per client, naming each code that is empty and not just the one needed now:
    // "private", "public" or "private and public".
    warned = true;
    std::string missing;
    if (settings.privateCode.empty()) missing = "private";
    if (settings.publicCode.empty()) missing += missing.empty() ? "public" : " and public";
    console.print("Leaderboard: no " + missing + " access code set; nothing is sent to the leaderboard");
  }
  return true;
}

void Dreamlo::add(const std::string& name, std::int64_t score, std::int64_t seconds, const std::string& text,
                  AddCallback done) {
  // `done` is moved into the deferred task and is tested there, so a null callback is accepted.
  if (refuseWithoutCode(settings.privateCode.empty())) {
    http.defer([done = std::move(done)] {
      if (done) done(DreamloAddOutcome::noConnection);
    });
    return;
  }
  // The values are joined first and encoded as one part, so their slashes travel as %2F: a score
  // of 1200 in 95 seconds starts "1200%2F95%2F".
  const std::string values = std::to_string(score) + "/" + std::to_string(seconds) + "/" + text + "/";
  HttpRequest req;
  req.method = "GET";
  req.url = settings.baseUrl + "/lb/" + settings.privateCode + "/add/" + urlEncode(name) + "/" + urlEncode(values);
  http.request(std::move(req), [done = std::move(done)](const HttpResponse& r) {
    if (!done) return;
    // No usable answer is told apart from a refusal: an error status or a body other than "OK"
    // gives notDone.
    if (r.isError) return done(DreamloAddOutcome::noConnection);
    std::string body = r.body;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r' || body.back() == ' ')) body.pop_back();
    const bool ok = r.status >= 200 && r.status < 300 && body == "OK";
    done(ok ? DreamloAddOutcome::done : DreamloAddOutcome::notDone);
  });
}

void Dreamlo::list(ListCallback done) {
  if (refuseWithoutCode(settings.privateCode.empty())) {
    http.defer([done = std::move(done)] {
      DreamloListReport rep;
      rep.error = kNoConnection;
      if (done) done(rep);
    });
    return;
  }
  HttpRequest req;
  req.method = "POST";
  req.url = settings.baseUrl + "/lb/" + settings.privateCode + "/json";
  // A board of many entries is read on the worker, not in a frame; so is a
  // board of one made a list of one.
  req.decode = [](const std::string& body) -> std::shared_ptr<const Json> {
    auto j = std::make_shared<Json>();
    // A null result leaves the response without JSON, which the callback below reports as no
    // connection.
    if (parseJson(body, *j) != ReadStatus::ok) return nullptr;
    if (Json* e = entryMember(*j); e && e->is_object()) {
      // The entry is moved into the new list before the list takes its place; assigning in one
      // step would have the value contain itself.
      Json list = Json::array();
      list.push_back(std::move(*e));
      *e = std::move(list);
    }
    return j;
  };
  http.request(std::move(req), [done = std::move(done)](const HttpResponse& r) {
    if (!done) return;
    DreamloListReport rep;
    // The decoder runs whatever the status, so the JSON of an error answer is ignored here.
    const Json* j = !r.isError && r.status >= 200 && r.status < 300 ? r.json.get() : nullptr;
    // `contains` must come first: on a const value, operator[] requires the key to exist.
    const bool board = j && j->is_object() && j->contains("dreamlo") && (*j)["dreamlo"].is_object();
    if (!board) {
      rep.error = kNoConnection;
      return done(rep);
    }
    // The pointer handed out shares ownership with the whole listing, so the listing stays in
    // memory as long as the caller keeps `data`. A missing or null entry leaves both data and
    // error empty, meaning an empty board.
    const Json* e = entryMember(*j);
    // The list is shared as it was decoded, never copied.
    if (e && e->is_array())
      rep.data = std::shared_ptr<const Json>(r.json, e);
    else if (e && !e->is_null())
      rep.data = std::make_shared<const Json>(Json::array());
    done(rep);
  });
}

void Dreamlo::downloadJson(const std::string& destPath, DownloadCallback listener) {
  if (refuseWithoutCode(settings.publicCode.empty())) {
    // Sends the same final event a failed transfer would, so listeners need only one way to handle
    // failure.
    http.defer([destPath, listener = std::move(listener)] {
      DownloadEvent e;
      e.phase = "ended";
      e.isError = true;
      e.path = destPath;
      e.error = "no leaderboard code or address set";
      if (listener) listener(e);
    });
    return;
  }
  const std::string url = settings.baseUrl + "/lb/" + settings.publicCode + "/json";
  // The listener may outlive this client: it keeps its own copy of what to hide.
  auto relay = [priv = settings.privateCode, pub = settings.publicCode,
                listener = std::move(listener)](const DownloadEvent& ev) {
    if (!listener) return;
    // The event arrives const, so its text is redacted in a copy.
    DownloadEvent e = ev;
    e.error = redactCodes(e.error, priv, pub);
    listener(e);
  };
  // An error text or a captive portal's page answered with 200 must not
  // replace the last good listing.
  auto isListing = [](const std::string& body) {
    Json j;
    return parseJson(body, j) == ReadStatus::ok && j.is_object() && j.contains("dreamlo") && j["dreamlo"].is_object();
  };
  // The check runs on the worker before the file is written, and it captures nothing, so it does
  // not depend on this client. The limit is 30000 ms for each exchange.
  http.download(url, destPath, std::move(relay), 30000, isListing);
}

}  // namespace engine
