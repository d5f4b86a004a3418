#include "templates/level_description.h"

#include "templates/asset_reader.h"

namespace spire {

namespace {

const char* const Environments[] = {"abstract", "forest", "city", "football", "bonus"};

template <class T>
std::vector<T> ReadPieces(const AssetReader& lane, const std::string& name, T (*read)(const AssetReader&),
                          const LaneDescription& d) {
  std::vector<T> pieces;
  if (!lane.Has(name)) return pieces;
  AssetReader list = lane[name];
  for (size_t i = 0; i < list.Size(); ++i) {
    pieces.push_back(read(list[i]));
    float height = pieces.back().height;
    if (height <= d.groundHeight || height >= d.finishHeight)
      list[i]["height"].Fail("must lie between groundHeight and finishHeight");
    if (i > 0 && height <= pieces[i - 1].height) list[i]["height"].Fail("entries must rise along the pole");
  }
  return pieces;
}

FloatRange ReadRange(const AssetReader& bot, const std::string& name, FloatRange fallback) {
  if (!bot.Has(name)) return fallback;
  AssetReader range = bot[name];
  if (range.Size() != 2) range.Fail("needs [min, max]");
  float min = range[0].Float();
  float max = range[1].Float();
  if (min < 0.0f || max < min) range.Fail("needs 0 <= min <= max");
  return FloatRange(min, max);
}

BotTuning ReadBotTuning(const AssetReader& lane) {
  BotTuning tuning;
  if (!lane.Has("bot")) return tuning;
  AssetReader bot = lane["bot"];
  tuning.safeDistanceFromBall = bot.FloatOr("safeDistanceFromBall", tuning.safeDistanceFromBall);
  tuning.stupidity = bot.FloatOr("stupidity", tuning.stupidity);
  if (tuning.safeDistanceFromBall < 0.0f) bot["safeDistanceFromBall"].Fail("must not be below 0");
  if (tuning.stupidity < 0.0f) bot["stupidity"].Fail("must not be below 0");
  tuning.startDelayRange = ReadRange(bot, "startDelay", tuning.startDelayRange);
  tuning.balancedStartDelayRange = ReadRange(bot, "balancedStartDelay", tuning.balancedStartDelayRange);
  return tuning;
}

LaneDescription ReadLane(const AssetReader& lane, const nlohmann::json& curves) {
  LaneDescription d;
  d.isYours = lane["isYours"].Bool();
  d.isBonus = lane.BoolOr("isBonus", false);
  d.position = lane["position"].Vector3();
  d.groundHeight = lane["groundHeight"].Float();
  d.poleHeight = lane["poleHeight"].Float();
  d.firstKnifePoint = lane["firstKnifePoint"].Vector3();
  d.ballPosition = lane["ballPosition"].Vector3();
  d.finishHeight = lane["finishHeight"].Float();
  d.ballType = lane["ball"].String();
  d.knifeTemplate = lane["knife"].String();
  d.endGame = lane.StringOr("endGame", "");
  if (d.poleHeight <= 0.0f) lane["poleHeight"].Fail("must be above 0");
  if (d.finishHeight <= d.groundHeight) lane["finishHeight"].Fail("must be above groundHeight");
  if (d.finishHeight > d.groundHeight + d.poleHeight) lane["finishHeight"].Fail("must not be above the pole's top");
  if (d.firstKnifePoint.y <= d.groundHeight || d.firstKnifePoint.y >= d.finishHeight)
    lane["firstKnifePoint"].Fail("height must lie between groundHeight and finishHeight");
  AssetReader curveName = lane["acceleration"];
  d.acceleration = ReadAccelerationCurve(curves, curveName.String(), curveName.File() + ": " + curveName.Field());
  d.obstacles = ReadPieces(lane, "obstacles", &ReadObstacle, d);
  d.hazards = ReadPieces(lane, "hazards", &ReadDangerousArea, d);
  if (d.isYours && lane.Has("bot")) lane["bot"].Fail("only opponent lanes have a bot");
  d.bot = ReadBotTuning(lane);
  d.feverCoins = ReadFeverCoins(lane);
  d.bonusCoins = ReadBonusCoins(lane);
  if (d.feverCoins && !d.isYours) lane["feverCoins"].Fail("only the player's lane has fever coins");
  if (d.bonusCoins && !d.isBonus) lane["bonusCoins"].Fail("only a bonus lane has bonus coins");
  return d;
}

}  // namespace

std::shared_ptr<const ControlAccelerationSettings> ReadAccelerationCurve(const nlohmann::json& curves,
                                                                         const std::string& name,
                                                                         const std::string& file) {
  AssetReader all(curves, "acceleration.json");
  if (!all.Has(name)) throw AssetError(file + ": unknown acceleration curve \"" + name + "\"");
  AssetReader record = all[name];
  AssetReader keys = record["curve"];
  std::vector<engine::Keyframe> curve;
  for (size_t i = 0; i < keys.Size(); ++i) {
    AssetReader key = keys[i];
    float position = key[0].Float();
    float period = key[1].Float();
    if (period <= 0.0f) key[1].Fail("a throw period must be above 0");
    if (!curve.empty() && position <= curve.back().time) key[0].Fail("positions must rise");
    curve.push_back({position, period, 0.0f, 0.0f});
  }
  if (curve.empty()) keys.Fail("needs at least one key");
  // Straight segments between the authored keys.
  for (size_t i = 0; i + 1 < curve.size(); ++i) {
    float slope = (curve[i + 1].value - curve[i].value) / (curve[i + 1].time - curve[i].time);
    curve[i].outTangent = slope;
    curve[i + 1].inTangent = slope;
  }
  auto settings = std::make_shared<ControlAccelerationSettings>();
  settings->Curve = engine::AnimationCurve(std::move(curve));
  settings->Duration = record["duration"].Float();
  if (settings->Duration <= 0.0f) record["duration"].Fail("must be above 0");
  return settings;
}

LevelDescription ReadLevelDescription(const std::string& path, const std::string& displayName,
                                      const nlohmann::json& accelerationCurves) {
  nlohmann::json json = ReadJsonFile(path, displayName);
  AssetReader root(json, displayName);
  LevelDescription level;
  level.source = displayName;
  level.environment = root["environment"].String();
  bool knownEnvironment = false;
  for (const char* name : Environments) knownEnvironment |= level.environment == name;
  if (!knownEnvironment) root["environment"].Fail("unknown theme \"" + level.environment + "\"");
  AssetReader lanes = root["lanes"];
  int yours = 0;
  for (size_t i = 0; i < lanes.Size(); ++i) {
    level.lanes.push_back(ReadLane(lanes[i], accelerationCurves));
    yours += level.lanes.back().isYours ? 1 : 0;
  }
  if (yours != 1) lanes.Fail("needs exactly one lane with isYours");
  return level;
}

}  // namespace spire
