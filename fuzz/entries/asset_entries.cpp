// Level, acceleration, ball and knife files: a refusal is an AssetError naming the file.
#include "entries/fuzz_input.h"
#include "templates/asset_reader.h"
#include "templates/ball_types.h"
#include "templates/knife_template.h"
#include "templates/level_description.h"

namespace spire::fuzz {

namespace {
constexpr const char* kShownName = "fuzz.json";
// The curve reader names its file itself (levels/acceleration.json).
constexpr const char* kCurvesName = "acceleration.json";

template <typename Read>
void ReadAsset(Read read, std::string_view shownName = kShownName) {
  try {
    read();
  } catch (const AssetError& error) {
    std::string_view reason = error.what();
    RequireOneLineReason(reason);
    Require(reason.find(shownName) != std::string_view::npos, "an asset error names the file", reason);
  }
}

// The curves the shipped levels name, for reading fuzzed levels against.
const nlohmann::json& ShippedCurves() {
  static const nlohmann::json curves =
      ReadJsonFile(std::string(SPIRE_ASSETS_DIR) + "/levels/acceleration.json", "levels/acceleration.json");
  return curves;
}
}  // namespace

void FuzzLevel(Bytes data) {
  const nlohmann::json& curves = ShippedCurves();
  ReadAsset([&] { ReadLevelDescription(AsFile(data), kShownName, curves); });
}

void FuzzAccelerationCurves(Bytes data) {
  ReadAsset([&] {
    nlohmann::json curves = ReadJsonFile(AsFile(data), kCurvesName);
    if (!curves.is_object()) return;  // the level reader then fails on the first curve it names
    for (auto it = curves.begin(); it != curves.end(); ++it) ReadAccelerationCurve(curves, it.key(), kCurvesName);
  }, kCurvesName);
}

void FuzzBallTypes(Bytes data) {
  ReadAsset([&] { ReadBallTypes(AsFile(data), kShownName); });
}

void FuzzKnife(Bytes data) {
  ReadAsset([&] { ReadKnifeDescription(AsFile(data), kShownName); });
}

}  // namespace spire::fuzz
