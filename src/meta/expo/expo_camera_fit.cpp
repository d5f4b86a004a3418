/*
 * Solves for the vertical field of view that shows halfWidth at distance, limits it, and turns any
 * shortfall into a backward offset.
 */
#include "meta/expo/expo_camera_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"

namespace spire {

namespace {
constexpr float DegreesPerRadian = 57.2957795f;
}

void ExpoCameraFit::Fit() {
  auto* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) return;
  const float aspect = std::max(camera->aspect(), 0.1f);
  const float needed = 2.0f * std::atan(halfWidth / (distance * aspect)) * DegreesPerRadian;
  camera->fieldOfView = std::clamp(needed, minFieldOfView, maxFieldOfView);
  // What the widest view still misses, the camera makes up by stepping back.
  const float seen = std::tan(camera->fieldOfView * 0.5f / DegreesPerRadian) * aspect;
  // At aspect 0.5625 the needed angle is about 73.3 degrees, limited to 64; 4.6 / 0.351 is about
  // 13.1 units, so the camera steps back about 2.1.
  const float back = std::max(halfWidth / seen - distance, 0.0f);
  transform().SetLocalPosition({0.0f, 0.0f, -back});
}

}  // namespace spire
