// Bonus-stage files: a refusal is an AssetError naming the file.
#include "entries/fuzz_input.h"
#include "templates/asset_reader.h"
#include "templates/end_game_template.h"

namespace spire::fuzz {

namespace {
constexpr const char* kShownName = "fuzz.json";
}

void FuzzEndGame(Bytes data) {
  try {
    ReadEndGameDescription(AsFile(data), kShownName);
  } catch (const AssetError& error) {
    std::string_view reason = error.what();
    RequireOneLineReason(reason);
    Require(reason.find(kShownName) != std::string_view::npos, "an asset error names the file", reason);
  }
}

}  // namespace spire::fuzz
