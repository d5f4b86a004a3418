#pragma once
// The one lookup of translated texts. The table (assets/localization/table.json) is read on first use; the
// language is the device's, unless the developer forces another. A key the table lacks, or any key while
// the table is malformed (the reason is logged once), reads as the key itself.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spire {

class Localization {
 public:
  // `language` empty: the current language.
  static std::string GetTranslation(std::string_view key, std::string_view language = {});
  // None when the table has no text for the key.
  static std::optional<std::string> FindTranslation(std::string_view key, std::string_view language = {});
  // Re-translates every live Translator.
  static void TranslateAll();
  static bool IsRightToLeftLanguage();
  static std::vector<std::string> LanguageCodes();
  static std::string CurrentLanguage();

  // Developer switches: a forced language (empty: the device's) and the longest text of any language.
  static void SetForcedLanguage(std::string code);
  static void SetLongestStringMode(bool on);
  static bool LongestStringMode();

  // Reads the table at `path` now (shown as `displayName` in errors); false with the reason logged.
  static bool Load(const std::string& path, const std::string& displayName);
  // Forgets the table; the next lookup reads the asset again.
  static void Reset();
};

}  // namespace spire
