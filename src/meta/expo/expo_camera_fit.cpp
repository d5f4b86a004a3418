#include "meta/expo/expo_camera_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"

namespace spire {

void ExpoCameraFit::Fit() {
  auto* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) return;
  const float aspect = std::max(camera->aspect(), 0.1f);
  const float needed = 2.0f * std::atan(halfWidth / (distance * aspect)) * 180.0f / 3.14159265f;
  camera->fieldOfView = std::clamp(needed, minFieldOfView, 100.0f);
}

}  // namespace spire
