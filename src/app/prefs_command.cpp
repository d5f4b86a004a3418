/*
 * Carries out one action on the stored preferences and turns its outcome into a process exit
 * status. The data folder is resolved, created and set first; then the store in it is opened, the
 * action runs, and the store is closed again. Changes are saved before success is reported.
 * Results go to standard output and failure messages to standard error.
 */
#include "app/prefs_command.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/data_folder.h"
#include "platform/prefs/player_prefs.h"

namespace spire {

namespace {
using engine::PlayerPrefs;
using engine::PrefType;

const char* TypeName(PrefType type) {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    case PrefType::None: break;
  }
  return "";
}

// `list` is one line per key, so line breaks, tabs and backslashes inside values are escaped there.
std::string EscapeForList(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      // The backslash is escaped too, so a stored backslash followed by n is listed as two
      // backslashes and n, distinct from a line feed.
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

template <class T>
bool ParseWhole(const std::string& text, T& out) {
  // from_chars skips no leading space and stops at the first character it cannot use, so `end`
  // must reach the end of the text: "12x" stops after two characters and fails. An int of
  // 2147483648 fails through `ec`.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

int BadValue(const CommandLine& cl) {
  std::fprintf(stderr, "spiredash: '%s' is not a valid %s value (see spiredash --help)\n", cl.prefsValue.c_str(),
               cl.prefsType.c_str());
  return 2;
}

int SaveOrFail() {
  if (PlayerPrefs::Save()) return 0;
  std::fprintf(stderr, "spiredash: %s\n", PlayerPrefs::FirstSaveError().c_str());
  return 1;
}

int Set(const CommandLine& cl) {
  if (cl.prefsType == "int") {
    int v;
    if (!ParseWhole(cl.prefsValue, v)) return BadValue(cl);
    PlayerPrefs::SetInt(cl.prefsKey, v);
  } else if (cl.prefsType == "float") {
    float v;
    // from_chars also reads "inf" and "nan" as floats, hence the test for a finite value.
    if (!ParseWhole(cl.prefsValue, v) || !std::isfinite(v)) return BadValue(cl);
    PlayerPrefs::SetFloat(cl.prefsKey, v);
  } else {
    PlayerPrefs::SetString(cl.prefsKey, cl.prefsValue);
  }
  return SaveOrFail();
}
}  // namespace

std::string FormatPrefValue(const std::string& key) {
  switch (PlayerPrefs::TypeOf(key)) {
    case PrefType::Int: return std::to_string(PlayerPrefs::GetInt(key));
    case PrefType::Float: {
      char buffer[32];
      // to_chars writes no terminator, so the string is built from the range up to `end`.
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, PlayerPrefs::GetFloat(key));
      return std::string(buffer, end);
    }
    case PrefType::String: return PlayerPrefs::GetString(key);
    case PrefType::None: break;
  }
  return "";
}

int RunPrefsCommand(const CommandLine& cl) {
  std::string folder = engine::DataFolder::Resolve(cl.dataDir);
  std::string error;
  if (!engine::DataFolder::Create(folder, &error)) {
    std::fprintf(stderr, "spiredash: %s\n", error.c_str());
    return 1;
  }
  engine::DataFolder::SetPath(folder);
  if (!PlayerPrefs::Open(engine::DataFolder::File("prefs.sqlite"), &error)) {
    std::fprintf(stderr, "spiredash: %s\n", error.c_str());
    return 1;
  }
  int status = 0;
  switch (cl.prefsAction) {
    case PrefsAction::List:
      for (const std::string& key : PlayerPrefs::Keys())
        std::printf("%s\t%s\t%s\n", EscapeForList(key).c_str(), TypeName(PlayerPrefs::TypeOf(key)),
                    EscapeForList(FormatPrefValue(key)).c_str());
      break;
    case PrefsAction::Get:
      // An absent key prints nothing and gives 1, while a stored empty string prints an empty line
      // and gives 0. The break leaves only the switch, so the store is still closed below.
      if (!PlayerPrefs::HasKey(cl.prefsKey)) {
        status = 1;
        break;
      }
      std::printf("%s\n", FormatPrefValue(cl.prefsKey).c_str());
      break;
    case PrefsAction::Set: status = Set(cl); break;
    case PrefsAction::Delete:
      if (!PlayerPrefs::HasKey(cl.prefsKey)) {
        status = 1;
        break;
      }
      PlayerPrefs::DeleteKey(cl.prefsKey);
      status = SaveOrFail();
      break;
  }
  PlayerPrefs::Close();
  return status;
}

}  // namespace spire
