#pragma once
// settings.json of the data folder (outside-service stand-ins, host flags, device language, app version,
// network, renderer options) with command-line overrides laid over it.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
 public:
  // Reads `path`. A missing file means defaults. A malformed one (bad JSON, not an object) is left untouched
  // on disk, logged as an error naming the file and the reason, and the defaults are used; returns false then.
  static bool Load(const std::string& path);
  // Replaces the document (tests, tools). Must be an object; anything else clears it.
  static void SetDocument(nlohmann::json document);
  // Sets the value at a JSON pointer ("/publisher/remoteConfig/NoAds"), creating objects on the way.
  // Overrides survive a later Load.
  static void Override(std::string_view pointer, nlohmann::json value);
  // The whole document with the overrides applied (always an object).
  static const nlohmann::json& Json();
  // The value at a JSON pointer, or null when absent or the pointer is malformed.
  static const nlohmann::json& Get(std::string_view pointer);
  static std::string GetString(std::string_view pointer, std::string fallback = "");
  static bool GetBool(std::string_view pointer, bool fallback = false);
  static double GetNumber(std::string_view pointer, double fallback = 0.0);
  // Clears the document and the overrides.
  static void Reset();
};

}  // namespace engine
