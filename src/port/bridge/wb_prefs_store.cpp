/*
 * Keeps integers and strings in two separate in-memory maps in front of the preference store.
 * Reads fill them and writes update both sides, so a value changed directly in the store stays
 * unseen until Clear.
 */
#include "port/bridge/wb_prefs_store.h"

#include <map>

#include "platform/prefs/player_prefs.h"

namespace spire {

namespace {
std::map<std::string, int, std::less<>>& Ints() {
  static std::map<std::string, int, std::less<>> cache;
  return cache;
}
std::map<std::string, std::string, std::less<>>& Strings() {
  static std::map<std::string, std::string, std::less<>> cache;
  return cache;
}
}  // namespace

int WbPrefsStore::GetInt(std::string_view key, int defaultValue) {
  auto& cache = Ints();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const int value = engine::PlayerPrefs::GetInt(key, defaultValue);
  // The default is cached too: after a missing key is read with 0, a later read with 5 still
  // returns 0 until SetInt or Clear.
  cache.emplace(std::string(key), value);
  return value;
}

std::string WbPrefsStore::GetStr(std::string_view key, std::string_view defaultValue) {
  auto& cache = Strings();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::string value = engine::PlayerPrefs::GetString(key, defaultValue);
  cache.emplace(std::string(key), value);
  return value;
}

void WbPrefsStore::SetInt(std::string_view key, int value) {
  Ints()[std::string(key)] = value;
  engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
}

void WbPrefsStore::SetStr(std::string_view key, std::string_view value) {
  Strings()[std::string(key)] = std::string(value);
  engine::PlayerPrefs::SetString(key, value);
}

void WbPrefsStore::Clear() {
  // Only memory is emptied; the next read of a key goes back to the store.
  Ints().clear();
  Strings().clear();
}

}  // namespace spire
