/*
 * Serves scripted replies to a test's HTTP requests from a background thread, in plain text or
 * over TLS with a certificate made on the spot. Routes come first; start() then binds a port and
 * gives the accept loop to the thread. A request is copied into a record and stored under the
 * mutex, then matched to a route, whose handler's reply goes out whole, in pieces or chunked. The
 * test reads and clears the records under that same mutex, but the route list has no lock. stop()
 * ends the loop and joins the thread.
 */
#include "tests/support/local_http_server.hpp"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace testsupport {

namespace {

// A throwaway key and self-signed certificate for 127.0.0.1, its PEM written to
// a temp file for the client to trust.
struct TestCertificate {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  std::string pemFile;

  TestCertificate() {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    if (!key || !cert) return;
    // Version numbers count from zero, so 2 means X.509 v3, which the extensions below need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // Clients that connect by address match it against the IP alternative name, not the CN.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value)) {
        // The certificate takes a copy, so the extension is still ours to free.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
      }
    }
    // Signing comes last because the signature covers all the fields set above.
    X509_sign(cert, key, EVP_sha256());
    std::string tmpl = "/tmp/drelvik-cert-XXXXXX";
    // mkstemp overwrites the X's in place, so tmpl then holds the real file name.
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return;
    if (FILE* f = ::fdopen(fd, "w")) {
      PEM_write_X509(f, cert);
      std::fclose(f);
      pemFile = tmpl;
    } else {
      ::close(fd);
    }
  }
  ~TestCertificate() {
    if (!pemFile.empty()) ::unlink(pemFile.c_str());
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

}  // namespace

struct LocalHttpServer::Impl {
  // Declared before the server, so it is destroyed after it.
  std::unique_ptr<TestCertificate> certificate;
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  struct Route {
    std::string method, prefix;
    Handler handler;
  };
  std::vector<Route> routes;
  mutable std::mutex mutex;
  std::vector<HttpRecord> records;
  bool running = false;
  // Set by the server thread once listening ends, so that stop() doesn't wait for a loop that
  // failed to start.
  std::atomic<bool> finished{false};

  // The comparison is strict, so of two equal prefixes the one added first wins. With "/a" and
  // "/a/b", the target "/a/b?x=1" matches both and goes to "/a/b", 4 characters against 2.
  HttpReply dispatch(const HttpRecord& rec) {
    const Route* best = nullptr;
    for (auto& r : routes)
      if (r.method == rec.method && rec.target.rfind(r.prefix, 0) == 0 &&
          (!best || r.prefix.size() > best->prefix.size()))
        best = &r;
    if (!best) return HttpReply{404, "Not found"};
    return best->handler(rec);
  }

  void handle(const httplib::Request& req, httplib::Response& res) {
    HttpRecord rec;
    rec.method = req.method;
    rec.target = req.target;
    rec.body = req.body;
    for (auto& [k, v] : req.headers) rec.headers[k] = v;
    {
      // Recorded before the handler and the delay, so a request that times out still shows up. The
      // lock ends with this block, which lets a handler call requests() without a deadlock.
      std::lock_guard lock(mutex);
      records.push_back(rec);
    }
    HttpReply reply = dispatch(rec);
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    res.status = reply.status;
    for (auto& [k, v] : reply.headers) res.set_header(k.c_str(), v);
    if (reply.pieceSize == 0 && !reply.chunked) {
      res.set_content(reply.body, reply.contentType.c_str());
      return;
    }
    // The providers below run after this method has returned, so they share ownership of the body.
    auto body = std::make_shared<std::string>(std::move(reply.body));
    // A chunked reply without a piece size uses 1024: 2500 bytes go out as 1024, 1024 and 452.
    const std::size_t piece = reply.pieceSize ? reply.pieceSize : 1024;
    if (reply.chunked) {
      res.set_chunked_content_provider(reply.contentType, [body, piece](std::size_t offset, httplib::DataSink& sink) {
        // With no length announced, done() is what tells the client that the body has ended.
        if (offset >= body->size()) {
          sink.done();
          return true;
        }
        const std::size_t n = std::min(piece, body->size() - offset);
        return sink.write(body->data() + offset, n);
      });
    } else {
      res.set_content_provider(body->size(), reply.contentType,
                               [body, piece](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 const std::size_t n = std::min({piece, length, body->size() - offset});
                                 return sink.write(body->data() + offset, n);
                               });
    }
  }
};

LocalHttpServer::LocalHttpServer(bool tls, std::string host)
    : impl(std::make_unique<Impl>()), tls(tls), host(std::move(host)) {
  if (tls) {
    impl->certificate = std::make_unique<TestCertificate>();
    certFile = impl->certificate->pemFile;
    impl->server = std::make_unique<httplib::SSLServer>(impl->certificate->cert, impl->certificate->key);
  } else {
    impl->server = std::make_unique<httplib::Server>();
  }
}

LocalHttpServer::~LocalHttpServer() { stop(); }

void LocalHttpServer::route(const std::string& method, const std::string& prefix, Handler handler) {
  impl->routes.push_back(Impl::Route{method, prefix, std::move(handler)});
}

bool LocalHttpServer::start() {
  if (impl->running) return true;
  auto h = [this](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res); };
  // The pattern takes any path, leaving the choice of route and the 404 to dispatch(). A route for
  // PATCH, say, would need its own line here.
  impl->server->Get(".*", h);
  impl->server->Post(".*", h);
  impl->server->Put(".*", h);
  impl->server->Delete(".*", h);
  // stop() waits out idle kept-alive connections: keep that short.
  impl->server->set_keep_alive_timeout(1);
  boundPort = impl->server->bind_to_any_port(host);
  if (boundPort <= 0) return false;
  // The socket already listens: connections wait in its backlog until the thread accepts.
  impl->thread = std::thread([this] {
    impl->server->listen_after_bind();
    impl->finished = true;
  });
  impl->running = true;
  return true;
}

void LocalHttpServer::stop() {
  // Without this check a server that was never started would keep the loop below waiting forever.
  if (!impl || !impl->running) return;
  // stop() only acts on a server that has begun its accept loop.
  while (!impl->server->is_running() && !impl->finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  impl->server->stop();
  if (impl->thread.joinable()) impl->thread.join();
  impl->running = false;
}

std::string LocalHttpServer::url() const {
  return (tls ? "https://" : "http://") + host + ":" + std::to_string(boundPort);
}

// Returns a copy, so later requests don't change what the caller holds.
std::vector<HttpRecord> LocalHttpServer::requests() const {
  std::lock_guard lock(impl->mutex);
  return impl->records;
}

void LocalHttpServer::clearRequests() {
  std::lock_guard lock(impl->mutex);
  impl->records.clear();
}

}  // namespace testsupport
