#pragma once
// The device's language as a code of the translation table. The system language is the environment's
// locale (LC_ALL, then LC_MESSAGES, then LANG), e.g. "fr_FR.UTF-8".
#include <string>
#include <string_view>

namespace spire {

class LocalizationSet;

class LocalizationLanguageCode {
 public:
  static constexpr const char* English = "EN";

  // The code for the system language, "EN" when its language is not in the table or not in the list.
  static std::string GetLanguageCode(const LocalizationSet& set);
  // The code for one locale name ("zh_TW" → "ZH-TW", "uk_UA.UTF-8" → "EN").
  static std::string CodeForLocale(std::string_view locale);
  static std::string SystemLocale();
};

}  // namespace spire
