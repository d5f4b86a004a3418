#include "platform/net/http_request.h"

#include <strings.h>

namespace engine {

const std::string* HttpHeaders::Find(std::string_view name) const {
  for (const auto& [key, value] : _entries)
    if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return &value;
  return nullptr;
}

}  // namespace engine
