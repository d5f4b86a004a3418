#pragma once
// Drag to rotate: turns its object in world space as the pointer is dragged (the knife preview).
#include <optional>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Camera;
}

namespace spire {

class RotationControl : public engine::Component {
 public:
  // Degrees per screen width dragged.
  static constexpr float RotationSpeed = 200.0f;

  void SetCamera(engine::Camera* camera);
  void SetStartThreshold(float threshold) { _startThreshold = threshold; }
  bool ControlStarted() const { return _controlStarted; }

  void Start() override;
  void Update() override;

 private:
  float _startThreshold = 0.001f;
  std::optional<engine::Vector3> _lastMousePosition;
  std::optional<engine::Vector3> _touchDownPosition;
  bool _controlStarted = false;
  engine::Ref<engine::Camera> _camera;
};

}  // namespace spire
