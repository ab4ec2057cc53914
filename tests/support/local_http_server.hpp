#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// One request as the server saw it. `target` is the raw request target, exactly
// as the client sent it (still percent-encoded), so tests can check encodings.
struct HttpRecord {
  std::string method;
  std::string target;
  std::string body;
  std::map<std::string, std::string> headers;
};

struct HttpReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  // Sent in pieces of this size (0: in one go), each piece flushed on its own so
  // the client sees progress.
  std::size_t pieceSize = 0;
  // No Content-Length: the body goes out chunked and its size is unknown.
  bool chunked = false;
  // Wait before answering (for timeout tests).
  int delayMs = 0;
  // Extra headers ("Location" for a redirect).
  std::vector<std::pair<std::string, std::string>> headers = {};
};

// An HTTP server on 127.0.0.1 (or another loopback address, such as
// 127.0.0.2 for a second host) at a free port, serving on its own thread.
// Register routes, then start(); every request is recorded. With tls it speaks
// HTTPS with a certificate of its own for 127.0.0.1 (trust caFile()).
class LocalHttpServer {
 public:
  using Handler = std::function<HttpReply(const HttpRecord&)>;

  explicit LocalHttpServer(bool tls = false, std::string host = "127.0.0.1");
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Requests whose raw target starts with the prefix go to the handler; the
  // longest matching prefix wins. Unrouted requests get a 404. Routes may only
  // be added before start().
  void route(const std::string& method, const std::string& prefix, Handler handler);
  // Binds and starts serving; false when no port could be bound.
  bool start();
  void stop();

  int port() const { return boundPort; }
  // "http://<host>:<port>" ("https://..." with tls)
  std::string url() const;
  // The PEM file of the server's certificate (empty without tls).
  const std::string& caFile() const { return certFile; }
  std::vector<HttpRecord> requests() const;
  void clearRequests();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
  int boundPort = -1;
  bool tls = false;
  std::string host;
  std::string certFile;
};

}  // namespace testsupport
