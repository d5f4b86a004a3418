/*
 * Each frame, turns the width that must stay visible into a vertical angle for the current aspect.
 */
#include "scenes/workshop_camera_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"

namespace spire {

void WorkshopCameraFit::LateUpdate() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera || camera->aspect() <= 0.0f) return;
  const float halfWidth = std::tan(neededWidthDegrees * 0.5f * engine::Mathf::Deg2Rad);
  // At aspect 0.5, 23.5 degrees across need about 45.2 vertical, which replaces the base 40; at
  // aspect 1 they need 23.5, so 40 stays.
  const float vertical = 2.0f * std::atan(halfWidth / camera->aspect()) * engine::Mathf::Rad2Deg;
  camera->fieldOfView = std::max(baseFieldOfView, vertical);
}

}  // namespace spire
