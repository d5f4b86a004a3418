/*
 * Reads single obstacle and dangerous area entries into plain descriptions. Each reader starts
 * from a default description and overwrites it field by field, so optional fields fall back to the
 * defaults in the struct, while required ones have no fallback. Numbers with a range are checked
 * as they are read, and an unknown type ends the read with an error on the "type" field.
 */
#include "templates/hazard_description.h"

#include "templates/asset_reader.h"

namespace spire {

namespace {
// Seconds a piece may take for one move or pause: long enough for any slow tuning, short enough to play.
constexpr float MinDuration = 0.01f, MaxDuration = 60.0f;
// Offsets across the knife's path, in the lane's frame.
constexpr float MaxOffset = 20.0f;
constexpr float MaxAngle = 720.0f;
// More safe parts than a pole has knife heights would never all be used.
constexpr int MaxSteps = 64;

// Callers pass the field's own default as the fallback, so a missing entry leaves the description
// unchanged. The lower bound keeps a given duration above zero.
float Duration(const AssetReader& entry, const std::string& name, float fallback) {
  return entry.FloatInOr(name, MinDuration, MaxDuration, fallback);
}
// Unlike a duration, a pause may be 0.
float Pause(const AssetReader& entry, const std::string& name, float fallback) {
  return entry.FloatInOr(name, 0.0f, MaxDuration, fallback);
}
}  // namespace

ObstacleDescription ReadObstacle(const AssetReader& entry) {
  ObstacleDescription d;
  std::string type = entry["type"].String();
  d.height = entry["height"].Float();
  d.animationDuration = Duration(entry, "animationDuration", d.animationDuration);
  d.pauseDuration = Pause(entry, "pauseDuration", d.pauseDuration);
  d.onHitReturnToStart = entry.BoolOr("onHitReturnToStart", false);
  d.returnToStartDuration = Duration(entry, "returnToStartDuration", d.returnToStartDuration);
  // Only the fields of the matching type are read: angles in a slider entry, for example, are
  // ignored and the description keeps its defaults.
  if (type == "slider") {
    d.motion = ObstacleDescription::Motion::Slider;
    d.start = entry["start"].Vector3In(-MaxOffset, MaxOffset);
    d.end = entry["end"].Vector3In(-MaxOffset, MaxOffset);
  } else if (type == "spinner") {
    d.motion = ObstacleDescription::Motion::Spinner;
    d.startAngle = entry["startAngle"].FloatIn(-MaxAngle, MaxAngle);
    d.endAngle = entry["endAngle"].FloatIn(-MaxAngle, MaxAngle);
  } else if (type == "gate") {
    d.motion = ObstacleDescription::Motion::Gate;
    d.open = entry.FloatInOr("open", 0.01f, MaxOffset, d.open);
  } else {
    // Fail throws, so an unknown type never reaches the return below.
    entry["type"].Fail("unknown obstacle \"" + type + "\" (slider, spinner or gate)");
  }
  return d;
}

DangerousAreaDescription ReadDangerousArea(const AssetReader& entry) {
  DangerousAreaDescription d;
  std::string type = entry["type"].String();
  if (type != "dangerousArea") entry["type"].Fail("unknown hazard \"" + type + "\" (dangerousArea)");
  d.height = entry["height"].Float();
  // At least 1, because the count becomes both the area's height and its number of safe parts.
  d.steps = entry["steps"].IntIn(1, MaxSteps);
  d.moveSize = entry.FloatInOr("moveSize", 0.01f, MaxOffset, d.moveSize);
  d.moveDuration = Duration(entry, "moveDuration", d.moveDuration);
  d.feverMoveDuration = Duration(entry, "feverMoveDuration", d.feverMoveDuration);
  d.idleTime = Pause(entry, "idleTime", d.idleTime);
  d.partsMovementInterval = Pause(entry, "partsMovementInterval", d.partsMovementInterval);
  return d;
}

}  // namespace spire
