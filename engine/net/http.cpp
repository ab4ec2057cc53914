#include "engine/net/http.hpp"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/io/json_file.hpp"

namespace engine {

// Holds its own copy of all the worker needs, including the CA file path, so the worker never
// reads the client's members. `accept` runs on the worker.
struct Http::Job {
  RequestId id = 0;
  HttpRequest req;
  bool isDownload = false;
  std::string destPath;
  Http::BodyCheck accept;
  std::string caFile;
};

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The method goes into the request line as it is, so only 1 to 16 upper-case letters pass; "get"
// and "GET /x" are refused.
bool validMethod(const std::string& m) {
  if (m.empty() || m.size() > 16) return false;
  for (char c : m)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

// A null character counts too: curl takes C strings and would silently cut the text there.
bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos || s.find('\0') != std::string::npos; }

constexpr int kMaxRedirects = 5;
const char* const kOffline = "no connection: offline, nothing is sent";

// Runs a step the caller hands to the worker; what it throws (of any type)
// becomes the error text, so it ends one request, not the process.
template <class Fn>
std::string guarded(const char* what, Fn&& fn) {
  try {
    fn();
    return {};
  } catch (const std::exception& e) {
    return std::string(what) + ": " + e.what();
  } catch (...) {
    return std::string(what) + ": an unknown exception";
  }
}

// Other 3xx answers, such as 304, name no new place to go and are delivered as final.
bool isRedirect(long status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// Scheme, host and port of an absolute URL as curl reads them (lower-case
// scheme and host; the scheme's default port when none is written); false
// when curl cannot read it. An IPv6 zone id ("%eth0", also written "%25eth0")
// belongs to the host: fe80::1 on eth0 is another machine than on eth1.
struct Origin {
  std::string scheme, host, port;
};
bool originOf(const std::string& url, Origin& o) {
  CURLU* u = curl_url();
  if (!u) return false;
  char* s = nullptr;
  char* h = nullptr;
  char* p = nullptr;
  char* z = nullptr;
  const bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                  curl_url_get(u, CURLUPART_SCHEME, &s, 0) == CURLUE_OK &&
                  curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK &&
                  curl_url_get(u, CURLUPART_PORT, &p, CURLU_DEFAULT_PORT) == CURLUE_OK;
  if (ok) {
    o.scheme = s;
    o.host = h;
    o.port = p;
    for (char& c : o.host)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The zone keeps its case: interface names are case-sensitive.
    if (curl_url_get(u, CURLUPART_ZONEID, &z, 0) == CURLUE_OK && z && *z && o.host.size() > 1 &&
        o.host.back() == ']')
      o.host.insert(o.host.size() - 1, std::string("%") + z);
  }
  curl_free(s);
  curl_free(h);
  curl_free(p);
  curl_free(z);
  curl_url_cleanup(u);
  return ok;
}

}  // namespace

// Requests carry secrets in their paths, so they stay where they were sent:
// the same scheme, host and port. The one move allowed is from http on its
// default port up to https on its default port, on the same host.
std::string Http::redirectRefusal(const std::string& from, const std::string& to, std::string* where) {
  Origin a, b;
  const bool fromRead = originOf(from, a), toRead = originOf(to, b);
  if (!fromRead || !toRead) {
    // Only the end that could be read is named.
    if (where) *where = fromRead ? "from " + a.host : toRead ? "to " + b.host : "";
    return std::string("a redirect ") + (toRead ? "from" : "to") + " an address that cannot be read was refused";
  }
  // The two ends, for the diagnostic line: hosts, with their ports when only those differ.
  const bool portsOnly = a.host == b.host && a.port != b.port;
  if (where) *where = portsOnly ? a.host + ":" + a.port + " to " + b.host + ":" + b.port : a.host + " to " + b.host;
  if (b.scheme != "http" && b.scheme != "https") return "a redirect to a scheme other than http or https was refused";
  if (a.scheme == "https" && b.scheme != "https") return "a redirect from https to plain http was refused";
  if (b.host != a.host) return "a redirect to another host was refused";
  const bool upgrade = a.scheme == "http" && b.scheme == "https" && a.port == "80" && b.port == "443";
  if (a.scheme == b.scheme ? a.port != b.port : !upgrade) return "a redirect to another port was refused";
  return {};
}

namespace {

// Whatever the worker posts back, plus the transfer state the curl callbacks see.
struct Transfer {
  std::string body;
  std::size_t cap = 0;
  bool tooLarge = false;
  const std::atomic<bool>* abort = nullptr;
  // Downloads: progress goes to the game thread as the body arrives.
  CURL* curl = nullptr;
  bool isDownload = false;
  bool began = false;
  bool success = false;  // 2xx, known from the first body byte on
  std::function<void(const DownloadEvent&)> post;
  std::function<void(std::int64_t bytes)> progress;
  std::int64_t estimated = -1;
  std::string path;

  // Each answer along a redirect starts afresh.
  void startAnswer() {
    // Without this, the body of a redirect page would sit in front of the final one, and its
    // "began" flag would hide the real start.
    body.clear();
    began = false;
    success = false;
    estimated = -1;
  }
};

std::size_t onWrite(char* data, std::size_t size, std::size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t len = size * n;
  if (t->body.size() + len > t->cap) {
    t->tooLarge = true;
    return 0;  // aborts the transfer with a write error
  }
  t->body.append(data, len);
  if (t->isDownload) {
    if (!t->began) {
      t->began = true;
      long status = 0;
      curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
      t->success = status >= 200 && status < 300;
      curl_off_t cl = -1;
      if (curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &cl) == CURLE_OK && cl >= 0) t->estimated = cl;
      if (t->success) {
        DownloadEvent e;
        e.phase = "began";
        e.bytesEstimated = t->estimated;
        e.path = t->path;
        t->post(e);
      }
    }
    if (t->success) t->progress(static_cast<std::int64_t>(t->body.size()));
  }
  return len;
}

// curl calls this regularly, even while no data moves. A non-zero result ends the transfer, which
// keeps shutdown from waiting for the full timeout.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->abort->load() ? 1 : 0;
}

// One exchange with the server, redirects not followed.
CURLcode perform(CURL* curl, const HttpRequest& req, const std::string& caFile, Transfer& t, char* errbuf,
                 long& status) {
  // Since the reset clears the options of the previous exchange, each one needed must be set again
  // below.
  curl_easy_reset(curl);  // keeps the live connections
  curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for timeouts, which do not work well with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  const long timeout = req.timeoutMs > 0 ? req.timeoutMs : 30000;
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
  // Connecting may take at most 10 seconds of the total: a timeout of 30000 gives 10000 and one of
  // 5000 gives 5000. Both limits apply to one exchange, so a redirected request may take longer in
  // all.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout < 10000 ? timeout : 10000L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Drelvik/65.1");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onWrite);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  if (req.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // The size is given explicitly, so a body may contain null bytes. curl keeps only the pointer,
    // so req.body must stay unchanged until curl_easy_perform returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, req.body.data());
  } else if (req.method != "GET") {
    // Changes only the method word; the body, if there is one, is attached as for a POST.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, req.method.c_str());
    if (!req.body.empty()) {
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, req.body.data());
    }
  }
  curl_slist* headers = nullptr;
  for (auto& [k, v] : req.headers) headers = curl_slist_append(headers, (k + ": " + v).c_str());
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  const CURLcode rc = curl_easy_perform(curl);
  // Stays 0 when no answer arrived, for example when the connection failed.
  status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // curl uses this list during the transfer without copying it, so it can be freed only now.
  curl_slist_free_all(headers);
  return rc;
}

}  // namespace

struct Http::Worker {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::vector<std::shared_ptr<const void>> retired;  // freed by the worker
  bool stopping = false;
  std::atomic<bool> abort{false};
  std::atomic<std::size_t> cap{1024 * 1024};
  std::thread thread;
  bool curlReady = false;

  // If curl cannot start, curlReady stays false and enqueue refuses each request with an error.
  Worker() { curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }
  ~Worker() {
    {
      // Changed under the lock so that the worker cannot miss it between testing its condition and
      // going to sleep.
      std::lock_guard lock(mutex);
      stopping = true;
      abort = true;
      // Jobs still waiting are dropped, and their callbacks do not run.
      jobs.clear();
    }
    wake.notify_all();
    // curl's global state may be released only after the thread that uses it has ended.
    if (thread.joinable()) thread.join();
    if (curlReady) curl_global_cleanup();
  }
};

Http::Http(TaskQueue& tasks, Console& console)
    : tasks(tasks), console(console), alive(std::make_shared<int>(0)), worker(std::make_unique<Worker>()) {}

// The order matters: once the token is gone, anything the worker posts while it is being joined is
// ignored as well.
Http::~Http() {
  alive.reset();   // tasks already queued find nothing to call
  worker.reset();  // joins
}

// The worker copies the cap as each job starts, so a running transfer keeps its old one.
void Http::setMaxBodyBytes(std::size_t n) { worker->cap = n; }
// Copied into each job when it is queued, so this affects later requests only.
void Http::setCaFile(std::string path) { caFile = std::move(path); }
std::size_t Http::maxBodyBytes() const { return worker->cap; }

void Http::defer(std::function<void()> fn) {
  // A weak reference: the task must notice that the client is gone, not keep the token alive.
  std::weak_ptr<int> token = alive;
  tasks.post([token, fn = std::move(fn)] {
    if (token.lock()) fn();
  });
}

RequestId Http::request(HttpRequest req, ResponseCallback done) {
  Job job;
  job.req = std::move(req);
  const RequestId id = nextId++;
  // Stored before the job is queued, so the callback is in place however fast the answer comes.
  callbacks[id].response = std::move(done);
  job.id = id;
  return enqueue(std::move(job));
}

RequestId Http::download(const std::string& url, const std::string& destPath, DownloadCallback listener,
                         long timeoutMs, BodyCheck accept) {
  Job job;
  job.req.url = url;
  job.req.timeoutMs = timeoutMs;
  job.isDownload = true;
  job.destPath = destPath;
  job.accept = std::move(accept);
  const RequestId id = nextId++;
  callbacks[id].download = std::move(listener);
  job.id = id;
  return enqueue(std::move(job));
}

void Http::deliverResponse(RequestId id, const HttpResponse& r) {
  auto it = callbacks.find(id);
  if (it == callbacks.end()) return;
  // Taken out of the map and erased before the call, because the callback may start new requests,
  // which change the map, or may even destroy this client.
  ResponseCallback fn = std::move(it->second.response);
  callbacks.erase(it);
  if (fn) fn(r);
}

void Http::deliverDownload(RequestId id, const DownloadEvent& e) {
  auto it = callbacks.find(id);
  if (it == callbacks.end()) return;
  // "ended" is the last event of a download, so the listener is removed with it; "began" and
  // "progress" leave it in place for the next event.
  if (e.phase == "ended") {
    DownloadCallback fn = std::move(it->second.download);
    callbacks.erase(it);
    if (fn) fn(e);
  } else {
    DownloadCallback fn = it->second.download;  // the listener may start other transfers
    if (fn) fn(e);
  }
}

// Gives a decoded answer back to the worker, so that freeing a large tree does not hold up a
// frame. If a callback kept a share, the data lives on until that share is dropped.
void Http::retire(std::shared_ptr<const void> decoded) {
  {
    std::lock_guard lock(worker->mutex);
    worker->retired.push_back(std::move(decoded));
  }
  worker->wake.notify_one();
}

RequestId Http::enqueue(Job job) {
  const RequestId id = job.id;
  job.caFile = caFile;
  // Refused before it reaches the network: the answer still comes from drain().
  std::string refusal;
  if (offline)
    refusal = kOffline;
  else if (!startsWith(job.req.url, "http://") && !startsWith(job.req.url, "https://"))
    refusal = "only http and https URLs are allowed";
  else if (!validMethod(job.req.method))
    refusal = "bad HTTP method";
  else if (hasLineBreak(job.req.url))
    refusal = "bad URL";
  for (auto& [k, v] : job.req.headers)
    if (refusal.empty() && (hasLineBreak(k) || hasLineBreak(v) || k.empty() || k.find(':') != std::string::npos))
      refusal = "bad header";
  if (!worker->curlReady && refusal.empty()) refusal = "HTTP is not available";
  if (!refusal.empty()) {
    const bool isDownload = job.isDownload;
    const std::string path = job.destPath;
    defer([this, id, isDownload, path, refusal] {
      if (isDownload) {
        DownloadEvent e;
        e.phase = "ended";
        e.isError = true;
        e.path = path;
        e.error = refusal;
        deliverDownload(id, e);
      } else {
        HttpResponse r;
        r.isError = true;
        r.error = refusal;
        deliverResponse(id, r);
      }
    });
    return id;
  }

  Worker& w = *worker;
  {
    std::lock_guard lock(w.mutex);
    w.jobs.push_back(std::move(job));
  }
  w.wake.notify_one();
  if (w.thread.joinable()) return id;

  // The worker starts with the first request: a game that never goes online
  // (most tests) never has a second thread.
  std::weak_ptr<int> token = alive;
  TaskQueue* queue = &tasks;
  w.thread = std::thread([&w, token, queue, this] {
    CURL* curl = curl_easy_init();
    for (;;) {
      Job j;
      std::vector<std::shared_ptr<const void>> retired;  // freed at the end of this round, unlocked
      {
        std::unique_lock lock(w.mutex);
        w.wake.wait(lock, [&] { return w.stopping || !w.jobs.empty() || !w.retired.empty(); });
        if (w.stopping) break;
        retired.swap(w.retired);
        if (w.jobs.empty()) continue;
        j = std::move(w.jobs.front());
        w.jobs.pop_front();
      }
      retired.clear();
      // Results go back as plain data; only the game thread touches the callbacks.
      auto postResponse = [&](HttpResponse r) {
        queue->post([token, this, id = j.id, r = std::move(r)]() mutable {
          if (!token.lock()) return;
          deliverResponse(id, r);
          if (r.json && token.lock()) retire(std::move(r.json));  // unless the callback ended this client
        });
      };
      auto postDownload = [&, id = j.id](const DownloadEvent& e) {
        queue->post([token, this, id, e] {
          if (token.lock()) deliverDownload(id, e);
        });
      };

      Transfer t;
      t.cap = w.cap;
      t.abort = &w.abort;
      t.curl = curl;
      t.isDownload = j.isDownload;
      t.path = j.destPath;
      t.post = postDownload;
      // A server may send its body a byte at a time: one progress report at
      // most waits for the game thread, and it carries the latest count.
      struct ProgressSlot {
        std::atomic<std::int64_t> bytes{0};
        std::atomic<bool> pending{false};
        std::int64_t delivered = -1;  // game thread only
      };
      auto slot = std::make_shared<ProgressSlot>();
      t.progress = [&, id = j.id, slot](std::int64_t bytes) {
        slot->bytes.store(bytes);
        if (slot->pending.exchange(true)) return;
        queue->post([token, this, id, slot, estimated = t.estimated, path = j.destPath] {
          slot->pending.store(false);  // first, so a count stored from now on is posted again
          DownloadEvent e;
          e.phase = "progress";
          e.bytesTransferred = slot->bytes.load();
          if (e.bytesTransferred == slot->delivered) return;
          slot->delivered = e.bytesTransferred;
          e.bytesEstimated = estimated;
          e.path = path;
          if (token.lock()) deliverDownload(id, e);
        });
      };

      // Redirects are followed here, not by curl, so that each one is checked
      // before anything goes to its target.
      CURLcode rc = CURLE_FAILED_INIT;
      long status = 0;
      char errbuf[CURL_ERROR_SIZE] = {0};
      std::string refusal, where;
      HttpRequest hop = j.req;
      for (int redirects = 0; curl;) {
        t.startAnswer();
        errbuf[0] = 0;
        rc = perform(curl, hop, j.caFile, t, errbuf, status);
        if (rc != CURLE_OK || w.abort || !isRedirect(status)) break;
        char* location = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location) break;
        const std::string next = location;
        refusal = redirectRefusal(hop.url, next, &where);
        if (refusal.empty() && ++redirects > kMaxRedirects) refusal = "too many redirects";
        if (!refusal.empty()) break;
        // As browsers do: 303 and a POST answered with 301 or 302 go on as GET.
        if (status == 303 || ((status == 301 || status == 302) && hop.method == "POST")) {
          hop.method = "GET";
          hop.body.clear();
        }
        hop.url = next;
      }
      if (w.abort) break;  // shutting down: nobody is left to tell

      std::string error;
      if (!refusal.empty()) {
        error = refusal;
        queue->post([token, this, line = "HTTP: " + refusal + (where.empty() ? "" : " (" + where + ")")] {
          if (token.lock()) console.diagnostic(line);
        });
      } else if (t.tooLarge)
        error = "answer larger than " + std::to_string(t.cap) + " bytes";
      else if (rc != CURLE_OK)
        error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));

      if (!j.isDownload) {
        HttpResponse r;
        r.isError = !error.empty();
        r.status = static_cast<int>(status);
        r.error = error;
        if (!r.isError) r.body = std::move(t.body);
        if (!r.isError && j.req.decode) {
          r.error = guarded("the answer could not be decoded", [&] { r.json = j.req.decode(r.body); });
          if (!r.error.empty()) {
            r.isError = true;
            r.body.clear();
            r.json.reset();
          }
        }
        postResponse(std::move(r));
        continue;
      }

      DownloadEvent e;
      e.phase = "ended";
      e.status = static_cast<int>(status);
      e.path = j.destPath;
      e.bytesEstimated = t.estimated;
      e.bytesTransferred = static_cast<std::int64_t>(t.body.size());
      if (error.empty() && (status < 200 || status >= 300)) error = "HTTP status " + std::to_string(status);
      if (error.empty()) {
        if (!t.began) {  // an empty 2xx body: the start was never reported
          DownloadEvent b;
          b.phase = "began";
          b.bytesEstimated = t.estimated;
          b.path = j.destPath;
          postDownload(b);
        }
        bool accepted = true;
        if (j.accept) error = guarded("the answer could not be checked", [&] { accepted = j.accept(t.body); });
        if (error.empty() && !accepted) error = "the answer is not what was asked for";
        if (error.empty()) {
          WriteResult wr = writeFileAtomic(j.destPath, t.body);
          if (!wr.ok) error = "cannot write " + j.destPath + ": " + wr.error;
        }
      }
      e.isError = !error.empty();
      e.error = error;
      postDownload(e);
    }
    if (curl) curl_easy_cleanup(curl);
  });
  return id;
}

}  // namespace engine
