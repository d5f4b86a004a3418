#pragma once
// The hazards of a lane as read from a level file: moving obstacles and dangerous areas with their
// safe parts. Heights are in the lane's frame; the knife's path runs along +z at x = 0.
#include <string>
#include <vector>

#include "platform/math/vector.h"

namespace spire {

class AssetReader;

struct ObstacleDescription {
  enum class Motion {
    Slider,   // slides between two points across the knife's path
    Spinner,  // a paddle that turns around the pole between two angles
    Gate,     // two wings that open sideways and close on the path
  };
  Motion motion = Motion::Slider;
  float height = 0.0f;
  engine::Vector3 start;      // slider: offsets from the obstacle's centre point
  engine::Vector3 end;
  float startAngle = 0.0f;    // spinner: degrees about the pole, 0 in front of it
  float endAngle = 180.0f;
  float open = 1.2f;          // gate: how far each wing slides out
  float animationDuration = 1.0f;
  float pauseDuration = 0.25f;
  bool onHitReturnToStart = false;
  float returnToStartDuration = 0.3f;
};

struct DangerousAreaDescription {
  float height = 0.0f;       // the lowest knife height it covers
  int steps = 1;             // knife heights covered, one safe part each
  float moveSize = 0.6f;
  float moveDuration = 0.6f;
  float feverMoveDuration = 0.3f;
  float idleTime = 1.0f;
  float partsMovementInterval = 0.3f;
};

// Read one entry of a lane's "obstacles" / "hazards" list; throw AssetError naming the field.
ObstacleDescription ReadObstacle(const AssetReader& entry);
DangerousAreaDescription ReadDangerousArea(const AssetReader& entry);

}  // namespace spire
