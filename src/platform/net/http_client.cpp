#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/debug.h"
#include "platform/net/url_text.h"
#include "platform/scene/player_loop.h"

namespace engine {

// Shared by the main thread and the worker: the worker owns `response` until it hands the transfer
// back; `done` is main-thread only.
struct HttpTransfer {
  HttpRequest request;
  HttpClient::Callback onDone;
  HttpResponse response;
  std::atomic<bool> aborted{false};
  bool done = false;
};

bool HttpHandle::isDone() const { return _transfer && _transfer->done; }

// Before delivery the worker may still be writing the transfer's response.
const HttpResponse& HttpHandle::response() const {
  static const HttpResponse none;
  return isDone() ? _transfer->response : none;
}

void HttpHandle::Abort() {
  if (_transfer) _transfer->aborted = true;
}

namespace {

using TransferPtr = std::shared_ptr<HttpTransfer>;

// Appended piece by piece: GCC 12 at -O3 mistakes the concatenated temporaries for an overrun.
std::string CapError(const char* what, size_t cap) {
  std::string text = what;
  text += " over ";
  text += std::to_string(cap);
  text += " bytes";
  return text;
}

std::string Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

// One transfer on the worker: the curl handle and what its callbacks collect.
struct Active {
  TransferPtr transfer;
  CURL* easy = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  bool bodyTooLarge = false;
  size_t headerBytes = 0;  // of the current response of the redirect chain
  bool headersTooLarge = false;
  bool headersEnded = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* active = static_cast<Active*>(user);
  size_t bytes = size * count;
  std::string& body = active->transfer->response.body;
  if (body.size() + bytes > kMaxHttpBodyBytes) {
    active->bodyTooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  body.append(data, bytes);
  return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* active = static_cast<Active*>(user);
  std::string_view line(data, size * count);
  HttpHeaders& headers = active->transfer->response.headers;
  bool statusLine = line.starts_with("HTTP/");
  if (statusLine) {
    headers.Clear();  // a new response of the redirect chain: keep only the last one's headers
    active->headerBytes = 0;
    active->headersEnded = false;
  }
  active->headerBytes += line.size();
  if (active->headerBytes > kMaxHttpHeaderBytes) {
    active->headersTooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  if (line == "\r\n" || line == "\n") {
    active->headersEnded = true;
  } else if (size_t colon = line.find(':'); !statusLine && colon != std::string_view::npos) {
    headers.Add(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return size * count;
}

CURL* MakeEasy(Active& active) {
  const HttpRequest& request = active.transfer->request;
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  const char* protocols = request.allowPlainHttp ? "http,https" : "https";
  const long timeoutMs = TimeoutMilliseconds(request.timeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxHttpBodyBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // the cap applies to the decoded body
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "SpireDash/" SPIRE_VERSION);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active.errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &active);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &active);
  // A time-out curl refuses would leave it with none at all.
  if (curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs) != CURLE_OK ||
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) != CURLE_OK) {
    curl_easy_cleanup(easy);
    return nullptr;
  }
  return easy;
}

void Finish(Active& active, CURLcode result) {
  HttpResponse& response = active.transfer->response;
  curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
  // Never hand on half a body: whatever ends a transfer early drops what had come.
  if (result != CURLE_OK) response.body.clear();
  if (active.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    response.error = CapError("response body", kMaxHttpBodyBytes);
  } else if (active.headersTooLarge || (result == CURLE_OUT_OF_MEMORY && !active.headersEnded)) {
    // curl itself gives up on a single header line too long to buffer, and calls that out of memory.
    response.error = CapError("response headers", kMaxHttpHeaderBytes);
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    response.timedOut = true;
    char text[64];
    std::snprintf(text, sizeof text, "timed out after %g s", active.transfer->request.timeoutSeconds);
    response.error = text;
  } else if (result != CURLE_OK) {
    response.error = active.errorText[0] ? active.errorText : curl_easy_strerror(result);
  } else if (response.statusCode < 200 || response.statusCode >= 300) {
    response.error = "HTTP " + std::to_string(response.statusCode);
  } else {
    response.success = true;
  }
}

// The worker thread and the queues between it and the main thread.
class Worker {
 public:
  ~Worker() { Stop(); }

  void Submit(TransferPtr transfer) {
    Start();
    {
      std::lock_guard lock(_mutex);
      _incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(_multi);
  }

  // Hands back a transfer that failed before reaching curl.
  void Reject(TransferPtr transfer, std::string error) {
    transfer->response.error = std::move(error);
    std::lock_guard lock(_mutex);
    _finished.push_back(std::move(transfer));
  }

  // Swaps the finished list into `out` (whose capacity is reused), under the lock.
  void TakeFinished(std::vector<TransferPtr>& out) {
    std::lock_guard lock(_mutex);
    out.swap(_finished);
  }

  void Stop() {
    if (!_thread.joinable()) return;
    {
      std::lock_guard lock(_mutex);
      _stopping = true;
    }
    curl_multi_wakeup(_multi);
    _thread.join();
    curl_multi_cleanup(_multi);
    _multi = nullptr;
    _incoming.clear();
    _finished.clear();
    _stopping = false;
  }

 private:
  void Start() {
    if (_thread.joinable()) return;
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
    _thread = std::thread([this] { Run(); });
  }

  void Run() {
    std::unordered_map<CURL*, std::unique_ptr<Active>> active;
    std::vector<TransferPtr> arrived;
    for (;;) {
      {
        std::lock_guard lock(_mutex);
        if (_stopping) break;
        arrived.swap(_incoming);
      }
      for (TransferPtr& transfer : arrived) Begin(active, std::move(transfer));
      arrived.clear();
      DropAborted(active);
      int running = 0;
      curl_multi_perform(_multi, &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = active.find(message->easy_handle);
        Finish(*found->second, message->data.result);
        End(active, found->first);
      }
      curl_multi_poll(_multi, nullptr, 0, 100, nullptr);
    }
    for (auto& [easy, entry] : active) {
      curl_multi_remove_handle(_multi, easy);
      curl_easy_cleanup(easy);
    }
  }

  void Begin(std::unordered_map<CURL*, std::unique_ptr<Active>>& active, TransferPtr transfer) {
    auto entry = std::make_unique<Active>();
    entry->transfer = std::move(transfer);
    entry->easy = MakeEasy(*entry);
    if (!entry->easy) {
      entry->transfer->response.error = "cannot start a transfer";
      std::lock_guard lock(_mutex);
      _finished.push_back(std::move(entry->transfer));
      return;
    }
    curl_multi_add_handle(_multi, entry->easy);
    active.emplace(entry->easy, std::move(entry));
  }

  // Every transfer goes back to the main thread, aborted ones too, so the pending count stays right.
  void End(std::unordered_map<CURL*, std::unique_ptr<Active>>& active, CURL* easy) {
    auto found = active.find(easy);
    curl_multi_remove_handle(_multi, easy);
    curl_easy_cleanup(easy);
    {
      std::lock_guard lock(_mutex);
      _finished.push_back(std::move(found->second->transfer));
    }
    active.erase(found);
  }

  void DropAborted(std::unordered_map<CURL*, std::unique_ptr<Active>>& active) {
    std::vector<CURL*> aborted;
    for (auto& [easy, entry] : active)
      if (entry->transfer->aborted) aborted.push_back(easy);
    for (CURL* easy : aborted) End(active, easy);
  }

  std::thread _thread;
  CURLM* _multi = nullptr;
  std::mutex _mutex;
  std::vector<TransferPtr> _incoming;
  std::vector<TransferPtr> _finished;
  bool _stopping = false;
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

int g_pending = 0;
int g_pollSystem = 0;
bool g_polling = false;
std::vector<TransferPtr> g_delivering;

// Refusals that need no network: answered through the same queue, so callers see one path.
std::string Refusal(const HttpRequest& request) {
  bool blank = request.url.find_first_not_of(" \t\r\n") == std::string::npos;
  if (blank) return "empty address";
  std::string scheme = UrlScheme(request.url);
  if (scheme == "http" && !request.allowPlainHttp) return "plain http refused";
  if (scheme != "https" && scheme != "http") return "unsupported address";
  if (!std::isfinite(request.timeoutSeconds) || request.timeoutSeconds <= 0.0f) return "invalid time-out";
  return {};
}

}  // namespace

HttpHandle HttpClient::Get(HttpRequest request, Callback onDone) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->request = std::move(request);
  transfer->onDone = std::move(onDone);
  ++g_pending;
  if (std::string refusal = Refusal(transfer->request); !refusal.empty())
    TheWorker().Reject(transfer, std::move(refusal));
  else
    TheWorker().Submit(transfer);
  return HttpHandle(transfer);
}

void HttpClient::Poll() {
  if (g_polling) return;  // a callback that polls again waits for the next frame
  if (g_pending == 0) return;  // nothing in flight: the worker is not even asked (it takes a lock)
  g_polling = true;
  TheWorker().TakeFinished(g_delivering);
  for (TransferPtr& transfer : g_delivering) {
    --g_pending;
    if (transfer->aborted) continue;
    transfer->done = true;
    const HttpResponse& response = transfer->response;
    if (!response.success) Debug::Log("HTTP GET " + RedactUrl(transfer->request.url) + " failed: " + response.error);
    if (!transfer->onDone) continue;
    // One failing handler must not lose the other answers of this frame.
    try {
      transfer->onDone(response);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("HTTP GET handler failed: ") + e.what());
    }
  }
  g_delivering.clear();
  g_polling = false;
}

void HttpClient::Install() {
  if (!g_pollSystem) g_pollSystem = PlayerLoop::AddSystem(LoopPhase::PreUpdate, [] { Poll(); });
}

void HttpClient::Shutdown() {
  TheWorker().Stop();
  g_pending = 0;
}

int HttpClient::pendingCount() { return g_pending; }

}  // namespace engine
