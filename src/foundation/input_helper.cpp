/*
 * Casts the camera ray through the pointer onto a horizontal plane. Only the transform's height
 * matters; its rotation and its x and z have no effect.
 */
#include "foundation/input_helper.h"

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/scene/transform.h"

namespace spire::InputHelper {

std::optional<engine::Vector3> GetPlaneYIntersection(const engine::Camera& camera, const engine::Transform& plane) {
  engine::Vector2 pointer = engine::Input::mousePosition();
  engine::Ray ray = camera.ScreenPointToRay({pointer.x, pointer.y, 0.0f});
  engine::Plane horizontal(engine::Vector3::up(), engine::Vector3{0.0f, plane.position().y, 0.0f});
  float enter = 0.0f;
  // On a hit, `enter` becomes the distance along the ray.
  if (!horizontal.Raycast(ray, enter)) return std::nullopt;
  return ray.GetPoint(enter);
}

}  // namespace spire::InputHelper
