#pragma once
// Converts screen points into the camera's own frame, so coin flights can start under the pointer.
#include "foundation/singleton.h"
#include "platform/math/vector.h"
#include "platform/scene/object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace spire {

class CameraProjector : public Singleton<CameraProjector> {
 public:
  void SetCamera(engine::Camera* camera);
  // The camera's transform, or none without a camera.
  engine::Transform* CameraTransform() const;
  // The world point `distance` in front of the camera under `screenPosition` (pixels, y from the bottom),
  // in the camera's local frame; the screen point itself without a camera.
  engine::Vector3 ConvertMousePositionToCameraSpace(engine::Vector2 screenPosition, float distance) const;

 private:
  engine::Ref<engine::Camera> _camera;
};

}  // namespace spire
