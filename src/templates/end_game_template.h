#pragma once
// The first-generation bonus stage as content: assets/end_game/<name>.json describes its tower looks,
// chest, ring of balls, knife stock, throw curve and camera point; the template builds the stage's
// EndGameZone from it at a finish.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "opponents_and_results/end_game/end_game_balls.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "platform/math/vector.h"
#include "race/control/control_acceleration_settings.h"

namespace engine {
class Transform;
}

namespace spire {

class EndGameBlocksSettings;
class EndGameZone;

struct EndGameBlockLook {
  std::string shape;  // "box", "cylinder" or "hexagon"
  float size = 2.0f;
  float rotationSpeed = 0.0f;
  int coinsCount = 0;
  float coinValue = 0.0f;
};

struct EndGameDescription {
  std::string source;
  engine::Vector3 zoneOffset;  // from the top of the pole
  engine::Vector3 cameraPosition;
  engine::Vector3 cameraRotation;
  float generationDelay = 0.0f;
  float generationPeriod = 0.0f;
  // Shared for the whole run: each settings entry picks its combination once per run.
  std::vector<std::shared_ptr<EndGameBlocksSettings>> blockSettings;
  float chestCoins = 0.0f;
  int chestCoinObjects = 1;
  float ringRadius = 3.0f;
  float nearBallsDeltaAngle = 30.0f;
  std::vector<RotationPattern> rotationPatterns;
  int knivesCount = 10;
  engine::Vector3 knifePoint;
  float knifeSpinSpeed = 180.0f;
  std::shared_ptr<const ControlAccelerationSettings> acceleration;
};

// Reads one stage file; throws AssetError naming the file and the field.
std::shared_ptr<EndGameDescription> ReadEndGameDescription(const std::string& path, const std::string& displayName);
EndGameZoneTemplate MakeEndGameZoneTemplate(std::shared_ptr<const EndGameDescription> description);

}  // namespace spire
