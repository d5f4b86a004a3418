/*
 * Finds the table language that fits the system's locale settings. The locale is taken from
 * environment variables, cut into a language part and the rest, and mapped to an upper-case code.
 * That code is then looked up in the loaded set, with English used when the table has no such
 * language.
 */
#include "services/localization/localization_language_code.h"

#include <cstdlib>

#include "platform/core/debug.h"
#include "services/localization/localization_data.h"

namespace spire {

namespace {

struct LanguageCode {
  std::string_view language;  // the locale's language part, lower case
  const char* code;
};

// "iw" and "in" are the older names of Hebrew and Indonesian that some systems still report.
constexpr LanguageCode Codes[] = {
    {"ar", "AR"}, {"fr", "FR"}, {"de", "DE"}, {"he", "HE"}, {"iw", "HE"}, {"id", "ID"}, {"in", "ID"},
    {"it", "IT"}, {"ja", "JA"}, {"ko", "KO"}, {"pt", "PT"}, {"ru", "RU"}, {"es", "ES"}, {"th", "TH"},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Traditional script: Taiwan, Hong Kong, Macao or an explicit Hant script.
bool IsTraditionalChinese(std::string_view rest) {
  // The rest still holds its separator and encoding, such as "_TW.UTF-8", so the marks are
  // searched for anywhere in it.
  std::string lower = Lower(rest);
  for (std::string_view mark : {"tw", "hk", "mo", "hant"})
    if (lower.find(mark) != std::string::npos) return true;
  return false;
}

}  // namespace

std::string LocalizationLanguageCode::SystemLocale() {
  // The first variable that is set and not empty wins, so LC_ALL overrides LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return "";
}

std::string LocalizationLanguageCode::CodeForLocale(std::string_view locale) {
  // "pt_BR.UTF-8" splits at index 2 into "pt" and "_BR.UTF-8", giving PT. Without a separator the
  // whole text is the language and the rest is empty, so a plain "zh" gives ZH-CN and "C" falls
  // through to English.
  size_t end = locale.find_first_of("_-.@");
  std::string language = Lower(locale.substr(0, end));
  std::string_view rest = end == std::string_view::npos ? std::string_view{} : locale.substr(end);
  if (language == "zh") return IsTraditionalChinese(rest) ? "ZH-TW" : "ZH-CN";
  for (const LanguageCode& entry : Codes)
    if (entry.language == language) return entry.code;
  return English;
}

std::string LocalizationLanguageCode::GetLanguageCode(const LocalizationSet& set) {
  std::string code = CodeForLocale(SystemLocale());
  // Matches directly because both the codes made here and the set's keys are upper case.
  if (set.languages.contains(code)) return code;
  engine::Debug::LogError(code + " is not defined in the localization registry. Switching to English as default.");
  return English;
}

}  // namespace spire
