#pragma once
// The level content as read from assets/levels: lanes, heights, ball and knife choices, obstacles.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/vector.h"
#include "opponents_and_results/bots/bot_tuning.h"
#include "race/control/control_acceleration_settings.h"
#include "templates/coin_layout.h"
#include "templates/gate_description.h"
#include "templates/hazard_description.h"

namespace spire {

struct LaneDescription {
  bool isYours = false;
  bool isBonus = false;
  engine::Vector3 position;         // lane origin in the level
  float groundHeight = 0.0f;        // progress 0
  float poleHeight = 20.0f;
  engine::Vector3 firstKnifePoint;  // in the lane's frame
  engine::Vector3 ballPosition;     // where the ball starts, in the lane's frame
  float finishHeight = 18.0f;
  std::string ballType;             // a key of assets/balls.json
  std::string knifeTemplate;        // a file of assets/knives without extension
  std::shared_ptr<const ControlAccelerationSettings> acceleration;
  std::string endGame;              // bonus stage after the finish, empty for none
  int showBallAfterKnives = 0;      // player lane of a tutorial: the ball hides until this many knives, 0 never
  std::vector<ObstacleDescription> obstacles;   // lowest first
  std::vector<DangerousAreaDescription> hazards;
  std::vector<GateDescription> gates;           // ball gates on the climb, lowest first
  BotTuning bot;                    // opponent lanes: the bot controls' tuning
  std::optional<FeverCoinsLayout> feverCoins;  // player lane, cohort FeverCoins
  std::optional<BonusCoinsLayout> bonusCoins;  // bonus lane
};

struct LevelDescription {
  std::string source;       // file name, for messages
  std::string environment;  // theme: abstract, forest, city, football or bonus
  std::vector<LaneDescription> lanes;
};

// Reads one level file; throws AssetError naming the file and the field. `accelerationCurves` resolves
// the lanes' curve names.
LevelDescription ReadLevelDescription(const std::string& path, const std::string& displayName,
                                      const nlohmann::json& accelerationCurves);

// The acceleration curve record named `name` in assets/levels/acceleration.json.
std::shared_ptr<const ControlAccelerationSettings> ReadAccelerationCurve(const nlohmann::json& curves,
                                                                         const std::string& name,
                                                                         const std::string& file);

}  // namespace spire
