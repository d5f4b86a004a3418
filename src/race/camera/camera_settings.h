#pragma once
// One camera placement: before the race (start) and during it, relative to the followed point.
#include "platform/math/vector.h"

namespace spire {

struct CameraSettings {
  engine::Vector3 startOffset;
  engine::Vector3 startRotation;  // Euler degrees
  engine::Vector3 offset;
  engine::Vector3 rotation;       // Euler degrees
  float smoothTime = 0.3f;
  float smoothRotationTime = 0.3f;
};

}  // namespace spire
