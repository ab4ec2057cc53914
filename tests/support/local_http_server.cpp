#include "tests/support/local_http_server.hpp"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace testsupport {

struct LocalHttpServer::Impl {
  httplib::Server server;
  std::thread thread;
  struct Route {
    std::string method, prefix;
    Handler handler;
  };
  std::vector<Route> routes;
  mutable std::mutex mutex;
  std::vector<HttpRecord> records;
  bool running = false;
  std::atomic<bool> finished{false};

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
      std::lock_guard lock(mutex);
      records.push_back(rec);
    }
    HttpReply reply = dispatch(rec);
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    res.status = reply.status;
    if (reply.pieceSize == 0 && !reply.chunked) {
      res.set_content(reply.body, reply.contentType.c_str());
      return;
    }
    auto body = std::make_shared<std::string>(std::move(reply.body));
    const std::size_t piece = reply.pieceSize ? reply.pieceSize : 1024;
    if (reply.chunked) {
      res.set_chunked_content_provider(reply.contentType, [body, piece](std::size_t offset, httplib::DataSink& sink) {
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

LocalHttpServer::LocalHttpServer() : impl(std::make_unique<Impl>()) {}

LocalHttpServer::~LocalHttpServer() { stop(); }

void LocalHttpServer::route(const std::string& method, const std::string& prefix, Handler handler) {
  impl->routes.push_back(Impl::Route{method, prefix, std::move(handler)});
}

bool LocalHttpServer::start() {
  if (impl->running) return true;
  auto h = [this](const httplib::Request& req, httplib::Response& res) { impl->handle(req, res); };
  impl->server.Get(".*", h);
  impl->server.Post(".*", h);
  impl->server.Put(".*", h);
  impl->server.Delete(".*", h);
  boundPort = impl->server.bind_to_any_port("127.0.0.1");
  if (boundPort <= 0) return false;
  // The socket already listens: connections wait in its backlog until the thread accepts.
  impl->thread = std::thread([this] {
    impl->server.listen_after_bind();
    impl->finished = true;
  });
  impl->running = true;
  return true;
}

void LocalHttpServer::stop() {
  if (!impl || !impl->running) return;
  // stop() only acts on a server that has begun its accept loop.
  while (!impl->server.is_running() && !impl->finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  impl->server.stop();
  if (impl->thread.joinable()) impl->thread.join();
  impl->running = false;
}

std::string LocalHttpServer::url() const { return "http://127.0.0.1:" + std::to_string(boundPort); }

std::vector<HttpRecord> LocalHttpServer::requests() const {
  std::lock_guard lock(impl->mutex);
  return impl->records;
}

void LocalHttpServer::clearRequests() {
  std::lock_guard lock(impl->mutex);
  impl->records.clear();
}

}  // namespace testsupport
