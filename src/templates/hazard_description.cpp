#include "templates/hazard_description.h"

#include "templates/asset_reader.h"

namespace spire {

namespace {
float Positive(const AssetReader& entry, const std::string& name, float fallback) {
  float value = entry.FloatOr(name, fallback);
  if (value <= 0.0f) entry[name].Fail("must be above 0");
  return value;
}
float NotNegative(const AssetReader& entry, const std::string& name, float fallback) {
  float value = entry.FloatOr(name, fallback);
  if (value < 0.0f) entry[name].Fail("must not be below 0");
  return value;
}
}  // namespace

ObstacleDescription ReadObstacle(const AssetReader& entry) {
  ObstacleDescription d;
  std::string type = entry["type"].String();
  d.height = entry["height"].Float();
  d.animationDuration = Positive(entry, "animationDuration", d.animationDuration);
  d.pauseDuration = NotNegative(entry, "pauseDuration", d.pauseDuration);
  d.onHitReturnToStart = entry.BoolOr("onHitReturnToStart", false);
  d.returnToStartDuration = Positive(entry, "returnToStartDuration", d.returnToStartDuration);
  if (type == "slider") {
    d.motion = ObstacleDescription::Motion::Slider;
    d.start = entry["start"].Vector3();
    d.end = entry["end"].Vector3();
  } else if (type == "spinner") {
    d.motion = ObstacleDescription::Motion::Spinner;
    d.startAngle = entry["startAngle"].Float();
    d.endAngle = entry["endAngle"].Float();
  } else if (type == "gate") {
    d.motion = ObstacleDescription::Motion::Gate;
    d.open = Positive(entry, "open", d.open);
  } else {
    entry["type"].Fail("unknown obstacle \"" + type + "\" (slider, spinner or gate)");
  }
  return d;
}

DangerousAreaDescription ReadDangerousArea(const AssetReader& entry) {
  DangerousAreaDescription d;
  std::string type = entry["type"].String();
  if (type != "dangerousArea") entry["type"].Fail("unknown hazard \"" + type + "\" (dangerousArea)");
  d.height = entry["height"].Float();
  d.steps = entry["steps"].Int();
  if (d.steps < 1) entry["steps"].Fail("must be at least 1");
  d.moveSize = Positive(entry, "moveSize", d.moveSize);
  d.moveDuration = Positive(entry, "moveDuration", d.moveDuration);
  d.feverMoveDuration = Positive(entry, "feverMoveDuration", d.feverMoveDuration);
  d.idleTime = NotNegative(entry, "idleTime", d.idleTime);
  d.partsMovementInterval = NotNegative(entry, "partsMovementInterval", d.partsMovementInterval);
  return d;
}

}  // namespace spire
