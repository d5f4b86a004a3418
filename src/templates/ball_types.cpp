/*
 * Loads the table of ball types, an object whose keys are the type names, into shared settings.
 * The first bad value throws an AssetError, so the caller gets a complete table or none.
 */
#include "templates/ball_types.h"

#include "templates/asset_reader.h"

namespace spire {

namespace {
constexpr size_t MaxTypes = 32;
constexpr size_t MaxGradientKeys = 8;  // as many as a colour gradient's editor holds
}  // namespace

BallTypes ReadBallTypes(const std::string& path, const std::string& displayName) {
  nlohmann::json json = ReadJsonFile(path, displayName);
  AssetReader root(json, displayName);
  if (!json.is_object() || json.empty()) root.Fail("expected an object of ball types");
  if (json.size() > MaxTypes) root.Fail("expected at most " + std::to_string(MaxTypes) + " ball types, found " + std::to_string(json.size()));
  BallTypes types;
  for (auto it = json.begin(); it != json.end(); ++it) {
    // Going through the root reader puts the type's name into the error path, as in
    // `name.jumpForce`.
    AssetReader type = root[it.key()];
    auto settings = std::make_shared<BallSettings>();
    settings->Name = it.key();
    settings->MaterialColor = type["color"].Color();
    settings->AdditionalGravity = type["additionalGravity"].FloatIn(0.0f, 5000.0f);
    settings->JumpForce = type["jumpForce"].FloatIn(0.1f, 100.0f);
    settings->FeverModeHits = type["feverModeHits"].IntIn(1, 1000);
    settings->IsSoft = type["isSoft"].Bool();
    AssetReader gradient = type["trailGradient"];
    // The size is checked once, before the first key is read: nine keys are refused outright,
    // while an empty array passes and leaves the gradient empty.
    for (size_t i = 0, n = gradient.SizeUpTo(MaxGradientKeys); i < n; ++i)
      settings->TrailGradient.push_back({gradient[i]["time"].FloatIn(0.0f, 1.0f), gradient[i]["color"].Color()});
    types[it.key()] = std::move(settings);
  }
  return types;
}

}  // namespace spire
