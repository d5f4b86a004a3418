// The translation table: a refusal is an AssetError naming the file; a read table has a sheet to use
// whose rows carry one text per language.
#include "entries/fuzz_entries.h"
#include "entries/fuzz_input.h"
#include "services/localization/localization_data.h"
#include "templates/asset_reader.h"

namespace spire::fuzz {

void FuzzLocalizationTable(Bytes data) {
  constexpr const char* shownName = "fuzz.json";
  try {
    LocalizationData table = LocalizationData::Read(AsFile(data), shownName);
    const LocalizationSheet* sheet = table.SelectedSheet();
    Require(sheet != nullptr, "a read table has a selected sheet", "");
    for (const LocalizationRow& row : sheet->translationRows)
      Require(row.translations.size() == sheet->languageCodes.size(), "every row has one text per language", row.key);
    LocalizationSet set = sheet->GetLocalizationSet();
    Require(set.languages.size() == sheet->languageCodes.size(), "one registry per language column", "");
    set.Dispose();
    set.Dispose();
    Require(set.languages.empty(), "a disposed set is empty", "");
  } catch (const AssetError& error) {
    std::string_view reason = error.what();
    RequireOneLineReason(reason);
    Require(reason.find(shownName) != std::string_view::npos, "an asset error names the file", reason);
  }
}

}  // namespace spire::fuzz
