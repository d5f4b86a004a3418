#pragma once
// The translation table asset: several versions of the sheet, one of them selected. A sheet has one column
// per language and one row per key.
#include <map>
#include <string>
#include <vector>

namespace spire {

// One language's texts by key.
class LanguageRegistry {
 public:
  std::map<std::string, std::string> translations;
  void Dispose();

 private:
  bool _disposed = false;
};

// The registries by upper-case language code.
class LocalizationSet {
 public:
  std::map<std::string, LanguageRegistry> languages;
  void Dispose();

 private:
  bool _disposed = false;
};

struct LocalizationRow {
  std::string key;
  std::vector<std::string> translations;  // in the order of the sheet's language codes
};

struct LocalizationSheet {
  std::string name;
  std::vector<std::string> languageCodes;
  std::vector<LocalizationRow> translationRows;

  LocalizationSet GetLocalizationSet() const;
};

struct LocalizationData {
  static constexpr const char* AssetFile = "localization/table.json";

  int selectedSheetIndex = -1;
  std::vector<LocalizationSheet> sheetVersions;

  // None for a negative index; the last sheet for an index past the end.
  const LocalizationSheet* SelectedSheet() const;

  // Throws AssetError naming the file and the field: rows must have one text per language column, codes
  // and keys must be unique and not empty.
  static LocalizationData Read(const std::string& path, const std::string& displayName);
};

}  // namespace spire
