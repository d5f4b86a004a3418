/*
 * Answers text lookups from one shared state that holds the table, its language codes, the
 * device's language and the developer switches. Lookups go through Loaded, which reads the table
 * the first time, and then pick a language: the one asked for, else the forced one, else the
 * device's. Load replaces the table but keeps the switches, while Reset drops both. TranslateAll
 * pushes a changed language out to the Translator components in the loaded scenes.
 */
#include "services/localization/localization.h"

#include <algorithm>

#include "platform/core/assets_folder.h"
#include "platform/core/debug.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "services/localization/localization_data.h"
#include "services/localization/localization_language_code.h"
#include "services/localization/translator.h"
#include "templates/asset_reader.h"

namespace spire {

namespace {

struct State {
  bool loaded = false;
  LocalizationSet set;
  std::vector<std::string> codes;
  std::string deviceLanguage = LocalizationLanguageCode::English;
  std::string forcedLanguage;
  bool longestStringMode = false;
};

State& S() {
  static State state;
  return state;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Load sets the loaded flag even when it fails, so a malformed table is read and logged once, not
// on every lookup.
State& Loaded() {
  State& s = S();
  if (!s.loaded)
    Localization::Load(engine::AssetsFolder::Path() + "/" + LocalizationData::AssetFile, LocalizationData::AssetFile);
  return s;
}

// Characters, not bytes: the longest text is the one that takes the most room.
size_t Length(const std::string& text) {
  // Skips UTF-8 continuation bytes, whose top two bits are 10: "né" takes 3 bytes and counts as 2.
  size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

const std::string* Lookup(const State& s, const std::string& language, std::string_view key) {
  auto registry = s.set.languages.find(language);
  if (registry == s.set.languages.end()) return nullptr;
  auto text = registry->second.translations.find(std::string(key));
  return text == registry->second.translations.end() ? nullptr : &text->second;
}

}  // namespace

bool Localization::Load(const std::string& path, const std::string& displayName) {
  State& s = S();
  s.set.Dispose();
  // Starting from a fresh state clears the old codes and the disposed mark on the set. Only the
  // two developer switches are carried over, so a switch set before the first lookup survives the
  // read.
  State fresh;
  fresh.loaded = true;
  fresh.forcedLanguage = s.forcedLanguage;
  fresh.longestStringMode = s.longestStringMode;
  s = std::move(fresh);
  try {
    LocalizationData data = LocalizationData::Read(path, displayName);
    // Not null, since Read throws when no sheet is selected. It points into data, so it is used
    // only inside this block.
    const LocalizationSheet* sheet = data.SelectedSheet();
    s.set = sheet->GetLocalizationSet();
    for (const std::string& code : sheet->languageCodes) s.codes.push_back(Upper(code));
  } catch (const AssetError& error) {
    engine::Debug::LogError(error.what());
    return false;
  }
  // Needs the filled set, because the device's language is checked against the table's columns.
  s.deviceLanguage = LocalizationLanguageCode::GetLanguageCode(s.set);
  return true;
}

void Localization::Reset() {
  S().set.Dispose();
  S() = State{};
}

std::string Localization::CurrentLanguage() {
  const State& s = Loaded();
  return s.forcedLanguage.empty() ? s.deviceLanguage : s.forcedLanguage;
}

std::optional<std::string> Localization::FindTranslation(std::string_view key, std::string_view language) {
  const State& s = Loaded();
  // An explicitly requested language bypasses the longest-text mode.
  if (s.longestStringMode && language.empty()) {
    const std::string* longest = nullptr;
    // The comparison is strict, so on a tie the earlier column wins. If no language has the key,
    // the normal lookup below runs and finds nothing either.
    for (const std::string& code : s.codes)
      if (const std::string* text = Lookup(s, code, key); text && (!longest || Length(*text) > Length(*longest)))
        longest = text;
    if (longest) return *longest;
  }
  // The set's keys are upper case, so a requested "fr" has to become "FR" to match;
  // SetForcedLanguage has already done this for a forced code.
  const std::string code = language.empty() ? CurrentLanguage() : Upper(language);
  if (const std::string* text = Lookup(s, code, key)) return *text;
  return std::nullopt;
}

std::string Localization::GetTranslation(std::string_view key, std::string_view language) {
  return FindTranslation(key, language).value_or(std::string(key));
}

// Hidden texts too, so that a panel shown later is in the new language.
void Localization::TranslateAll() {
  for (auto& scene : engine::SceneManager::LoadedScenes())
    for (auto& obj : scene->objects())
      if (!obj->isDestroyed())
        for (Translator* translator : obj->GetComponents<Translator>()) translator->Translate({});
}

bool Localization::IsRightToLeftLanguage() {
  const std::string code = CurrentLanguage();
  return code == "AR" || code == "HE";
}

std::vector<std::string> Localization::LanguageCodes() { return Loaded().codes; }

// Does not read the table or refresh visible texts; callers follow it with TranslateAll. A code
// the table lacks makes lookups return the key.
void Localization::SetForcedLanguage(std::string code) { S().forcedLanguage = Upper(code); }
void Localization::SetLongestStringMode(bool on) { S().longestStringMode = on; }
bool Localization::LongestStringMode() { return S().longestStringMode; }

}  // namespace spire
