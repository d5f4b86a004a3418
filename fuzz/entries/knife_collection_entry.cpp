// The knife collection's models: a refusal is an AssetError naming the file.
#include "entries/fuzz_entries.h"
#include "entries/fuzz_input.h"
#include "templates/asset_reader.h"
#include "templates/knife_models.h"

namespace spire::fuzz {

void FuzzKnifeCollection(Bytes data) {
  constexpr const char* shownName = "fuzz.json";
  // Only AssetError counts as a refusal; any other exception leaves this function and is a fault.
  try {
    std::vector<KnifeModelDescription> models = KnifeModels::Read(AsFile(data), shownName);
    Require(models.size() == 13, "a read collection has one model per knife id", "");
    // The empty test comes first because front() on an empty list is undefined.
    for (const KnifeModelDescription& model : models)
      Require(!model.parts.empty() && !model.parts.front().handle, "every model starts with its blade", model.name);
  } catch (const AssetError& error) {
    std::string_view reason = error.what();
    RequireOneLineReason(reason);
    // The error must carry the shown name, not the path of the memory file that was really opened.
    Require(reason.find(shownName) != std::string_view::npos, "an asset error names the file", reason);
  }
}

}  // namespace spire::fuzz
