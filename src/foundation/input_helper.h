#pragma once
// Where the pointer points on a horizontal plane in the world.
#include <optional>

#include "platform/math/vector.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace spire::InputHelper {

// The point where the ray from `camera` through the pointer meets the horizontal plane at `plane`'s
// height; none when the ray runs parallel to it or away from it.
std::optional<engine::Vector3> GetPlaneYIntersection(const engine::Camera& camera, const engine::Transform& plane);

}  // namespace spire::InputHelper
