// Level, acceleration, ball, knife and theme files: a refusal is an AssetError naming the file.
#include <cmath>

#include "entries/fuzz_input.h"
#include "templates/asset_reader.h"
#include "templates/ball_types.h"
#include "templates/gate_description.h"
#include "templates/knife_template.h"
#include "templates/level_description.h"
#include "templates/theme_looks.h"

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

void FuzzGates(Bytes data) {
  // A lane as a level file holds it, between a first knife and a finish like the shipped lanes'.
  constexpr float kLowest = 1.0f, kHighest = 30.0f;
  ReadAsset([&] {
    nlohmann::json lane = ReadJsonFile(AsFile(data), kShownName);
    std::vector<GateDescription> gates = ReadGates(AssetReader(lane, kShownName), kLowest, kHighest);
    Require(gates.size() <= MaxGatesPerLane, "at most four gates a lane");
    for (size_t i = 0; i < gates.size(); ++i) {
      Require(gates[i].height >= kLowest && gates[i].height <= kHighest, "a gate lies on the climb");
      Require(i == 0 || gates[i].height > gates[i - 1].height, "gates rise along the pole");
    }
  });
}

void FuzzThemeLooks(Bytes data) {
  ReadAsset([&] {
    EnvironmentSwitchVariant::Looks looks = ReadThemeLooks(AsFile(data), kShownName);
    Require(looks.fogEnabledEndDistance >= 80.0f && looks.fogEnabledEndDistance <= 400.0f, "the fog ends in view");
    Require(looks.normalSkybox && looks.forestSkybox && looks.citySkybox && looks.feverSkybox && looks.bonusSkybox,
            "every sky is made");
    for (const engine::Color& c : {looks.abstractFogColor, looks.forestFogColor, looks.cityFogColor,
                                   looks.feverFogColor, looks.bonusFogColor, looks.cityEnvironment.poleColor,
                                   looks.bonusEnvironment.groundColor})
      Require(c.r >= 0.0f && c.r <= 1.0f && c.g >= 0.0f && c.g <= 1.0f && c.b >= 0.0f && c.b <= 1.0f,
              "a colour lies in 0..1");
  });
}

}  // namespace spire::fuzz
