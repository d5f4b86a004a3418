/*
 * Keeps the file's document and the list of overrides apart, and serves reads from a third
 * document merged from both. Load, SetDocument and Reset replace the file part and rebuild the
 * merge, while Override patches the merge directly. The typed getters go through Get and return
 * the fallback when the value is absent or of another type.
 */
#include "platform/core/settings.h"

#include <utility>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/outside_text.h"

namespace engine {

namespace {
nlohmann::json g_file = nlohmann::json::object();
// In the order given, repeats included; they are applied in that order, so the last value for a
// pointer wins.
std::vector<std::pair<std::string, nlohmann::json>> g_overrides;
nlohmann::json g_merged = nlohmann::json::object();
// Gives Get something to return by reference when there is no value.
const nlohmann::json g_null;

// Missing members along the pointer are created by operator[]. The exception becomes false so that
// one bad override does not stop the rest.
bool ApplyOverride(nlohmann::json& doc, const std::string& pointer, const nlohmann::json& value) {
  try {
    doc[nlohmann::json::json_pointer(pointer)] = value;
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;  // a path through a non-object value, or a malformed pointer
  }
}

void Rebuild() {
  g_merged = g_file;
  for (auto& [pointer, value] : g_overrides)
    if (!ApplyOverride(g_merged, pointer, value))
      Debug::LogWarning("Settings: cannot apply override " + pointer + " over settings.json");
}
}  // namespace

bool Settings::Load(const std::string& path) {
  // Cleared before reading, so a failed Load leaves the defaults and not the previous document.
  g_file = nlohmann::json::object();
  OutsideFile file = ReadOutsideFile(path);
  if (file.status == OutsideFile::Status::Missing) {
    Rebuild();
    return true;  // no file: defaults
  }
  if (file.status == OutsideFile::Status::Refused) {
    Debug::LogError("Settings file " + OneLine(path) + " " + file.reason + "; using defaults");
    Rebuild();
    return false;
  }
  std::string reason;
  JsonError error;
  if (auto doc = ParseOutsideJson(file.text, &error); !doc)
    reason = error.Describe();
  else if (doc->is_object())
    g_file = std::move(*doc);
  else
    reason = "the top level is not a JSON object";
  if (!reason.empty()) Debug::LogError("Settings file " + OneLine(path) + " is malformed (" + reason + "); using defaults");
  Rebuild();
  return reason.empty();
}

void Settings::SetDocument(nlohmann::json document) {
  g_file = document.is_object() ? std::move(document) : nlohmann::json::object();
  Rebuild();
}

void Settings::Override(std::string_view pointer, nlohmann::json value) {
  g_overrides.emplace_back(std::string(pointer), std::move(value));
  // No full rebuild is needed, because the newest override goes on top of those already merged.
  if (!ApplyOverride(g_merged, g_overrides.back().first, g_overrides.back().second))
    Debug::LogWarning("Settings: cannot apply override " + std::string(pointer));
}

const nlohmann::json& Settings::Json() { return g_merged; }

// The reference points into the merged document, so copy the value if it must outlive a later
// Load, SetDocument, Override or Reset. contains comes first so that an absent pointer gives null
// without an exception.
const nlohmann::json& Settings::Get(std::string_view pointer) {
  try {
    nlohmann::json::json_pointer p{std::string(pointer)};
    if (g_merged.contains(p)) return g_merged.at(p);
  } catch (const nlohmann::json::exception&) {
  }
  return g_null;
}

std::string Settings::GetString(std::string_view pointer, std::string fallback) {
  const auto& v = Get(pointer);
  return v.is_string() ? v.get<std::string>() : std::move(fallback);
}

bool Settings::GetBool(std::string_view pointer, bool fallback) {
  const auto& v = Get(pointer);
  return v.is_boolean() ? v.get<bool>() : fallback;
}

double Settings::GetNumber(std::string_view pointer, double fallback) {
  const auto& v = Get(pointer);
  // Integers count as numbers and are converted, but a quoted "5" gives the fallback.
  return v.is_number() ? v.get<double>() : fallback;
}

void Settings::Reset() {
  g_file = nlohmann::json::object();
  g_overrides.clear();
  Rebuild();
}

}  // namespace engine
