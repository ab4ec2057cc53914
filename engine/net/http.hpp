#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/core/task_queue.hpp"
#include "engine/io/json_file.hpp"

namespace engine {

using RequestId = std::uint64_t;  // 0 is never a request

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST" (other upper-case methods go out as given)
  std::string url;             // http:// or https:// only
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  long timeoutMs = 30000;      // the whole exchange, connection included
  // When given, runs on the worker with the body of an answer (it must touch
  // nothing shared), and what it makes of it comes with the response: a big
  // answer then costs the game thread nothing to read. One that throws makes
  // the request a failed one (isError, no body), never the process's end.
  std::function<std::shared_ptr<const Json>(const std::string& body)> decode = nullptr;
};

struct HttpResponse {
  bool isError = false;  // no answer: connection, timeout, TLS, size cap...
  int status = 0;        // the HTTP status when there was an answer
  std::string body;
  std::string error;     // why, when isError
  // What the request's decode made of the body (null without one, or on
  // error). What of it the callback still shares when it returns is freed on
  // the worker, so a big answer costs no frame to let go either.
  std::shared_ptr<const Json> json;
};

// Phases of a download, in order: "began" (the answer started, 2xx only), any
// number of "progress", then exactly one "ended".
struct DownloadEvent {
  std::string phase;
  bool isError = false;              // ended: true when the target was not replaced
  int status = 0;                    // ended: HTTP status (0 when there was no answer)
  std::int64_t bytesTransferred = 0;
  std::int64_t bytesEstimated = -1;  // from Content-Length; -1 when unknown
  std::string path;                  // the target file
  std::string error;                 // ended with isError: why
};

// HTTP over libcurl on one worker thread. Every callback runs on the game
// thread, from TaskQueue::drain(); none runs after the Http object is gone.
// TLS certificates and host names are always verified. A redirect is followed
// (up to 5) only to the same scheme, host and port, or from http on port 80 to
// https on port 443 of the same host; any other is a failed request, with one
// diagnostic line naming the two hosts (and ports, when only they differ).
class Http {
 public:
  using ResponseCallback = std::function<void(const HttpResponse&)>;
  using DownloadCallback = std::function<void(const DownloadEvent&)>;

  Http(TaskQueue& tasks, Console& console);
  ~Http();  // stops the worker (aborting a running transfer); pending callbacks are dropped
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  RequestId request(HttpRequest req, ResponseCallback done);
  // GET into destPath. The body is collected, and the target is replaced
  // atomically only when the whole answer arrived with a 2xx status; otherwise
  // the old file stays as it was.
  // accept, when given, sees the complete body on the worker thread (so it must
  // touch nothing shared) and may refuse it, or throw: the old file then stays too.
  using BodyCheck = std::function<bool(const std::string& body)>;
  RequestId download(const std::string& url, const std::string& destPath, DownloadCallback listener,
                     long timeoutMs = 30000, BodyCheck accept = {});

  // Largest body accepted (requests and downloads); a longer one is an error.
  void setMaxBodyBytes(std::size_t n);
  std::size_t maxBodyBytes() const;
  // Offline, every request and download made after the call fails as no
  // connection before anything is sent: no socket is opened, and the worker
  // is never started for it.
  void setOffline(bool on) { offline = on; }
  // Certificates to trust instead of the system's (a PEM file; tests' own
  // local server). Applies to requests made after the call.
  void setCaFile(std::string path);

  // Requests and downloads whose last callback has not run yet.
  std::size_t inFlight() const { return callbacks.size(); }
  // Runs fn on the game thread at the next drain, unless this object is gone by then.
  void defer(std::function<void()> fn);

  // Why a redirect from one absolute URL to another is not followed, or empty
  // when it is. `where` gets its two ends as the diagnostic line names them
  // ("127.0.0.1 to 127.0.0.2"; with ports when only those differ; only the
  // readable end, "from 127.0.0.1", when the other cannot be read). Hosts
  // differing only in an IPv6 zone id are two hosts.
  static std::string redirectRefusal(const std::string& from, const std::string& to, std::string* where = nullptr);

 private:
  struct Job;
  struct Worker;
  struct Callbacks {
    ResponseCallback response;
    DownloadCallback download;
  };
  RequestId enqueue(Job job);
  void deliverResponse(RequestId id, const HttpResponse& r);
  // Hands what an answer decoded to over to the worker, which frees it.
  void retire(std::shared_ptr<const void> decoded);
  void deliverDownload(RequestId id, const DownloadEvent& e);

  TaskQueue& tasks;
  Console& console;
  std::map<RequestId, Callbacks> callbacks;  // game thread only
  RequestId nextId = 1;
  std::shared_ptr<int> alive;  // posted tasks hold it weakly
  std::string caFile;
  bool offline = false;
  std::unique_ptr<Worker> worker;
};

}  // namespace engine
