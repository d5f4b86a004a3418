#pragma once
// Asynchronous HTTP(S) GET on a worker thread. Get never blocks; results are handed back on the main
// thread by Poll, which Install hooks into the frame loop's PreUpdate phase. Certificates are checked,
// redirects are followed at most 3 times, and failures are logged with the address redacted.
#include <functional>
#include <memory>

#include "platform/net/http_request.h"

namespace engine {

struct HttpTransfer;

// A request in flight; copies share it.
class HttpHandle {
 public:
  HttpHandle() = default;
  explicit HttpHandle(std::shared_ptr<HttpTransfer> transfer) : _transfer(std::move(transfer)) {}
  bool valid() const { return _transfer != nullptr; }
  // True once Poll has delivered the response (main thread).
  bool isDone() const;
  // The result once isDone; an empty failure before that.
  const HttpResponse& response() const;
  // Drops the request; its callback will not run.
  void Abort();

 private:
  std::shared_ptr<HttpTransfer> _transfer;
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  // Starts a GET. Bad requests (empty address, refused scheme, bad time-out) fail through the same path,
  // so `onDone` always runs exactly once, from Poll, unless the request is aborted.
  static HttpHandle Get(HttpRequest request, Callback onDone = {});
  // Delivers finished requests: marks their handles done and runs their callbacks, on the calling thread.
  // A callback that throws is logged as an error; the others still run.
  static void Poll();
  // Runs Poll once per frame in LoopPhase::PreUpdate. Safe to call more than once.
  static void Install();
  // Aborts everything in flight and stops the worker thread.
  static void Shutdown();
  // Requests started and not yet delivered.
  static int pendingCount();
};

}  // namespace engine
