/*
 * Reads the translation table from JSON, checks it and turns the selected sheet into per-language
 * dictionaries. Read builds the sheets through ReadSheet, which rejects a bad sheet as a whole
 * instead of dropping its faulty rows, and then makes sure that one sheet is selected.
 * GetLocalizationSet turns that sheet's rows and columns into one registry per language. The
 * result is a copy, so it stays valid after the table data is gone.
 */
#include "services/localization/localization_data.h"

#include <algorithm>
#include <set>

#include "templates/asset_reader.h"

namespace spire {

namespace {

// Column counts and names far above any real sheet: a hostile file cannot make the game hold millions.
constexpr size_t MaxSheets = 16;
constexpr size_t MaxLanguages = 64;
constexpr size_t MaxRows = 4096;

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

LocalizationSheet ReadSheet(const AssetReader& reader) {
  LocalizationSheet sheet;
  sheet.name = reader.StringOr("name", "");
  AssetReader codes = reader["languageCodes"];
  std::set<std::string> seenCodes;
  for (size_t i = 0, n = codes.SizeUpTo(MaxLanguages); i < n; ++i) {
    std::string code = codes[i].String();
    if (code.empty()) codes[i].Fail("expected a language code");
    // Compared in upper case, because "en" and "EN" would end up in the same registry and
    // overwrite each other's texts.
    if (!seenCodes.insert(Upper(code)).second) codes[i].Fail("language \"" + code + "\" appears twice");
    sheet.languageCodes.push_back(std::move(code));
  }
  if (sheet.languageCodes.empty()) codes.Fail("expected at least one language");
  AssetReader rows = reader["translationRows"];
  std::set<std::string> seenKeys;
  for (size_t i = 0, n = rows.SizeUpTo(MaxRows); i < n; ++i) {
    LocalizationRow row;
    row.key = rows[i]["key"].String();
    if (row.key.empty()) rows[i]["key"].Fail("expected a key");
    if (!seenKeys.insert(row.key).second) rows[i]["key"].Fail("key \"" + row.key + "\" appears twice");
    AssetReader texts = rows[i]["translations"];
    // Texts are matched to languages by position alone, so with 3 codes a row of 2 texts is
    // refused.
    if (texts.Size() != sheet.languageCodes.size())
      texts.Fail("expected " + std::to_string(sheet.languageCodes.size()) + " texts, one per language");
    for (size_t t = 0; t < texts.Size(); ++t) row.translations.push_back(texts[t].String());
    sheet.translationRows.push_back(std::move(row));
  }
  return sheet;
}

}  // namespace

// The mark makes a second call do nothing; it is not cleared again, so a new table needs a new
// object.
void LanguageRegistry::Dispose() {
  if (_disposed) return;
  _disposed = true;
  translations.clear();
}

void LocalizationSet::Dispose() {
  if (_disposed) return;
  _disposed = true;
  for (auto& [code, registry] : languages) registry.Dispose();
  languages.clear();
}

// Turns rows into columns: codes en and fr with the row play = {"Play", "Jouer"} give EN[play] =
// "Play" and FR[play] = "Jouer".
LocalizationSet LocalizationSheet::GetLocalizationSet() const {
  LocalizationSet set;
  for (size_t column = 0; column < languageCodes.size(); ++column) {
    LanguageRegistry& registry = set.languages[Upper(languageCodes[column])];
    for (const LocalizationRow& row : translationRows)
      if (column < row.translations.size()) registry.translations[row.key] = row.translations[column];
  }
  return set;
}

const LocalizationSheet* LocalizationData::SelectedSheet() const {
  // The sign is tested before the cast, since -1 as size_t would be huge and would select the last
  // sheet. With 3 sheets, index 5 becomes min(5, 2) = 2.
  if (selectedSheetIndex < 0 || sheetVersions.empty()) return nullptr;
  size_t index = std::min(static_cast<size_t>(selectedSheetIndex), sheetVersions.size() - 1);
  return &sheetVersions[index];
}

LocalizationData LocalizationData::Read(const std::string& path, const std::string& displayName) {
  nlohmann::json json = ReadJsonFile(path, displayName);
  AssetReader reader(json, displayName);
  LocalizationData data;
  // A missing field gives -1, which selects nothing and so fails the check at the end.
  data.selectedSheetIndex = reader.IntOr("selectedSheetIndex", -1);
  AssetReader sheets = reader["sheetVersions"];
  for (size_t i = 0, n = sheets.SizeUpTo(MaxSheets); i < n; ++i) data.sheetVersions.push_back(ReadSheet(sheets[i]));
  if (!data.SelectedSheet()) reader.Fail("selectedSheetIndex: expected a sheet to be selected");
  return data;
}

}  // namespace spire
