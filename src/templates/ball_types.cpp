#include "templates/ball_types.h"

#include "templates/asset_reader.h"

namespace spire {

BallTypes ReadBallTypes(const std::string& path, const std::string& displayName) {
  nlohmann::json json = ReadJsonFile(path, displayName);
  AssetReader root(json, displayName);
  if (!json.is_object() || json.empty()) root.Fail("expected an object of ball types");
  BallTypes types;
  for (auto it = json.begin(); it != json.end(); ++it) {
    AssetReader type = root[it.key()];
    auto settings = std::make_shared<BallSettings>();
    settings->Name = it.key();
    settings->MaterialColor = type["color"].Color();
    settings->AdditionalGravity = type["additionalGravity"].Float();
    settings->JumpForce = type["jumpForce"].Float();
    settings->FeverModeHits = type["feverModeHits"].Int();
    settings->IsSoft = type["isSoft"].Bool();
    if (settings->JumpForce <= 0.0f) type["jumpForce"].Fail("must be above 0");
    if (settings->FeverModeHits < 1) type["feverModeHits"].Fail("must be at least 1");
    AssetReader gradient = type["trailGradient"];
    for (size_t i = 0; i < gradient.Size(); ++i)
      settings->TrailGradient.push_back({gradient[i]["time"].Float(), gradient[i]["color"].Color()});
    types[it.key()] = std::move(settings);
  }
  return types;
}

}  // namespace spire
