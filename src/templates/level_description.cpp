/*
 * Turns level JSON into LevelDescription values and checks them while reading, so the builders can
 * rely on the ranges and on how the fields relate. ReadLevelDescription loads one file, matches
 * its theme and hands each lane to ReadLane, which reads the plain fields first, then the curve,
 * pieces, gates, bot tuning and coins. The order inside ReadLane matters: the ground, pole and
 * finish heights are needed to judge what comes after them. A broken rule ends the read with an
 * error at the field concerned.
 */
#include "templates/level_description.h"

#include "platform/core/outside_text.h"
#include "templates/asset_reader.h"

namespace spire {

namespace {

// A theme added here also needs a branch in GroundColor of level_template.cpp, or its ground takes
// the fallback colour.
const char* const Environments[] = {"abstract", "forest", "city", "football", "bonus"};

// Bounds that keep a level playable and its build small; the assets sit well inside them.
constexpr size_t MaxLanes = 8;
constexpr size_t MaxObstacles = 64;
constexpr size_t MaxHazards = 32;
constexpr size_t MaxCurveKeys = 32;
constexpr float MaxCoordinate = 1000.0f;  // lane origins and points in a lane's frame
constexpr float MaxGroundHeight = 100.0f;
constexpr float MinPoleHeight = 1.0f, MaxPoleHeight = 500.0f;
constexpr float MaxSeconds = 60.0f;

// Reads a list of pieces that each have a `height`, keeping the file's order; a missing list gives
// an empty vector. `d` must already hold its ground and finish heights. Both limits are exclusive
// and heights must strictly rise: with ground 0 and finish 18, the heights 3, 7, 7 fail at the
// third entry, and a lone 18 fails too.
template <class T>
std::vector<T> ReadPieces(const AssetReader& lane, const std::string& name, T (*read)(const AssetReader&),
                          size_t maxCount, const LaneDescription& d) {
  std::vector<T> pieces;
  if (!lane.Has(name)) return pieces;
  AssetReader list = lane[name];
  for (size_t i = 0, n = list.SizeUpTo(maxCount); i < n; ++i) {
    pieces.push_back(read(list[i]));
    float height = pieces.back().height;
    if (height <= d.groundHeight || height >= d.finishHeight)
      list[i]["height"].Fail("must lie between groundHeight and finishHeight");
    if (i > 0 && height <= pieces[i - 1].height) list[i]["height"].Fail("entries must rise along the pole");
  }
  return pieces;
}

// A missing range keeps the fallback whole. Equal ends are accepted, so [0.5, 0.5] gives a fixed
// delay.
FloatRange ReadRange(const AssetReader& bot, const std::string& name, FloatRange fallback) {
  if (!bot.Has(name)) return fallback;
  AssetReader range = bot[name];
  if (range.Size() != 2) range.Fail("needs [min, max]");
  float min = range[0].FloatIn(0.0f, MaxSeconds);
  float max = range[1].FloatIn(0.0f, MaxSeconds);
  if (max < min) range.Fail("needs min <= max");
  return FloatRange(min, max);
}

BotTuning ReadBotTuning(const AssetReader& lane) {
  // Starts from BotTuning's own defaults, so a lane may override a single field and leave the rest
  // out.
  BotTuning tuning;
  if (!lane.Has("bot")) return tuning;
  AssetReader bot = lane["bot"];
  tuning.safeDistanceFromBall = bot.FloatInOr("safeDistanceFromBall", 0.0f, 100.0f, tuning.safeDistanceFromBall);
  tuning.stupidity = bot.FloatInOr("stupidity", 0.0f, 10.0f, tuning.stupidity);
  tuning.startDelayRange = ReadRange(bot, "startDelay", tuning.startDelayRange);
  tuning.balancedStartDelayRange = ReadRange(bot, "balancedStartDelay", tuning.balancedStartDelayRange);
  return tuning;
}

LaneDescription ReadLane(const AssetReader& lane, const nlohmann::json& curves) {
  LaneDescription d;
  d.isYours = lane["isYours"].Bool();
  d.isBonus = lane.BoolOr("isBonus", false);
  d.position = lane["position"].Vector3In(-MaxCoordinate, MaxCoordinate);
  d.groundHeight = lane["groundHeight"].FloatIn(-MaxGroundHeight, MaxGroundHeight);
  d.poleHeight = lane["poleHeight"].FloatIn(MinPoleHeight, MaxPoleHeight);
  d.firstKnifePoint = lane["firstKnifePoint"].Vector3In(-MaxCoordinate, MaxCoordinate);
  d.ballPosition = lane["ballPosition"].Vector3In(-MaxCoordinate, MaxCoordinate);
  // Read without a range because its limits depend on the two heights above. With ground 0 and
  // pole height 20, the checks below accept a finish above 0 and up to 20, the pole's top
  // included.
  d.finishHeight = lane["finishHeight"].Float();
  d.ballType = lane["ball"].Name();
  d.knifeTemplate = lane["knife"].Name();
  if (lane.Has("endGame")) d.endGame = lane["endGame"].Name();
  d.showBallAfterKnives = lane.IntInOr("showBallAfterKnives", 0, 30, 0);
  if (d.showBallAfterKnives > 0 && !d.isYours) lane["showBallAfterKnives"].Fail("only the player's lane hides its ball");
  if (d.finishHeight <= d.groundHeight) lane["finishHeight"].Fail("must be above groundHeight");
  if (d.finishHeight > d.groundHeight + d.poleHeight) lane["finishHeight"].Fail("must not be above the pole's top");
  // Keeping the first knife strictly below the finish leaves a positive climb, which BuildLane
  // divides into knife steps.
  if (d.firstKnifePoint.y <= d.groundHeight || d.firstKnifePoint.y >= d.finishHeight)
    lane["firstKnifePoint"].Fail("height must lie between groundHeight and finishHeight");
  AssetReader curveName = lane["acceleration"];
  // The lane's own file and field go along, so an unknown curve name is reported where it was used
  // and not in the curve file.
  d.acceleration = ReadAccelerationCurve(curves, curveName.Name(), curveName.File() + ": " + curveName.Field());
  d.obstacles = ReadPieces(lane, "obstacles", &ReadObstacle, MaxObstacles, d);
  d.hazards = ReadPieces(lane, "hazards", &ReadDangerousArea, MaxHazards, d);
  d.gates = ReadGates(lane, d.firstKnifePoint.y, d.finishHeight);
  if (d.isYours && lane.Has("bot")) lane["bot"].Fail("only opponent lanes have a bot");
  d.bot = ReadBotTuning(lane);
  d.feverCoins = ReadFeverCoins(lane);
  d.bonusCoins = ReadBonusCoins(lane);
  if (d.feverCoins && !d.isYours) lane["feverCoins"].Fail("only the player's lane has fever coins");
  if (d.bonusCoins && !d.isBonus) lane["bonusCoins"].Fail("only a bonus lane has bonus coins");
  return d;
}

}  // namespace

// Looks up one curve record and builds its settings anew on each call. `file` only serves the
// message for an unknown name; faults inside the record are reported against
// levels/acceleration.json.
std::shared_ptr<const ControlAccelerationSettings> ReadAccelerationCurve(const nlohmann::json& curves,
                                                                         const std::string& name,
                                                                         const std::string& file) {
  AssetReader all(curves, "levels/acceleration.json");
  if (!all.Has(name)) throw AssetError(engine::OneLine(file + ": unknown acceleration curve \"" + name + "\""));
  AssetReader record = all[name];
  AssetReader keys = record["curve"];
  std::vector<engine::Keyframe> curve;
  for (size_t i = 0, n = keys.SizeUpTo(MaxCurveKeys); i < n; ++i) {
    AssetReader key = keys[i];
    if (key.Size() != 2) key.Fail("needs [hold position, seconds]");
    float position = key[0].FloatIn(0.0f, 1.0f);
    float period = key[1].FloatIn(0.01f, 10.0f);
    // Strictly rising positions also keep the slope's divisor below from being zero.
    if (!curve.empty() && position <= curve.back().time) key[0].Fail("positions must rise");
    // The tangents start at zero and are filled in once the next key is known.
    curve.push_back({position, period, 0.0f, 0.0f});
  }
  if (curve.empty()) keys.Fail("needs at least one key");
  // Straight segments between the authored keys.
  for (size_t i = 0; i + 1 < curve.size(); ++i) {
    // Keys [0, 0.4] and [0.5, 0.2] give (0.2 - 0.4) / 0.5 = -0.4 on both sides of the segment. The
    // outer tangents of the first and last key stay 0, and a single key skips the loop.
    float slope = (curve[i + 1].value - curve[i].value) / (curve[i + 1].time - curve[i].time);
    curve[i].outTangent = slope;
    curve[i + 1].inTangent = slope;
  }
  auto settings = std::make_shared<ControlAccelerationSettings>();
  settings->Curve = engine::AnimationCurve(std::move(curve));
  settings->Duration = record["duration"].FloatIn(0.01f, MaxSeconds);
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
  for (size_t i = 0, n = lanes.SizeUpTo(MaxLanes); i < n; ++i) {
    level.lanes.push_back(ReadLane(lanes[i], accelerationCurves));
    yours += level.lanes.back().isYours ? 1 : 0;
  }
  // An empty lane list fails here as well, since it counts no player lane.
  // DescribedLevelTemplate::Instantiate relies on this to have a player zone.
  if (yours != 1) lanes.Fail("needs exactly one lane with isYours");
  return level;
}

}  // namespace spire
