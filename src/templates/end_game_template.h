#pragma once
// The first-generation bonus stage as content: assets/end_game/<name>.json describes its tower looks,
// chest, ring of balls, knife stock, throw curve and camera point; the template builds the stage's
// EndGameZone from it at a finish.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "opponents_and_results/end_game/end_game_balls.h"
#include "opponents_and_results/end_game/end_game_rotator_segment_v3.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "opponents_and_results/end_game/end_game_zone_v2.h"
#include "opponents_and_results/end_game/end_game_zone_v3.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "race/control/control_acceleration_settings.h"

namespace engine {
class Transform;
}

namespace spire {

class AssetReader;
class EndGameBlocksSettings;
class EndGameRotatorPatternV3;

struct EndGameBlockLook {
  std::string shape;  // "box", "cylinder" or "hexagon"
  float size = 2.0f;
  float rotationSpeed = 0.0f;
  int coinsCount = 0;
  float coinValue = 0.0f;
};

// The second generation: a turning tower of multiplier blocks with a chest, guarded by an orbiting bar.
struct EndGameTowerV2Description {
  engine::Vector3 zoneOffset;  // from the top of the pole
  engine::Vector3 cameraOffset;
  engine::Vector3 cameraRotation;
  std::vector<float> blockRadii;  // one block template each, easy (wide) to hard (narrow)
  std::vector<engine::Color> colors;
  float blocksYDelta = 1.0f;
  float chestCoins = 0.0f;
  int chestCoinObjects = 1;
  float obstacleSpeed = 0.0f;  // degrees per second about the tower
};

struct EndGameSegmentDescription {
  EndGameRotatorSegmentTypeV3 type = EndGameRotatorSegmentTypeV3::Coins;
  float data = 0.0f;
};

// The third generation: a disc of segments turning about the pole.
struct EndGameDiscDescription {
  engine::Vector3 zoneOffset;
  engine::Vector3 cameraPosition;
  engine::Vector3 cameraRotation;
  float radius = 2.5f;
  float height = 1.0f;
  int knivesCount = 10;
  // Shared for the whole run: a pattern's pointer carries on from stage to stage.
  std::vector<std::shared_ptr<EndGameRotatorPatternV3>> patterns;
  std::vector<EndGameSegmentDescription> segments;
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
  // The later generations; a file without one gives its cohort no stage.
  std::shared_ptr<const EndGameTowerV2Description> multiplierTower;
  std::shared_ptr<const EndGameDiscDescription> rotator;
};

// Reads one stage file; throws AssetError naming the file and the field.
std::shared_ptr<EndGameDescription> ReadEndGameDescription(const std::string& path, const std::string& displayName);
EndGameZoneTemplate MakeEndGameZoneTemplate(std::shared_ptr<const EndGameDescription> description);
// A loot box (cohort Zoning) by the knife's stick point at `height` on the player's lane.
void BuildLootBox(engine::Transform* lane, float height);
std::shared_ptr<EndGameTowerV2Description> ReadMultiplierTower(const AssetReader& section);
EndGameZoneV2Template MakeEndGameZoneV2Template(std::shared_ptr<const EndGameTowerV2Description> description);
std::shared_ptr<EndGameDiscDescription> ReadRotator(const AssetReader& section);
EndGameZoneV3Template MakeEndGameZoneV3Template(std::shared_ptr<const EndGameDiscDescription> description);

}  // namespace spire
