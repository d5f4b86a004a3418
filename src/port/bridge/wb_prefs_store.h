#pragma once
// A write-through cache over the preference store for the port's own keys.
#include <string>
#include <string_view>

namespace spire {

class WbPrefsStore {
 public:
  // From the cache; a miss reads the store (with the default) and caches the value.
  static int GetInt(std::string_view key, int defaultValue);
  static std::string GetStr(std::string_view key, std::string_view defaultValue);
  // Cache and store, saved at once.
  static void SetInt(std::string_view key, int value);
  // Cache and store, not saved.
  static void SetStr(std::string_view key, std::string_view value);
  // Forgets the cached values (a fresh process, tests).
  static void Clear();
};

}  // namespace spire
