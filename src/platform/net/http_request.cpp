/*
 * Looks up headers without regard to case and turns a time-out in seconds into whole milliseconds
 * for curl.
 */
#include "platform/net/http_request.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

namespace engine {

const std::string* HttpHeaders::Find(std::string_view name) const {
  for (const auto& [key, value] : _entries)
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return &value;
  return nullptr;
}

long TimeoutMilliseconds(float seconds) {
  double clamped = std::min(static_cast<double>(seconds), static_cast<double>(kMaxHttpTimeoutSeconds));
  // Rounding up keeps 0.0004 s at 1 ms; truncation would give 0, curl's "no time-out".
  return std::max(1L, static_cast<long>(std::ceil(clamped * 1000.0)));
}

}  // namespace engine
