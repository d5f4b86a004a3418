#pragma once
// What an HTTP GET asks for and what it brings back.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Bodies above this are refused with an error rather than cut short.
constexpr size_t kMaxHttpBodyBytes = 64 * 1024;

// Answers whose headers add up to more than this are refused: nothing the game asks for sends so many.
constexpr size_t kMaxHttpHeaderBytes = 64 * 1024;

// Longer time-outs are cut to this, so no value can overflow into curl's "no time-out".
constexpr float kMaxHttpTimeoutSeconds = 24.0f * 60.0f * 60.0f;

struct HttpRequest {
  std::string url;
  float timeoutSeconds = 10.0f;  // the whole transfer, connection included; must be > 0
  bool allowPlainHttp = false;   // otherwise only https, for redirects too
};

// Response headers in arrival order, looked up without regard to case.
class HttpHeaders {
 public:
  void Add(std::string name, std::string value) { _entries.emplace_back(std::move(name), std::move(value)); }
  // The first value of `name`; null when there is none.
  const std::string* Find(std::string_view name) const;
  void Clear() { _entries.clear(); }
  const std::vector<std::pair<std::string, std::string>>& entries() const { return _entries; }

 private:
  std::vector<std::pair<std::string, std::string>> _entries;
};

// The time-out given to curl: at least 1 ms and at most kMaxHttpTimeoutSeconds (`seconds` > 0).
long TimeoutMilliseconds(float seconds);

struct HttpResponse {
  bool success = false;   // the transfer finished and the status is 2xx
  bool timedOut = false;  // the time-out ran out first
  std::string error;      // why it failed; empty on success
  long statusCode = 0;    // 0 when no answer came
  HttpHeaders headers;    // of the last response after redirects
  std::string body;       // empty when the body was over the cap
};

}  // namespace engine
