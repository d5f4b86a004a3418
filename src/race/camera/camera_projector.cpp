/*
 * Converts a screen point at a given distance into the camera's own space by going through world
 * space: the camera unprojects the point, then its transform brings the result into local
 * coordinates.
 */
#include "race/camera/camera_projector.h"

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"

namespace spire {

void CameraProjector::SetCamera(engine::Camera* camera) { _camera = camera; }

engine::Transform* CameraProjector::CameraTransform() const {
  engine::Camera* camera = _camera.Get();
  return camera ? &camera->transform() : nullptr;
}

engine::Vector3 CameraProjector::ConvertMousePositionToCameraSpace(engine::Vector2 screenPosition,
                                                                  float distance) const {
  engine::Camera* camera = _camera.Get();
  // Without a camera the input comes back unconverted, still in screen units, with the distance as
  // z.
  if (!camera) return {screenPosition.x, screenPosition.y, distance};
  engine::Vector3 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, distance});
  return camera->transform().InverseTransformPoint(world);
}

}  // namespace spire
